// The console dialogue of whole runs: the prompts for what the command line
// left out, the list file's name with and without ".txt", every way a run
// can end, and the Enter wait at exactly those ends where something was
// asked for.
#include "scanfill_e2e.h"

namespace {

struct DialogueCase {
  const char *name;
  std::vector<std::string> arguments;
  std::string input;
  std::vector<std::string> lines; // after the banner; {dir} is the list directory
  int exitCode;
};

void PrintTo(const DialogueCase &row, std::ostream *out) {
  *out << row.name;
}

const std::string enterWait = "\"Enter\" to continue.";

std::vector<std::string> loadOf(const std::string &opened, bool waits) {
  std::vector<std::string> lines{opened, "Begin Load.", "Snd002:  5 146.5200 D", "End Load."};
  if (waits)
    lines.push_back(enterWait);
  return lines;
}

std::vector<std::string> withPortLine(const std::string &portLine, std::vector<std::string> rest) {
  rest.insert(rest.begin(), portLine);
  return rest;
}

const DialogueCase dialogueCases[] = {
    // What is asked for, and the wait after a complete load.
    {"NothingGiven",
     {},
     "1\nlist.txt\n\n",
     withPortLine("COM port number: Port opened: COM1",
                  loadOf("File name: File opened: {dir}/list.txt", true)),
     0},
    {"OnlyThePort",
     {"1"},
     "list.txt\n\n",
     withPortLine("Port opened: COM1", loadOf("File name: File opened: {dir}/list.txt", true)),
     0},
    {"OnlyTheFile",
     {"list.txt"},
     "1\n\n",
     withPortLine("COM port number: Port opened: COM1",
                  loadOf("File opened: {dir}/list.txt", true)),
     0},
    {"FileNameWithBlanksAtThePrompt",
     {"1"},
     "my list.txt\n\n",
     withPortLine("Port opened: COM1", loadOf("File name: File opened: {dir}/my list.txt", true)),
     0},
    {"PortTakenAsTypedAtThePrompt",
     {"list.txt"},
     "01\n\n",
     {"COM port number: COM01 does not exist.", enterWait},
     1},
    // The list file's name.
    {"TxtAddedWhenMissing",
     {"1", "list"},
     "",
     withPortLine("Port opened: COM1", loadOf("File opened: {dir}/list.txt", false)),
     0},
    {"TxtAddedEvenAfterTxt",
     {"1", "other.txt"},
     "",
     withPortLine("Port opened: COM1", loadOf("File opened: {dir}/other.txt.txt", false)),
     0},
    {"FileMissingWithoutWait",
     {"1", "missing.txt"},
     "",
     {"Port opened: COM1", "Cannot find file missing.txt (even with .txt)."},
     1},
    {"FileMissingAfterPrompt",
     {"1"},
     "missing\n\n",
     {"Port opened: COM1", "File name: Cannot find file missing (even with .txt).", enterWait},
     1},
    // A port that cannot be opened: no file prompt follows.
    {"PortMissingWithoutWait", {"57", "list.txt"}, "", {"COM57 does not exist."}, 1},
    {"PortMissingAfterPrompt",
     {"list.txt"},
     "57\n\n",
     {"COM port number: COM57 does not exist.", enterWait},
     1},
    {"PortMissingBeforeFilePrompt",
     {"57"},
     "list.txt\n\n",
     {"COM57 does not exist.", enterWait},
     1},
    {"PortWithoutAnyDevice", {"4000", "list.txt"}, "", {"COM4000 does not exist."}, 1},
    // A port that opens but refuses the line settings (a baud rate of 0).
    {"BaudRateRefusedWithoutWait",
     {"1", "list.txt", "-b0"},
     "",
     {"Cannot set state for COM1. Error: 87"},
     1},
    {"BaudRateRefusedAfterPrompt",
     {"list.txt", "-b"},
     "1\n\n",
     {"COM port number: Cannot set state for COM1. Error: 87", enterWait},
     1},
    // Standard input at its end: each read returns at once, nothing hangs.
    {"EndOfInputAtPortPrompt", {}, "", {"COM port number: COM does not exist.", enterWait}, 1},
    {"EndOfInputAtFilePrompt",
     {"1"},
     "",
     {"Port opened: COM1", "File name: Cannot find file  (even with .txt).", enterWait},
     1},
    {"EndOfInputAtEnterWait",
     {"list.txt"},
     "1",
     withPortLine("COM port number: Port opened: COM1",
                  loadOf("File opened: {dir}/list.txt", true)),
     0},
};

class Dialogue : public ScanfillE2E, public testing::WithParamInterface<DialogueCase> {};

TEST_P(Dialogue, ShowsTheLinesAndEnds) {
  const DialogueCase &row = GetParam();
  for (const char *name : {"list.txt", "my list.txt", "other.txt.txt"})
    directory.write(name, "5 146.52\n");
  // COM1 is the line; COM57 names a device that is not there.
  Outcome outcome =
      run(row.arguments, row.input, 1, {"SCANFILL_COM57=" + directory.path() + "/no-such-port"});

  std::vector<std::string> expected{banner()};
  for (std::string line : row.lines) {
    std::string::size_type at = line.find("{dir}");
    if (at != std::string::npos)
      line.replace(at, 5, directory.path());
    expected.push_back(line);
  }
  EXPECT_EQ(outcome.lines(), expected);
  EXPECT_EQ(outcome.process.exitCode, row.exitCode);
  EXPECT_EQ(outcome.process.err, "");
  // The wait is the last thing a run prints, and only a waiting run ends
  // without a line end.
  bool waits = expected.back() == enterWait;
  EXPECT_EQ(outcome.process.out.back() != '\n', waits);
  if (row.exitCode == 0)
    EXPECT_EQ(outcome.frames.size(), 3u) << "opening, one channel, closing";
  else
    EXPECT_TRUE(outcome.frames.empty());
}

INSTANTIATE_TEST_SUITE_P(Runs, Dialogue, testing::ValuesIn(dialogueCases),
                         [](const testing::TestParamInfo<DialogueCase> &info) {
                           return std::string(info.param.name);
                         });

} // namespace
