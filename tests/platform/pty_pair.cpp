#include "pty_pair.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <thread>

PtyPair::PtyPair() {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0)
    return;
  const char *name = nullptr;
  if (grantpt(master) != 0 || unlockpt(master) != 0 || (name = ptsname(master)) == nullptr) {
    close(master);
    return;
  }
  master_ = master;
  slavePath_ = name;
}

PtyPair::~PtyPair() {
  for (const std::string &variable : variables_)
    unsetenv(variable.c_str());
  closeMaster();
}

void PtyPair::mapAs(const std::string &name) {
  std::string variable = "SCANFILL_" + name;
  setenv(variable.c_str(), slavePath_.c_str(), 1);
  variables_.push_back(variable);
}

std::vector<std::uint8_t> PtyPair::read(std::size_t count, std::chrono::milliseconds limit,
                                        std::chrono::microseconds rest) {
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
    if (rest.count() > 0)
      std::this_thread::sleep_for(rest);
  }
  return bytes;
}

void PtyPair::closeMaster() {
  if (master_ >= 0)
    close(master_);
  master_ = -1;
}

HANDLE openPort(const char *name) {
  return CreateFileA(name, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

BOOL configureAsLink(HANDLE port, DWORD baudRate) {
  DCB dcb{};
  if (!GetCommState(port, &dcb))
    return FALSE;
  dcb.BaudRate = baudRate;
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.StopBits = baudRate < 9600 ? TWOSTOPBITS : ONESTOPBIT;
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fDsrSensitivity = FALSE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  dcb.fRtsControl = RTS_CONTROL_DISABLE;
  dcb.fAbortOnError = FALSE;
  return SetCommState(port, &dcb);
}

bool becomeNobody() {
  const gid_t nogroup = 65534;
  const uid_t nobody = 65534;
  return setgroups(0, nullptr) == 0 && setgid(nogroup) == 0 && setuid(nobody) == 0;
}
