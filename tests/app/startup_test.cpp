// Opening the list file: the ".txt" retry and the message for a file that is
// not there, on the platform the tests are built for (under Wine too, where
// no port gets far enough to reach the file).
#include "app/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace scanfill {
namespace {

namespace fs = std::filesystem;

// Sends std::cout into a string for as long as it lives.
class ConsoleCapture {
public:
  ConsoleCapture() : saved(std::cout.rdbuf(text.rdbuf())) {}
  ~ConsoleCapture() { std::cout.rdbuf(saved); }
  std::string str() const { return text.str(); }

private:
  std::ostringstream text;
  std::streambuf *saved;
};

class ListFileOpening : public testing::Test {
protected:
  void SetUp() override {
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    directory = fs::temp_directory_path() / (std::string("scanfill-app-") + test->name());
    fs::remove_all(directory);
    fs::create_directories(directory);
  }
  void TearDown() override { fs::remove_all(directory); }

  void write(const std::string &name) { std::ofstream(directory / name) << "5 146.52\n"; }
  dvl::DATA nameOf(const std::string &name) {
    dvl::DATA value;
    value = (directory / name).string().c_str();
    return value;
  }
  // The stream names its file by the absolute path with '/' separators.
  std::string shown(const std::string &name) { return (directory / name).generic_string(); }

  fs::path directory;
};

struct OpeningCase {
  const char *name;
  const char *existing;
  const char *alsoExisting; // nullptr: only the first
  const char *given;
  const char *opened;
};

void PrintTo(const OpeningCase &row, std::ostream *out) {
  *out << row.name;
}

class ListFileFound : public ListFileOpening, public testing::WithParamInterface<OpeningCase> {};

TEST_P(ListFileFound, OpensTheFileAndShowsItsFullPath) {
  const OpeningCase &row = GetParam();
  write(row.existing);
  if (row.alsoExisting != nullptr)
    write(row.alsoExisting);
  dvl::DATA fileName = nameOf(row.given);
  std::string output;
  {
    ConsoleCapture capture;
    std::unique_ptr<dvl::Stream> list = openListFile(fileName, INVALID_HANDLE_VALUE);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isReadable());
    output = capture.str();
  }
  EXPECT_EQ(output, "File opened: " + shown(row.opened) + "\n");
}

const OpeningCase openingCases[] = {
    {"NameAsGiven", "list.txt", nullptr, "list.txt", "list.txt"},
    {"TxtAdded", "list.txt", nullptr, "list", "list.txt"},
    {"TxtAddedAfterTxt", "list.txt.txt", nullptr, "list.txt", "list.txt.txt"},
    {"GivenNameWinsOverTxt", "list", "list.txt", "list", "list"},
};

INSTANTIATE_TEST_SUITE_P(Names, ListFileFound, testing::ValuesIn(openingCases),
                         [](const testing::TestParamInfo<OpeningCase> &info) {
                           return std::string(info.param.name);
                         });

TEST_F(ListFileOpening, MissingFileEndsTheRunNamingTheFileAsGiven) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  write("other.txt");
  EXPECT_EXIT(
      {
        dvl::DATA fileName;
        fileName = "scanfill-no-such-list.txt";
        // The message goes to the console; the death test reads the error
        // stream.
        std::cout.rdbuf(std::cerr.rdbuf());
        openListFile(fileName, INVALID_HANDLE_VALUE);
      },
      testing::ExitedWithCode(1),
      "^Cannot find file scanfill-no-such-list\\.txt \\(even with \\.txt\\)\\.\r?\n$");
}

} // namespace
} // namespace scanfill
