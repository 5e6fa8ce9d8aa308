// Copying a stream's selection out, piece by piece through a view of it.
#include "dvl/io/stream.h"
#include "dvl/io/stream_selection.h"

namespace dvl {

Value Stream::copySelection() {
  StreamSelection view(*this);
  Value piece;
  piece.assign(view);
  piece.tag = Text;
  return piece;
}

void Stream::copySelectionTo(Blob &target) {
  if (&target == this) {
    // The view reads through the very buffer the assignment would fill.
    Value piece = copySelection();
    target.assignNotify(piece);
    return;
  }
  StreamSelection view(*this);
  target.assignNotify(view);
}

} // namespace dvl
