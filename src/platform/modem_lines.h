// The DTR and RTS output lines of a serial port.
#ifndef SCANFILL_PLATFORM_MODEM_LINES_H
#define SCANFILL_PLATFORM_MODEM_LINES_H

#include <optional>

namespace winapi_posix {

// Raises or lowers the lines in mask (TIOCM_DTR, TIOCM_RTS). A device
// without modem lines, such as a pseudo-terminal, is no failure; false only
// when a device that has them refuses.
bool setModemLines(int fd, int mask, bool raised);

// The state of the modem lines, or nothing when the device has none.
std::optional<int> modemLines(int fd);

} // namespace winapi_posix

#endif
