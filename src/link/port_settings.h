// The line settings the scanner link runs at, applied to the DCB that
// GetCommState returned before it goes back through SetCommState.
#ifndef SCANFILL_LINK_PORT_SETTINGS_H
#define SCANFILL_LINK_PORT_SETTINGS_H

#include "dvl/core/blob.h"

#include <windows.h>

namespace scanfill {

// The DCB's BaudRate for a rate: the number truncated toward zero. A rate
// that is not positive, not a number, or too large for a DWORD gives 0, a
// rate every driver refuses, so SetCommState reports it rather than the port
// running at some other speed.
DWORD baudRateField(double rate);

// Sets the baud rate, 8 data bits, no parity, two stop bits below 9600 baud
// (one otherwise), DTR on, RTS off and no flow control of any kind. Every
// other field and flag bit keeps what the driver reported.
void applyPortSettings(DCB &dcb, dvl::Blob &baudRate);

} // namespace scanfill

#endif
