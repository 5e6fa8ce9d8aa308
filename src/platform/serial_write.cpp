// WriteFile for serial ports: every byte goes to the driver before it returns.
#include "handle_table.h"
#include "posix_error.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace {

// Waits until the port takes more bytes; a descriptor left non-blocking by
// someone else must not turn into a busy loop.
void waitWritable(int fd) {
  pollfd entry{fd, POLLOUT, 0};
  while (poll(&entry, 1, -1) < 0 && errno == EINTR) {
  }
}

} // namespace

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
               LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped) {
  if (lpNumberOfBytesWritten)
    *lpNumberOfBytesWritten = 0;
  int fd = winapi_posix::portDescriptor(hFile);
  if (fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (lpOverlapped != nullptr || (lpBuffer == nullptr && nNumberOfBytesToWrite > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }

  const unsigned char *bytes = static_cast<const unsigned char *>(lpBuffer);
  DWORD written = 0;
  while (written < nNumberOfBytesToWrite) {
    ssize_t n = write(fd, bytes + written, nNumberOfBytesToWrite - written);
    if (n > 0) {
      written += static_cast<DWORD>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      waitWritable(fd);
    } else {
      if (lpNumberOfBytesWritten)
        *lpNumberOfBytesWritten = written;
      if (n == 0)
        SetLastError(ERROR_WRITE_FAULT);
      else
        winapi_posix::setLastErrno(errno);
      return FALSE;
    }
  }
  if (lpNumberOfBytesWritten)
    *lpNumberOfBytesWritten = written;
  return TRUE;
}
