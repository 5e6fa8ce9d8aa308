/*
 * Checks every character of a COM name before looking anything up, then prefers an environment
 * variable to the computed path.
 */
#include "device_name.h"

#include <cstdlib>
#include <cstring>

namespace winapi_posix {

namespace {
// Nine digits keep n - 1 well inside an unsigned long on every platform.
constexpr std::size_t maxDigits = 9;
} // namespace

std::optional<std::string> devicePath(const char *name) {
  if (name == nullptr || std::strncmp(name, "COM", 3) != 0)
    return std::nullopt;
  const char *digits = name + 3;
  std::size_t length = std::strlen(digits);
  // Refusing a leading zero keeps number at 1 or more, so number - 1 cannot wrap: COM1 gives
  // /dev/ttyS0.
  if (length == 0 || length > maxDigits || digits[0] == '0')
    return std::nullopt;
  for (std::size_t i = 0; i < length; ++i)
    if (digits[i] < '0' || digits[i] > '9')
      return std::nullopt;

  std::string variable = std::string("SCANFILL_") + name;
  if (const char *mapped = std::getenv(variable.c_str()))
    return std::string(mapped);
  unsigned long number = std::strtoul(digits, nullptr, 10);
  return "/dev/ttyS" + std::to_string(number - 1);
}

} // namespace winapi_posix
