// Pauses as long as asked and hardly longer. Windows wakes a sleeping
// thread only at a tick of the system timer, every 15.6 ms by default, so a
// Sleep of 55 ms lasts up to 62.5 ms and a load would take over a tenth
// longer than its pauses add up to. While a TimerResolution lives, the
// timer ticks every millisecond (timeBeginPeriod; winmm) and a pause
// overshoots by well under a millisecond. Off Windows the platform gives
// the same request its own meaning (see src/platform/mmsystem.h).
//
// The finer ticks cost the whole system power, so a load holds them only
// from its first frame to its last, not while it waits for Enter. Windows
// drops the request by itself when the process ends, as it does when a
// failed write ends the program at once.
#ifndef SCANFILL_LINK_TIMER_RESOLUTION_H
#define SCANFILL_LINK_TIMER_RESOLUTION_H

namespace scanfill {

class TimerResolution {
public:
  // Asks for ticks of the given milliseconds; without them the pauses are
  // only coarser, so a refusal is no failure.
  explicit TimerResolution(unsigned milliseconds);
  ~TimerResolution();
  TimerResolution(const TimerResolution &) = delete;
  TimerResolution &operator=(const TimerResolution &) = delete;

  bool granted() const { return granted_; }

private:
  unsigned milliseconds_;
  bool granted_;
};

} // namespace scanfill

#endif
