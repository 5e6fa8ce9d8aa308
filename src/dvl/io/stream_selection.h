// StreamSelection: the selection of a file stream as a value delivered in
// pieces, so that a selection of any length is copied out without loading
// the whole file. Its storage refers to the stream's buffer (referBytes: up
// to 32 bytes are copied inline, longer runs are borrowed), so it is valid
// only until the stream loads or changes again.
//
// The range is taken when the view is made: the stream's begin (0 when
// unset) to its end (the logical length when unset).
#ifndef DVL_IO_STREAM_SELECTION_H
#define DVL_IO_STREAM_SELECTION_H

#include "dvl/core/value.h"

namespace dvl {

class Stream;

class StreamSelection : public Value {
public:
  explicit StreamSelection(Stream &stream);

  // The first piece; false when it holds the whole selection.
  bool startReading() override;
  bool nextPiece(bool append) override;
  // The selection's length, not just the piece's.
  int32_t totalLength() override;

  Stream &stream() const noexcept { return source; }
  int32_t rangeBegin() const noexcept { return from; }
  int32_t rangeEnd() const noexcept { return until; }

private:
  // Refers to the buffer from index first up to the selection's end.
  void referToBuffer();

  Stream &source;
  int32_t from;
  int32_t until;
  int32_t first = 0; // index of the view's first byte in the buffer
};

} // namespace dvl

#endif
