// The fixture of the end-to-end tests: the real scanfill program run in a
// directory of its own with a pseudo-terminal as its COM port, and what came
// out of it: console, error stream, exit code and the frames on the wire.
#ifndef SCANFILL_TESTS_E2E_SCANFILL_E2E_H
#define SCANFILL_TESTS_E2E_SCANFILL_E2E_H

#include "list_directory.h"
#include "scanfill_process.h"
#include "scanner_sim/frame_decoder.h"
#include "wire_recorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

// The payloads of the fixed frames, and the start of a channel and of a
// search payload, as the scanner receives them.
// Functions, not globals: the test tables that use them are built during
// static initialisation too.
inline std::string openingPayload() {
  return std::string("\x01\x01\x00", 3);
}
inline std::string closingPayload() {
  return std::string("\x02\x01\x00", 3);
}
inline std::string channelHeader() {
  return std::string("\x10\x00", 2);
}
inline std::string searchHeader() {
  return std::string("\x32\x00", 2);
}

struct Outcome {
  ProcessResult process;
  std::vector<scanner_sim::Frame> frames;
  // When a frame hook hung the line up; the clock's epoch if it never did.
  scanner_sim::Clock::time_point hungUpAt{};

  std::vector<std::string> lines() const { return process.outLines(); }
  // The payload of every frame, in order; a damaged frame shows as
  // "<damaged: XX XX ...>" so that a test comparing payloads fails on it.
  std::vector<std::string> payloads() const;
  // The pause the program made after data frame i (frames count from 0, the
  // opening frame): from the first sign that frame i had been written to the
  // first byte of frame i + 1. The signs are its own first byte and the
  // progress line printed after it, whichever arrived first: the terminal
  // layer may hand a frame over late, which would shorten the gap after it.
  std::chrono::microseconds pauseAfter(size_t i) const;
};

class ScanfillE2E : public testing::Test {
protected:
  // Runs scanfill in the list directory with COM<port> mapped to a fresh
  // pseudo-terminal (port 0: no mapping at all).
  Outcome run(const std::vector<std::string> &arguments, const std::string &input = "",
              int port = 1, const std::vector<std::string> &environment = {});
  // The same with every setting of the child's run, and a hook that sees
  // each frame as it arrives and may hang the line up (WireRecorder). The
  // run's directory is always the list directory.
  Outcome run(ProcessRun process, int port, WireRecorder::FrameHook hook);

  // The first console line of every run.
  static std::string banner();

  ListDirectory directory;
};

// The bytes written as hexadecimal pairs, for failure messages.
std::string hexOf(const std::vector<std::uint8_t> &bytes);

#endif
