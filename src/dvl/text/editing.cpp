// Editing the selected text: deleting, reversing, trimming and collapsing
// white space, case mapping, and the small text changes at the selection's
// end (trailing slash, line break). Each writes the editing defaults back (an
// unset selection means the whole text) and ends with the changed hook.
// Characters are classified and case-mapped by their low seven bits.
#include "dvl/core/constants.h"
#include "dvl/core/value.h"
#include "dvl/text/char_class.h"
#include "dvl/text/selection_range.h"

#include <algorithm>

namespace dvl {

using chars::isWhiteSpace;

void Value::deleteSelection() {
  selection::Range r = selection::edit(*this);
  splice(uint32_t(r.begin), uint32_t(r.end), 0);
  selEnd = r.begin;
  changed();
}

void Value::reverseSelection() {
  selection::Range r = selection::edit(*this);
  unsigned char *p = selection::writableText(*this);
  std::reverse(p + r.begin, p + r.end);
  changed();
}

void Value::trimLeading() {
  selection::Range r = selection::edit(*this);
  const unsigned char *p = data();
  int32_t count = 0;
  while (r.begin + count < r.end && isWhiteSpace(p[r.begin + count]))
    ++count;
  if (count > 0) {
    splice(uint32_t(r.begin), uint32_t(r.begin + count), 0);
    selEnd = r.end - count;
  }
  changed();
}

void Value::trimTrailing() {
  selection::Range r = selection::edit(*this);
  const unsigned char *p = data();
  int32_t count = 0;
  while (r.end - count > r.begin && isWhiteSpace(p[r.end - count - 1]))
    ++count;
  if (count > 0) {
    splice(uint32_t(r.end - count), uint32_t(r.end), 0);
    selEnd = r.end - count;
  }
  changed();
}

void Value::trimBoth() {
  trimLeading();
  trimTrailing();
}

void Value::collapseWhiteSpace() {
  selection::Range r = selection::edit(*this);
  unsigned char *p = selection::writableText(*this);
  // Compact the selection in one pass, each run of white space written as a
  // single space, then close the gap left before the selection's end with
  // one splice (rather than one move of the tail per run).
  int32_t out = r.begin;
  int32_t in = r.begin;
  while (in < r.end) {
    if (!isWhiteSpace(p[in])) {
      p[out++] = p[in++];
      continue;
    }
    while (in < r.end && isWhiteSpace(p[in]))
      ++in;
    p[out++] = ' ';
  }
  if (out < r.end) {
    splice(uint32_t(out), uint32_t(r.end), 0);
    selEnd = out;
  }
  changed();
}

void Value::toLowerCase() {
  selection::Range r = selection::edit(*this);
  unsigned char *p = selection::writableText(*this);
  for (int32_t i = r.begin; i < r.end; ++i)
    p[i] = chars::toLower(p[i]);
  changed();
}

void Value::toUpperCase() {
  selection::Range r = selection::edit(*this);
  unsigned char *p = selection::writableText(*this);
  for (int32_t i = r.begin; i < r.end; ++i)
    p[i] = chars::toUpper(p[i]);
  changed();
}

void Value::capitalizeWords() {
  selection::Range r = selection::edit(*this);
  unsigned char *p = selection::writableText(*this);
  // A word starts at the selection's start and after white space; the test
  // looks at the previous byte as already converted.
  bool wordStart = true;
  for (int32_t i = r.begin; i < r.end; ++i) {
    p[i] = wordStart ? chars::toUpper(p[i]) : chars::toLower(p[i]);
    wordStart = isWhiteSpace(p[i]);
  }
  changed();
}

void Value::ensureTrailingSlash() {
  int32_t len = length();
  if (selEnd < 0 || selEnd > len)
    selEnd = len;
  const unsigned char *p = data();
  if (selEnd == 0 || (p[selEnd - 1] != '/' && p[selEnd - 1] != '\\')) {
    *splice(uint32_t(selEnd), uint32_t(selEnd), 1) = '/';
    ++selEnd;
  }
  selBegin = selEnd;
  changed();
}

void Value::appendLineBreak() {
  selBegin = selEnd = length();
  Blob lineBreak(lineEnd());
  replaceSelection(lineBreak);
}

// A value held in memory has nothing pending; the file stream overrides this
// to write its edits out.
void Value::flush() {}

Value &deleteSelection(Value &v) {
  v.deleteSelection();
  return v;
}

Value &ensureTrailingSlash(Value &v) {
  v.ensureTrailingSlash();
  return v;
}

} // namespace dvl
