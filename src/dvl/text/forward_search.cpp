#include "dvl/text/forward_search.h"

#include "dvl/text/byte_scan.h"
#include "dvl/text/char_class.h"
#include "dvl/text/shift_table.h"

#include <algorithm>

namespace dvl::text {
namespace {

constexpr unsigned char upperAscii(unsigned char b) noexcept {
  return (b >= 'a' && b <= 'z') ? static_cast<unsigned char>(b - 32) : b;
}

// Quick search from pos on (pos <= length - n).
int32_t quickSearch(const unsigned char *text, int32_t length, int32_t pos,
                    const unsigned char *pattern, int32_t n, bool noCase) {
  const ShiftTable shift(pattern, n, true, noCase);
  const int32_t last = length - n;
  const unsigned char final = pattern[n - 1];
  for (;;) {
    // The last byte settles most mismatches without a call.
    const unsigned char end = text[pos + n - 1];
    if ((end == final || (noCase && chars::equalNoCase(end, final))) &&
        matchesAt(text + pos, pattern, n, noCase))
      return pos;
    if (pos == last)
      return -1;
    pos += shift[text[pos + n]];
    if (pos > last)
      return -1;
  }
}

// The pattern byte that the scan jumps to, at offset in the pattern: the one
// ordinary text holds least often. Ignoring case, a letter is looked for in
// both cases (byte is then its lower case).
struct Anchor {
  int32_t offset;
  unsigned char byte;
  bool bothCases;
};

Anchor anchorOf(const unsigned char *pattern, int32_t n, bool noCase) {
  Anchor best{0, pattern[0], false};
  int bestScore = 256;
  for (int32_t i = 0; i < n; ++i) {
    unsigned char b = pattern[i];
    const bool letter = noCase && chars::foldAscii(b) != upperAscii(b);
    if (letter)
      b = chars::foldAscii(b);
    const int score = letter ? std::max(scan::commonness(b), scan::commonness(upperAscii(b)))
                             : scan::commonness(b);
    if (score < bestScore) {
      best = {i, b, letter};
      bestScore = score;
    }
  }
  return best;
}

// Every Window candidates that did not match, the scan checks that it still
// moves faster than Quick search would: that takes up to n + 1 bytes a step,
// and a scan stopping every few bytes loses to it.
constexpr int32_t Window = 64;

} // namespace

int32_t findForward(const unsigned char *text, int32_t length, int32_t from,
                    const unsigned char *pattern, int32_t n, bool noCase) {
  if (n <= 0 || n > length)
    return -1;
  const int32_t last = length - n;
  if (from > last)
    return -1;
  const Anchor anchor = anchorOf(pattern, n, noCase);
  // The anchor of the window at pos lies at pos + offset; the last window
  // starts at last.
  const unsigned char *const scanEnd = text + last + anchor.offset + 1;
  int32_t pos = from;
  int32_t misses = 0;
  int32_t windowStart = pos;
  while (pos <= last) {
    const unsigned char *at = text + pos + anchor.offset;
    const unsigned char *hit = anchor.bothCases
                                   ? scan::findLetterEitherCase(at, scanEnd, anchor.byte)
                                   : scan::findByte(at, scanEnd, anchor.byte);
    if (hit == nullptr)
      return -1;
    const auto candidate = static_cast<int32_t>(hit - text) - anchor.offset;
    if (matchesAt(text + candidate, pattern, n, noCase))
      return candidate;
    pos = candidate + 1;
    if (++misses == Window) {
      if (int64_t(pos) - windowStart < int64_t(Window) * 4 * (int64_t(n) + 1))
        return pos <= last ? quickSearch(text, length, pos, pattern, n, noCase) : -1;
      misses = 0;
      windowStart = pos;
    }
  }
  return -1;
}

} // namespace dvl::text
