// A process killed at any moment of a stream rewrite. A child rewrites a
// file over and over through a Stream: a pending edit that adds or removes
// a header, then flush, which writes the whole content into "<name>(new)",
// synchronises it and renames it over the file. The parent kills the child
// with SIGKILL after a random delay, many times. After every kill the file
// holds exactly the content with or without the header, never a mixture or
// a part; a "(new)" file left behind is allowed.
#include "file_bytes.h"
#include "list_directory.h"

#include "dvl/io/stream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int killCount = 200;
constexpr auto longestDelay = std::chrono::microseconds(15000);
constexpr auto timeBudget = std::chrono::seconds(12);

std::string body() {
  std::string text;
  for (int i = 0; text.size() < 256 * 1024; ++i)
    text += std::to_string(i % 400 + 1) + " " + std::to_string(140 + i % 30) + ".5\n";
  return text;
}

const std::string header = "# frequencies of the county, rewritten by the test\n";

// The child's work, until it is killed: each round turns the file into the
// other of its two contents.
[[noreturn]] void rewriteForever(const std::string &path) {
  dvl::Value headerText(header.c_str());
  dvl::Value nothing("");
  for (;;) {
    dvl::Stream s(path.c_str(), 4096, 1 << 30);
    s.setCaret(0);
    s.extendTo(int32_t(header.size()));
    dvl::Value start = s.copySelection();
    bool headed = start.size == header.size() &&
                  std::string(reinterpret_cast<const char *>(start.data()), start.size) == header;
    s.setCaret(0);
    if (headed) {
      s.extendTo(int32_t(header.size()));
      s.replaceSelection(nothing);
    } else {
      s.replaceSelection(headerText);
    }
    s.flush();
  }
}

TEST(RewriteKill, TheFileHoldsTheOldOrTheNewContentWhole) {
  ListDirectory directory;
  ASSERT_FALSE(directory.path().empty());
  const std::string path = directory.path() + "/list.txt";
  const std::string plain = body();
  const std::string headed = header + plain;
  ASSERT_TRUE(writeFileBytes(path, plain));

  unsigned seed = std::random_device()();
  SCOPED_TRACE("random seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> delay(0, long(longestDelay.count()));

  int kills = 0, plainSeen = 0, headedSeen = 0, leftovers = 0;
  Clock::time_point start = Clock::now();
  while (kills < killCount && Clock::now() - start < timeBudget) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0) << "cannot fork";
    if (pid == 0)
      rewriteForever(path);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ++kills;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself: its rewrite failed";

    std::string now = readFileBytes(path);
    ASSERT_TRUE(now == plain || now == headed)
        << "after kill " << kills << " the file holds " << now.size() << " bytes, neither the "
        << plain.size() << " without nor the " << headed.size() << " with the header";
    (now == plain ? plainSeen : headedSeen)++;
    if (fileExists(path + "(new)"))
      ++leftovers;
  }
  EXPECT_GE(kills, killCount / 2) << "too few kills in the time budget";
  // Both contents were met, so the kills fell between rounds, not all
  // before the first rewrite.
  EXPECT_GT(plainSeen, 0);
  EXPECT_GT(headedSeen, 0);
  RecordProperty("kills", kills);
  RecordProperty("withoutHeader", plainSeen);
  RecordProperty("withHeader", headedSeen);
  RecordProperty("leftoverNewFiles", leftovers);
}

} // namespace
