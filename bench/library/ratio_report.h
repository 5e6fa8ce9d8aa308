// The side-by-side summary of the library benchmarks. Every benchmark is a
// contender in a group: the library's own operation ("dvl") and its peers run
// on the same data, with the same work per iteration. The reporter passes the
// usual console output through, keeps the time of every run, and at the end
// prints for each group how much slower each peer is than the library
// (peer time / dvl time: above 1 the library is faster), together with the
// goal set for that pair, if any.
#ifndef DVL_BENCH_RATIO_REPORT_H
#define DVL_BENCH_RATIO_REPORT_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The contender name of the library's own operation in every group.
inline constexpr const char *Library = "dvl";

// Registers fn as the contender of group; the benchmark is named
// "group/contender". Groups are summarised in the order of registration.
template <typename Fn>
benchmark::internal::Benchmark *addContender(const std::string &group, const std::string &contender,
                                             Fn &&fn);

// The library is to reach at least minRatio against the peer of group.
void setGoal(const std::string &group, const std::string &peer, double minRatio);

class RatioReporter : public benchmark::ConsoleReporter {
public:
  // Colours only on a terminal, as the library's own console output does.
  RatioReporter();
  void ReportRuns(const std::vector<Run> &runs) override;
  // Prints the table of ratios to the output stream.
  void printSummary();

private:
  // Times per iteration (nanoseconds) of every repetition of a benchmark.
  std::map<std::string, std::vector<double>> times_;
  std::map<std::string, double> itemsPerIteration_;
};

// --- Registration details. ------------------------------------------------

struct GroupOrder {
  std::vector<std::string> groups;
  std::map<std::string, std::vector<std::string>> contenders;
  std::map<std::pair<std::string, std::string>, double> goals;
};
GroupOrder &registry();
void noteContender(const std::string &group, const std::string &contender);

template <typename Fn>
benchmark::internal::Benchmark *addContender(const std::string &group, const std::string &contender,
                                             Fn &&fn) {
  noteContender(group, contender);
  const std::string name = group + "/" + contender;
  return benchmark::RegisterBenchmark(name.c_str(), std::forward<Fn>(fn));
}

} // namespace bench

#endif
