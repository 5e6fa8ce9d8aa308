// The upper-case hexadecimal text of a value's bytes, two digits a byte, high
// half first: how the library shows bytes that are not meant to be read.
#include "dvl/core/value.h"
#include "dvl/text/working_text.h"

#include <cstdint>

namespace dvl {

Value toHex(Blob &v) {
  static constexpr char digits[] = "0123456789ABCDEF";
  int32_t n = v.length();
  if (n < 0)
    n = 0;
  detail::checkTextSize(uint64_t(n) * 2);
  Value hex;
  unsigned char *out = hex.reserve(uint32_t(n) * 2);
  const unsigned char *bytes = v.data();
  for (int32_t i = 0; i < n; ++i) {
    *out++ = static_cast<unsigned char>(digits[bytes[i] >> 4]);
    *out++ = static_cast<unsigned char>(digits[bytes[i] & 0x0F]);
  }
  hex.size = uint32_t(n) * 2;
  hex.tag = Text;
  return hex;
}

} // namespace dvl
