// The scanner's end of the serial line in the end-to-end tests: a fresh
// pseudo-terminal whose slave the program opens as its COM port, and a
// reader thread that time-stamps every byte arriving at the master and cuts
// the bytes into frames.
#ifndef SCANFILL_TESTS_E2E_WIRE_RECORDER_H
#define SCANFILL_TESTS_E2E_WIRE_RECORDER_H

#include "scanner_sim/frame_decoder.h"

#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class WireRecorder {
public:
  // Called on the reader thread for every frame as it completes, with the
  // number of frames so far (this one included). Returning true hangs the
  // line up, as when the device goes away: the master side is closed, so
  // the program's next write fails, and nothing more is read.
  using FrameHook = std::function<bool(const scanner_sim::Frame &frame, std::size_t count)>;

  // Opens the pair and starts reading. ok() tells whether that worked.
  WireRecorder();
  explicit WireRecorder(FrameHook hook);
  ~WireRecorder();
  WireRecorder(const WireRecorder &) = delete;
  WireRecorder &operator=(const WireRecorder &) = delete;

  bool ok() const { return master_ >= 0; }
  const std::string &slavePath() const { return slavePath_; }

  // Stops reading once the line has been quiet for a moment and returns
  // every frame (and run of stray bytes) that arrived, in order. Call it
  // after the program has ended; later calls return the same frames.
  std::vector<scanner_sim::Frame> finish();

  // When the hook hung the line up; the clock's epoch if it never did.
  // Valid after finish().
  scanner_sim::Clock::time_point hungUpAt() const { return hungUpAt_; }

private:
  bool makeStopPipe();
  void readLoop();

  int master_ = -1;
  // Held open by the recorder, so that the master never sees a hang-up
  // between the program's open and close and no byte is lost at its close.
  int slave_ = -1;
  int stopPipe_[2] = {-1, -1};
  std::string slavePath_;
  std::thread reader_;
  scanner_sim::FrameDecoder decoder_;
  std::vector<scanner_sim::Frame> frames_;
  FrameHook hook_;
  scanner_sim::Clock::time_point hungUpAt_{};
  bool finished_ = false;
};

#endif
