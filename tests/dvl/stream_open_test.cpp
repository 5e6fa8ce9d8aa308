// Naming and opening a file stream: the full name, the loader's ".txt"
// retry, the directories made on the way to a new file, the failures and
// their texts, and the files too long for 32-bit offsets.
#include "stream_test_files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace dvl {
namespace {

class StreamOpen : public StreamFiles {};

// Runs in another current directory, and comes back.
class InDirectory {
public:
  explicit InDirectory(const fs::path &dir) : previous(fs::current_path()) {
    fs::current_path(dir);
  }
  ~InDirectory() { fs::current_path(previous); }

private:
  fs::path previous;
};

// The path with '/' separators, as the stream names its file.
std::string withSlashes(std::string path) {
  for (char &c : path)
    if (c == '\\')
      c = '/';
  return path;
}

TEST_F(StreamOpen, ARelativeNameBecomesTheFullPathAndRetriesWithTxt) {
  writeFile(pathOf("scan.txt"), "146.52\r\n");
  InDirectory here(dir);
  std::string full = withSlashes(fs::current_path().string()) + "/scan.txt";

  Stream s("scan", 8192, 8192);
  EXPECT_FALSE(s.isReadable());
  Value withTxt("scan.txt");
  EXPECT_EQ(&s.reopen(withTxt), &s);
  EXPECT_TRUE(s.isReadable());
  Value name = s.fileName();
  EXPECT_EQ(textOf(name), full);
  s.selectFirstLine();
  Value line = s.copySelection();
  EXPECT_EQ(textOf(line), "146.52");
}

// A directory named as the file is not readable and reads as empty, on
// every platform; before, POSIX opened it and failed half-way through a read.
TEST_F(StreamOpen, ADirectoryIsNotAReadableFile) {
  fs::create_directory(pathOf("lists"));
  Stream s(pathOf("lists").c_str(), 8192, 8192);
  EXPECT_FALSE(s.isReadable());
  EXPECT_FALSE(s.isWritable());
  EXPECT_EQ(s.totalLength(), 0);
  s.selectFirstLine();
  EXPECT_TRUE(isAtEnd(s));
}

TEST_F(StreamOpen, ReopenWritesThePendingEditsOfTheFileItLeaves) {
  writeFile(pathOf("a.txt"), "aaa");
  writeFile(pathOf("b.txt"), "bbb");
  Stream s(pathOf("a.txt").c_str(), 8, 8192);
  s.setCaret(1);
  s.insertText("X");
  s.reopen(pathOf("b.txt").c_str());
  EXPECT_EQ(readFile(pathOf("a.txt")), "aXaa");
  EXPECT_EQ(s.selectionBegin(), -1);
  EXPECT_EQ(contentOf(s), "bbb");
}

TEST_F(StreamOpen, MakeDirectoriesCreatesEveryDirectoryButTheFileName) {
  struct Row {
    const char *name;
    std::string path;                 // below the test directory
    bool result;                      // what makeDirectories gives
    std::vector<std::string> created; // directories that must exist then
  };
  writeFile(pathOf("plain.txt"), "a file, not a directory");
  const std::vector<Row> rows = {
      {"nested", "a/b/c/file.txt", true, {"a", "a/b", "a/b/c"}},
      {"existing directories", "a/b/c/other.txt", true, {"a/b/c"}},
      {"file name only", "lonely.txt", true, {}},
      {"through a file", "plain.txt/sub/file.txt", false, {}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    Value path(pathOf(row.path).c_str());
    EXPECT_EQ(makeDirectories(path), row.result);
    for (const std::string &d : row.created)
      EXPECT_TRUE(fs::is_directory(dir / d)) << d;
    EXPECT_FALSE(exists(pathOf(row.path)));
  }
  // A relative path's first directory is created as well.
  InDirectory here(dir);
  Value relative("rel/sub/file.txt");
  EXPECT_TRUE(makeDirectories(relative));
  EXPECT_TRUE(fs::is_directory(dir / "rel/sub"));
}

TEST_F(StreamOpen, FailuresNameTheFileAndTheOperation) {
  writeFile(pathOf("plain.txt"), "a file, not a directory");
  struct Name {
    const char *name;
    std::string path;
    int errorNumber;
  };
  std::vector<Name> names = {
      // Cut short at the zero byte, the name would open another file.
      {"a zero byte in the name", pathOf("plain.txt") + std::string(1, '\0') + "x", EINVAL},
  };
#ifndef _WIN32
  names.push_back({"a path through a file", pathOf("plain.txt/inside.txt"), ENOTDIR});
#endif
  struct Row {
    const char *name;
    std::function<void(Stream &)> work;
    const char *operation;
  };
  const std::vector<Row> rows = {
      {"isReadable", [](Stream &s) { s.isReadable(); }, "STREAM exists"},
      {"isWritable", [](Stream &s) { s.isWritable(); }, "STREAM exists"},
      {"reading", [](Stream &s) { s.totalLength(); }, "STREAM open"},
      {"line walk", [](Stream &s) { s.selectFirstLine(); }, "STREAM open"},
      {"writing", [](Stream &s) { s.insertText("x"); }, "STREAM open"},
      {"assigning", [](Stream &s) { s = "x"; }, "STREAM open"},
  };
  for (const Name &name : names) {
    for (const Row &row : rows) {
      SCOPED_TRACE(std::string(name.name) + ", " + row.name);
      Value given(name.path.data(), uint32_t(name.path.size()), Text);
      Stream s(given, 8, 8192);
      Value full = s.fileName();
      std::string expected = std::to_string(name.errorNumber) + "," +
                             std::strerror(name.errorNumber) + "," + textOf(full) + "," +
                             row.operation;
      EXPECT_EQ(failureOf([&] { row.work(s); }), expected);
    }
  }
  EXPECT_EQ(readFile(pathOf("plain.txt")), "a file, not a directory");
}

TEST_F(StreamOpen, AFileThatShrankUnderTheStreamFailsToRead) {
  std::string path = pathOf("shrinking.txt");
  // Long enough that the C runtime has not buffered its start while
  // measuring the length.
  writeFile(path, std::string(65536, 'a') + "\n");
  Stream s(path.c_str(), 16, 8192);
  ASSERT_EQ(s.totalLength(), 65537);
  fs::resize_file(path, 10);
  std::string failure = failureOf([&] { s.selectFirstLine(); });
  EXPECT_NE(failure.find(",STREAM read"), std::string::npos) << failure;
}

#ifndef _WIN32
TEST_F(StreamOpen, AFileThatRefusesReadingIsNotEmptiedByAWrite) {
  if (runningAsRoot())
    GTEST_SKIP() << "root opens files whatever their permission bits";
  std::string path = pathOf("write-only.txt");
  writeFile(path, "keep me");
  fs::permissions(path, fs::perms::owner_write);
  Stream s(path.c_str(), 8, 8192);
  std::string failure = failureOf([&] { s.insertText("x"); });
  EXPECT_NE(failure.find(",STREAM open"), std::string::npos) << failure;
  fs::permissions(path, fs::perms::owner_all);
  EXPECT_EQ(readFile(path), "keep me");
}
#endif

// A file of the given length whose bytes the file system need not store;
// false when it will not make one.
bool makeSparseFile(const std::string &path, int64_t length) {
#ifdef _WIN32
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return false;
  DWORD ignored = 0;
  DeviceIoControl(h, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
  LARGE_INTEGER at;
  at.QuadPart = length;
  bool ok = SetFilePointerEx(h, at, nullptr, FILE_BEGIN) && SetEndOfFile(h);
  CloseHandle(h);
  return ok;
#else
  std::FILE *f = std::fopen(path.c_str(), "wb");
  if (f == nullptr)
    return false;
  bool ok = ftruncate(fileno(f), off_t(length)) == 0;
  std::fclose(f);
  struct stat st {};
  // More than a few blocks stored: the file system filled the file in.
  return ok && stat(path.c_str(), &st) == 0 && st.st_blocks < 1024;
#endif
}

TEST_F(StreamOpen, FilesBeyondThirtyTwoBitOffsetsAreRefused) {
  struct Row {
    const char *name;
    int64_t length;
    bool refused;
  };
  const Row rows[] = {
      {"largest 32-bit length", INT32_MAX, false},
      {"one byte more", int64_t(INT32_MAX) + 1, true},
      {"4 GiB and a bit, which would wrap to a small length", (int64_t(1) << 32) + 5, true},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    std::string path = pathOf("big.bin");
    if (!makeSparseFile(path, row.length)) {
      fs::remove(path);
      GTEST_SKIP() << "the file system does not keep sparse files";
    }
    for (int mode = 0; mode < 2; ++mode) {
      Stream s(path.c_str(), 8192, 8192);
      std::string failure = failureOf([&] {
        if (mode == 0)
          EXPECT_EQ(s.totalLength(), INT32_MAX);
        else
          s.openForUpdate();
      });
      if (row.refused) {
        std::string expected = std::to_string(EFBIG) + "," + std::strerror(EFBIG) + ",";
        EXPECT_EQ(failure.substr(0, expected.size()), expected);
        EXPECT_NE(failure.find(",STREAM open"), std::string::npos) << failure;
        EXPECT_FALSE(s.isOpen());
      } else {
        EXPECT_EQ(failure, "");
        EXPECT_EQ(s.totalLength(), INT32_MAX);
        s.close(); // nothing to write back
      }
    }
    fs::remove(path);
  }
}

} // namespace
} // namespace dvl
