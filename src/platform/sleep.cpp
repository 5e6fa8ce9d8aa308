// Sleep: the whole time, however often a signal interrupts it.
#include <windows.h>

#include <ctime>

namespace {

timespec now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t;
}

} // namespace

void Sleep(DWORD dwMilliseconds) {
  // Against a deadline on the monotonic clock rather than nanosleep's
  // remainder, which can drift as interruptions pile up.
  timespec deadline = now();
  deadline.tv_sec += static_cast<time_t>(dwMilliseconds / 1000);
  deadline.tv_nsec += static_cast<long>(dwMilliseconds % 1000) * 1000000L;
  if (deadline.tv_nsec >= 1000000000L) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= 1000000000L;
  }
  for (;;) {
    timespec current = now();
    timespec left{deadline.tv_sec - current.tv_sec, deadline.tv_nsec - current.tv_nsec};
    if (left.tv_nsec < 0) {
      left.tv_sec -= 1;
      left.tv_nsec += 1000000000L;
    }
    if (left.tv_sec < 0 || (left.tv_sec == 0 && left.tv_nsec == 0))
      return;
    nanosleep(&left, nullptr);
  }
}
