// Line breaks in a file stream: CR, LF, or the pairs CR LF and LF CR, found
// by reading forward piece by piece. A pair split between two pieces is one
// line break, so the scan carries what it has seen from piece to piece.
//
// A line walk (selectFirstLine, then selectNextLine until isAtEnd) asks for
// every line break twice: from the start of its line (selectToLineBreak),
// then on the break itself (selectNextLine). Both questions are answered
// without positioning or loading whenever possible: the second one from the
// break found last, the first one from the piece in the buffer, which the
// scan keeps holding the current line when it has to read on.
#include "dvl/io/line_break_scan.h"
#include "dvl/io/stream.h"

#include <atomic>
#include <typeinfo>

// The steps of the common case are inlined into the operations of this file
// (their only callers): a call would cost more than the step.
#if defined(__GNUC__)
#define DVL_LINE_INLINE inline __attribute__((always_inline))
#else
#define DVL_LINE_INLINE inline
#endif

namespace dvl {
namespace {

constexpr unsigned char CR = '\r';
constexpr unsigned char LF = '\n';

// The byte that makes a two-byte line break of the CR or LF b.
constexpr unsigned char partnerOf(unsigned char b) noexcept {
  return b == CR ? LF : CR;
}

// Where the forward operations start: the end if set, else the begin if
// set, else 0.
DVL_LINE_INLINE int32_t forwardOrigin(const Value &v) noexcept {
  return v.selEnd >= 0 ? v.selEnd : (v.selBegin >= 0 ? v.selBegin : 0);
}

// Sets the selection. The two fields are stored one at a time: paired
// into one wide store (as GCC does, through a vector register), the next
// operation's read of one of them waits until that store has reached the
// cache, which costs a line walk nearly a tenth of its time.
DVL_LINE_INLINE void setSelection(Value &v, int32_t begin, int32_t end) noexcept {
  v.selBegin = begin;
  std::atomic_signal_fence(std::memory_order_seq_cst); // for the compiler only
  v.selEnd = end;
}

struct Break {
  int32_t begin; // the CR or LF; the logical length when there is none
  int32_t end;   // just past the break
};

// The next line break at or after origin in the bytes [start, start + n)
// of the content, held at bytes; begin -1 when they do not hold the origin,
// the break and the byte after it (which decides whether it is a pair).
DVL_LINE_INLINE Break breakInBytes(const unsigned char *bytes, int32_t start, int32_t n,
                                   int32_t origin) noexcept {
  int32_t i = origin - start;
  if (uint32_t(i) >= uint32_t(n))
    return {-1, 0};
  // On the break that ended the last line there is nothing to scan.
  if (bytes[i] != CR && bytes[i] != LF)
    i = detail::firstLineBreak(bytes, i, n);
  if (i + 1 >= n)
    return {-1, 0};
  int32_t begin = start + i;
  return {begin, begin + (bytes[i + 1] == partnerOf(bytes[i]) ? 2 : 1)};
}

// The next line break at or after origin (at most total), reading the
// pieces one after the other from there. When the content runs out first
// it is [total, total], or the last CR or LF and the end.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
Break scanPieces(Stream &s, int32_t origin, int32_t total) {
  unsigned char seen = 0; // the CR or LF found, 0 while none
  Break found{total, total};
  int32_t i = s.window(origin);
  // Index of the origin in the buffer while the buffer still holds it, -1
  // once it has been let go.
  int32_t kept = i;
  for (;;) {
    const unsigned char *bytes = s.data();
    auto n = int32_t(s.size);
    if (seen == 0) {
      i = detail::firstLineBreak(bytes, i, n);
      if (i < n) {
        seen = bytes[i];
        found.begin = s.bufferStart() + i;
        ++i;
      }
    }
    if (seen != 0 && i < n) {
      found.end = found.begin + (bytes[i] == partnerOf(seen) ? 2 : 1);
      return found;
    }
    // On into the next piece. A line walk copies the bytes from the origin
    // out next, so while they fit in one piece they stay in front of it
    // instead of being read again: the buffer holds at most two pieces.
    if (kept >= 0 && n - kept <= s.pieceSize()) {
      if (kept > 0)
        s.splice(0, uint32_t(kept), 0);
      i = n - kept;
      kept = 0;
      if (!s.loadPiece(true))
        break;
    } else {
      kept = -1;
      if (!s.loadPiece(false))
        break;
      i = 0;
    }
  }
  found.end = total;
  return found;
}

} // namespace

DVL_LINE_INLINE bool Stream::selectKnownLineBreak(int32_t origin) {
  if (!positioned)
    return false;
  Break found{knownBreak.begin, knownBreak.end};
  if (knownBreak.from < 0 || origin < knownBreak.from || origin > knownBreak.begin) {
    if (!bufferLoaded)
      return false;
    // The buffer holds [bufferStart, readPosition), which lies within the
    // content: an origin in it needs neither clamping nor opening.
    auto n = int32_t(size);
    found = breakInBytes(data(), readPos - n, n, origin);
    if (found.begin < 0)
      return false;
    knownBreak = {origin, found.begin, found.end};
  }
  setSelection(*this, found.begin, found.end);
  return true;
}

void Stream::selectNextLineBreak() {
  if (selectKnownLineBreak(forwardOrigin(*this))) {
    selectionMoved();
    return;
  }
  int32_t total = logicalLength();
  int32_t origin = forwardOrigin(*this);
  if (origin > total)
    origin = total;
  Break found = scanPieces(*this, origin, total);
  knownBreak = {origin, found.begin, found.end};
  setSelection(*this, found.begin, found.end);
  selectionMoved();
}

void Stream::selectToLineBreak() {
  int32_t begin = selBegin;
  selectNextLineBreak();
  setSelection(*this, begin, selBegin);
  selectionMoved();
}

void Stream::selectNextLine() {
  // The addresses are compared, one load fewer than the names: a
  // program has one type_info object per class, and were there two, the
  // Value's composition would be taken, which is only slower.
  if (&typeid(*this) != &typeid(Stream)) {
    Value::selectNextLine();
    return;
  }
  // Exactly the Value's composition, each step bound to the operation that
  // a virtual call would reach, and a known line break selected in place.
  if (selectKnownLineBreak(forwardOrigin(*this)))
    Stream::selectionMoved();
  else
    Stream::selectNextLineBreak();
  Stream::collapseToEnd();
  // selectToLineBreak
  int32_t begin = selBegin;
  if (selectKnownLineBreak(forwardOrigin(*this)))
    Stream::selectionMoved();
  else
    Stream::selectNextLineBreak();
  setSelection(*this, begin, selBegin);
  Stream::selectionMoved();
}

} // namespace dvl
