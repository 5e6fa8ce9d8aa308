// Standard input that gives nothing: at its end, closed, the null device, a
// directory, or the write end of a pipe, met at each prompt and at the Enter
// wait. Every read returns at once with an empty answer and the run goes on
// by the ordinary rules: an empty port number names the device COM, which
// does not exist; an empty file name finds no file. No read loops, so every
// run ends well within its deadline.
#include "scanfill_e2e.h"

#include <fcntl.h>
#include <unistd.h>

#include <tuple>

namespace {

enum class Input { EndOfInput, Closed, NullDevice, Directory, WriteEndOfPipe };

struct InputKind {
  const char *name;
  Input input;
};

struct ReadPoint {
  const char *name;
  std::vector<std::string> arguments;
  std::vector<std::string> lines; // after the banner; {dir} is the list directory
  int exitCode;
};

void PrintTo(const InputKind &kind, std::ostream *out) {
  *out << kind.name;
}

void PrintTo(const ReadPoint &point, std::ostream *out) {
  *out << point.name;
}

const std::string enterWait = "\"Enter\" to continue.";

const InputKind inputKinds[] = {
    {"AtItsEnd", Input::EndOfInput},           {"Closed", Input::Closed},
    {"NullDevice", Input::NullDevice},         {"Directory", Input::Directory},
    {"WriteEndOfPipe", Input::WriteEndOfPipe},
};

const ReadPoint readPoints[] = {
    {"AtThePortPrompt", {"list.txt"}, {"COM port number: COM does not exist.", enterWait}, 1},
    {"AtTheFilePrompt",
     {"1"},
     {"Port opened: COM1", "File name: Cannot find file  (even with .txt).", enterWait},
     1},
    // Nothing is read: the load is not disturbed by the missing input.
    {"NothingAsked",
     {"1", "list.txt"},
     {"Port opened: COM1", "File opened: {dir}/list.txt", "Begin Load.", "Snd002:  5 146.5200 D",
      "End Load."},
     0},
};

// The answers run out at the Enter wait after a complete load.
struct WaitCase {
  const char *name;
  std::string input;
};

void PrintTo(const WaitCase &row, std::ostream *out) {
  *out << row.name;
}

const WaitCase waitCases[] = {
    {"AfterALastLineEnd", "1\n"},
    {"AfterAnAnswerWithoutLineEnd", "1"},
};

std::vector<std::string> withDirectory(const std::vector<std::string> &lines,
                                       const std::string &dir) {
  std::vector<std::string> result;
  for (std::string line : lines) {
    std::string::size_type at = line.find("{dir}");
    if (at != std::string::npos)
      line.replace(at, 5, dir);
    result.push_back(line);
  }
  return result;
}

class DeadInput : public ScanfillE2E,
                  public testing::WithParamInterface<std::tuple<InputKind, ReadPoint>> {
protected:
  // The descriptor that stands in for standard input, or -1.
  int openInput(Input input) {
    switch (input) {
    case Input::NullDevice:
      return open("/dev/null", O_RDONLY | O_CLOEXEC);
    case Input::Directory:
      return open(directory.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    case Input::WriteEndOfPipe: {
      int ends[2];
      if (pipe(ends) != 0)
        return -1;
      close(ends[0]);
      fcntl(ends[1], F_SETFD, FD_CLOEXEC);
      return ends[1];
    }
    default:
      return -1;
    }
  }
};

TEST_P(DeadInput, AnswersEmptyAndEndsByTheRules) {
  const InputKind &kind = std::get<0>(GetParam());
  const ReadPoint &point = std::get<1>(GetParam());
  directory.write("list.txt", "5 146.52\n");
  ProcessRun process;
  process.arguments = point.arguments;
  process.timeLimit = std::chrono::seconds(5);
  process.noInput = kind.input == Input::Closed;
  int descriptor = openInput(kind.input);
  bool needsDescriptor = kind.input != Input::EndOfInput && kind.input != Input::Closed;
  ASSERT_EQ(descriptor >= 0, needsDescriptor);
  process.inputDescriptor = descriptor;
  Outcome outcome = run(process, 1, WireRecorder::FrameHook());
  if (descriptor >= 0)
    close(descriptor);

  ASSERT_FALSE(outcome.process.timedOut) << "a read of the dead input never returned";
  std::vector<std::string> expected{banner()};
  for (const std::string &line : withDirectory(point.lines, directory.path()))
    expected.push_back(line);
  EXPECT_EQ(outcome.lines(), expected);
  EXPECT_EQ(outcome.process.exitCode, point.exitCode);
  EXPECT_EQ(outcome.process.err, "");
  EXPECT_EQ(outcome.frames.size(), point.exitCode == 0 ? 3u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DeadInput, testing::Combine(testing::ValuesIn(inputKinds), testing::ValuesIn(readPoints)),
    [](const testing::TestParamInfo<std::tuple<InputKind, ReadPoint>> &info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

class InputEndsAtTheWait : public ScanfillE2E, public testing::WithParamInterface<WaitCase> {};

TEST_P(InputEndsAtTheWait, LoadsAndReturnsFromTheWait) {
  directory.write("list.txt", "5 146.52\n");
  ProcessRun process;
  process.arguments = {"list.txt"};
  process.input = GetParam().input;
  process.timeLimit = std::chrono::seconds(5);
  Outcome outcome = run(process, 1, WireRecorder::FrameHook());

  ASSERT_FALSE(outcome.process.timedOut) << "the Enter wait did not return at the end of input";
  std::vector<std::string> expected{banner(),
                                    "COM port number: Port opened: COM1",
                                    "File opened: " + directory.path() + "/list.txt",
                                    "Begin Load.",
                                    "Snd002:  5 146.5200 D",
                                    "End Load.",
                                    enterWait};
  EXPECT_EQ(outcome.lines(), expected);
  EXPECT_EQ(outcome.process.exitCode, 0);
  EXPECT_EQ(outcome.frames.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Runs, InputEndsAtTheWait, testing::ValuesIn(waitCases),
                         [](const testing::TestParamInfo<WaitCase> &info) {
                           return std::string(info.param.name);
                         });

} // namespace
