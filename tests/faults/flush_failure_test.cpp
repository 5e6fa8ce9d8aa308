// A stream that cannot write its changes out: a file size limit (the
// child's RLIMIT_FSIZE, with SIGXFSZ ignored so that the write fails with
// EFBIG instead of killing it), a directory where the "(new)" file cannot be
// made, a file that cannot be opened for writing. The failure is raised as
// an ExceptMsg naming the operation, and the file keeps its old content
// byte for byte: a rewrite goes through "(new)", which is removed again.
// Each case runs in a child process, which takes the limit alone.
#include "child_process.h"
#include "file_bytes.h"
#include "list_directory.h"

#include "dvl/errors/except_msg.h"
#include "dvl/io/console.h"
#include "dvl/io/stream.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <iostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr rlim_t fileSizeLimit = 64 * 1024;
// Root ignores permission bits; the permission cases drop to this user.
constexpr uid_t nobody = 65534;

enum class Obstacle { FileSizeLimit, ReadOnlyDirectory, ReadOnlyFile };

enum class Afterwards {
  Unchanged,          // the file is exactly as before
  OriginalThenPartial // an append in place: the old bytes, then what fitted
};

// The file a case works on; the directory "locked" is made read-only for
// the ReadOnlyDirectory obstacle.
struct CaseFiles {
  std::string path;     // the stream's file; empty for a temporary file
  std::string original; // its content before the case
  std::string other;    // a second file for a source stream
};

struct FlushCase {
  const char *name;
  Obstacle obstacle;
  size_t originalSize;
  std::function<void(const CaseFiles &)> act; // in the child; should raise
  const char *operation;                      // the operation of the failure raised
  // Raised where nothing can catch it (a destructor): the report ends the
  // process with status 1.
  bool endsTheProcess;
  Afterwards afterwards;
};

void PrintTo(const FlushCase &row, std::ostream *out) {
  *out << row.name;
}

std::string pattern(size_t n, char first) {
  std::string text;
  for (size_t i = 0; i < n; ++i)
    text += (i % 64 == 63) ? '\n' : char(first + i % 23);
  return text;
}

// A replacement of a short range by a longer text: a pending edit.
void editInTheMiddle(dvl::Stream &s, const std::string &text) {
  dvl::Value v(text.data(), uint32_t(text.size()), dvl::Text);
  s.setCaret(100);
  s.extendTo(110);
  s.replaceSelection(v);
}

const std::string kilobyte(1024, 'E');
const std::string thirtyKilobytes(30 * 1024, 'T');

const FlushCase flushCases[] = {
    {"FlushOfPendingEdits", Obstacle::FileSizeLimit, 96 * 1024,
     [](const CaseFiles &files) {
       dvl::Stream s(files.path.c_str(), 4096, 1 << 20);
       try {
         editInTheMiddle(s, kilobyte);
         s.flush();
       } catch (...) {
         s.close(); // drops the edits, so that the destructor writes nothing
         throw;
       }
     },
     "STREAM write", false, Afterwards::Unchanged},
    {"FlushAtTheCommitThreshold", Obstacle::FileSizeLimit, 96 * 1024,
     [](const CaseFiles &files) {
       dvl::Stream s(files.path.c_str(), 4096, 100);
       try {
         editInTheMiddle(s, kilobyte);
       } catch (...) {
         s.close();
         throw;
       }
     },
     "STREAM write", false, Afterwards::Unchanged},
    {"RewriteWithAnotherStream", Obstacle::FileSizeLimit, 96 * 1024,
     [](const CaseFiles &files) {
       dvl::Stream source(files.other.c_str(), 4096, 1 << 20);
       dvl::Stream s(files.path.c_str(), 4096, 1 << 20);
       s.setCaret(100);
       s.extendTo(110);
       s.replaceSelection(source);
     },
     "STREAM write", false, Afterwards::Unchanged},
    // The destructor cannot return the failure: it ends the process with
    // the report.
    {"FlushOnDestruction", Obstacle::FileSizeLimit, 96 * 1024,
     [](const CaseFiles &files) {
       dvl::Stream s(files.path.c_str(), 4096, 1 << 20);
       editInTheMiddle(s, kilobyte);
     },
     "STREAM write", true, Afterwards::Unchanged},
    {"FlushOfATemporaryFile", Obstacle::FileSizeLimit, 0,
     [](const CaseFiles &) {
       dvl::Stream s("", 4096, 1 << 20);
       std::string start = pattern(40 * 1024, 'a');
       s = start.c_str();
       editInTheMiddle(s, thirtyKilobytes);
       s.flush();
     },
     "STREAM flush", false, Afterwards::Unchanged},
    {"AppendInPlace", Obstacle::FileSizeLimit, 60 * 1024,
     [](const CaseFiles &files) {
       dvl::Stream s(files.path.c_str(), 4096, 1 << 20);
       std::string more = pattern(8 * 1024, 'A');
       dvl::Value v(more.data(), uint32_t(more.size()), dvl::Text);
       s.caretToEnd();
       s.replaceSelection(v);
     },
     "STREAM write", false, Afterwards::OriginalThenPartial},
    {"FlushInAReadOnlyDirectory", Obstacle::ReadOnlyDirectory, 20 * 1024,
     [](const CaseFiles &files) {
       dvl::Stream s(files.path.c_str(), 4096, 1 << 20);
       try {
         editInTheMiddle(s, kilobyte);
         s.flush();
       } catch (...) {
         s.close();
         throw;
       }
     },
     "STREAM open", false, Afterwards::Unchanged},
    {"ReplacementInAReadOnlyFile", Obstacle::ReadOnlyFile, 20 * 1024,
     [](const CaseFiles &files) {
       dvl::Stream s(files.path.c_str(), 4096, 1 << 20);
       editInTheMiddle(s, kilobyte);
     },
     "STREAM open", false, Afterwards::Unchanged},
};

// In the child: the obstacle's limits. False (with a line on standard
// output saying why) when they cannot be set up.
bool takeObstacle(Obstacle obstacle) {
  if (obstacle == Obstacle::FileSizeLimit) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{fileSizeLimit, fileSizeLimit};
    if (setrlimit(RLIMIT_FSIZE, &limit) == 0)
      return true;
    std::cout << "skip: no file size limit";
    return false;
  }
  if (geteuid() != 0)
    return true;
  if (setgid(nobody) == 0 && setuid(nobody) == 0)
    return true;
  std::cout << "skip: running as root, which ignores permission bits, and cannot drop to an "
               "ordinary user";
  return false;
}

class FlushFailure : public testing::TestWithParam<FlushCase> {
protected:
  ListDirectory directory;
};

TEST_P(FlushFailure, RaisesAndLeavesTheFileIntact) {
  const FlushCase &row = GetParam();
  ASSERT_FALSE(directory.path().empty());
  // Another user must reach the files when the case drops to one.
  ASSERT_EQ(chmod(directory.path().c_str(), 0755), 0);
  std::string locked = directory.path() + "/locked";
  ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);

  CaseFiles files;
  if (row.originalSize > 0) {
    files.path = locked + "/list.txt";
    files.original = pattern(row.originalSize, 'a');
    ASSERT_TRUE(writeFileBytes(files.path, files.original));
    files.other = directory.path() + "/other.txt";
    ASSERT_TRUE(writeFileBytes(files.other, pattern(10 * 1024, 'K')));
  }
  if (row.obstacle == Obstacle::ReadOnlyDirectory) {
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
  } else if (row.obstacle == Obstacle::ReadOnlyFile) {
    ASSERT_EQ(chmod(files.path.c_str(), 0444), 0);
  }

  ChildResult child = runInChild([&row, &files] {
    // The failure report of an uncaught failure goes with the rest.
    dup2(STDOUT_FILENO, STDERR_FILENO);
    if (!takeObstacle(row.obstacle))
      return;
    try {
      row.act(files);
      std::cout << "no failure raised";
    } catch (dvl::ExceptMsg &failure) {
      std::cout << "raised: " << failure;
    }
  });
  chmod(locked.c_str(), 0755);
  if (child.output.compare(0, 6, "skip: ") == 0)
    GTEST_SKIP() << child.output.substr(6);

  ASSERT_FALSE(child.timedOut);
  const std::string &out = child.output;
  if (!row.endsTheProcess) {
    ASSERT_EQ(out.compare(0, 8, "raised: "), 0) << out;
    EXPECT_EQ(child.exitCode, 0);
    // errno,message,file,operation
    std::string object = files.path.empty() ? "" : "," + files.path;
    std::string tail = object + "," + row.operation;
    ASSERT_GE(out.size(), tail.size()) << out;
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail) << out;
    std::string number = row.obstacle == Obstacle::FileSizeLimit ? "27," : "13,";
    EXPECT_EQ(out.substr(8, number.size()), number) << out;
  } else {
    EXPECT_EQ(child.exitCode, 1);
    EXPECT_NE(out.find("Uncaught Exception"), std::string::npos) << out;
    EXPECT_NE(out.find("while attempting " + std::string(row.operation) + "."), std::string::npos)
        << out;
  }

  if (files.path.empty())
    return;
  std::string now = readFileBytes(files.path);
  if (row.afterwards == Afterwards::Unchanged) {
    EXPECT_EQ(now.size(), files.original.size());
    EXPECT_TRUE(now == files.original) << "the file changed";
  } else {
    ASSERT_GE(now.size(), files.original.size());
    EXPECT_LE(now.size(), size_t(fileSizeLimit));
    EXPECT_TRUE(now.compare(0, files.original.size(), files.original) == 0)
        << "the old bytes changed";
  }
  EXPECT_FALSE(fileExists(files.path + "(new)")) << "the unfinished \"(new)\" file was left";
}

INSTANTIATE_TEST_SUITE_P(Streams, FlushFailure, testing::ValuesIn(flushCases),
                         [](const testing::TestParamInfo<FlushCase> &info) {
                           return std::string(info.param.name);
                         });

} // namespace
