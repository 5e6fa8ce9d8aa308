// Backward scans on a stream: the bytes before the backward origin are read
// in windows of about one piece, nearest first; a window without the
// deciding byte hands the scan on to the window before it, and a line break
// whose two bytes lie in two windows is seen whole.
#include "dvl/io/stream_char_scan.h"
#include "dvl/text/char_class.h"

namespace dvl {
namespace {

using charscan::Search;

struct Backward {
  static int32_t origin(Stream &s, int32_t total) { return selection::backwardOrigin(s, total); }
  static int32_t none(int32_t) noexcept { return -1; }
  // The nearest index below from whose byte satisfies stop, else -1.
  template <class Stop> static int32_t find(Stream &s, int32_t from, int32_t, const Stop &stop) {
    detail::BackwardCursor cursor(s, from);
    unsigned char b = 0;
    while (cursor.previous(b))
      if (stop(b))
        return cursor.offset();
    return -1;
  }
};

} // namespace

// The nearest CR or LF before the backward origin, with the partner before
// it (LF before CR, CR before LF) when there is one.
void Stream::selectPreviousLineBreak() {
  int32_t total = detail::settledLength(*this);
  detail::BackwardCursor cursor(*this, selection::backwardOrigin(*this, total));
  unsigned char b = 0;
  while (cursor.previous(b) && !chars::isLineBreak(b)) {
  }
  if (!chars::isLineBreak(b)) {
    selBegin = selEnd = 0;
  } else {
    int32_t p = cursor.offset();
    unsigned char partner = b == '\r' ? '\n' : '\r';
    unsigned char before = 0;
    selEnd = p + 1;
    selBegin = (cursor.previous(before) && before == partner) ? p - 1 : p;
  }
  selectionMoved();
}

void Stream::selectFromLineBreak() {
  detail::settledLength(*this);
  int32_t end = selEnd;
  selectPreviousLineBreak();
  selBegin = selEnd;
  selEnd = end;
  selectionMoved();
}

void Stream::selectPreviousMatch(Predicate p) {
  detail::searchPredicate<Backward>(*this, Search::PreviousMatch, p);
}
void Stream::selectPreviousMatch(Blob &set) {
  detail::searchSet<Backward>(*this, Search::PreviousMatch, set);
}
void Stream::extendBeginWhile(Predicate p) {
  detail::searchPredicate<Backward>(*this, Search::BeginWhile, p);
}
void Stream::extendBeginWhile(Blob &set) {
  detail::searchSet<Backward>(*this, Search::BeginWhile, set);
}
void Stream::extendBeginUntil(Predicate p) {
  detail::searchPredicate<Backward>(*this, Search::BeginUntil, p);
}
void Stream::extendBeginUntil(Blob &set) {
  detail::searchSet<Backward>(*this, Search::BeginUntil, set);
}
void Stream::extendBeginThrough(Predicate p) {
  detail::searchPredicate<Backward>(*this, Search::BeginThrough, p);
}
void Stream::extendBeginThrough(Blob &set) {
  detail::searchSet<Backward>(*this, Search::BeginThrough, set);
}

} // namespace dvl
