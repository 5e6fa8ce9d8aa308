// Rates that have no termios speed code. Linux sets them through termios2
// with BOTHER; its kernel header clashes with <termios.h>, so this file is
// the only one that includes it. Other systems have no such rates here.
#include "custom_baud.h"

#ifdef __linux__
#include <asm/termbits.h>
#include <sys/ioctl.h>
#endif

namespace winapi_posix {

#if defined(__linux__) && defined(BOTHER) && defined(TCGETS2)

bool setCustomRate(int fd, DWORD rate) {
  struct termios2 settings;
  if (ioctl(fd, TCGETS2, &settings) != 0)
    return false;
  settings.c_cflag &= ~static_cast<tcflag_t>(CBAUD | (CBAUD << IBSHIFT));
  settings.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
  settings.c_ospeed = rate;
  settings.c_ispeed = rate;
  if (ioctl(fd, TCSETS2, &settings) != 0)
    return false;
  // The driver may round or refuse the rate without failing the call: only
  // the rate read back counts.
  std::optional<DWORD> inForce = customRate(fd);
  return inForce && *inForce == rate;
}

std::optional<DWORD> customRate(int fd) {
  struct termios2 settings;
  if (ioctl(fd, TCGETS2, &settings) != 0 || (settings.c_cflag & CBAUD) != BOTHER)
    return std::nullopt;
  return static_cast<DWORD>(settings.c_ospeed);
}

#else

bool setCustomRate(int, DWORD) {
  return false;
}

std::optional<DWORD> customRate(int) {
  return std::nullopt;
}

#endif

} // namespace winapi_posix
