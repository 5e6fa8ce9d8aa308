// Where this value's text stops agreeing with another value: the first
// difference after the forward origin, comparing from the other's start, or
// the last difference before the backward origin, comparing from the
// other's end. A real difference selects the differing byte; when one side
// runs out first, a caret marks the place.
//
// The other value may deliver its content in pieces (a file stream, a view
// of one): forward it is read piece by piece, backward a stream is read in
// windows from its end and a view is copied whole.
#include "dvl/core/value.h"
#include "dvl/io/stream.h"
#include "dvl/io/stream_reading.h"
#include "dvl/text/difference_walk.h"
#include "dvl/text/piece_reader.h"
#include "dvl/text/selection_range.h"
#include "dvl/text/text_bytes.h"

namespace dvl {
namespace {

void selectAt(Value &v, text::DifferenceAt d) {
  v.selBegin = d.position;
  v.selEnd = d.differs ? d.position + 1 : d.position;
  v.selectionMoved();
}

// Against the other's raw bytes (asText false) or its text.
void firstDifference(Value &v, Blob &other, bool asText, bool noCase) {
  // This value's text first: when the other is this value, its reader
  // then points at the text, not at bytes the conversion replaces.
  text::Bytes t = text::searchedText(v);
  text::PieceReader theirs(other, asText);
  int32_t i = selection::forwardOrigin(v, t.length);
  text::BytesForward mine{t.data + i, t.data + t.length};
  selectAt(v, text::firstDifference(mine, i, t.length, theirs, noCase));
}

void lastDifferenceInStream(Value &v, Stream &other, bool noCase) {
  detail::BackwardCursor theirs(other, other.logicalLength());
  text::Bytes t = text::searchedText(v);
  int32_t i = selection::backwardOrigin(v, t.length);
  text::BytesBackward mine{t.data, i};
  selectAt(v, text::lastDifference(mine, i, theirs, noCase));
}

void lastDifferenceInText(Value &v, Value &other, bool noCase) {
  if (auto *stream = dynamic_cast<Stream *>(&other))
    return lastDifferenceInStream(v, *stream, noCase);
  // A view of a stream is held whole: its text is more than its first
  // piece.
  detail::HeldText o(other);
  text::Bytes t = text::searchedText(v);
  int32_t i = selection::backwardOrigin(v, t.length);
  text::BytesBackward mine{t.data, i};
  text::BytesBackward theirs{o.data(), o.length()};
  selectAt(v, text::lastDifference(mine, i, theirs, noCase));
}

} // namespace

void Value::caretToFirstDifference(Blob &other) {
  selectFirstDifference(other);
  selEnd = selBegin;
  selectionMoved();
}

void Value::caretToFirstDifference(Value &other) {
  selectFirstDifference(other);
  selEnd = selBegin;
  selectionMoved();
}

void Value::caretToFirstDifferenceNoCase(Blob &other) {
  selectFirstDifferenceNoCase(other);
  selEnd = selBegin;
  selectionMoved();
}

void Value::caretToFirstDifferenceNoCase(Value &other) {
  selectFirstDifferenceNoCase(other);
  selEnd = selBegin;
  selectionMoved();
}

void Value::caretToLastDifference(Stream &other) {
  selectLastDifference(other);
  selBegin = selEnd;
  selectionMoved();
}

void Value::caretToLastDifference(Value &other) {
  selectLastDifference(other);
  selBegin = selEnd;
  selectionMoved();
}

void Value::caretToLastDifferenceNoCase(Stream &other) {
  selectLastDifferenceNoCase(other);
  selBegin = selEnd;
  selectionMoved();
}

void Value::caretToLastDifferenceNoCase(Value &other) {
  selectLastDifferenceNoCase(other);
  selBegin = selEnd;
  selectionMoved();
}

void Value::selectFirstDifference(Blob &other) {
  firstDifference(*this, other, false, false);
}
void Value::selectFirstDifference(Value &other) {
  firstDifference(*this, other, true, false);
}
void Value::selectFirstDifferenceNoCase(Blob &other) {
  firstDifference(*this, other, false, true);
}
void Value::selectFirstDifferenceNoCase(Value &other) {
  firstDifference(*this, other, true, true);
}
void Value::selectLastDifference(Stream &other) {
  lastDifferenceInStream(*this, other, false);
}
void Value::selectLastDifference(Value &other) {
  lastDifferenceInText(*this, other, false);
}
void Value::selectLastDifferenceNoCase(Stream &other) {
  lastDifferenceInStream(*this, other, true);
}
void Value::selectLastDifferenceNoCase(Value &other) {
  lastDifferenceInText(*this, other, true);
}

} // namespace dvl
