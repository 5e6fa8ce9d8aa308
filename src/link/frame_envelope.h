// The envelope every payload travels in: start byte 0x81, a count byte, the
// payload and a checksum byte.
#ifndef SCANFILL_LINK_FRAME_ENVELOPE_H
#define SCANFILL_LINK_FRAME_ENVELOPE_H

#include "dvl/core/blob.h"

#include <vector>

namespace scanfill {

constexpr unsigned char frameStart = 0x81;

// The wire bytes for payload. The count n is the payload's length plus 1,
// modulo 256; the checksum makes the first n bytes from the count on, plus
// itself, add up to 0 modulo 256. The start byte is outside the sum. The
// payload is read as text: a payload built from raw bytes keeps them.
std::vector<unsigned char> frameBytes(dvl::Blob &payload);

} // namespace scanfill

#endif
