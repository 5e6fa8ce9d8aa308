// Checks for the fuzz targets. A failed check prints what was expected and
// the values involved, then aborts, so that libFuzzer records the input that
// broke the invariant as a crash.
#ifndef SCANFILL_FUZZ_FUZZ_CHECK_H
#define SCANFILL_FUZZ_FUZZ_CHECK_H

#include <sstream>
#include <string>

namespace fuzz {

[[noreturn]] void fail(const char *file, int line, const char *condition,
                       const std::string &detail);

// The detail arguments of a check, written one after the other.
template <typename... Parts> std::string describe(const Parts &...parts) {
  std::ostringstream out;
  out.precision(17);
  (out << ... << parts);
  return out.str();
}

// A text with every byte outside printable ASCII written as \xHH, for
// messages about arbitrary input.
std::string printable(const std::string &bytes);

} // namespace fuzz

// FUZZ_CHECK(condition, detail...): the detail is only built on failure.
#define FUZZ_CHECK(condition, ...)                                                                 \
  do {                                                                                             \
    if (!(condition))                                                                              \
      ::fuzz::fail(__FILE__, __LINE__, #condition, ::fuzz::describe(__VA_ARGS__));                 \
  } while (0)

#endif
