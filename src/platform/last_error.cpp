// The thread's last error and the errno translation behind it.
#include "posix_error.h"

#include <cerrno>

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
} // namespace

DWORD GetLastError() {
  return lastError;
}

void SetLastError(DWORD dwErrCode) {
  lastError = dwErrCode;
}

namespace winapi_posix {

DWORD windowsError(int errnoValue) {
  switch (errnoValue) {
  case 0:
    return ERROR_SUCCESS;
  case ENOENT:
    return ERROR_FILE_NOT_FOUND;
  case ENOTDIR:
    return ERROR_PATH_NOT_FOUND;
  case EMFILE:
  case ENFILE:
    return ERROR_TOO_MANY_OPEN_FILES;
  // Lacking permission is not the port being in use: ERROR_ACCESS_DENIED is
  // what Windows reports for a port that another program holds, and callers
  // print "in use" for it. The nearest other meaning is a missing privilege.
  case EACCES:
  case EPERM:
    return ERROR_PRIVILEGE_NOT_HELD;
  case EBADF:
    return ERROR_INVALID_HANDLE;
  case ENOMEM:
    return ERROR_NOT_ENOUGH_MEMORY;
  case EROFS:
    return ERROR_WRITE_PROTECT;
  case ENOTTY:
    return ERROR_INVALID_FUNCTION;
  case EINVAL:
    return ERROR_INVALID_PARAMETER;
  case EPIPE:
    return ERROR_BROKEN_PIPE;
  case ENOSPC:
    return ERROR_DISK_FULL;
  case ENOSYS:
    return ERROR_CALL_NOT_IMPLEMENTED;
  case ENOTSUP:
#if defined(EOPNOTSUPP) && EOPNOTSUPP != ENOTSUP
  case EOPNOTSUPP:
#endif
    return ERROR_NOT_SUPPORTED;
  case EBUSY:
    return ERROR_BUSY;
  case EEXIST:
    return ERROR_FILE_EXISTS;
  case ENAMETOOLONG:
    return ERROR_FILENAME_EXCED_RANGE;
  case EFBIG:
    return ERROR_FILE_TOO_LARGE;
  case EISDIR:
    return ERROR_DIRECTORY;
  case EINTR:
    return ERROR_OPERATION_ABORTED;
  case EIO:
    return ERROR_IO_DEVICE;
  case ENXIO:
  case ENODEV:
    return ERROR_DEVICE_NOT_CONNECTED;
  case ETIMEDOUT:
    return ERROR_TIMEOUT;
  case ELOOP:
    return ERROR_CANT_RESOLVE_FILENAME;
  default:
    return ERROR_GEN_FAILURE;
  }
}

void setLastErrno(int errnoValue) {
  SetLastError(windowsError(errnoValue));
}

} // namespace winapi_posix
