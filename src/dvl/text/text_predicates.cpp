// Tests on a value's selection and first byte that the loader asks while it
// parses a line: has the selection reached the end, is it a given text, does
// the text start with a given kind of byte.
#include "dvl/core/value.h"
#include "dvl/text/char_class.h"
#include "dvl/text/text_bytes.h"

#include <cstring>

namespace dvl {
namespace {

// The first byte of v's text, 0 for an empty text.
unsigned char firstByte(Value &v) {
  text::Bytes t = text::bytesOf(v);
  return t.length > 0 ? t[0] : 0;
}

} // namespace

bool isWordChar(unsigned char b) {
  return chars::isWord(b);
}

// totalLength, not length: for a file stream the begin counts in the whole
// file, not in the piece in memory.
bool isAtEnd(Value &v) {
  return v.selBegin >= v.totalLength();
}

bool reachesEnd(Value &v) {
  return v.selEnd >= v.length();
}

bool isAtStart(Value &v) {
  return v.selEnd <= 0;
}

bool selectionEquals(Value &v, Blob &w) {
  Value selected = v.copySelection();
  return selected.compare(w) == 0;
}

bool selectionEquals(Value &v, const char *s) {
  Blob other(s);
  return selectionEquals(v, other);
}

bool firstCharIn(Value &v, Blob &set) {
  unsigned char first = firstByte(v);
  text::Bytes members = text::bytesOf(set);
  return members.length > 0 &&
         std::memchr(members.data, first, static_cast<size_t>(members.length)) != nullptr;
}

bool startsWithPunctuation(Value &v) {
  return chars::isPunctuation(firstByte(v));
}

} // namespace dvl
