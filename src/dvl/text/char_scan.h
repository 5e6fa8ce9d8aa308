// The eight character searches, shared by the plain value and the file
// stream: which way each one looks, whether it stops at a matching or at a
// non-matching byte, how a longer character set is tested, and where the
// selection goes once the deciding index is known.
#ifndef DVL_TEXT_CHAR_SCAN_H
#define DVL_TEXT_CHAR_SCAN_H

#include "dvl/core/value.h"

namespace dvl::charscan {

enum class Search {
  NextMatch,     // [i, i + 1), or a caret at the length
  EndWhile,      // end := first non-match
  EndUntil,      // end := first match
  EndThrough,    // end := one past the first match
  PreviousMatch, // [i, i + 1), or a caret at 0
  BeginWhile,    // begin := one past the nearest non-match
  BeginUntil,    // begin := one past the nearest match
  BeginThrough,  // begin := the nearest match
};

constexpr bool isForward(Search s) noexcept {
  return s <= Search::EndThrough;
}
constexpr bool stopsOnMatch(Search s) noexcept {
  return s != Search::EndWhile && s != Search::BeginWhile;
}

// Membership of a longer set, one flag per byte value, answering "stop here".
class MembershipTable {
public:
  MembershipTable(const unsigned char *set, int32_t n, bool stopOnMember) noexcept {
    for (bool &entry : stop_)
      entry = !stopOnMember;
    for (int32_t i = 0; i < n; ++i)
      stop_[set[i]] = stopOnMember;
  }
  bool operator()(unsigned char b) const noexcept { return stop_[b]; }

private:
  bool stop_[256];
};

// Puts the selection where search s found index i: the length (forward) or
// -1 (backward) when nothing was found.
inline void place(Value &v, Search s, int32_t i, int32_t length) {
  switch (s) {
  case Search::NextMatch:
    v.selBegin = i;
    v.selEnd = i < length ? i + 1 : i;
    break;
  case Search::EndWhile:
  case Search::EndUntil:
    v.selEnd = i;
    break;
  case Search::EndThrough:
    v.selEnd = i < length ? i + 1 : i;
    break;
  case Search::PreviousMatch:
    v.selBegin = i < 0 ? 0 : i;
    v.selEnd = i < 0 ? 0 : i + 1;
    break;
  case Search::BeginWhile:
  case Search::BeginUntil:
    v.selBegin = i + 1;
    break;
  case Search::BeginThrough:
    v.selBegin = i < 0 ? 0 : i;
    break;
  }
  v.selectionMoved();
}

} // namespace dvl::charscan

#endif
