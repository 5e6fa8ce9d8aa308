/*
 * Reduces a recorded run to values the fault tests can compare: the payloads that arrived whole,
 * and the sequence a complete load would have sent.
 */
#include "wire_checks.h"

#include "scanfill_e2e.h"

testing::AssertionResult noCorruptFrame(const std::vector<scanner_sim::Frame> &frames) {
  for (size_t i = 0; i < frames.size(); ++i) {
    const scanner_sim::Frame &frame = frames[i];
    if (frame.intact())
      continue;
    // Being last is not enough: a final frame with its count right but damaged elsewhere still
    // fails.
    bool cutShortAtTheEnd = i + 1 == frames.size() && frame.startOk && !frame.countOk;
    if (!cutShortAtTheEnd)
      return testing::AssertionFailure()
             << "frame " << i << " of " << frames.size() << " is damaged: " << hexOf(frame.bytes);
  }
  return testing::AssertionSuccess();
}

std::vector<std::string> intactPayloads(const std::vector<scanner_sim::Frame> &frames) {
  std::vector<std::string> payloads;
  for (const scanner_sim::Frame &frame : frames) {
    // Damaged frames drop out silently here, so callers also check noCorruptFrame.
    if (!frame.intact())
      continue;
    std::vector<std::uint8_t> bytes = frame.payloadBytes();
    payloads.emplace_back(bytes.begin(), bytes.end());
  }
  return payloads;
}

std::vector<std::string> loadOf(const std::vector<std::string> &dataTexts) {
  std::vector<std::string> payloads{openingPayload()};
  // The first letter picks the header: "J1^W144.0000^U148.0000" gets the search header,
  // "C5^F146.5200^DS" the channel one.
  for (const std::string &text : dataTexts)
    payloads.push_back((text[0] == 'J' ? searchHeader() : channelHeader()) + text);
  payloads.push_back(closingPayload());
  return payloads;
}

size_t progressLineCount(const std::vector<std::string> &lines) {
  size_t n = 0;
  // A line shorter than three characters, even an empty one, compares unequal and is not counted.
  for (const std::string &line : lines)
    if (line.compare(0, 3, "Snd") == 0)
      ++n;
  return n;
}
