// The multimedia timer calls of the Windows API that the load uses, for
// POSIX systems; include <windows.h> first, as on Windows.
//
// On Windows a sleeping thread wakes only at a tick of the system timer,
// every 15.6 ms unless some program asks for finer ticks with
// timeBeginPeriod. Linux has no ticks to refine, but it lets an ordinary
// thread's timer fire up to the thread's timer slack late (50 µs by
// default) so that wake-ups can be merged. The stand-in gives the request
// the same meaning, timers that fire on time: while a period is in force
// the timer slack of the thread that began it is 1 ns, and the last
// timeEndPeriod puts back the slack the first timeBeginPeriod found (the
// program is single-threaded). Elsewhere both calls only count.
#ifndef SCANFILL_PLATFORM_MMSYSTEM_H
#define SCANFILL_PLATFORM_MMSYSTEM_H

#include <windows.h>

typedef UINT MMRESULT;

#define TIMERR_NOERROR 0
#define TIMERR_NOCANDO 97

// uPeriod is in milliseconds, 1 at the least (TIMERR_NOCANDO below that).
// Every timeBeginPeriod is to be matched by a timeEndPeriod; an end without
// a begin in force is TIMERR_NOCANDO.
MMRESULT timeBeginPeriod(UINT uPeriod);
MMRESULT timeEndPeriod(UINT uPeriod);

#endif
