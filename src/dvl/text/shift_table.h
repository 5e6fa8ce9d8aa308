// The shift table of the Quick search (Sunday's variant of Boyer-Moore),
// shared by the plain value's text searches and the file stream's: after a
// mismatch the byte just past the window (or just before it, searching
// backward) decides how far the window may jump, up to the pattern length
// + 1.
#ifndef DVL_TEXT_SHIFT_TABLE_H
#define DVL_TEXT_SHIFT_TABLE_H

#include "dvl/text/char_class.h"

#include <cstdint>
#include <cstring>

namespace dvl::text {

class ShiftTable {
public:
  // Searching forward the last occurrence of a byte in the pattern gives its
  // shift (n - i); searching backward the first one (i + 1). Ignoring case,
  // both ASCII cases of a letter get the shift; other bytes (those at or
  // above 0x80 included) only stand for themselves.
  ShiftTable(const unsigned char *pattern, int32_t n, bool forward, bool noCase) noexcept {
    for (int32_t &entry : shift_)
      entry = n + 1;
    if (forward) {
      for (int32_t i = 0; i < n; ++i)
        set(pattern[i], n - i, noCase);
    } else {
      for (int32_t i = n - 1; i >= 0; --i)
        set(pattern[i], i + 1, noCase);
    }
  }
  int32_t operator[](unsigned char b) const noexcept { return shift_[b]; }

private:
  static constexpr unsigned char upperAscii(unsigned char b) noexcept {
    return (b >= 'a' && b <= 'z') ? static_cast<unsigned char>(b - 32) : b;
  }
  void set(unsigned char b, int32_t shift, bool noCase) noexcept {
    shift_[b] = shift;
    if (noCase) {
      shift_[chars::foldAscii(b)] = shift;
      shift_[upperAscii(b)] = shift;
    }
  }

  int32_t shift_[256];
};

// Whether the n bytes at text equal the pattern, exactly or ignoring case.
inline bool matchesAt(const unsigned char *text, const unsigned char *pattern, int32_t n,
                      bool noCase) noexcept {
  if (!noCase)
    return std::memcmp(text, pattern, static_cast<size_t>(n)) == 0;
  for (int32_t i = 0; i < n; ++i)
    if (!chars::equalNoCase(text[i], pattern[i]))
      return false;
  return true;
}

} // namespace dvl::text

#endif
