// Copying a stream's selection out, piece by piece through a view of it.
#include "dvl/io/stream.h"
#include "dvl/io/stream_selection.h"

#include <cstring>

// The general copies are kept out of line, so that the common copy from the
// buffer stays small.
#if defined(__GNUC__)
#define DVL_COLD __attribute__((noinline, cold))
#else
#define DVL_COLD
#endif

namespace dvl {
namespace {

DVL_COLD void copyThroughView(Stream &s, Blob &target) {
  StreamSelection view(s);
  target.assignNotify(view);
}

DVL_COLD void copyIntoItself(Stream &s) {
  // The view reads through the very buffer the assignment would fill.
  Value piece = s.copySelection();
  s.assignNotify(piece);
}

} // namespace

Value Stream::copySelection() {
  StreamSelection view(*this);
  Value piece;
  piece.assign(view);
  piece.tag = Text;
  return piece;
}

void Stream::copySelectionTo(Blob &target) {
  if (&target == this) {
    copyIntoItself(*this);
    return;
  }
  // A line just found by a line walk is in the buffer already. It is copied
  // straight from there: the bytes and the tag that the view would deliver
  // in its one piece, stored as assign stores a value that is not in
  // pieces. The buffer lies within the content, so a selection in it needs
  // no clamping.
  if (bufferLoaded && positioned) {
    int32_t start = readPos - int32_t(size);
    if (selBegin >= start && selBegin < readPos && selEnd >= selBegin && selEnd <= readPos) {
      auto n = uint32_t(selEnd - selBegin);
      unsigned char *p = target.reserve(n);
      if (n != 0)
        std::memcpy(p, data() + (selBegin - start), n);
      target.size = n;
      target.tag = Text;
      target.changed();
      return;
    }
  }
  copyThroughView(*this, target);
}

} // namespace dvl
