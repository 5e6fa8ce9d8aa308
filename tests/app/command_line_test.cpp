// The command-line scan: which word sets what, in order, and when help
// stops it.
#include "app/entry.h"
#include "dvl/containers/arg_list.h"
#include "text_of.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scanfill {
namespace {

// One row of the table: the words to scan, the outcome, and the text each of the four settings
// must hold afterwards. The settings are compared for Help rows too.
struct ScanCase {
  const char *name;
  std::vector<const char *> words; // after the program path
  ScanOutcome outcome;
  const char *port, *file, *delay, *baud;
};

// GoogleTest finds this overload through the argument's namespace and prints the name on failure
// instead of the row's bytes.
void PrintTo(const ScanCase &row, std::ostream *out) {
  *out << row.name;
}

constexpr ScanOutcome Run = ScanOutcome::Run;
constexpr ScanOutcome Help = ScanOutcome::Help;

// Words act one by one, so those before a help word keep their effect: 1 list.txt -? ends in Help
// with port 1 and the file set, while in -? 5 -d9 the last two words are never applied. A number
// must be attached to its option: -d 50 sets port 50, not the delay.
const ScanCase scanCases[] = {
    {"NoWords", {}, Run, "", "", "", "9600"},
    {"PortThenFile", {"3", "list.txt"}, Run, "3", "list.txt", "", "9600"},
    {"FileThenPort", {"list.txt", "12"}, Run, "12", "list.txt", "", "9600"},
    {"SlashHelp", {"/?"}, Help, "", "", "", "9600"},
    {"DashHelpAfterOtherWords", {"1", "list.txt", "-?"}, Help, "1", "list.txt", "", "9600"},
    {"HelpStopsTheScan", {"-?", "5", "-d9"}, Help, "", "", "", "9600"},
    {"HelpWithMoreIsAFileName", {"/?x"}, Run, "", "/?x", "", "9600"},
    {"DelayInOneWord", {"-d50"}, Run, "", "", "50", "9600"},
    {"DelayApartFromItsNumber", {"-d", "50"}, Run, "50", "", "", "9600"},
    {"SlashDelay", {"/d25"}, Run, "", "", "25", "9600"},
    {"CapitalDIsAFileName", {"-D50"}, Run, "", "-D50", "", "9600"},
    {"BaudRate", {"-b4800"}, Run, "", "", "", "4800"},
    {"SlashBaudRate", {"/b19200"}, Run, "", "", "", "19200"},
    {"EmptyBaudRate", {"-b"}, Run, "", "", "", ""},
    {"LaterDelayWins", {"-d10", "-d20"}, Run, "", "", "20", "9600"},
    {"LastPortWordWins", {"1", "list.txt", "4"}, Run, "4", "list.txt", "", "9600"},
    {"LastFileWordWins", {"a.txt", "b.txt"}, Run, "", "b.txt", "", "9600"},
    {"LeadingZeroDropped", {"03"}, Run, "3", "", "", "9600"},
    {"OneCharacterWord", {"7"}, Run, "7", "", "", "9600"},
    {"OtherOptionIsAFileName", {"-x"}, Run, "", "-x", "", "9600"},
    {"DigitsThenLettersIsAFileName", {"12abc"}, Run, "", "12abc", "", "9600"},
    {"FileNameWithBlanks", {"my list.txt", "2"}, Run, "2", "my list.txt", "", "9600"},
};

class CommandLineScan : public testing::TestWithParam<ScanCase> {};

TEST_P(CommandLineScan, SetsTheValues) {
  const ScanCase &row = GetParam();
  // Takes the place of the program path, so the row's words start at index 1.
  std::vector<const char *> argv{"scanfill"};
  argv.insert(argv.end(), row.words.begin(), row.words.end());
  // The array has no closing null pointer; the count alone marks its end.
  dvl::ArgList arguments(static_cast<int>(argv.size()), argv.data());
  // New for each row, so the 9600 expected without a -b or /b word cannot be left over from
  // another row.
  RunSettings settings;

  EXPECT_EQ(scanCommandLine(arguments, settings), row.outcome);
  EXPECT_EQ(textOf(settings.portNumber), row.port);
  EXPECT_EQ(textOf(settings.fileName), row.file);
  EXPECT_EQ(textOf(settings.extraDelay), row.delay);
  EXPECT_EQ(textOf(settings.baudRate), row.baud);
}

INSTANTIATE_TEST_SUITE_P(Words, CommandLineScan, testing::ValuesIn(scanCases),
                         [](const testing::TestParamInfo<ScanCase> &info) {
                           // The name becomes part of the test's name: keep it unique in the table
                           // and made of letters, digits and underscores.
                           return std::string(info.param.name);
                         });

} // namespace
} // namespace scanfill
