/*
 * Holds a timeBeginPeriod request for an object's lifetime; the destructor ends it with the same
 * period, if it was granted.
 */
#include "link/timer_resolution.h"

#include <windows.h>
// Windows wants <windows.h> first.
#include <mmsystem.h>

namespace scanfill {

TimerResolution::TimerResolution(unsigned milliseconds)
    : milliseconds_(milliseconds), granted_(timeBeginPeriod(milliseconds) == TIMERR_NOERROR) {}

TimerResolution::~TimerResolution() {
  if (granted_)
    timeEndPeriod(milliseconds_);
}

} // namespace scanfill
