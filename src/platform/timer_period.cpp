// timeBeginPeriod and timeEndPeriod: timers that fire on time while a
// period is in force.
#include <mmsystem.h>

#include <mutex>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

std::mutex guard;
unsigned periodsInForce = 0;

#ifdef __linux__
unsigned long savedSlack = 0;

void tightenTimers() {
  int slack = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
  savedSlack = slack > 0 ? static_cast<unsigned long>(slack) : 0;
  // 0 would mean "back to the default", so the tightest slack is 1 ns.
  prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
}

void restoreTimers() {
  prctl(PR_SET_TIMERSLACK, savedSlack, 0, 0, 0);
}
#else
void tightenTimers() {}
void restoreTimers() {}
#endif

} // namespace

MMRESULT timeBeginPeriod(UINT uPeriod) {
  if (uPeriod < 1)
    return TIMERR_NOCANDO;
  std::lock_guard<std::mutex> lock(guard);
  if (periodsInForce++ == 0)
    tightenTimers();
  return TIMERR_NOERROR;
}

MMRESULT timeEndPeriod(UINT uPeriod) {
  std::lock_guard<std::mutex> lock(guard);
  if (uPeriod < 1 || periodsInForce == 0)
    return TIMERR_NOCANDO;
  if (--periodsInForce == 0)
    restoreTimers();
  return TIMERR_NOERROR;
}
