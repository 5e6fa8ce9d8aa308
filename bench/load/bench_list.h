// Frequency lists for the load benchmarks, generated so that every run
// sends the same frames: channel lines with varied numbers, frequencies and
// flag words, search lines, and lines the loader ignores.
#ifndef SCANFILL_BENCH_LOAD_BENCH_LIST_H
#define SCANFILL_BENCH_LOAD_BENCH_LIST_H

#include <string>
#include <vector>

enum class LineKind { Channel, Search, Ignored };

// Line number i (from 0) of the given kind, without its line end.
std::string benchLine(LineKind kind, unsigned i);

// A list of channel and search lines only, the search lines spread evenly
// among the channel lines; kinds receives the kind of every line in order.
std::string pacingList(unsigned channels, unsigned searches, std::vector<LineKind> &kinds);

// The kind of line i in the classifier's list: seven channel lines, two
// search lines and one ignored line in every ten.
LineKind classifierLineKind(unsigned i);

#endif
