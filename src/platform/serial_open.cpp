// CreateFileA for serial ports: opens the terminal that a COM<n> name maps
// to, exclusively and byte-transparent, as Windows opens a COM port.
#include "device_name.h"
#include "handle_table.h"
#include "posix_error.h"
#include "raw_mode.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

int openFlags(DWORD access) {
  bool read = (access & GENERIC_READ) != 0;
  bool write = (access & GENERIC_WRITE) != 0;
  if (read && write)
    return O_RDWR;
  if (write)
    return O_WRONLY;
  if (read)
    return O_RDONLY;
  return -1;
}

// Errors of open(2) on a device node, as Windows reports them for a COM port.
DWORD openError(int error) {
  switch (error) {
  // A node with no hardware behind it (a /dev/ttyS without its UART) or a
  // vanished device: to a user that is a port that does not exist.
  case ENXIO:
  case ENODEV:
  case EIO:
    return ERROR_FILE_NOT_FOUND;
  // Another program set TIOCEXCL on it: the port is held.
  case EBUSY:
    return ERROR_ACCESS_DENIED;
  default:
    return winapi_posix::windowsError(error);
  }
}

HANDLE fail(DWORD error, int fd) {
  if (fd >= 0)
    close(fd);
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

} // namespace

HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD /*dwShareMode*/,
                   LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/, DWORD dwCreationDisposition,
                   DWORD /*dwFlagsAndAttributes*/, HANDLE /*hTemplateFile*/) {
  // A serial port is never shared, whatever the share mode asks, and it
  // must already exist.
  int access = openFlags(dwDesiredAccess);
  if (access < 0 || dwCreationDisposition != OPEN_EXISTING)
    return fail(ERROR_INVALID_PARAMETER, -1);
  std::optional<std::string> path = winapi_posix::devicePath(lpFileName);
  if (!path)
    return fail(ERROR_FILE_NOT_FOUND, -1);

  // Non-blocking only for the open itself, so that a modem port without
  // carrier does not hold the caller here.
  int fd;
  do
    fd = open(path->c_str(), access | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0)
    return fail(openError(errno), -1);

  termios settings;
  if (tcgetattr(fd, &settings) != 0)
    return fail(winapi_posix::windowsError(errno), fd);
  // flock keeps out every other user of this library, including root's;
  // TIOCEXCL keeps out other programs that open the terminal afterwards.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    return fail(errno == EWOULDBLOCK ? ERROR_ACCESS_DENIED : winapi_posix::windowsError(errno), fd);
  if (ioctl(fd, TIOCEXCL) != 0)
    return fail(winapi_posix::windowsError(errno), fd);

  winapi_posix::makeRaw(settings);
  int flags = fcntl(fd, F_GETFL);
  if (tcsetattr(fd, TCSANOW, &settings) != 0 || flags < 0 ||
      fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    DWORD error = winapi_posix::windowsError(errno);
    ioctl(fd, TIOCNXCL);
    return fail(error, fd);
  }

  HANDLE handle = winapi_posix::addPort(fd);
  if (handle == INVALID_HANDLE_VALUE) {
    ioctl(fd, TIOCNXCL);
    return fail(ERROR_TOO_MANY_OPEN_FILES, fd);
  }
  return handle;
}
