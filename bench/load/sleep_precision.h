// How long the platform's Sleep really takes: the part of every pause's
// overshoot that is the operating system's and not the program's.
#ifndef SCANFILL_BENCH_LOAD_SLEEP_PRECISION_H
#define SCANFILL_BENCH_LOAD_SLEEP_PRECISION_H

#include <chrono>

struct SleepPrecision {
  std::chrono::duration<double, std::micro> shortest; // beyond the request
  std::chrono::duration<double, std::micro> mean;
  std::chrono::duration<double, std::micro> longest;
};

// Calls Sleep(milliseconds) the given number of times in a row, with
// timeBeginPeriod(1) in force when fineTimer is set, as during a load.
SleepPrecision measureSleep(unsigned milliseconds, unsigned calls, bool fineTimer);

#endif
