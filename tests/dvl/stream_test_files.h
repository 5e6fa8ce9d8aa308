// Files for the stream tests: a fresh directory per test under the system's
// temporary directory, removed afterwards, and whole-file reads and writes
// that do not go through the stream under test.
#ifndef DVL_TESTS_STREAM_TEST_FILES_H
#define DVL_TESTS_STREAM_TEST_FILES_H

#include "dvl/errors/except_msg.h"
#include "dvl/io/stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace dvl {
namespace {

namespace fs = std::filesystem;

// The process's id: test runs side by side (ctest -j, two build trees) must
// not share, and so remove, each other's files.
inline long processId() {
#ifdef _WIN32
  return long(_getpid());
#else
  return long(getpid());
#endif
}

class StreamFiles : public ::testing::Test {
protected:
  void SetUp() override {
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("dvl-stream-") + std::to_string(processId()) + "-" +
                       info->test_suite_name() + "-" + info->name();
    for (char &c : name)
      if (c == '/' || c == '\\')
        c = '_';
    dir = fs::temp_directory_path() / name;
    std::error_code ignored;
    fs::permissions(dir, fs::perms::all, ignored);
    fs::remove_all(dir, ignored);
    fs::create_directories(dir);
  }

  void TearDown() override {
    std::error_code ignored;
    // Make whatever a test locked up removable again.
    for (auto it = fs::recursive_directory_iterator(dir, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir, ignored);
  }

  std::string pathOf(const std::string &leaf) const { return (dir / leaf).string(); }

  fs::path dir;
};

inline void writeFile(const std::string &path, const std::string &content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), std::streamsize(content.size()));
  ASSERT_TRUE(out.good()) << path;
}

inline std::string readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

inline bool exists(const std::string &path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

inline std::string textOf(Blob &b) {
  return std::string(reinterpret_cast<const char *>(b.data()), b.size);
}

// The whole logical content of a stream, read through the pieces protocol
// (its selection is not touched).
inline std::string contentOf(Stream &s) {
  Value all;
  all.assign(s);
  return textOf(all);
}

// The text of the failure that work raised; empty when it raised none.
template <typename Work> std::string failureOf(Work work) {
  try {
    work();
  } catch (const ExceptMsg &e) {
    Value text(e);
    return textOf(text);
  }
  return std::string();
}

inline bool runningAsRoot() {
#ifdef _WIN32
  return false;
#else
  return geteuid() == 0;
#endif
}

} // namespace
} // namespace dvl

#endif
