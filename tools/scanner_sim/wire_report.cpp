/*
 * Prints a line for each frame as it comes in, then applies the frame to the scanner memory, from
 * which the summary is read. The summary therefore belongs after the last frame. Damaged frames
 * are printed and counted too, and their end also starts the next gap.
 */
#include "wire_report.h"

#include "frame_text.h"

namespace scanner_sim {
namespace {

// The floating-point duration keeps fractions of a millisecond.
double milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

void WireReport::frame(const Frame &frame) {
  ++frames_;
  // The gap runs from the previous frame's last byte: the sender's pause.
  char gap[32] = "gap        -   ";
  if (previousEnd_)
    std::snprintf(gap, sizeof gap, "gap %8.1f ms", milliseconds(frame.firstByte - *previousEnd_));
  std::fprintf(out_, "scanner-sim: %9.3f s  %s  %s  [%s]  %s\n",
               milliseconds(frame.firstByte - start_) / 1000.0, gap, hexBytes(frame.bytes).c_str(),
               frameChecks(frame).c_str(), describeFrame(frame).c_str());
  // Flushed for each frame, so a buffered stream still shows the line while the command runs.
  std::fflush(out_);
  previousEnd_ = frame.lastByte;
  memory_.apply(frame);
}

void WireReport::summary() const {
  std::fprintf(out_, "scanner-sim: %d frame(s) received, %d damaged, %d unknown\n", frames_,
               memory_.damaged(), memory_.unknown());
  // Only intact frames count here, so an opening that arrived damaged still brings this notice.
  if (memory_.openings() == 0)
    std::fprintf(out_, "scanner-sim: no opening frame arrived\n");
  if (memory_.closings() == 0)
    std::fprintf(out_, "scanner-sim: no closing frame arrived\n");

  std::fprintf(out_, "scanner-sim: the scanner now holds %zu channel(s) and %zu search bank(s)\n",
               memory_.channels().size(), memory_.banks().size());
  for (const auto &[channel, entry] : memory_.channels()) {
    std::string flags;
    if (entry.flagP)
      flags += " P";
    if (entry.flagD)
      flags += " D";
    if (entry.flagL)
      flags += " L";
    // Flags P and L print as " P L"; an entry with none prints " N".
    std::fprintf(out_, "scanner-sim:   channel %s  %s%s\n", channel.c_str(),
                 entry.frequency.c_str(), flags.empty() ? " N" : flags.c_str());
  }
  for (const auto &[bank, range] : memory_.banks())
    std::fprintf(out_, "scanner-sim:   search bank %s  %s to %s\n", bank.c_str(),
                 range.lowFrequency.c_str(), range.highFrequency.c_str());
  std::fflush(out_);
}

} // namespace scanner_sim
