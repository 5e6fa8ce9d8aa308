// CloseHandle for serial ports.
#include "handle_table.h"

#include <sys/ioctl.h>
#include <unistd.h>

BOOL CloseHandle(HANDLE hObject) {
  int fd = winapi_posix::removePort(hObject);
  if (fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // A pseudo-terminal outlives its slave's descriptors while the master is
  // open, and TIOCEXCL with it: give up exclusivity explicitly so that the
  // next open of the same terminal is not refused. The flock goes with the
  // descriptor. close is not retried on EINTR: the descriptor is gone either way.
  ioctl(fd, TIOCNXCL);
  close(fd);
  return TRUE;
}
