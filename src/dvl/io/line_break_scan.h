// Finding the next CR or LF in a run of bytes: the inner loop of walking a
// file stream line by line. Where the machine has SSE2 (every x86-64) the
// scan tests 32 bytes a step for both bytes at once, instead of a memchr
// for each: the lines of a list file are short, and two memchr calls cost
// more than scanning a line. The scan never reads past the run.
#ifndef DVL_IO_LINE_BREAK_SCAN_H
#define DVL_IO_LINE_BREAK_SCAN_H

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dvl::detail {

#if defined(__SSE2__)
// One bit for each of the 16 bytes at p that is a CR or an LF.
inline uint32_t lineBreakBits(const unsigned char *p) noexcept {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
  const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\r')),
                                    _mm_cmpeq_epi8(block, _mm_set1_epi8('\n')));
  return uint32_t(_mm_movemask_epi8(hits));
}
#endif

// The index of the first CR or LF in bytes [from, n), or n when there is
// none.
inline int32_t firstLineBreak(const unsigned char *bytes, int32_t from, int32_t n) noexcept {
  int32_t i = from;
#if defined(__SSE2__)
  // One branch for both halves of a step: a line of a list file ends in
  // the first step or the second.
  for (; i + 32 <= n; i += 32) {
    uint32_t bits = lineBreakBits(bytes + i) | lineBreakBits(bytes + i + 16) << 16;
    if (bits != 0)
      return i + int32_t(__builtin_ctz(bits));
  }
  if (i + 16 <= n) {
    uint32_t bits = lineBreakBits(bytes + i);
    if (bits != 0)
      return i + int32_t(__builtin_ctz(bits));
    i += 16;
  }
  for (; i < n; ++i)
    if (bytes[i] == '\r' || bytes[i] == '\n')
      return i;
  return n;
#else
  if (i >= n)
    return n;
  // Two runs of memchr: the CR is only looked for up to the first LF.
  const void *lfAt = std::memchr(bytes + i, '\n', size_t(n - i));
  int32_t limit = lfAt != nullptr ? int32_t(static_cast<const unsigned char *>(lfAt) - bytes) : n;
  const void *crAt = std::memchr(bytes + i, '\r', size_t(limit - i));
  return crAt != nullptr ? int32_t(static_cast<const unsigned char *>(crAt) - bytes) : limit;
#endif
}

} // namespace dvl::detail

#endif
