// GetCommState and SetCommState: a DCB read from and written to the termios
// settings and modem lines of the port.
#include "baud_rate.h"
#include "custom_baud.h"
#include "handle_table.h"
#include "line_settings.h"
#include "modem_lines.h"
#include "posix_error.h"
#include "raw_mode.h"

#include <cerrno>
#include <optional>
#include <sys/ioctl.h>
#include <termios.h>

namespace {

// The descriptor behind a handle, or -1 with the last error set.
int checkedDescriptor(HANDLE handle, const DCB *dcb) {
  int fd = winapi_posix::portDescriptor(handle);
  if (fd < 0)
    SetLastError(ERROR_INVALID_HANDLE);
  else if (dcb == nullptr)
    SetLastError(ERROR_INVALID_PARAMETER);
  else
    return fd;
  return -1;
}

BOOL failWithErrno() {
  winapi_posix::setLastErrno(errno);
  return FALSE;
}

DWORD readRate(int fd, const termios &settings) {
  if (std::optional<DWORD> rate = winapi_posix::customRate(fd))
    return *rate;
  return winapi_posix::rateForSpeed(cfgetospeed(&settings));
}

// The previous settings, put back when a new set is refused part-way.
struct SavedSettings {
  termios settings;
  std::optional<DWORD> customRate;

  void restore(int fd) const {
    tcsetattr(fd, TCSANOW, &settings);
    if (customRate)
      winapi_posix::setCustomRate(fd, *customRate);
  }
};

// Sets the speed and framing; ERROR_SUCCESS when the port now runs them.
// tcsetattr succeeds when any part of a change took, and drivers substitute
// what they cannot do, so only what reads back counts; whatever the driver
// substituted, to the caller these are settings it refuses.
DWORD applySettings(int fd, DWORD rate, termios &settings) {
  std::optional<speed_t> speed = winapi_posix::speedForRate(rate);
  if (speed) {
    cfsetospeed(&settings, *speed);
    cfsetispeed(&settings, *speed);
#ifdef CIBAUD
    // A separate input speed left by an earlier custom rate would survive.
    settings.c_cflag &= ~static_cast<tcflag_t>(CIBAUD);
#endif
  }
  termios inForce;
  if (tcsetattr(fd, TCSANOW, &settings) != 0 || tcgetattr(fd, &inForce) != 0)
    return winapi_posix::windowsError(errno);
  if (!speed && (rate == 0 || !winapi_posix::setCustomRate(fd, rate)))
    return ERROR_INVALID_PARAMETER;
  tcflag_t framing = winapi_posix::framingControlFlags();
  if ((inForce.c_cflag & framing) != (settings.c_cflag & framing))
    return ERROR_INVALID_PARAMETER;
  if (speed && cfgetospeed(&inForce) != *speed)
    return ERROR_INVALID_PARAMETER;
  return ERROR_SUCCESS;
}

bool applyModemLines(int fd, const DCB &dcb) {
  int raise = 0;
  int lower = 0;
  if (dcb.fDtrControl == DTR_CONTROL_ENABLE)
    raise |= TIOCM_DTR;
  else if (dcb.fDtrControl == DTR_CONTROL_DISABLE)
    lower |= TIOCM_DTR;
  if (dcb.fRtsControl == RTS_CONTROL_ENABLE)
    raise |= TIOCM_RTS;
  else if (dcb.fRtsControl == RTS_CONTROL_DISABLE)
    lower |= TIOCM_RTS;
  return winapi_posix::setModemLines(fd, raise, true) &&
         winapi_posix::setModemLines(fd, lower, false);
}

} // namespace

BOOL GetCommState(HANDLE hFile, LPDCB lpDCB) {
  int fd = checkedDescriptor(hFile, lpDCB);
  if (fd < 0)
    return FALSE;
  termios settings;
  if (tcgetattr(fd, &settings) != 0)
    return failWithErrno();

  DCB dcb{};
  dcb.DCBlength = sizeof(DCB);
  dcb.BaudRate = readRate(fd, settings);
  // Every transfer here is binary, as Windows requires.
  dcb.fBinary = 1;
  winapi_posix::readFraming(settings, dcb);

  // A device without modem lines reports them as enabled: they do not hold
  // anything back.
  std::optional<int> lines = winapi_posix::modemLines(fd);
  dcb.fDtrControl = (!lines || (*lines & TIOCM_DTR)) ? DTR_CONTROL_ENABLE : DTR_CONTROL_DISABLE;
  if (dcb.fOutxCtsFlow)
    dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
  else
    dcb.fRtsControl = (!lines || (*lines & TIOCM_RTS)) ? RTS_CONTROL_ENABLE : RTS_CONTROL_DISABLE;
  *lpDCB = dcb;
  return TRUE;
}

BOOL SetCommState(HANDLE hFile, LPDCB lpDCB) {
  int fd = checkedDescriptor(hFile, lpDCB);
  if (fd < 0)
    return FALSE;
  SavedSettings saved;
  if (tcgetattr(fd, &saved.settings) != 0)
    return failWithErrno();
  saved.customRate = winapi_posix::customRate(fd);

  termios settings = saved.settings;
  winapi_posix::makeRaw(settings);
  if (!winapi_posix::applyFraming(*lpDCB, settings)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (DWORD error = applySettings(fd, lpDCB->BaudRate, settings)) {
    saved.restore(fd);
    SetLastError(error);
    return FALSE;
  }
  if (!applyModemLines(fd, *lpDCB)) {
    int error = errno;
    saved.restore(fd);
    winapi_posix::setLastErrno(error);
    return FALSE;
  }
  return TRUE;
}
