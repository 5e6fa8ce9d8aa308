/*
 * Edits the structure in memory only: the caller fills it beforehand and applies it afterwards.
 */
#include "raw_mode.h"

namespace winapi_posix {

void makeRaw(termios &settings) {
  settings.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXANY);
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  settings.c_cflag |= CREAD | CLOCAL;
  // A blocking read returns once one byte is there, with no timeout.
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
}

} // namespace winapi_posix
