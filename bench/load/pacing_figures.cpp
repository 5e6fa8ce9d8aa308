/*
 * Lines up what arrived at the port with what the program printed and derives the gap figures from
 * both. measurePacing has the frames checked and the progress lines counted first, so that its
 * loop can index frames, lines and kinds together without bounds checks. Each gap then gives a
 * margin over its pause, and the margins, kept in order, decide the summary values and which short
 * gaps stay unexplained.
 */
#include "pacing_figures.h"

#include <algorithm>

namespace {

using scanner_sim::Clock;

constexpr std::uint8_t channelTag = 0x10;
constexpr std::uint8_t searchTag = 0x32;

// The arrival of every progress line ("Snd..."), in order.
std::vector<Clock::time_point> progressLines(const ProcessResult &process) {
  std::vector<std::string> lines = process.outLines();
  std::vector<Clock::time_point> arrivals;
  // Text and arrival time are paired by index, so a line without a recorded end is left out.
  for (size_t k = 0; k < lines.size() && k < process.lineEnds.size(); ++k)
    if (lines[k].compare(0, 3, "Snd") == 0)
      arrivals.push_back(process.lineEnds[k]);
  return arrivals;
}

std::string checkFrames(const std::vector<scanner_sim::Frame> &frames,
                        const std::vector<LineKind> &kinds) {
  if (frames.size() != kinds.size() + 2)
    return std::to_string(frames.size()) + " frames arrived, expected " +
           std::to_string(kinds.size() + 2);
  for (size_t i = 0; i < frames.size(); ++i) {
    if (!frames[i].intact())
      return "frame " + std::to_string(i) + " arrived damaged";
    // The opening and closing frames belong to no list line, so being intact is all that is asked
    // of them.
    if (i == 0 || i + 1 == frames.size())
      continue;
    std::uint8_t expected = kinds[i - 1] == LineKind::Search ? searchTag : channelTag;
    std::vector<std::uint8_t> payload = frames[i].payloadBytes();
    if (payload.empty() || payload[0] != expected)
      return "frame " + std::to_string(i) + " is not of its line's kind";
  }
  return "";
}

Microseconds median(std::vector<Microseconds> values) {
  if (values.empty())
    return Microseconds(0);
  // The upper middle value for an even count: index 125 of 250. The list is a copy, so the
  // caller's order survives.
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

} // namespace

std::string measurePacing(const std::vector<scanner_sim::Frame> &frames,
                          const ProcessResult &process, const std::vector<LineKind> &kinds,
                          std::chrono::milliseconds channelPause,
                          std::chrono::milliseconds searchPause, PacingFigures &figures) {
  // An empty list would leave no smallest margin to dereference and a zero sum of pauses to divide
  // by.
  if (kinds.empty())
    return "no data frames to measure";
  std::string fault = checkFrames(frames, kinds);
  if (!fault.empty())
    return fault;
  std::vector<Clock::time_point> lines = progressLines(process);
  if (lines.size() != kinds.size())
    return std::to_string(lines.size()) + " progress lines, expected " +
           std::to_string(kinds.size());

  figures = PacingFigures();
  std::vector<Microseconds> margins, afterLines;
  for (size_t k = 0; k < kinds.size(); ++k) {
    // Data frame k is frame k + 1 on the wire, after the opening frame.
    const scanner_sim::Frame &frame = frames[k + 1];
    // For the last data frame this is the closing frame: with 250 lines, k = 249 reads
    // frames[251].
    Clock::time_point next = frames[k + 2].firstByte;
    FrameGap gap;
    gap.kind = kinds[k];
    gap.pause = kinds[k] == LineKind::Search ? searchPause : channelPause;
    gap.gap = next - std::min(frame.firstByte, lines[k]);
    gap.afterLine = next - lines[k];
    figures.gaps.push_back(gap);
    figures.pauses += gap.pause;
    margins.push_back(gap.margin());
    afterLines.push_back(gap.afterLine - gap.pause);
  }
  // Before the first data frame, from the opening frame, no pause is due.
  Microseconds previousMargin = frames[1].firstByte - frames[0].firstByte;
  for (Microseconds margin : margins) {
    if (margin.count() < 0) {
      ++figures.shortGaps;
      // A margin of -300 us after one of +500 is made up for; after one of +100 the two sum to
      // -200, and the gap counts as unexplained.
      if ((previousMargin + margin).count() < 0)
        ++figures.shortGapsUnexplained;
    }
    previousMargin = margin;
  }
  figures.smallestMargin = *std::min_element(margins.begin(), margins.end());
  figures.largestOvershoot = *std::max_element(margins.begin(), margins.end());
  figures.medianMargin = median(margins);
  figures.medianAfterLine = median(afterLines);
  figures.load = frames.back().firstByte - frames.front().firstByte;
  // With pauses of 14750 ms in all, a load of 14800 ms is about 0.34 % over, or 200 us for each of
  // 250 frames.
  figures.excessPercent = (figures.load / figures.pauses - 1) * 100;
  figures.overheadPerFrame = (figures.load - figures.pauses) / static_cast<double>(kinds.size());
  return "";
}
