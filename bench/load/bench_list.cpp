#include "bench_list.h"

#include <cstdio>

namespace {

const char *const flagWords[] = {"", " N", " pdl", " L", " P", " D"};

// Ignored lines: a blank one and a note whose first word is neither a
// number nor a bank.
const char *const ignoredLines[] = {"", "# Airband notes, tower and ground"};

} // namespace

std::string benchLine(LineKind kind, unsigned i) {
  char text[96];
  int n = 0;
  switch (kind) {
  case LineKind::Channel:
    n = std::snprintf(text, sizeof text, "%u %u.%04u%s", i % 400 + 1, 118 + i % 800,
                      (i * 37) % 10000, flagWords[i % 6]);
    break;
  case LineKind::Search:
    n = std::snprintf(text, sizeof text, "S%u %u.%03u %u.%03u", i % 10, 108 + i % 700,
                      (i * 7) % 1000, 110 + i % 700, (i * 11) % 1000);
    break;
  case LineKind::Ignored:
    return ignoredLines[i % 2];
  }
  return std::string(text, static_cast<size_t>(n));
}

std::string pacingList(unsigned channels, unsigned searches, std::vector<LineKind> &kinds) {
  kinds.clear();
  std::string text;
  unsigned total = channels + searches;
  unsigned searchesSent = 0;
  for (unsigned i = 0; i < total; ++i) {
    // Search k goes after (k + 1) / (searches + 1) of the lines, so the
    // two kinds alternate in every stretch of the list.
    bool search = searchesSent < searches &&
                  static_cast<unsigned long long>(i + 1) * (searches + 1) >=
                      static_cast<unsigned long long>(searchesSent + 1) * (total + 1);
    LineKind kind = search ? LineKind::Search : LineKind::Channel;
    if (search)
      ++searchesSent;
    kinds.push_back(kind);
    text += benchLine(kind, i);
    text += '\n';
  }
  return text;
}

LineKind classifierLineKind(unsigned i) {
  unsigned slot = i % 10;
  if (slot < 7)
    return LineKind::Channel;
  return slot < 9 ? LineKind::Search : LineKind::Ignored;
}
