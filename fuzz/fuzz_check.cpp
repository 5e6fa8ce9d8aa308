// The failure report of FUZZ_CHECK.
#include "fuzz_check.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// Reports a failed check on stderr and flushes it before abort ends the process; printable
// prepares arbitrary bytes for such reports.
void fail(const char *file, int line, const char *condition, const std::string &detail) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", file, line, condition, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

std::string printable(const std::string &bytes) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    // The backslash is escaped too, so a "\x" in the output can only start an escaped byte.
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 0xF];
    }
  }
  return out;
}

} // namespace fuzz
