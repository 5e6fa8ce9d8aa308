// The scan for the next CR or LF against a byte-by-byte search: every run
// length up to several steps of the scan, every start, every place of the
// break, with bytes around it that look like a break in their low seven
// bits (0x8D, 0x8A) and a break just before the start that must be
// ignored.
#include "dvl/io/line_break_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dvl {
namespace {

int32_t byteByByte(const std::vector<unsigned char> &bytes, int32_t from) {
  for (auto i = size_t(from); i < bytes.size(); ++i)
    if (bytes[i] == '\r' || bytes[i] == '\n')
      return int32_t(i);
  return int32_t(bytes.size());
}

TEST(LineBreakScan, FindsTheFirstCrOrLfFromEveryStart) {
  struct Row {
    const char *name;
    unsigned char filler;
    unsigned char breakByte;
  };
  const Row rows[] = {
      {"CR among letters", 'a', '\r'},
      {"LF among letters", 'z', '\n'},
      {"CR among look-alikes with the top bit set", 0x8D, '\r'},
      {"LF among look-alikes with the top bit set", 0x8A, '\n'},
      {"CR among zero bytes", 0x00, '\r'},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    for (int32_t n = 0; n <= 100; ++n) {
      // at = -1: no break at all.
      for (int32_t at = -1; at < n; ++at) {
        std::vector<unsigned char> bytes(size_t(n), row.filler);
        if (at >= 0)
          bytes[size_t(at)] = row.breakByte;
        for (int32_t from = 0; from <= n; ++from) {
          std::vector<unsigned char> probe = bytes;
          if (from > 0 && (at < 0 || from - 1 != at))
            probe[size_t(from - 1)] = '\n'; // before the start: not seen
          int32_t expected = byteByByte(probe, from);
          ASSERT_EQ(detail::firstLineBreak(probe.data(), from, n), expected)
              << "length " << n << ", break at " << at << ", from " << from;
        }
      }
    }
  }
}

TEST(LineBreakScan, TheEarliestOfSeveralBreaksWins) {
  // Two breaks in one step of the scan, in either order and kind.
  for (int32_t first = 0; first < 70; ++first)
    for (int32_t second = first + 1; second < 72; ++second) {
      std::vector<unsigned char> bytes(80, 'x');
      bytes[size_t(first)] = (first % 2 == 0) ? '\r' : '\n';
      bytes[size_t(second)] = (second % 2 == 0) ? '\n' : '\r';
      ASSERT_EQ(detail::firstLineBreak(bytes.data(), 0, 80), first)
          << "breaks at " << first << " and " << second;
    }
}

} // namespace
} // namespace dvl
