// ClearCommError: the error flags and queue state of a port. termios keeps
// no error flags to report or clear, so the flags are always 0.
#include "handle_table.h"

#include <sys/ioctl.h>

BOOL ClearCommError(HANDLE hFile, LPDWORD lpErrors, LPCOMSTAT lpStat) {
  int fd = winapi_posix::portDescriptor(hFile);
  if (fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (lpErrors)
    *lpErrors = 0;
  if (lpStat) {
    *lpStat = COMSTAT{};
#ifdef TIOCOUTQ
    int queued = 0;
    if (ioctl(fd, TIOCOUTQ, &queued) == 0 && queued > 0)
      lpStat->cbOutQue = static_cast<DWORD>(queued);
#endif
  }
  return TRUE;
}
