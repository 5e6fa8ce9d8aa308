// The cursors, spans and argument texts of the operations built on a
// stream's logical content.
#include "dvl/io/stream_reading.h"

#include "dvl/io/stream_selection.h"

#include <cstring>

namespace dvl::detail {

int32_t settledLength(Stream &s) {
  int32_t len = s.logicalLength();
  if (s.selBegin > len)
    s.selBegin = len;
  else if (s.selBegin < -1)
    s.selBegin = -1;
  if (s.selEnd > len)
    s.selEnd = len;
  else if (s.selEnd < -1)
    s.selEnd = -1;
  return len;
}

bool readsThrough(Blob &v, Stream &s) {
  if (&v == &s)
    return true;
  auto *view = dynamic_cast<StreamSelection *>(&v);
  return view != nullptr && &view->stream() == &s;
}

bool BackwardCursor::loadWindow() {
  if (start_ <= 0)
    return false;
  int32_t end = start_;
  start_ = end > s_.pieceSize() ? end - s_.pieceSize() : 0;
  // window reuses the buffer when it holds start_ already; the pieces
  // appended then reach the window's end (a pending edit's text may carry
  // the buffer beyond it).
  s_.window(start_);
  while (s_.readPosition() < end && s_.loadPiece(true)) {
  }
  return true;
}

void LogicalSpan::growTo(int32_t until) {
  while (end_ < until) {
    int32_t i = s_.window(end_);
    auto n = int32_t(s_.size) - i;
    if (n <= 0)
      return; // the logical end
    appendBytes(bytes_, s_.data() + i, uint32_t(n));
    end_ += n;
  }
}

void LogicalSpan::growBackTo(int32_t from) {
  if (from < 0)
    from = 0;
  while (start_ > from) {
    int32_t end = start_;
    int32_t begin = end > s_.pieceSize() ? end - s_.pieceSize() : 0;
    int32_t i = s_.window(begin);
    while (s_.readPosition() < end && s_.loadPiece(true)) {
    }
    auto n = uint32_t(end - begin);
    unsigned char *room = bytes_.splice(0, 0, n);
    std::memcpy(room, s_.data() + i, n);
    start_ = begin;
  }
}

void LogicalSpan::dropBefore(int32_t from) {
  if (from - start_ <= s_.pieceSize() || from > end_)
    return;
  bytes_.splice(0, uint32_t(from - start_), 0);
  start_ = from;
}

void LogicalSpan::dropAfter(int32_t until) {
  if (end_ - until <= s_.pieceSize() || until < start_)
    return;
  bytes_.splice(uint32_t(until - start_), bytes_.size, 0);
  end_ = until;
}

HeldText::HeldText(Blob &arg) {
  Blob *source = &arg;
  if (arg.startReading()) {
    copy_.assign(arg);
    source = &copy_;
  }
  length_ = source->length();
  bytes_ = source->data();
}

} // namespace dvl::detail
