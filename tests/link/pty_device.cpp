/*
 * Creates a pseudo-terminal, keeps its master end and collects what arrives there, while an
 * environment variable can carry the slave's path to the code that opens it. A master_ of -1 marks
 * both a failed construction and a closed device.
 */
#include "pty_device.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

PortMapping::PortMapping(const std::string &name, const std::string &path)
    : variable_("SCANFILL_" + name) {
  setenv(variable_.c_str(), path.c_str(), 1);
}

PortMapping::~PortMapping() {
  unsetenv(variable_.c_str());
}

PtyDevice::PtyDevice() {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0)
    return;
  const char *name = nullptr;
  if (grantpt(master) != 0 || unlockpt(master) != 0 || (name = ptsname(master)) == nullptr) {
    close(master);
    return;
  }
  master_ = master;
  // Copied at once, because ptsname may reuse its buffer on the next call.
  slavePath_ = name;
}

PtyDevice::~PtyDevice() {
  closeMaster();
}

// Gives fewer bytes than count on a time-out, error or end of file, and may give more: with count
// 6, one read delivering 10 returns all 10.
std::vector<std::uint8_t> PtyDevice::read(std::size_t count, std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point deadline = Clock::now() + limit;
  std::vector<std::uint8_t> bytes;
  while (bytes.size() < count) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0)
      break;
    pollfd entry{master_, POLLIN, 0};
    int ready = poll(&entry, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR)
      continue;
    if (ready <= 0)
      break;
    std::uint8_t buffer[4096];
    ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

bool PtyDevice::settings(termios &out) const {
  return tcgetattr(master_, &out) == 0;
}

void PtyDevice::closeMaster() {
  if (master_ >= 0)
    close(master_);
  // Lets the destructor run after an explicit close without closing the descriptor twice.
  master_ = -1;
}
