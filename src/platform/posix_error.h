// Translation of POSIX errno values into the Windows error numbers that
// GetLastError reports, so that callers test and print the same numbers on
// every platform.
#ifndef SCANFILL_PLATFORM_POSIX_ERROR_H
#define SCANFILL_PLATFORM_POSIX_ERROR_H

#include <windows.h>

namespace winapi_posix {

// The Windows error number of the same meaning as errnoValue.
DWORD windowsError(int errnoValue);

// Records the translation of errnoValue as the thread's last error.
void setLastErrno(int errnoValue);

} // namespace winapi_posix

#endif
