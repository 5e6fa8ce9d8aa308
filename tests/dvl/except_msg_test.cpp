// The error record, throwError and the report of a failure nobody catches.
#include "dvl/errors/except_msg.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#ifdef _WIN32
#include <process.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using dvl::ExceptMsg;
using dvl::Value;

// The string is built from an explicit length, so a zero byte inside the value would show in a
// comparison instead of ending the text.
std::string textOf(dvl::Blob &b) {
  int32_t n = b.length();
  return std::string(reinterpret_cast<const char *>(b.textData()), static_cast<size_t>(n));
}

// The expected wording comes from the C library at run time, because strerror texts differ between
// platforms.
std::string message(int errorNumber) {
  return std::strerror(errorNumber);
}

// Raises through throwError and returns the text of the thrown copy.
template <typename Raise> std::string thrownText(Raise raise) {
  try {
    raise();
  } catch (const ExceptMsg &e) {
    // The caught object is const, while textOf takes a non-const reference, so the text is read
    // from a copy.
    Value text(e);
    return textOf(text);
  }
  // Reached when raise() returns normally. ADD_FAILURE is used because the fatal assertions need a
  // function that returns void.
  ADD_FAILURE() << "nothing was thrown";
  return {};
}

// The record is the number, its message and then the parts that are given, joined by commas. An
// empty or null part leaves no comma behind, so "neither" ends right after the message.
TEST(ExceptMsg, ThrowErrorWritesTheRecord) {
  struct Row {
    const char *name;
    int errorNumber;
    const char *object;
    const char *operation;
    std::string expected;
  };
  const Row rows[] = {
      {"object and operation", 2, "C:\\lists\\scan.txt", "STREAM open",
       "2," + message(2) + ",C:\\lists\\scan.txt,STREAM open"},
      {"operation only", 2, "", "STREAM open", "2," + message(2) + ",STREAM open"},
      {"object only", 13, "C:\\lists", "", "13," + message(13) + ",C:\\lists"},
      {"neither", 2, "", "", "2," + message(2)},
      {"null texts", 2, nullptr, nullptr, "2," + message(2)},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    std::string text = thrownText([&] {
      // throwError gets no number as an argument. errno is set directly before the call so that
      // nothing in between can change it.
      errno = row.errorNumber;
      dvl::throwError(row.object, row.operation);
    });
    EXPECT_EQ(text, row.expected);
    // The same text must also remain in the shared record after the thrown object is gone.
    EXPECT_EQ(textOf(dvl::errorRecord()), row.expected);
  }
}

TEST(ExceptMsg, ThrowErrorTakesValuesAsText) {
  Value object(5);
  Value operation("STREAM read");
  std::string text = thrownText([&] {
    errno = 2;
    dvl::throwError(object, operation);
  });
  EXPECT_EQ(text, "2," + message(2) + ",5,STREAM read");
  // The object began as the number 5. Passing it to throwError converts the caller's own value to
  // text.
  EXPECT_EQ(object.tag, dvl::Text);
}

TEST(ExceptMsg, ThrowOutOfMemoryFreesTheReserve) {
  std::string text = thrownText([] { dvl::throwOutOfMemory(); });
  EXPECT_EQ(text, "12," + message(12) + ",main memory,allocation");
  // The shared record has given up its reserve from here on. The capacity check further down
  // therefore uses a record of its own.
  EXPECT_EQ(dvl::errorRecord().memoryReserve.capacity, 0u);
}

TEST(ExceptMsg, CaughtAsEveryBase) {
  EXPECT_THROW(dvl::throwError("a", "b"), ExceptMsg);
  EXPECT_THROW(dvl::throwError("a", "b"), dvl::DATA);
  EXPECT_THROW(dvl::throwError("a", "b"), dvl::Value);
  EXPECT_THROW(dvl::throwError("a", "b"), dvl::Blob);
}

// Serves as a recognisable address for the handler checks. A terminate handler must not return,
// hence the abort.
void otherHandler() {
  std::abort();
}

TEST(ExceptMsg, RecordInstallsAndRestoresTheHandler) {
  // The handler found here is put back at the end, since the next test expects reportUncaught to
  // be installed from its start.
  std::terminate_handler original = std::set_terminate(otherHandler);
  {
    ExceptMsg record;
    EXPECT_EQ(std::get_terminate(), &dvl::reportUncaught);
    EXPECT_EQ(record.previousHandler, &otherHandler);
    EXPECT_EQ(record.memoryReserve.capacity, dvl::Blob::capacityFor(2040));
    EXPECT_GE(record.capacity, 128u);

    record.setText("2,text", 6);
    {
      // A copy carries the text and the previous handler but no memory reserve of its own.
      ExceptMsg copy(record);
      EXPECT_EQ(textOf(copy), "2,text");
      EXPECT_EQ(copy.memoryReserve.capacity, 0u);
      EXPECT_EQ(copy.previousHandler, &otherHandler);
    }
    // Destroying a copy leaves the record's handler in place.
    EXPECT_EQ(std::get_terminate(), &dvl::reportUncaught);
  }
  // Leaving the block destroyed the record, which reinstates the handler that was active when it
  // was constructed.
  EXPECT_EQ(std::get_terminate(), &otherHandler);
  std::set_terminate(original);
}

TEST(ExceptMsg, HandlerStaysAfterACaughtFailure) {
  EXPECT_EQ(std::get_terminate(), &dvl::reportUncaught);
  try {
    dvl::throwError("a", "b");
  } catch (const ExceptMsg &) {
  }
  EXPECT_EQ(std::get_terminate(), &dvl::reportUncaught);
}

// Runs the failing program with one record shape; returns its exit status
// and what it wrote on standard error.
struct Outcome {
  int status;
  std::string err;
};

Outcome runUncaught(const std::string &shape) {
#ifdef _WIN32
  int pid = _getpid();
#else
  int pid = static_cast<int>(getpid());
#endif
  // The shape and the process id in the name keep test processes that run at the same time from
  // sharing a file.
  std::filesystem::path errFile = std::filesystem::temp_directory_path() /
                                  ("dvl_uncaught_" + shape + "_" + std::to_string(pid) + ".txt");
  std::string command = std::string("\"") + UNCAUGHT_FAILURE_PROGRAM + "\" " + shape + " 2>\"" +
                        errFile.string() + "\"";
#ifdef _WIN32
  // cmd strips the outermost pair of quotes of a command that has several.
  command = "\"" + command + "\"";
#endif
  int raw = std::system(command.c_str());
#ifdef _WIN32
  int status = raw;
#else
  // POSIX returns a wait status that has to be decoded. A child ended by a signal gives -1, which
  // cannot match the expected status 1.
  int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
  std::ifstream in(errFile);
  std::ostringstream text;
  text << in.rdbuf();
  // Windows does not normally delete a file that is still open, so the stream is closed before the
  // removal.
  in.close();
  // With an error_code, a failed removal does not throw and the outcome is still returned.
  std::error_code ignored;
  std::filesystem::remove(errFile, ignored);
  return {status, text.str()};
}

TEST(ExceptMsg, UncaughtFailureIsReported) {
  const std::string head = "\nUncaught Exception\nError Num: ";
  const std::string scanFile = head + "2\nError Msg: " + message(2) +
                               " in \"C:\\lists\\scan.txt\" while attempting STREAM open.\n";
  struct Row {
    const char *shape;
    std::string report;
  };
  const Row rows[] = {
      {"object-operation", scanFile},
      {"operation-only", head + "2\nError Msg: " + message(2) + " in \"STREAM open\".\n"},
      {"no-parts", head + "2\nError Msg: " + message(2) + ".\n"},
      {"comma-in-object",
       head + "2\nError Msg: " + message(2) + " in \"first\" while attempting second.\n"},
      {"out-of-memory", head + "12\nError Msg: " + message(12) +
                            " in \"main memory\" while attempting allocation.\n"},
      {"foreign", head + "\nError Msg: .\n"},
      {"after-caught", scanFile},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.shape);
    Outcome outcome = runUncaught(row.shape);
    // Status 1 shows that the program exits after its report instead of aborting.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, row.report);
  }
}

} // namespace
