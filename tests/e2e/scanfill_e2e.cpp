/*
 * Puts one run together: a recorder supplies the terminal, the child process is run to its end
 * with that terminal as its port, and the recorder is then drained into the same Outcome. The
 * other functions read that Outcome afterwards, pairing console lines with their arrival times and
 * frames to measure a pause, or turning frames into text that a failed comparison can show.
 */
#include "scanfill_e2e.h"

#include "wire_recorder.h"

#include <algorithm>
#include <cstdio>
#include <utility>

std::string hexOf(const std::vector<std::uint8_t> &bytes) {
  std::string text;
  for (std::uint8_t byte : bytes) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%s%02X", text.empty() ? "" : " ", byte);
    text += pair;
  }
  return text;
}

std::vector<std::string> Outcome::payloads() const {
  std::vector<std::string> texts;
  for (const scanner_sim::Frame &frame : frames) {
    if (!frame.intact()) {
      texts.push_back("<damaged: " + hexOf(frame.bytes) + ">");
      continue;
    }
    std::vector<std::uint8_t> payload = frame.payloadBytes();
    texts.emplace_back(payload.begin(), payload.end());
  }
  return texts;
}

std::chrono::microseconds Outcome::pauseAfter(size_t i) const {
  scanner_sim::Clock::time_point written = frames.at(i).firstByte;
  // Data frame i is followed by the i-th progress line ("Snd...").
  std::vector<std::string> all = lines();
  // Lines and time stamps run in parallel, but an unfinished last line has no stamp, hence both
  // bounds. For i = 2 the second "Snd" line counts; if it arrived at 10 ms, frame 2 at 12 ms and
  // frame 3 at 90 ms, the pause is 80 ms.
  size_t progress = 0;
  for (size_t k = 0; k < all.size() && k < process.lineEnds.size(); ++k) {
    if (all[k].compare(0, 3, "Snd") != 0)
      continue;
    if (++progress == i) {
      written = std::min(written, process.lineEnds[k]);
      break;
    }
  }
  return std::chrono::duration_cast<std::chrono::microseconds>(frames.at(i + 1).firstByte -
                                                               written);
}

Outcome ScanfillE2E::run(const std::vector<std::string> &arguments, const std::string &input,
                         int port, const std::vector<std::string> &environment) {
  ProcessRun process;
  process.arguments = arguments;
  process.input = input;
  process.environment = environment;
  return run(process, port, WireRecorder::FrameHook());
}

Outcome ScanfillE2E::run(ProcessRun process, int port, WireRecorder::FrameHook hook) {
  Outcome outcome;
  WireRecorder wire(std::move(hook));
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
  EXPECT_TRUE(wire.ok()) << "no pseudo-terminal for the port";
  EXPECT_FALSE(directory.path().empty()) << "no directory for the list files";

  process.directory = directory.path();
  if (port > 0)
    process.environment.push_back("SCANFILL_COM" + std::to_string(port) + "=" + wire.slavePath());
  outcome.process = runProcess(SCANFILL_PROGRAM, process);
  // Only after the child has ended: finish() stops the reader, and frames sent later would be
  // lost.
  outcome.frames = wire.finish();
  outcome.hungUpAt = wire.hungUpAt();
  EXPECT_FALSE(outcome.process.timedOut) << "scanfill did not end; output so far:\n"
                                         << outcome.process.out;
  return outcome;
}

std::string ScanfillE2E::banner() {
  return "Scanfill V1.1 - loads a frequency list into a PRO-83 scanner";
}
