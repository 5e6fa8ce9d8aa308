// The scanner's end of the serial line in the end-to-end tests: a fresh
// pseudo-terminal whose slave the program opens as its COM port, and a
// reader thread that time-stamps every byte arriving at the master and cuts
// the bytes into frames.
#ifndef SCANFILL_TESTS_E2E_WIRE_RECORDER_H
#define SCANFILL_TESTS_E2E_WIRE_RECORDER_H

#include "scanner_sim/frame_decoder.h"

#include <string>
#include <thread>
#include <vector>

class WireRecorder {
public:
  // Opens the pair and starts reading. ok() tells whether that worked.
  WireRecorder();
  ~WireRecorder();
  WireRecorder(const WireRecorder &) = delete;
  WireRecorder &operator=(const WireRecorder &) = delete;

  bool ok() const { return master_ >= 0; }
  const std::string &slavePath() const { return slavePath_; }

  // Stops reading once the line has been quiet for a moment and returns
  // every frame (and run of stray bytes) that arrived, in order. Call it
  // after the program has ended; later calls return the same frames.
  std::vector<scanner_sim::Frame> finish();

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
  bool finished_ = false;
};

#endif
