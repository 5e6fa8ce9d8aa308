// writeFrame: one payload in its envelope, written in one call.
#include "link/frame_envelope.h"
#include "link/serial_port.h"

#include <cstdlib>
#include <iostream>

namespace scanfill {

void writeFrame(HANDLE port, dvl::DATA payload) {
  std::vector<unsigned char> frame = frameBytes(payload);
  DWORD size = static_cast<DWORD>(frame.size());
  DWORD written = 0;
  BOOL ok = WriteFile(port, frame.data(), size, &written, nullptr);
  if (ok && written == size)
    return;

  // A call that succeeded but took only part of the frame (a write time-out
  // set on the port) has lost bytes all the same: it is reported as the
  // time-out it is, not counted as delivered.
  DWORD error = ok ? static_cast<DWORD>(ERROR_TIMEOUT) : GetLastError();
  std::cout << "Write Failure. Error: " << error;
  DWORD flags = 0;
  COMSTAT status{};
  ClearCommError(port, &flags, &status);
  std::cout << "  Error Flags: " << flags << std::endl;
  CloseHandle(port);
  // At once, without the Enter wait.
  std::exit(1);
}

} // namespace scanfill
