// The walks of the difference operations, shared by the plain value and the
// file stream: each side is a reader that gives its bytes one at a time,
// from memory, from pieces or from windows of a file.
//
// First difference: this value's bytes from the forward origin i on against
// the other's from its start. Last difference: this value's bytes before
// the backward origin against the other's before its end, nearest first.
#ifndef DVL_TEXT_DIFFERENCE_WALK_H
#define DVL_TEXT_DIFFERENCE_WALK_H

#include "dvl/text/char_class.h"

#include <cstdint>

namespace dvl::text {

// Where the walk stopped; differs when a pair of bytes differed there
// rather than one side running out.
struct DifferenceAt {
  int32_t position;
  bool differs;
};

inline bool sameByte(unsigned char a, unsigned char b, bool noCase) noexcept {
  return noCase ? chars::equalNoCase(a, b) : a == b;
}

// Mine has next(c) and holds the bytes [i, length); theirs has next(c).
template <class Mine, class Theirs>
DifferenceAt firstDifference(Mine &mine, int32_t i, int32_t length, Theirs &theirs, bool noCase) {
  while (i < length) {
    unsigned char b = 0;
    if (!theirs.next(b))
      break;
    unsigned char a = 0;
    mine.next(a);
    if (!sameByte(a, b, noCase))
      return {i, true};
    ++i;
  }
  return {i, false};
}

// Mine has previous(c) and holds the bytes before i; theirs has
// previous(c). Running past the start of this value gives a caret at 0;
// the other used up first gives a caret on the byte before the common tail.
template <class Mine, class Theirs>
DifferenceAt lastDifference(Mine &mine, int32_t i, Theirs &theirs, bool noCase) {
  for (;;) {
    if (i == 0)
      return {0, false};
    --i;
    unsigned char a = 0;
    mine.previous(a);
    unsigned char b = 0;
    if (!theirs.previous(b))
      return {i, false};
    if (!sameByte(a, b, noCase))
      return {i, true};
  }
}

// Bytes in memory, read forward from p to end.
struct BytesForward {
  const unsigned char *p;
  const unsigned char *end;
  bool next(unsigned char &c) noexcept {
    if (p == end)
      return false;
    c = *p++;
    return true;
  }
};

// Bytes in memory, read backward from index j.
struct BytesBackward {
  const unsigned char *base;
  int32_t j;
  bool previous(unsigned char &c) noexcept {
    if (j == 0)
      return false;
    c = base[--j];
    return true;
  }
};

} // namespace dvl::text

#endif
