// openPort: the COM port opened for writing and set to the link's settings.
#include "app/enter_wait.h"
#include "dvl/io/console.h"
#include "link/port_settings.h"
#include "link/serial_port.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace scanfill {
namespace {

// Ends the run after a port failure that has been reported.
[[noreturn]] void giveUp() {
  waitForEnterIfFlagged();
  std::exit(1);
}

[[noreturn]] void reportOpenFailure(dvl::Blob &deviceName, DWORD error) {
  if (error == ERROR_ACCESS_DENIED)
    std::cout << deviceName << " is in use." << std::endl;
  else if (error == ERROR_FILE_NOT_FOUND)
    std::cout << deviceName << " does not exist." << std::endl;
  else
    std::cout << "Cannot open " << deviceName << ". Error: " << error << std::endl;
  giveUp();
}

[[noreturn]] void reportStateFailure(const char *what, dvl::Blob &deviceName, HANDLE port) {
  DWORD error = GetLastError();
  std::cout << what << deviceName << ". Error: " << error << std::endl;
  CloseHandle(port);
  giveUp();
}

} // namespace

HANDLE openPort(dvl::Blob &deviceName, dvl::Blob &baudRate) {
  const char *name = deviceName.cString();
  // The system would read the name only up to a NUL byte and open some
  // other port than the one the messages name: such a name names no port.
  if (std::strlen(name) != static_cast<size_t>(deviceName.length()))
    reportOpenFailure(deviceName, ERROR_FILE_NOT_FOUND);

  HANDLE port = CreateFileA(name, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (port == INVALID_HANDLE_VALUE)
    reportOpenFailure(deviceName, GetLastError());

  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(port, &dcb))
    reportStateFailure("Cannot get state for ", deviceName, port);
  applyPortSettings(dcb, baudRate);
  if (!SetCommState(port, &dcb))
    reportStateFailure("Cannot set state for ", deviceName, port);
  return port;
}

} // namespace scanfill
