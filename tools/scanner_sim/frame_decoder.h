// Splits the bytes that arrive on the scanner's serial line into frames:
// start byte 0x81, count byte n, n - 1 payload bytes and a checksum byte
// that brings count, payload and checksum to 0 modulo 256.
#ifndef SCANNER_SIM_FRAME_DECODER_H
#define SCANNER_SIM_FRAME_DECODER_H

#include "payload.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace scanner_sim {

using Clock = std::chrono::steady_clock;

constexpr std::uint8_t frameStart = 0x81;

// One frame as it arrived, or a run of bytes that is not one.
struct Frame {
  std::vector<std::uint8_t> bytes; // as on the wire, start byte included
  Clock::time_point firstByte;     // when the first and last byte arrived
  Clock::time_point lastByte;
  bool startOk = false;    // false: bytes that arrived where a start byte belonged
  bool countOk = false;    // false: the input ended before the count's bytes arrived
  bool checksumOk = false; // checked only when the count is complete
  Payload payload;         // decoded whenever the count is complete

  // Whole and undamaged: the only frames a scanner would act on.
  bool intact() const { return startOk && countOk && checksumOk; }

  // The bytes between count and checksum (empty unless countOk).
  std::vector<std::uint8_t> payloadBytes() const;
};

class FrameDecoder {
public:
  // Takes bytes that arrived at `when` and returns the frames they complete.
  // The result does not depend on how the input is split into calls.
  std::vector<Frame> feed(const std::uint8_t *data, std::size_t size, Clock::time_point when);

  // Ends the input: returns stray bytes still held and a frame cut short.
  std::vector<Frame> finish();

private:
  void take(std::uint8_t byte, Clock::time_point when, std::vector<Frame> &done);
  void completeFrame(std::vector<Frame> &done);
  void flushStray(std::vector<Frame> &done);

  Frame frame_; // the frame being received, when inFrame_
  bool inFrame_ = false;
  std::size_t frameLength_ = 0; // whole length once the count byte is in, else 0
  Frame stray_;                 // bytes outside any frame since the last one
};

} // namespace scanner_sim

#endif
