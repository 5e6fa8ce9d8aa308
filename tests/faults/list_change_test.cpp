// The list file changes while a load runs: it is truncated, shortened and
// refilled, overwritten, extended, deleted, made unreadable or replaced by
// another file. The load must end cleanly either way: with the failure
// report and code 1, or as a complete load of what was read, with the
// closing frame only then; never with a damaged frame.
#include "scanfill_e2e.h"
#include "wire_checks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace {

// One accepted channel line at the start of every block of the piece size
// the program reads its list with, then an ignored line to the block's end:
// a line never straddles two pieces, so each frame comes whole from the old
// or from the new content.
constexpr size_t blockSize = 8192;
constexpr size_t blockCount = 6;

std::string channelLine(size_t k, const std::string &band) {
  return std::to_string(k + 1) + " " + band + ".1" + std::to_string(k) + "\n";
}

std::string channelText(size_t k, const std::string &band) {
  return "C" + std::to_string(k + 1) + "^F" + band + ".1" + std::to_string(k) + "00^DS";
}

std::string blocks(size_t from, size_t until, const std::string &band) {
  std::string text;
  for (size_t k = from; k < until; ++k) {
    std::string line = channelLine(k, band);
    text += line + std::string(blockSize - line.size() - 1, 'x') + "\n";
  }
  return text;
}

// The old content sends frequencies 146.1k, the new one 446.1k.
const std::string oldBand = "146";
const std::string newBand = "446";

bool writeAt(const std::string &path, const std::string &bytes, off_t at) {
  int fd = open(path.c_str(), O_WRONLY);
  if (fd < 0)
    return false;
  bool ok = pwrite(fd, bytes.data(), bytes.size(), at) == ssize_t(bytes.size());
  return close(fd) == 0 && ok;
}

enum class End { Fails, Completes };

struct ChangeCase {
  const char *name;
  // Applied while the program pauses after its second data frame; the list
  // directory and the list's full path. False when it could not be done.
  std::function<bool(const std::string &dir, const std::string &list)> change;
  End end;
  // For a complete load: whether the frames switch from the old content to
  // the new one on the way (the file the program holds open was changed in
  // place) or all come from the old one.
  bool readsNewContent;
};

void PrintTo(const ChangeCase &row, std::ostream *out) {
  *out << row.name;
}

const ChangeCase changeCases[] = {
    {"TruncatedToZero",
     [](const std::string &, const std::string &list) { return truncate(list.c_str(), 0) == 0; },
     End::Fails, false},
    {"TruncatedInsideALaterLine",
     [](const std::string &, const std::string &list) {
       return truncate(list.c_str(), off_t(4 * blockSize + 100)) == 0;
     },
     End::Fails, false},
    {"ShortenedAndRefilled",
     [](const std::string &, const std::string &list) {
       return truncate(list.c_str(), 0) == 0 && writeAt(list, blocks(0, 4, newBand), 0);
     },
     End::Fails, false},
    {"OverwrittenInPlace",
     [](const std::string &, const std::string &list) {
       return writeAt(list, blocks(0, blockCount, newBand), 0);
     },
     End::Completes, true},
    // The length is measured when the file is opened: what is added later
    // is not part of this load.
    {"Extended",
     [](const std::string &, const std::string &list) {
       return writeAt(list, blocks(blockCount, blockCount + 3, newBand),
                      off_t(blockCount * blockSize));
     },
     End::Completes, false},
    {"Deleted",
     [](const std::string &, const std::string &list) { return unlink(list.c_str()) == 0; },
     End::Completes, false},
    {"MadeUnreadable",
     [](const std::string &, const std::string &list) { return chmod(list.c_str(), 0) == 0; },
     End::Completes, false},
    {"ReplacedByAnotherFile",
     [](const std::string &dir, const std::string &list) {
       std::string other = dir + "/other.txt";
       FILE *file = std::fopen(other.c_str(), "wb");
       if (file == nullptr)
         return false;
       std::string content = blocks(0, blockCount, newBand);
       bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
       return std::fclose(file) == 0 && ok && std::rename(other.c_str(), list.c_str()) == 0;
     },
     End::Completes, false},
};

class ListChange : public ScanfillE2E, public testing::WithParamInterface<ChangeCase> {};

TEST_P(ListChange, EndsCleanlyWithWholeFrames) {
  const ChangeCase &row = GetParam();
  std::string list = directory.write("list.txt", blocks(0, blockCount, oldBand));
  std::string dir = directory.path();
  bool changed = false;
  ProcessRun process;
  process.arguments = {"1", "list.txt"};
  process.timeLimit = std::chrono::seconds(20);
  Outcome outcome =
      run(process, 1, [&row, &changed, dir, list](const scanner_sim::Frame &, size_t count) {
        if (count == 3)
          changed = row.change(dir, list);
        return false;
      });
  ASSERT_TRUE(changed) << "the list file could not be changed";
  ASSERT_FALSE(outcome.process.timedOut);

  EXPECT_TRUE(noCorruptFrame(outcome.frames));
  std::vector<std::string> payloads = intactPayloads(outcome.frames);
  ASSERT_GE(payloads.size(), 3u);
  EXPECT_EQ(payloads.front(), openingPayload());
  std::vector<std::string> lines = outcome.lines();
  bool endLoad = !lines.empty() && lines.back() == "End Load.";

  // Data frame k sends block k's line, from the old or the new content.
  bool completes = payloads.size() == blockCount + 2 && payloads.back() == closingPayload();
  size_t dataFrames = payloads.size() - (completes ? 2 : 1);
  ASSERT_LE(dataFrames, blockCount);
  size_t fromOld = 0;
  for (size_t k = 0; k < dataFrames; ++k) {
    const std::string &sent = payloads[k + 1];
    bool old = sent == channelHeader() + channelText(k, oldBand);
    bool now = sent == channelHeader() + channelText(k, newBand);
    EXPECT_TRUE(old || now) << "data frame " << k;
    // Once the new content shows, the old one never comes back.
    if (old && fromOld == k)
      ++fromOld;
    else
      EXPECT_TRUE(now) << "data frame " << k << " is old after a new one";
  }
  EXPECT_GE(fromOld, 2u) << "the frames before the change come from the old content";
  EXPECT_EQ(progressLineCount(lines), dataFrames);

  if (row.end == End::Completes) {
    EXPECT_TRUE(completes) << "a complete load ends with the closing frame";
    EXPECT_EQ(outcome.process.exitCode, 0);
    EXPECT_TRUE(endLoad);
    EXPECT_EQ(outcome.process.err, "");
    if (row.readsNewContent)
      EXPECT_LT(fromOld, blockCount) << "the blocks read after the change are the new ones";
    else
      EXPECT_EQ(fromOld, blockCount);
  } else {
    EXPECT_FALSE(completes) << "no closing frame after a failed load";
    EXPECT_EQ(outcome.process.exitCode, 1);
    EXPECT_FALSE(endLoad);
    // The report of a read failure, naming the list file.
    const std::string &err = outcome.process.err;
    EXPECT_NE(err.find("Uncaught Exception"), std::string::npos) << err;
    EXPECT_NE(err.find(" in \"" + list + "\" while attempting STREAM read."), std::string::npos)
        << err;
  }
}

INSTANTIATE_TEST_SUITE_P(Loads, ListChange, testing::ValuesIn(changeCases),
                         [](const testing::TestParamInfo<ChangeCase> &info) {
                           return std::string(info.param.name);
                         });

} // namespace
