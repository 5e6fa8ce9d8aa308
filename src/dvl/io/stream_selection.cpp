// The pieces of a stream's selection, read through the stream's buffer.
#include "dvl/io/stream_selection.h"

#include "dvl/io/stream.h"

namespace dvl {

StreamSelection::StreamSelection(Stream &stream) : source(stream) {
  int32_t total = stream.logicalLength();
  int32_t b = stream.selBegin < 0 ? 0 : stream.selBegin;
  int32_t e = stream.selEnd < 0 ? total : stream.selEnd;
  from = b > total ? total : b;
  until = e > total ? total : (e < from ? from : e);
  tag = Text;
}

void StreamSelection::referToBuffer() {
  // The buffer holds [bufferStart, readPosition); the view ends at until.
  int32_t past = source.readPosition() - until;
  int32_t last = int32_t(source.size) - (past > 0 ? past : 0);
  int32_t n = last > first ? last - first : 0;
  referBytes(source.data() + first, uint32_t(n));
}

bool StreamSelection::startReading() {
  first = source.window(from);
  referToBuffer();
  return source.readPosition() < until;
}

bool StreamSelection::nextPiece(bool append) {
  if (source.readPosition() >= until)
    return false;
  if (!source.loadPiece(append))
    return false;
  if (!append)
    first = 0;
  referToBuffer();
  return true;
}

int32_t StreamSelection::totalLength() {
  return until - from;
}

} // namespace dvl
