// The framing and flow-control fields of a DCB in termios terms. The rate
// and the DTR/RTS lines need the device itself and are handled beside this.
#ifndef SCANFILL_PLATFORM_LINE_SETTINGS_H
#define SCANFILL_PLATFORM_LINE_SETTINGS_H

#include <windows.h>

#include <termios.h>

namespace winapi_posix {

// Writes dcb's character size, parity, stop bits and flow control into
// settings. False, with settings partly changed, for values Windows would
// refuse or that this system cannot run.
bool applyFraming(const DCB &dcb, termios &settings);

// The c_cflag bits that applyFraming decides. A driver may quietly keep its
// own value for some of them (a Linux pseudo-terminal is always CS8 without
// parity), so callers compare them after setting.
tcflag_t framingControlFlags();

// Fills dcb's character size, parity, stop bits and flow-control fields
// from settings.
void readFraming(const termios &settings, DCB &dcb);

} // namespace winapi_posix

#endif
