// The data the library benchmarks run on, made from a fixed seed so that
// every run and every contender sees the same numbers and texts.
#ifndef DVL_BENCH_SAMPLE_DATA_H
#define DVL_BENCH_SAMPLE_DATA_H

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

// Scanner frequencies in MHz on the usual channel steps (5 and 12.5 kHz),
// 25 to 1300 MHz: the numbers a frequency list holds.
std::vector<double> frequencies(size_t n);
// Doubles with random 53-bit mantissas and decimal exponents from -30 to 30,
// of either sign: exponent forms, long fractions, big integers.
std::vector<double> wideRange(size_t n);
// Integers 0 .. n-1 as doubles, in random order.
std::vector<double> shuffledKeys(size_t n);
// n random positions in 0 .. count-1.
std::vector<int> randomPositions(size_t n, int count);

// Each number as the shortest text that reads back exactly ("%.17g" where
// needed), in the syntax every contender accepts.
std::vector<std::string> textsOf(const std::vector<double> &values);
// The texts joined with commas: the text form of a list of reals.
std::string joinedWithCommas(const std::vector<std::string> &texts);

// About `bytes` of lower-case words, blanks and CR LF line ends, with each
// pattern planted `copies` times at evenly spread places. The patterns are
// chosen so that they occur nowhere else.
std::string wordText(size_t bytes, const std::vector<std::string> &patterns, size_t copies);

} // namespace bench

#endif
