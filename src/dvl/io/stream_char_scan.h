// The character searches of a stream, for both directions: the byte test a
// search makes (a predicate, a one-byte set compared directly, or a longer
// set through a membership table) and the placing of the selection, as for
// a plain value. Scan is the direction: a forward scan reads pieces from
// the forward origin, a backward scan windows before the backward origin.
#ifndef DVL_IO_STREAM_CHAR_SCAN_H
#define DVL_IO_STREAM_CHAR_SCAN_H

#include "dvl/io/stream.h"
#include "dvl/io/stream_reading.h"
#include "dvl/text/char_scan.h"
#include "dvl/text/selection_range.h"

namespace dvl::detail {

// Scan provides: static origin(stream, total), static none(total) (the
// index that means "not found"), and static find(stream, origin, total,
// stop) giving the deciding index or none.
template <class Scan> void searchSet(Stream &s, charscan::Search search, Blob &setValue) {
  HeldText set(setValue);
  int32_t total = settledLength(s);
  int32_t from = Scan::origin(s, total);
  bool stopOn = charscan::stopsOnMatch(search);
  int32_t i = Scan::none(total);
  // An empty set, or an origin with nothing beyond it, finds nothing.
  if (set.length() == 1) {
    unsigned char c = set.data()[0];
    i = Scan::find(s, from, total, [c, stopOn](unsigned char b) { return (b == c) == stopOn; });
  } else if (set.length() > 1) {
    charscan::MembershipTable table(set.data(), set.length(), stopOn);
    i = Scan::find(s, from, total, table);
  }
  charscan::place(s, search, i, total);
}

// A null predicate stands for the one-byte set "0", the text of the number
// 0, as for a plain value.
template <class Scan> void searchPredicate(Stream &s, charscan::Search search, Predicate p) {
  if (p == nullptr) {
    Blob zero("0");
    searchSet<Scan>(s, search, zero);
    return;
  }
  int32_t total = settledLength(s);
  int32_t from = Scan::origin(s, total);
  bool stopOn = charscan::stopsOnMatch(search);
  int32_t i = Scan::find(s, from, total, [p, stopOn](unsigned char b) { return p(b) == stopOn; });
  charscan::place(s, search, i, total);
}

} // namespace dvl::detail

#endif
