#include "dvl/text/byte_scan.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Where the compiler can build AVX2 code for one function, the scan uses it
// on processors that have it, chosen once at run time.
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define DVL_SCAN_AVX2 1
#endif

namespace dvl::scan {
namespace {

// Setting bit 5 turns an upper-case ASCII letter into its lower case and
// leaves a lower-case one as it is; no other byte becomes a letter that way
// (the bytes at or above 0x80 stay there).
constexpr unsigned char CaseBit = 0x20;

#if defined(DVL_SCAN_AVX2)
// 32 bytes a block, four blocks at a time: skips the groups that hold no
// match and stops at the first that does (or short of the last 128 bytes),
// where the caller goes on.
__attribute__((target("avx2"))) const unsigned char *
skipWithoutLetterAvx2(const unsigned char *p, const unsigned char *end, unsigned char lower) {
  const __m256i fold = _mm256_set1_epi8(static_cast<char>(CaseBit));
  const __m256i want = _mm256_set1_epi8(static_cast<char>(lower));
  if (end - p < 160)
    return p;
  // One unaligned block, then aligned groups, which never straddle a cache
  // line.
  __m256i first = _mm256_cmpeq_epi8(
      _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)), fold), want);
  if (_mm256_movemask_epi8(first) != 0)
    return p;
  p += 32 - (reinterpret_cast<uintptr_t>(p) & 31);
  while (end - p >= 128) {
    const auto *block = reinterpret_cast<const __m256i *>(p);
    __m256i a = _mm256_cmpeq_epi8(_mm256_or_si256(_mm256_load_si256(block), fold), want);
    __m256i b = _mm256_cmpeq_epi8(_mm256_or_si256(_mm256_load_si256(block + 1), fold), want);
    __m256i c = _mm256_cmpeq_epi8(_mm256_or_si256(_mm256_load_si256(block + 2), fold), want);
    __m256i d = _mm256_cmpeq_epi8(_mm256_or_si256(_mm256_load_si256(block + 3), fold), want);
    if (_mm256_movemask_epi8(_mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d))) != 0)
      break;
    p += 128;
  }
  return p;
}

bool haveAvx2() noexcept {
  static const bool have = __builtin_cpu_supports("avx2");
  return have;
}
#endif

} // namespace

const unsigned char *findByte(const unsigned char *p, const unsigned char *end,
                              unsigned char b) noexcept {
  if (p >= end)
    return nullptr;
  return static_cast<const unsigned char *>(std::memchr(p, b, static_cast<size_t>(end - p)));
}

const unsigned char *findLetterEitherCase(const unsigned char *p, const unsigned char *end,
                                          unsigned char lower) noexcept {
#if defined(DVL_SCAN_AVX2)
  if (haveAvx2())
    p = skipWithoutLetterAvx2(p, end, lower);
#endif
#if defined(__SSE2__)
  const __m128i fold = _mm_set1_epi8(static_cast<char>(CaseBit));
  const __m128i want = _mm_set1_epi8(static_cast<char>(lower));
  auto hits = [&](const unsigned char *at) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
    return _mm_cmpeq_epi8(_mm_or_si128(v, fold), want);
  };
  // Four blocks of 16 at a time while they last, then single blocks; the
  // matches of a group are only told apart once it holds one.
  while (end - p >= 64) {
    __m128i a = hits(p), b = hits(p + 16), c = hits(p + 32), d = hits(p + 48);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) != 0)
      break;
    p += 64;
  }
  while (end - p >= 16) {
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits(p)));
    if (mask != 0)
      return p + __builtin_ctz(mask);
    p += 16;
  }
#else
  // Eight bytes at a time: a word holds a match when (w | case bits) ^ want
  // has a zero byte.
  constexpr uint64_t ones = 0x0101010101010101u;
  constexpr uint64_t highs = 0x8080808080808080u;
  const uint64_t fold = ones * CaseBit;
  const uint64_t want = ones * lower;
  while (end - p >= 8) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    uint64_t x = (w | fold) ^ want;
    if (((x - ones) & ~x & highs) != 0)
      break;
    p += 8;
  }
#endif
  for (; p < end; ++p)
    if ((*p | CaseBit) == lower)
      return p;
  return nullptr;
}

unsigned char commonness(unsigned char b) noexcept {
  // Lower-case letters by their frequency in English, most common first.
  static const char letters[] = "etaoinshrdlcumwfgypbvkjxqz";
  if (b == ' ')
    return 255;
  if (b >= 'a' && b <= 'z')
    return static_cast<unsigned char>(250 - 5 * (std::strchr(letters, b) - letters));
  if (b >= 'A' && b <= 'Z')
    return static_cast<unsigned char>(150 - 2 * (std::strchr(letters, b + 32) - letters));
  if (b >= '0' && b <= '9')
    return b <= '1' ? 175 : 160;
  switch (b) {
  case '\n':
  case '\r':
  case ',':
  case '.':
    return 170;
  case '\t':
  case '-':
  case '_':
  case '"':
  case '\'':
  case '/':
    return 140;
  case '(':
  case ')':
  case '=':
  case ':':
  case ';':
    return 125;
  case 0:
    return 60;
  default:
    break;
  }
  if (b >= 0x80)
    return 60; // the bytes of UTF-8 text
  return b < 0x20 ? 10 : 90;
}

} // namespace dvl::scan
