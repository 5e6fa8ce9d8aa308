// Wrapping a payload in its envelope.
#include "link/frame_envelope.h"

#include <cstdint>

namespace scanfill {

std::vector<unsigned char> frameBytes(dvl::Blob &payload) {
  uint32_t length = static_cast<uint32_t>(payload.length());
  const unsigned char *text = payload.textData();
  unsigned char count = static_cast<unsigned char>((length + 1) % 256);

  std::vector<unsigned char> frame;
  frame.reserve(length + 3);
  frame.push_back(frameStart);
  frame.push_back(count);
  frame.insert(frame.end(), text, text + length);

  // Only the first `count` bytes are summed: for a payload of 255 bytes or
  // more the count has wrapped and covers less than the whole payload.
  unsigned sum = 0;
  for (unsigned i = 0; i < count; ++i)
    sum += frame[1 + i];
  frame.push_back(static_cast<unsigned char>((256 - sum % 256) % 256));
  return frame;
}

} // namespace scanfill
