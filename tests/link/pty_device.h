// A pseudo-terminal that plays the COM port in the link tests: the link
// opens the slave through a COM<n> name, the test reads the wire and the
// line settings at the master.
#ifndef SCANFILL_TESTS_LINK_PTY_DEVICE_H
#define SCANFILL_TESTS_LINK_PTY_DEVICE_H

#include <chrono>
#include <cstdint>
#include <string>
#include <termios.h>
#include <vector>

// SCANFILL_<name>=path for the lifetime of the object: the platform layer's
// map from a COM name to a device.
class PortMapping {
public:
  PortMapping(const std::string &name, const std::string &path);
  ~PortMapping();
  PortMapping(const PortMapping &) = delete;
  PortMapping &operator=(const PortMapping &) = delete;

private:
  std::string variable_;
};

class PtyDevice {
public:
  PtyDevice();
  ~PtyDevice();
  PtyDevice(const PtyDevice &) = delete;
  PtyDevice &operator=(const PtyDevice &) = delete;

  bool ok() const { return master_ >= 0; }
  const std::string &slavePath() const { return slavePath_; }

  // Reads until count bytes have arrived or limit has passed.
  std::vector<std::uint8_t> read(std::size_t count,
                                 std::chrono::milliseconds limit = std::chrono::seconds(5));

  // The slave's settings, which a pseudo-terminal's master reaches.
  bool settings(termios &out) const;

  // The far end goes away: writes to the slave fail from now on.
  void closeMaster();

private:
  int master_ = -1;
  std::string slavePath_;
};

#endif
