/*
 * Writes the measured figures as plain text to a stream the caller owns. printPacing gives one
 * load's summary and printGaps its single gaps, both from the same PacingFigures, while printSleep
 * stands apart and reports the timer measurement. Durations are held in microseconds as doubles,
 * so us only unwraps them and ms divides by 1000.
 */
#include "pacing_report.h"

namespace {

constexpr size_t gapsPerRow = 10;

double us(Microseconds d) {
  return d.count();
}

double ms(Microseconds d) {
  return d.count() / 1000;
}

} // namespace

void printGaps(std::FILE *out, const PacingFigures &figures) {
  std::fprintf(out, "  margin of every gap over its pause, us (c: after a channel, s: after a "
                    "search), from data frame 1:\n");
  for (size_t k = 0; k < figures.gaps.size(); ++k) {
    // Each row starts with the number of its first data frame, counted from 1: k = 10 prints 11.
    if (k % gapsPerRow == 0)
      std::fprintf(out, "  %4zu", k + 1);
    const FrameGap &gap = figures.gaps[k];
    // The sign is printed for positive margins too, so short gaps stand out. Rounding can show a
    // tiny shortfall as -0, though it still counts as short.
    std::fprintf(out, " %c%+6.0f", gap.kind == LineKind::Search ? 's' : 'c', us(gap.margin()));
    // The second condition ends a last row that is not full; a full last row still gets a single
    // line end.
    if (k % gapsPerRow == gapsPerRow - 1 || k + 1 == figures.gaps.size())
      std::fprintf(out, "\n");
  }
}

void printPacing(std::FILE *out, const char *title, const PacingFigures &figures) {
  std::fprintf(out, "%s\n", title);
  std::fprintf(out, "  data frames            %zu\n", figures.gaps.size());
  std::fprintf(out, "  smallest margin        %+.0f us (never below the pause: >= 0)\n",
               us(figures.smallestMargin));
  // The line appears only when some gap was short, so its absence means there were none.
  if (figures.shortGaps > 0)
    std::fprintf(out,
                 "  gaps shorter than their pause: %d, of them %d not made up for by the gap "
                 "before (the others: a frame seen late)\n",
                 figures.shortGaps, figures.shortGapsUnexplained);
  std::fprintf(out, "  median margin          %+.0f us\n", us(figures.medianMargin));
  std::fprintf(out, "  largest overshoot      %+.0f us\n", us(figures.largestOvershoot));
  std::fprintf(out, "  progress line to next frame, beyond the pause: median %+.0f us\n",
               us(figures.medianAfterLine));
  std::fprintf(out, "  load (opening to closing frame) %.1f ms, sum of pauses %.1f ms: %+.3f %%\n",
               ms(figures.load), ms(figures.pauses), figures.excessPercent);
  std::fprintf(out, "  overhead per data frame %.0f us\n", us(figures.overheadPerFrame));
}

void printSleep(std::FILE *out, unsigned milliseconds, bool fineTimer,
                const SleepPrecision &precision) {
  std::fprintf(out,
               "  Sleep(%u) %-22s beyond the request: shortest %+.0f us, mean %+.0f us, "
               "longest %+.0f us\n",
               milliseconds, fineTimer ? "with timeBeginPeriod(1)" : "with the default timer",
               precision.shortest.count(), precision.mean.count(), precision.longest.count());
}
