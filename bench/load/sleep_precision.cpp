/*
 * Times a row of Sleep calls on the steady clock and gathers how far each ran past the request.
 */
#include "sleep_precision.h"

#include <windows.h>
// Windows wants <windows.h> first.
#include <mmsystem.h>

#include <algorithm>

SleepPrecision measureSleep(unsigned milliseconds, unsigned calls, bool fineTimer) {
  // Remembered because only a successful timeBeginPeriod may be matched by timeEndPeriod.
  bool granted = fineTimer && timeBeginPeriod(1) == TIMERR_NOERROR;
  using Clock = std::chrono::steady_clock;
  const std::chrono::duration<double, std::micro> asked = std::chrono::milliseconds(milliseconds);
  SleepPrecision result{};
  // A high start, so that the first real overshoot replaces it.
  result.shortest = std::chrono::hours(1);
  for (unsigned i = 0; i < calls; ++i) {
    Clock::time_point start = Clock::now();
    Sleep(milliseconds);
    std::chrono::duration<double, std::micro> over = Clock::now() - start - asked;
    result.shortest = std::min(result.shortest, over);
    result.longest = std::max(result.longest, over);
    // Holds the sum until the division after the loop.
    result.mean += over;
  }
  if (granted)
    timeEndPeriod(1);
  if (calls > 0)
    result.mean /= calls;
  return result;
}
