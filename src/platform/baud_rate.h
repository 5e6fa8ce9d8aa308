// Baud rates between their Windows form (the rate in bits per second) and
// the termios speed codes.
#ifndef SCANFILL_PLATFORM_BAUD_RATE_H
#define SCANFILL_PLATFORM_BAUD_RATE_H

#include <windows.h>

#include <optional>
#include <termios.h>

namespace winapi_posix {

// The termios speed for rate, if the system has one; never B0, which would
// hang the line up instead of setting a speed.
std::optional<speed_t> speedForRate(DWORD rate);

// The rate that a termios speed stands for (0 for B0 or an unknown code).
DWORD rateForSpeed(speed_t speed);

} // namespace winapi_posix

#endif
