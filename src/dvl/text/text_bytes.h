// The text a search reads: a value converted to text in place, seen as a
// pointer and a length. Shared by the searching operations only.
#ifndef DVL_TEXT_TEXT_BYTES_H
#define DVL_TEXT_TEXT_BYTES_H

#include "dvl/core/value.h"

namespace dvl::text {

struct Bytes {
  const unsigned char *data;
  int32_t length;
  unsigned char operator[](int32_t i) const noexcept { return data[i]; }
};

// An argument's text (a set, a pattern, the other side of a comparison).
inline Bytes bytesOf(Blob &b) {
  int32_t n = b.length();
  return {b.data(), n};
}

// The searched value's text. Stored ends beyond the text (left by new
// content assigned without resetting the selection) are clamped, so that an
// end an operation leaves as it was still lies inside the text.
inline Bytes searchedText(Value &v) {
  int32_t n = v.length();
  if (v.selBegin > n)
    v.selBegin = n;
  else if (v.selBegin < -1)
    v.selBegin = -1;
  if (v.selEnd > n)
    v.selEnd = n;
  else if (v.selEnd < -1)
    v.selEnd = -1;
  return {v.data(), n};
}

} // namespace dvl::text

#endif
