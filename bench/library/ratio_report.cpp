/*
 * Keeps the registry of benchmark groups, contenders and goals, and turns measured times into a
 * table of ratios. Registration fills the registry through noteContender and setGoal, ReportRuns
 * collects times under each benchmark's name while the benchmarks run, and printSummary joins the
 * two by building the same "group/contender" names again. Registration and the run therefore have
 * to come before printSummary.
 */
#include "ratio_report.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <unistd.h>

namespace bench {
namespace {

// A fraction of the goal, not of the ratio: with a goal of 2.00, ratios from 1.90 up to just under
// 2.00 count as ties.
constexpr double TieBand = 0.95;

double nanoseconds(const benchmark::BenchmarkReporter::Run &run) {
  // The adjusted time is per iteration but in the run's own unit, so it is scaled here to let all
  // runs be compared in nanoseconds.
  double perIteration = run.GetAdjustedRealTime();
  switch (run.time_unit) {
  case benchmark::kSecond:
    return perIteration * 1e9;
  case benchmark::kMillisecond:
    return perIteration * 1e6;
  case benchmark::kMicrosecond:
    return perIteration * 1e3;
  case benchmark::kNanosecond:
    break;
  }
  return perIteration;
}

// The median of the repetitions: a repetition disturbed by other work on
// the machine does not move it.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  // Needs at least one value, which holds for the lists in times_, since an entry there is created
  // by adding a time. 10, 20, 30 give 20; 10, 20, 30, 40 give 25.
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string formatTime(double ns) {
  char text[32];
  if (ns >= 1e6)
    std::snprintf(text, sizeof text, "%.2f ms", ns / 1e6);
  else if (ns >= 1e3)
    std::snprintf(text, sizeof text, "%.2f us", ns / 1e3);
  else
    std::snprintf(text, sizeof text, "%.2f ns", ns);
  return text;
}

} // namespace

GroupOrder &registry() {
  static GroupOrder order;
  return order;
}

void noteContender(const std::string &group, const std::string &contender) {
  GroupOrder &order = registry();
  // This test must come before contenders[group] below, which creates the entry; the other way
  // round no group would reach the ordered list and the summary would be empty.
  if (order.contenders.find(group) == order.contenders.end())
    order.groups.push_back(group);
  order.contenders[group].push_back(contender);
}

void setGoal(const std::string &group, const std::string &peer, double minRatio) {
  // The peer must be spelled exactly as its contender name, or printSummary finds no goal for it
  // and prints the ratio without a verdict. A second call for the same pair replaces the goal.
  registry().goals[{group, peer}] = minRatio;
}

RatioReporter::RatioReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run> &runs) {
  // With repetitions only their median is shown, one line a benchmark.
  std::vector<Run> shown;
  // Failed runs are kept next to the medians so that their error message still reaches the
  // console.
  for (const Run &run : runs) {
    if (run.error_occurred || run.aggregate_name == "median")
      shown.push_back(run);
  }
  bool repeated = std::any_of(runs.begin(), runs.end(),
                              [](const Run &run) { return run.run_type == Run::RT_Aggregate; });
  ConsoleReporter::ReportRuns(repeated ? shown : runs);

  // Goes through the full list rather than the shown one: the summary takes its own median of the
  // single repetitions, and aggregates such as the standard deviation must not be mixed in with
  // them.
  for (const Run &run : runs) {
    if (run.error_occurred || run.run_type != Run::RT_Iteration)
      continue;
    const std::string name = run.benchmark_name();
    times_[name].push_back(nanoseconds(run));
    // Benchmarks that report only bytes, as the findNext ones do, have no such counter and get no
    // per-item figure in the summary.
    auto items = run.counters.find("items_per_second");
    if (items != run.counters.end() && items->second.value > 0)
      itemsPerIteration_[name] = items->second.value * nanoseconds(run) / 1e9;
  }
}

void RatioReporter::printSummary() {
  std::ostream &out = GetOutputStream();
  const GroupOrder &order = registry();
  out << "\nRatios: peer time / dvl time on the same data (above 1: dvl is faster)\n";
  int met = 0, ties = 0, missed = 0;
  for (const std::string &group : order.groups) {
    auto mine = times_.find(group + "/" + Library);
    if (mine == times_.end())
      continue; // filtered out
    const double dvlTime = median(mine->second);
    out << "\n" << group << "\n";
    auto items = itemsPerIteration_.find(group + "/" + Library);
    out << "  dvl: " << formatTime(dvlTime) << " per iteration";
    if (items != itemsPerIteration_.end())
      out << ", " << formatTime(dvlTime / items->second) << " per item";
    out << "\n";
    for (const std::string &peer : order.contenders.at(group)) {
      if (peer == Library)
        continue;
      auto theirs = times_.find(group + "/" + peer);
      if (theirs == times_.end())
        continue;
      // A peer at 300 us against 200 us for the library gives 1.50.
      const double ratio = median(theirs->second) / dvlTime;
      char line[160];
      std::snprintf(line, sizeof line, "  dvl vs %-34s: %6.2f", peer.c_str(), ratio);
      out << line;
      auto goal = order.goals.find({group, peer});
      if (goal != order.goals.end()) {
        // Short of the goal by less than the spread of repeated runs: the two
        // are level on this machine.
        const char *verdict = ratio >= goal->second             ? "met"
                              : ratio >= goal->second * TieBand ? "tie (within 5%)"
                                                                : "MISSED";
        (ratio >= goal->second ? met : ratio >= goal->second * TieBand ? ties : missed)++;
        std::snprintf(line, sizeof line, "   goal >= %.2f: %s", goal->second, verdict);
        out << line;
      }
      out << "\n";
    }
  }
  out << "\nGoals met: " << met << ", level within 5%: " << ties << ", missed: " << missed << "\n";
  out.flush();
}

} // namespace bench
