// Line breaks in a file stream: CR, LF, or the pairs CR LF and LF CR, found
// by reading forward piece by piece. A pair split between two pieces is one
// line break, so the scan carries what it has seen from piece to piece.
// selectFirstLine and selectNextLine are the Value's own compositions of
// these operations and of caretToStart and collapseToEnd.
#include "dvl/io/stream.h"

#include <cstring>

namespace dvl {
namespace {

constexpr unsigned char CR = '\r';
constexpr unsigned char LF = '\n';

// The index of the first CR or LF in bytes [from, n), or n. Two runs of
// memchr beat a loop that tests every byte for both.
int32_t firstLineBreak(const unsigned char *bytes, int32_t from, int32_t n) {
  if (from >= n)
    return n;
  const void *lf = std::memchr(bytes + from, LF, size_t(n - from));
  int32_t limit = lf != nullptr ? int32_t(static_cast<const unsigned char *>(lf) - bytes) : n;
  const void *cr = std::memchr(bytes + from, CR, size_t(limit - from));
  return cr != nullptr ? int32_t(static_cast<const unsigned char *>(cr) - bytes) : limit;
}

} // namespace

void Stream::selectNextLineBreak() {
  int32_t total = logicalLength();
  int32_t origin = selEnd >= 0 ? selEnd : (selBegin >= 0 ? selBegin : 0);
  if (origin > total)
    origin = total;
  unsigned char seen = 0; // the CR or LF found, 0 while none
  int32_t found = total;
  int32_t end = total;
  int32_t i = window(origin);
  for (;;) {
    const unsigned char *bytes = data();
    auto n = int32_t(size);
    if (seen == 0) {
      i = firstLineBreak(bytes, i, n);
      if (i < n) {
        seen = bytes[i];
        found = bufferStart() + i;
        ++i;
      }
    }
    if (seen != 0 && i < n) {
      // The byte after the first CR or LF decides whether the break is a
      // pair.
      end = found + ((bytes[i] == (seen == CR ? LF : CR)) ? 2 : 1);
      break;
    }
    if (!loadPiece(false))
      break; // the content ran out: end stays the logical length
    i = 0;
  }
  selBegin = seen != 0 ? found : total;
  selEnd = end;
  selectionMoved();
}

void Stream::selectToLineBreak() {
  int32_t begin = selBegin;
  selectNextLineBreak();
  selEnd = selBegin;
  selBegin = begin;
  selectionMoved();
}

} // namespace dvl
