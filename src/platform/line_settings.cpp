/*
 * Translates between DCB fields and termios flags in both directions. applyFraming runs the size,
 * parity, stop-bit and flow steps in turn, each clearing its own bits before setting new ones, and
 * stops at the first value it cannot express; readFraming goes the other way. A flag the system
 * lacks is a constant of 0, which makes its masks harmless and lets a request for it be recognised
 * and refused.
 */
#include "line_settings.h"

namespace winapi_posix {
namespace {

// Output flow on CTS; Linux ties it to RTS input flow in one flag.
#ifdef CRTSCTS
constexpr tcflag_t ctsFlow = CRTSCTS;
#else
constexpr tcflag_t ctsFlow = 0;
#endif

#ifdef CDSR_OFLOW
constexpr tcflag_t dsrFlow = CDSR_OFLOW;
#else
constexpr tcflag_t dsrFlow = 0;
#endif

#ifdef CDTR_IFLOW
constexpr tcflag_t dtrFlow = CDTR_IFLOW;
#else
constexpr tcflag_t dtrFlow = 0;
#endif

// Mark and space parity: a parity bit that is always 1 or always 0.
#ifdef CMSPAR
constexpr tcflag_t stickParity = CMSPAR;
#else
constexpr tcflag_t stickParity = 0;
#endif

void clear(tcflag_t &flags, tcflag_t bits) {
  flags &= ~bits;
}

bool applySize(BYTE byteSize, tcflag_t &cflag) {
  // The size is a multi-bit field, so bits left from the old size would combine with the new ones
  // into another size.
  clear(cflag, CSIZE);
  switch (byteSize) {
  case 5:
    cflag |= CS5;
    return true;
  case 6:
    cflag |= CS6;
    return true;
  case 7:
    cflag |= CS7;
    return true;
  case 8:
    cflag |= CS8;
    return true;
  default:
    return false;
  }
}

bool applyParity(BYTE parity, tcflag_t &cflag) {
  clear(cflag, PARENB | PARODD | stickParity);
  switch (parity) {
  case NOPARITY:
    return true;
  case ODDPARITY:
    cflag |= PARENB | PARODD;
    return true;
  case EVENPARITY:
    cflag |= PARENB;
    return true;
  case MARKPARITY:
    cflag |= PARENB | PARODD | stickParity;
    // Without a stick flag the bits just set mean plain odd parity, so the request is refused.
    return stickParity != 0;
  case SPACEPARITY:
    cflag |= PARENB | stickParity;
    return stickParity != 0;
  default:
    return false;
  }
}

// termios has one "more stop bits" flag: 1.5 with five data bits, 2 with
// more, which is also the only pairing Windows accepts.
bool applyStopBits(BYTE stopBits, BYTE byteSize, tcflag_t &cflag) {
  clear(cflag, CSTOPB);
  switch (stopBits) {
  case ONESTOPBIT:
    return true;
  case ONE5STOPBITS:
    cflag |= CSTOPB;
    // With eight data bits the same flag would give two stop bits, not 1.5.
    return byteSize == 5;
  case TWOSTOPBITS:
    cflag |= CSTOPB;
    return byteSize != 5;
  default:
    return false;
  }
}

bool applyFlow(const DCB &dcb, termios &settings) {
  tcflag_t &cflag = settings.c_cflag;
  clear(cflag, ctsFlow | dsrFlow | dtrFlow);
  // Both requests lead to one flag, so an RTS handshake alone reads back with fOutxCtsFlow set.
  if (dcb.fOutxCtsFlow || dcb.fRtsControl == RTS_CONTROL_HANDSHAKE) {
    if (ctsFlow == 0)
      return false;
    cflag |= ctsFlow;
  }
  if (dcb.fOutxDsrFlow) {
    if (dsrFlow == 0)
      return false;
    cflag |= dsrFlow;
  }
  if (dcb.fDtrControl == DTR_CONTROL_HANDSHAKE) {
    if (dtrFlow == 0)
      return false;
    cflag |= dtrFlow;
  }
  if (dcb.fDtrControl > DTR_CONTROL_HANDSHAKE || dcb.fRtsControl == RTS_CONTROL_TOGGLE)
    return false;

  clear(settings.c_iflag, IXON | IXOFF);
  if (dcb.fOutX)
    settings.c_iflag |= IXON;
  if (dcb.fInX)
    settings.c_iflag |= IXOFF;
  // The two characters matter only while software flow control is on; with it off, a DCB that
  // leaves both at zero passes.
  if ((dcb.fOutX || dcb.fInX) && dcb.XonChar == dcb.XoffChar)
    return false;
  settings.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
  settings.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);
  return true;
}

} // namespace

tcflag_t framingControlFlags() {
  return CSIZE | PARENB | PARODD | CSTOPB | stickParity | ctsFlow | dsrFlow | dtrFlow;
}

bool applyFraming(const DCB &dcb, termios &settings) {
  tcflag_t &cflag = settings.c_cflag;
  if (!applySize(dcb.ByteSize, cflag) || !applyParity(dcb.Parity, cflag) ||
      !applyStopBits(dcb.StopBits, dcb.ByteSize, cflag))
    return false;
  clear(settings.c_iflag, INPCK);
  if (dcb.fParity)
    settings.c_iflag |= INPCK;
  return applyFlow(dcb, settings);
}

void readFraming(const termios &settings, DCB &dcb) {
  tcflag_t cflag = settings.c_cflag;
  switch (cflag & CSIZE) {
  case CS5:
    dcb.ByteSize = 5;
    break;
  case CS6:
    dcb.ByteSize = 6;
    break;
  case CS7:
    dcb.ByteSize = 7;
    break;
  default:
    dcb.ByteSize = 8;
    break;
  }

  // Stick parity is tested before plain parity because PARODD is set for both mark and odd.
  if (!(cflag & PARENB))
    dcb.Parity = NOPARITY;
  else if (stickParity != 0 && (cflag & stickParity))
    dcb.Parity = (cflag & PARODD) ? MARKPARITY : SPACEPARITY;
  else
    dcb.Parity = (cflag & PARODD) ? ODDPARITY : EVENPARITY;

  // Relies on ByteSize filled in above: CSTOPB reads as 1.5 stop bits with five data bits,
  // otherwise as two.
  if (!(cflag & CSTOPB))
    dcb.StopBits = ONESTOPBIT;
  else
    dcb.StopBits = dcb.ByteSize == 5 ? ONE5STOPBITS : TWOSTOPBITS;

  dcb.fParity = (settings.c_iflag & INPCK) ? 1 : 0;
  // fRtsControl is not set here; GetCommState derives it from this field afterwards.
  dcb.fOutxCtsFlow = (ctsFlow != 0 && (cflag & ctsFlow)) ? 1 : 0;
  dcb.fOutxDsrFlow = (dsrFlow != 0 && (cflag & dsrFlow)) ? 1 : 0;
  dcb.fOutX = (settings.c_iflag & IXON) ? 1 : 0;
  dcb.fInX = (settings.c_iflag & IXOFF) ? 1 : 0;
  dcb.XonChar = static_cast<char>(settings.c_cc[VSTART]);
  dcb.XoffChar = static_cast<char>(settings.c_cc[VSTOP]);
}

} // namespace winapi_posix
