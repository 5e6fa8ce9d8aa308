// The device namespace that stands in for the one Windows keeps: COM<n>
// names a terminal device path, every other name names nothing.
#ifndef SCANFILL_PLATFORM_DEVICE_NAME_H
#define SCANFILL_PLATFORM_DEVICE_NAME_H

#include <optional>
#include <string>

namespace winapi_posix {

// The path that a device name opens: for COM<n> (n >= 1, decimal, no
// leading zero) the environment variable SCANFILL_COM<n> when it is set,
// else /dev/ttyS<n-1>. No path for any other name, so text typed at a
// prompt can never reach an arbitrary file.
std::optional<std::string> devicePath(const char *name);

} // namespace winapi_posix

#endif
