// The COM port: opened for writing with the program's line settings, and
// frames written to it in one call each. Both functions report Windows
// failures on the console in their own words and end the program themselves.
#ifndef SCANFILL_LINK_SERIAL_PORT_H
#define SCANFILL_LINK_SERIAL_PORT_H

#include "dvl/containers/data.h"

#include <windows.h>

namespace scanfill {

// Opens deviceName (COM followed by the port number) write-only and sets the
// baud rate, 8 data bits, no parity, two stop bits below 9600 baud, and the
// flow-control flags. Returns the handle, or prints the failure, waits for
// Enter if flagged and exits with code 1.
HANDLE openPort(dvl::Blob &deviceName, dvl::Blob &baudRate);

// Sends payload as 0x81, count, payload, checksum in one WriteFile. The
// payload is taken by value: the caller's frame is not changed. A failed
// write prints the error and the port's error flags, closes the port and
// exits with code 1 at once.
void writeFrame(HANDLE port, dvl::DATA payload);

} // namespace scanfill

#endif
