// Rates without a termios speed code, where the system can set any rate
// (Linux's termios2). Kept apart from <termios.h>, whose struct termios the
// Linux kernel header that implements this redefines.
#ifndef SCANFILL_PLATFORM_CUSTOM_BAUD_H
#define SCANFILL_PLATFORM_CUSTOM_BAUD_H

#include <windows.h>

#include <optional>

namespace winapi_posix {

// Sets rate as the port's input and output speed; false when the system or
// the driver cannot run the port at exactly that rate.
bool setCustomRate(int fd, DWORD rate);

// The rate in force when the port runs a custom rate, else nothing.
std::optional<DWORD> customRate(int fd);

} // namespace winapi_posix

#endif
