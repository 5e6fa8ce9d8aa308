// The byte-transparent line discipline a Windows serial port always has.
#ifndef SCANFILL_PLATFORM_RAW_MODE_H
#define SCANFILL_PLATFORM_RAW_MODE_H

#include <termios.h>

namespace winapi_posix {

// Turns off every translation, echo and signal character while keeping the
// speed, character size, parity and stop bits. The modem status lines are
// ignored (CLOCAL), so writing never waits on carrier detect.
void makeRaw(termios &settings);

} // namespace winapi_posix

#endif
