// The command line at the real program: help, options, port and file words.
#include "scanfill_e2e.h"

namespace {

// A load of the one-channel list sends 3 frames: opening, channel and closing. Runs that end
// before loading send 0.
struct CommandLineCase {
  const char *name;
  std::vector<std::string> arguments;
  int port;                       // the COM number mapped to the line; 0: none
  std::vector<std::string> lines; // after the banner; {list} stands for the list's full path
  int exitCode;
  size_t frames;
};

// GoogleTest finds this function by the argument's type and uses it to show the row by name
// instead of dumping its bytes.
void PrintTo(const CommandLineCase &row, std::ostream *out) {
  *out << row.name;
}

// Must stay above commandLineCases: objects in one source file are initialised in order, and the
// table copies this vector.
const std::vector<std::string> help = {
    "Scanfill [portnum] [filename] [portnum] [-dnnn] [-bxxxx]",
    "  portnum  - COM port number to use; 1 means COM1, 2 means COM2, etc.",
    "  filename - name and path to file containing frequencies to load.",
    "  -dnnn    - nnn is additional interframe delay in milliseconds.",
    "  -bxxxx   - xxxx is the baud rate to use. (Default is 9600 baud.)",
    "  An omitted port number or file name will be asked for.",
};

// The port is given as the program prints it, so the word "03" expects "3". The channel is the
// second frame sent, hence Snd002.
std::vector<std::string> loadOn(const std::string &port) {
  return {"Port opened: COM" + port, "File opened: {list}", "Begin Load.", "Snd002:  5 146.5200 D",
          "End Load."};
}

// Help wins wherever it stands, even before a bad option, and no port is opened first. A word that
// only resembles an option or a number, such as "/?x", "-D50" or "12abc", is a file name. "-d"
// does not take the next word, so in "-d 50" the 50 is the port.
const CommandLineCase commandLineCases[] = {
    {"SlashHelp", {"/?"}, 1, help, 0, 0},
    {"DashHelpAfterPortAndFile", {"1", "list.txt", "-?"}, 1, help, 0, 0},
    {"HelpBeforeABadOption", {"-?", "-d", "x"}, 1, help, 0, 0},
    {"HelpWithTextAfterIsAFileName",
     {"1", "/?x"},
     1,
     {"Port opened: COM1", "Cannot find file /?x (even with .txt)."},
     1,
     0},
    {"CapitalDIsAFileName",
     {"1", "-D50"},
     1,
     {"Port opened: COM1", "Cannot find file -D50 (even with .txt)."},
     1,
     0},
    {"DelayWordApartFromItsNumber", {"-d", "50", "list.txt"}, 50, loadOn("50"), 0, 3},
    {"LeadingZeroOnTheCommandLine", {"03", "list.txt"}, 3, loadOn("3"), 0, 3},
    {"LastPortWordWins", {"9", "list.txt", "4"}, 4, loadOn("4"), 0, 3},
    {"FileBeforePortAndOptions", {"list.txt", "-d0", "/b19200", "2"}, 2, loadOn("2"), 0, 3},
    {"WordWithDigitsAndLettersIsAFileName",
     {"12abc", "1"},
     1,
     {"Port opened: COM1", "Cannot find file 12abc (even with .txt)."},
     1,
     0},
};

class CommandLine : public ScanfillE2E, public testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLine, RunsAsTheWordsSay) {
  const CommandLineCase &row = GetParam();
  std::string list = directory.write("list.txt", "5 146.52\n");
  // Standard input is empty and only row.port is mapped, so an unexpected prompt or a wrong port
  // shows up in the compared lines.
  Outcome outcome = run(row.arguments, "", row.port);

  std::vector<std::string> expected{banner()};
  // Copies each line, since the row is const and the list's path is known only at run time.
  for (std::string line : row.lines) {
    std::string::size_type at = line.find("{list}");
    if (at != std::string::npos)
      line.replace(at, 6, list);
    expected.push_back(line);
  }
  EXPECT_EQ(outcome.lines(), expected);
  EXPECT_EQ(outcome.process.exitCode, row.exitCode);
  EXPECT_EQ(outcome.process.err, "");
  EXPECT_EQ(outcome.frames.size(), row.frames);
}

// GoogleTest needs unique names of letters and digits here, which limits what a row's name may be.
INSTANTIATE_TEST_SUITE_P(Words, CommandLine, testing::ValuesIn(commandLineCases),
                         [](const testing::TestParamInfo<CommandLineCase> &info) {
                           return std::string(info.param.name);
                         });

} // namespace
