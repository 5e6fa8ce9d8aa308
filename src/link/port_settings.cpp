// The link's line settings.
#include "link/port_settings.h"

#include <cmath>

namespace scanfill {

DWORD baudRateField(double rate) {
  // Written so that NaN fails the test too.
  if (!(rate > 0) || !(rate < 4294967296.0))
    return 0;
  return static_cast<DWORD>(std::trunc(rate));
}

void applyPortSettings(DCB &dcb, dvl::Blob &baudRate) {
  dcb.BaudRate = baudRateField(baudRate.asReal());
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  // The value comparison: an empty rate counts as below 9600, a text that
  // is not wholly a number (300x) never does.
  dcb.StopBits = baudRate < 9600 ? TWOSTOPBITS : ONESTOPBIT;

  // The link is one-way and unpaced by the far end: no hardware or software
  // flow control may hold a frame back. DTR and RTS are fixed levels.
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fDsrSensitivity = FALSE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  dcb.fRtsControl = RTS_CONTROL_DISABLE;
  dcb.fAbortOnError = FALSE;
}

} // namespace scanfill
