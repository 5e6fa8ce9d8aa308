// Comparing a stream's text with another value's, letter by letter, both
// read piece by piece from their starts.
//
// The letter order is the plain value's: compare is the one ordering of
// values, so a stream and a value holding the same text must order the same
// way whichever of the two is asked (a stream that put the upper-case
// letter of a case pair first would call itself the lesser of "Abc" and
// "abc" while the value did the same).
#include "dvl/io/stream.h"
#include "dvl/io/stream_reading.h"

namespace dvl {

int Stream::compareText(Blob &other) {
  if (&other == this)
    return 0;
  if (detail::readsThrough(other, *this)) {
    // A view of this stream's selection reads through the buffer that
    // reading this stream replaces: compare with a copy of it.
    Value copy(other);
    return Blob::compareText(copy);
  }
  return Blob::compareText(other);
}

} // namespace dvl
