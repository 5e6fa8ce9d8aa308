// scanner-sim's account of the line: one line per frame as it arrives, and
// at the end what the scanner now holds.
#ifndef SCANNER_SIM_WIRE_REPORT_H
#define SCANNER_SIM_WIRE_REPORT_H

#include "frame_decoder.h"
#include "scanner_memory.h"

#include <cstdio>
#include <optional>

namespace scanner_sim {

class WireReport {
public:
  // Times are printed relative to start.
  WireReport(std::FILE *out, Clock::time_point start) : out_(out), start_(start) {}

  // Prints the frame and lets the scanner take it.
  void frame(const Frame &frame);

  // The scanner's channels, search banks and frame counts.
  void summary() const;

  const ScannerMemory &memory() const { return memory_; }

private:
  std::FILE *out_;
  Clock::time_point start_;
  std::optional<Clock::time_point> previousEnd_;
  int frames_ = 0;
  ScannerMemory memory_;
};

} // namespace scanner_sim

#endif
