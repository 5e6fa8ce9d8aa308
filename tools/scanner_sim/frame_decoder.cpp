#include "frame_decoder.h"

#include <numeric>
#include <utility>

namespace scanner_sim {
namespace {

// Start, count and checksum around n - 1 payload bytes. A count of 0 is what
// the sender's modulo-256 arithmetic makes of a 255-byte payload.
std::size_t lengthForCount(std::uint8_t count) {
  std::size_t payloadLength = count == 0 ? 255 : count - 1u;
  return payloadLength + 3;
}

// The sender sums the first n bytes from the count on, so for every count
// but 0 the whole frame after the start byte adds up to 0 modulo 256; a
// count of 0 sums nothing and sends a checksum of 0.
bool checksumMatches(const std::vector<std::uint8_t> &bytes) {
  if (bytes[1] == 0)
    return bytes.back() == 0;
  unsigned sum = std::accumulate(bytes.begin() + 1, bytes.end(), 0u);
  return sum % 256 == 0;
}

} // namespace

std::vector<std::uint8_t> Frame::payloadBytes() const {
  if (!countOk || bytes.size() < 3)
    return {};
  return std::vector<std::uint8_t>(bytes.begin() + 2, bytes.end() - 1);
}

std::vector<Frame> FrameDecoder::feed(const std::uint8_t *data, std::size_t size,
                                      Clock::time_point when) {
  std::vector<Frame> done;
  for (std::size_t i = 0; i < size; ++i)
    take(data[i], when, done);
  return done;
}

std::vector<Frame> FrameDecoder::finish() {
  std::vector<Frame> done;
  flushStray(done);
  if (inFrame_) {
    // Cut short: startOk alone, nothing to check or decode.
    done.push_back(std::move(frame_));
    frame_ = Frame{};
    inFrame_ = false;
    frameLength_ = 0;
  }
  return done;
}

void FrameDecoder::take(std::uint8_t byte, Clock::time_point when, std::vector<Frame> &done) {
  if (!inFrame_) {
    if (byte != frameStart) {
      if (stray_.bytes.empty())
        stray_.firstByte = when;
      stray_.bytes.push_back(byte);
      stray_.lastByte = when;
      return;
    }
    flushStray(done);
    inFrame_ = true;
    frame_.startOk = true;
    frame_.firstByte = when;
  }
  frame_.bytes.push_back(byte);
  frame_.lastByte = when;
  if (frame_.bytes.size() == 2)
    frameLength_ = lengthForCount(byte);
  if (frameLength_ != 0 && frame_.bytes.size() == frameLength_)
    completeFrame(done);
}

void FrameDecoder::completeFrame(std::vector<Frame> &done) {
  frame_.countOk = true;
  frame_.checksumOk = checksumMatches(frame_.bytes);
  frame_.payload = decodePayload(frame_.payloadBytes());
  done.push_back(std::move(frame_));
  frame_ = Frame{};
  inFrame_ = false;
  frameLength_ = 0;
}

void FrameDecoder::flushStray(std::vector<Frame> &done) {
  if (stray_.bytes.empty())
    return;
  done.push_back(std::move(stray_));
  stray_ = Frame{};
}

} // namespace scanner_sim
