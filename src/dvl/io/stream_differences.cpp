// Where a stream's content stops agreeing with another value's. Forward,
// the stream is read piece by piece from the forward origin and the other
// from its start, piece by piece when it delivers its content in pieces;
// backward, the stream is read in windows before the backward origin and
// another stream in windows from its end, each stepping back when it is
// used up.
#include "dvl/io/stream.h"
#include "dvl/io/stream_reading.h"
#include "dvl/text/difference_walk.h"
#include "dvl/text/piece_reader.h"
#include "dvl/text/selection_range.h"

namespace dvl {
namespace {

void selectAt(Stream &s, text::DifferenceAt d) {
  s.selBegin = d.position;
  s.selEnd = d.differs ? d.position + 1 : d.position;
  s.selectionMoved();
}

// Against the other's raw bytes (asText false) or its text. An other that
// reads through this stream's buffer (the stream itself, a view of its
// selection) is copied first.
void firstDifference(Stream &s, Blob &other, bool asText, bool noCase) {
  Value copy;
  Blob *source = &other;
  if (detail::readsThrough(other, s)) {
    copy.assign(other);
    source = &copy;
  }
  text::PieceReader theirs(*source, asText);
  int32_t total = detail::settledLength(s);
  int32_t i = selection::forwardOrigin(s, total);
  detail::ForwardCursor mine(s, i);
  selectAt(s, text::firstDifference(mine, i, total, theirs, noCase));
}

template <class Theirs> void lastDifferenceWith(Stream &s, Theirs &theirs, bool noCase) {
  int32_t total = detail::settledLength(s);
  int32_t i = selection::backwardOrigin(s, total);
  detail::BackwardCursor mine(s, i);
  selectAt(s, text::lastDifference(mine, i, theirs, noCase));
}

// The other held in memory: a plain value's text, or a copy of a value that
// delivers its content in pieces.
void lastDifferenceWithText(Stream &s, Blob &other, bool noCase) {
  detail::HeldText o(other);
  text::BytesBackward theirs{o.data(), o.length()};
  lastDifferenceWith(s, theirs, noCase);
}

void lastDifferenceWithStream(Stream &s, Stream &other, bool noCase) {
  if (&other == &s)
    return lastDifferenceWithText(s, other, noCase); // one buffer cannot hold two windows
  detail::BackwardCursor theirs(other, other.logicalLength());
  lastDifferenceWith(s, theirs, noCase);
}

} // namespace

void Stream::selectFirstDifference(Blob &other) {
  firstDifference(*this, other, false, false);
}
void Stream::selectFirstDifference(Value &other) {
  firstDifference(*this, other, true, false);
}
void Stream::selectFirstDifferenceNoCase(Blob &other) {
  firstDifference(*this, other, false, true);
}
void Stream::selectFirstDifferenceNoCase(Value &other) {
  firstDifference(*this, other, true, true);
}

void Stream::selectLastDifference(Stream &other) {
  lastDifferenceWithStream(*this, other, false);
}
void Stream::selectLastDifference(Value &other) {
  if (auto *stream = dynamic_cast<Stream *>(&other))
    return lastDifferenceWithStream(*this, *stream, false);
  lastDifferenceWithText(*this, other, false);
}
void Stream::selectLastDifferenceNoCase(Stream &other) {
  lastDifferenceWithStream(*this, other, true);
}
void Stream::selectLastDifferenceNoCase(Value &other) {
  if (auto *stream = dynamic_cast<Stream *>(&other))
    return lastDifferenceWithStream(*this, *stream, true);
  lastDifferenceWithText(*this, other, true);
}

} // namespace dvl
