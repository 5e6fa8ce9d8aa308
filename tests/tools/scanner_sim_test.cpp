// scanner-sim as a user runs it: a command writes to its mapped port, the
// simulator reports the frames, what the scanner holds, and passes on the
// command's exit code.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <sys/wait.h>

namespace {

struct RunResult {
  std::string output;
  int exitCode = -1;
};

RunResult runSimulator(const std::string &arguments) {
  RunResult result;
  std::string command = std::string(SCANNER_SIM_PROGRAM) + " " + arguments + " 2>&1";
  FILE *pipe = popen(command.c_str(), "r");
  if (!pipe)
    return result;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    result.output.append(buffer, n);
  int status = pclose(pipe);
  if (WIFEXITED(status))
    result.exitCode = WEXITSTATUS(status);
  return result;
}

struct SimCase {
  const char *label;
  const char *arguments;
  int exitCode;
  std::vector<const char *> lines; // each must appear in the output
};

void PrintTo(const SimCase &row, std::ostream *out) {
  *out << row.label;
}

// The shell's printf writes the frames' bytes in octal; the simulator keeps
// the line raw, so they arrive untouched.
const SimCase simCases[] = {
    {"LoadOnPortSix",
     "--port 6 -- sh -c 'printf \"\\201\\004\\001\\001\\000\\372\" > \"$SCANFILL_COM6\"; "
     "printf \"\\201\\022\\020\\000C5^F146.5200^DS=\\201\\004\\002\\001\\000\\371\" "
     "> \"$SCANFILL_COM6\"; exit 5'",
     5,
     {"81 04 01 01 00 FA  [start ok, count ok, checksum ok]  opening",
      "81 12 10 00 43 35 5E 46 31 34 36 2E 35 32 30 30 5E 44 53 3D  [start ok, count ok, "
      "checksum ok]  channel 5 146.5200 D",
      "81 04 02 01 00 F9  [start ok, count ok, checksum ok]  closing",
      "3 frame(s) received, 0 damaged, 0 unknown", "holds 1 channel(s) and 0 search bank(s)",
      "channel 5  146.5200 D", "sh exited with code 5"}},
    {"DamageOnTheDefaultPort",
     "-- sh -c 'printf \"\\012\\201\\004\\001\\001\\000\\373\\201\\022\" > \"$SCANFILL_COM1\"'",
     0,
     {"0A  [start BAD]  bytes outside a frame",
      "81 04 01 01 00 FB  [start ok, count ok, checksum BAD]  opening",
      "81 12  [start ok, count BAD (cut short)]  frame cut short", "3 frame(s) received, 3 damaged",
      "no opening frame arrived", "no closing frame arrived", "sh exited with code 0"}},
    {"CommandThatSendsNothing",
     "-- true",
     0,
     {"0 frame(s) received", "holds 0 channel(s) and 0 search bank(s)", "true exited with code 0"}},
    {"CommandThatCannotRun",
     "-- /nonexistent/scanfill",
     127,
     {"cannot run /nonexistent/scanfill", "exited with code 127"}},
    {"MalformedPort", "--port 01 -- true", 2, {"usage: scanner-sim"}},
    {"NoCommand", "--port 2 --", 2, {"usage: scanner-sim"}},
};

class ScannerSim : public testing::TestWithParam<SimCase> {};

TEST_P(ScannerSim, ReportsTheLineAndPassesTheExitCodeOn) {
  RunResult run = runSimulator(GetParam().arguments);
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.output;
  for (const char *line : GetParam().lines)
    EXPECT_NE(run.output.find(line), std::string::npos) << "missing: " << line << "\n"
                                                        << run.output;
}

INSTANTIATE_TEST_SUITE_P(Runs, ScannerSim, testing::ValuesIn(simCases),
                         [](const testing::TestParamInfo<SimCase> &info) {
                           return std::string(info.param.label);
                         });

// The reported gap is the pause the sender made between two frames.
TEST(ScannerSimTiming, GapShowsThePauseBetweenFrames) {
  RunResult run = runSimulator(
      "--port 7 -- sh -c 'printf \"\\201\\004\\001\\001\\000\\372\" > \"$SCANFILL_COM7\"; "
      "sleep 0.2; printf \"\\201\\004\\002\\001\\000\\371\" > \"$SCANFILL_COM7\"'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::smatch match;
  std::regex gapBeforeClosing("gap +([0-9.]+) ms +81 04 02 01 00 F9");
  ASSERT_TRUE(std::regex_search(run.output, match, gapBeforeClosing)) << run.output;
  // The simulator stamps a frame when its reader sees it; a reader that saw
  // the first frame a little late shortens the gap it shows by that much.
  EXPECT_GE(std::stod(match[1]), 180.0);
  EXPECT_LT(std::stod(match[1]), 10000.0);
}

} // namespace
