// dvl_library_bench: the library's hot operations side by side with their
// standard and system peers, followed by the table of ratios.
#include "ratio_report.h"
#include "suites.h"

#include <cstring>
#include <vector>

namespace {

bool given(int argc, char **argv, const char *flag) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
      return true;
  return false;
}

} // namespace

int main(int argc, char **argv) {
  // Unless told otherwise: three repetitions of every benchmark in random
  // order, so that a contender is not favoured by running at a quieter
  // moment or right after its data was touched; the median counts.
  std::vector<char *> args(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=3";
  char interleaving[] = "--benchmark_enable_random_interleaving=true";
  if (!given(argc, argv, "--benchmark_repetitions"))
    args.push_back(repetitions);
  if (!given(argc, argv, "--benchmark_enable_random_interleaving"))
    args.push_back(interleaving);
  argc = static_cast<int>(args.size());
  args.push_back(nullptr);
  argv = args.data();

  bench::registerFormatReal();
  bench::registerParseReals();
  bench::registerFindNext();
  bench::registerData();

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printSummary();
  benchmark::Shutdown();
  return 0;
}
