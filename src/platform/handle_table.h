// The open serial ports, each named by a HANDLE as on Windows. A handle is
// the address of a slot in a fixed table, so a stale or foreign handle is
// recognised and refused instead of reaching an unrelated file descriptor.
#ifndef SCANFILL_PLATFORM_HANDLE_TABLE_H
#define SCANFILL_PLATFORM_HANDLE_TABLE_H

#include <windows.h>

namespace winapi_posix {

// A new handle for fd, or INVALID_HANDLE_VALUE when every slot is taken.
HANDLE addPort(int fd);

// The file descriptor behind handle, or -1 when it names no open port.
int portDescriptor(HANDLE handle);

// Forgets handle and returns its descriptor (-1 when it names no open port).
int removePort(HANDLE handle);

} // namespace winapi_posix

#endif
