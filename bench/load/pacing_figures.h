// What a load's pacing looks like at the scanner's end of the line: the gap
// after every data frame against the pause it should have, and how much
// longer the whole load took than its pauses add up to.
#ifndef SCANFILL_BENCH_LOAD_PACING_FIGURES_H
#define SCANFILL_BENCH_LOAD_PACING_FIGURES_H

#include "bench_list.h"
#include "scanfill_process.h"
#include "scanner_sim/frame_decoder.h"

#include <chrono>
#include <string>
#include <vector>

using Microseconds = std::chrono::duration<double, std::micro>;

// The gap after one data frame: from the first sign that it had been
// written (its first byte on the wire or its progress line, whichever came
// first) to the first byte of the next frame.
struct FrameGap {
  LineKind kind;
  Microseconds pause;     // what the program should wait
  Microseconds gap;       // what the wire shows
  Microseconds afterLine; // from its progress line to the next frame

  Microseconds margin() const { return gap - pause; }
};

struct PacingFigures {
  std::vector<FrameGap> gaps; // one per data frame, in order
  Microseconds smallestMargin{0};
  // Gaps shorter than their pause. The reader can look at a frame late (a
  // busy machine keeps it, or the terminal layer, from running), which
  // moves time from the gap after that frame to the gap before it; then
  // the two gaps together still hold both pauses. A short gap that the gap
  // before it does not make up for is a pause the program cut short.
  int shortGaps = 0;
  int shortGapsUnexplained = 0;
  Microseconds medianMargin{0};
  Microseconds largestOvershoot{0};
  Microseconds medianAfterLine{0}; // progress line to next frame, minus pause
  // Opening frame to closing frame, first byte to first byte.
  Microseconds load{0};
  Microseconds pauses{0}; // their sum
  double excessPercent = 0;
  Microseconds overheadPerFrame{0}; // (load - pauses) / data frames
};

// Checks that the frames are the opening frame, one intact data frame of
// the right kind per line and the closing frame, with one progress line
// each; fills figures and returns an empty text, or returns what is wrong.
std::string measurePacing(const std::vector<scanner_sim::Frame> &frames,
                          const ProcessResult &process, const std::vector<LineKind> &kinds,
                          std::chrono::milliseconds channelPause,
                          std::chrono::milliseconds searchPause, PacingFigures &figures);

#endif
