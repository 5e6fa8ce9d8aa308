/*
 * Each ioctl acts on the caller's descriptor, and errno tells a device without modem lines from
 * one that refuses.
 */
#include "modem_lines.h"

#include <cerrno>
#include <sys/ioctl.h>

namespace winapi_posix {
namespace {

bool noModemLines(int error) {
  return error == ENOTTY || error == EINVAL;
}

} // namespace

bool setModemLines(int fd, int mask, bool raised) {
  // Succeeds before fd is used, so an empty mask passes even with a bad descriptor.
  if (mask == 0)
    return true;
  if (ioctl(fd, raised ? TIOCMBIS : TIOCMBIC, &mask) == 0)
    return true;
  return noModemLines(errno);
}

std::optional<int> modemLines(int fd) {
  int lines = 0;
  if (ioctl(fd, TIOCMGET, &lines) != 0)
    return std::nullopt;
  return lines;
}

} // namespace winapi_posix
