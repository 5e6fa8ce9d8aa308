// The printed report of the pacing benchmark.
#ifndef SCANFILL_BENCH_LOAD_PACING_REPORT_H
#define SCANFILL_BENCH_LOAD_PACING_REPORT_H

#include "pacing_figures.h"
#include "sleep_precision.h"

#include <cstdio>

// Every gap as its margin over the pause in microseconds, ten to a row,
// each marked c (after a channel frame) or s (after a search frame).
void printGaps(std::FILE *out, const PacingFigures &figures);

// The summary of one load.
void printPacing(std::FILE *out, const char *title, const PacingFigures &figures);

void printSleep(std::FILE *out, unsigned milliseconds, bool fineTimer,
                const SleepPrecision &precision);

#endif
