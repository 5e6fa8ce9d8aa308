// The pacing of a whole load, the time a user waits for: the real scanfill
// program loads a list of 200 channel lines and 50 search lines into a
// pseudo-terminal, once with -d0 and once with -d10. A reader thread
// time-stamps every frame at the master side (poll and read, on the
// monotonic clock) and the progress lines are time-stamped as they arrive.
//
// The pauses are the only pacing the scanner needs, so a load cannot be
// shorter than their sum and should not be much longer: the report shows the
// gap after every data frame against its pause (the margin must never be
// negative), the largest overshoot, the whole load against the sum of the
// pauses (the goal is at most 1 % more) and the overhead per frame. Before
// the loads, the platform's Sleep is timed on its own, with the default
// timer and with the fine one the load asks for: the share of the overshoot
// that is the operating system's.
//
//   load_pacing_bench                  each load once
//   load_pacing_bench RUNS             each load RUNS times
//   load_pacing_bench RUNS PROGRAM     another build of scanfill, to compare
//
// Exits with 1 when a load did not send what it should or a pause came out
// short: a gap shorter than its pause that the gap before it does not make
// up for (see PacingFigures).
#include "bench_list.h"
#include "list_directory.h"
#include "pacing_figures.h"
#include "pacing_report.h"
#include "scanfill_process.h"
#include "sleep_precision.h"
#include "wire_recorder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using std::chrono::milliseconds;

constexpr unsigned channelLines = 200;
constexpr unsigned searchLines = 50;
constexpr unsigned sleepCalls = 20;

struct LoadCase {
  const char *delayWord;
  milliseconds afterChannel;
  milliseconds afterSearch;
};

// The pauses the protocol fixes for these extra delays.
const LoadCase loadCases[] = {
    {"-d0", milliseconds(55), milliseconds(75)},
    {"-d10", milliseconds(65), milliseconds(84)},
};

// One load; false when it went wrong or a pause came out short.
bool runLoad(const std::string &program, const LoadCase &load, const std::string &listPath,
             const std::string &directory, const std::vector<LineKind> &kinds) {
  WireRecorder wire;
  if (!wire.ok()) {
    std::fprintf(stderr, "no pseudo-terminal for the port\n");
    return false;
  }
  ProcessRun run;
  run.arguments = {"1", listPath, load.delayWord};
  run.directory = directory;
  run.environment = {"SCANFILL_COM1=" + wire.slavePath()};
  auto start = std::chrono::steady_clock::now();
  ProcessResult process = runProcess(program, run);
  Microseconds whole = std::chrono::steady_clock::now() - start;
  std::vector<scanner_sim::Frame> frames = wire.finish();
  if (process.exitCode != 0) {
    std::fprintf(stderr, "scanfill %s exited with %d:\n%s%s\n", load.delayWord, process.exitCode,
                 process.out.c_str(), process.err.c_str());
    return false;
  }

  PacingFigures figures;
  std::string fault =
      measurePacing(frames, process, kinds, load.afterChannel, load.afterSearch, figures);
  if (!fault.empty()) {
    std::fprintf(stderr, "scanfill %s: %s\n", load.delayWord, fault.c_str());
    return false;
  }
  std::string title = std::string("scanfill ") + load.delayWord + " (pauses " +
                      std::to_string(load.afterChannel.count()) + " / " +
                      std::to_string(load.afterSearch.count()) + " ms)";
  printPacing(stdout, title.c_str(), figures);
  std::printf("  whole run, start-up and exit included: %.1f ms\n", whole.count() / 1000);
  printGaps(stdout, figures);
  std::fflush(stdout);
  if (figures.shortGapsUnexplained > 0) {
    std::fprintf(stderr, "scanfill %s: a pause came out shorter than it should be\n",
                 load.delayWord);
    return false;
  }
  return true;
}

} // namespace

int main(int argc, char **argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : 1;
  if (runs < 1 || argc > 3) {
    std::fprintf(stderr, "usage: %s [RUNS [PROGRAM]]\n", argv[0]);
    return 2;
  }
  std::string program = argc > 2 ? argv[2] : SCANFILL_PROGRAM;

  std::printf("The platform's Sleep alone, %u calls each:\n", sleepCalls);
  for (bool fineTimer : {false, true})
    for (unsigned pause : {55u, 75u})
      printSleep(stdout, pause, fineTimer, measureSleep(pause, sleepCalls, fineTimer));

  std::vector<LineKind> kinds;
  std::string list = pacingList(channelLines, searchLines, kinds);
  ListDirectory directory;
  if (directory.path().empty()) {
    std::fprintf(stderr, "no directory for the list file\n");
    return 1;
  }
  std::string listPath = directory.write("pacing_list.txt", list);
  std::printf("\nA list of %u channel and %u search lines:\n\n", channelLines, searchLines);

  bool ok = true;
  for (int r = 0; r < runs; ++r)
    for (const LoadCase &load : loadCases)
      ok = runLoad(program, load, listPath, directory.path(), kinds) && ok;
  return ok ? 0 : 1;
}
