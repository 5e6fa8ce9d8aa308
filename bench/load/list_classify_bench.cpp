// The list-file rules at scale: a generated list of a million lines (seven
// channel lines, two search lines and one ignored line in every ten, CR LF
// line ends) walked through a stream with pieces of 8192 bytes, each line
// copied out and classified exactly as the load does, only without a port.
// Every measurement runs in a fresh process, so that its peak memory
// (ru_maxrss) is its own: an idle process for the floor, the walk alone,
// and the walk with every line classified.
//
//   list_classify_bench [LINES]             generate, then measure
//   list_classify_bench --child MODE FILE   (internal) one measured run
#include "app/list_line.h"
#include "app/startup.h"
#include "bench_list.h"
#include "dvl/containers/data.h"
#include "dvl/io/stream.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr unsigned defaultLines = 1000000;
constexpr int bestOf = 3;

struct Counts {
  long lines = 0;
  long channels = 0;
  long searches = 0;
};

// The loader's walk: the first line, then line after line until the
// selection reaches the end of the file.
Counts walkList(const char *path, bool classify) {
  dvl::Stream list(path, scanfill::listPieceSize, scanfill::listCommitThreshold);
  dvl::DATA line;
  Counts counts;
  list.selectFirstLine();
  while (!dvl::isAtEnd(list)) {
    ++counts.lines;
    list.copySelectionInto(line);
    if (classify) {
      scanfill::LineRecord record = scanfill::classifyLine(line);
      counts.channels += record.kind == scanfill::RecordKind::Channel;
      counts.searches += record.kind == scanfill::RecordKind::Search;
    }
    list.selectNextLine();
  }
  return counts;
}

// The child's side: one run, its counts and seconds on standard output.
int child(const char *mode, const char *path) {
  auto start = std::chrono::steady_clock::now();
  Counts counts;
  if (std::strcmp(mode, "idle") != 0)
    counts = walkList(path, std::strcmp(mode, "classify") == 0);
  std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  std::printf("%ld %ld %ld %.9f\n", counts.lines, counts.channels, counts.searches,
              seconds.count());
  return 0;
}

std::string writeList(unsigned lines, Counts &expected) {
  const char *base = std::getenv("TMPDIR");
  std::string path =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/scanfill-list-XXXXXX";
  int fd = mkstemp(&path[0]);
  if (fd < 0) {
    std::perror("mkstemp");
    std::exit(1);
  }
  std::FILE *file = fdopen(fd, "wb");
  std::string chunk;
  for (unsigned i = 0; i < lines; ++i) {
    LineKind kind = classifierLineKind(i);
    expected.channels += kind == LineKind::Channel;
    expected.searches += kind == LineKind::Search;
    chunk += benchLine(kind, i);
    chunk += "\r\n";
    if (chunk.size() >= (1u << 20) || i + 1 == lines) {
      std::fwrite(chunk.data(), 1, chunk.size(), file);
      chunk.clear();
    }
  }
  expected.lines = lines;
  if (std::fclose(file) != 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
  return path;
}

struct ChildRun {
  Counts counts;
  double seconds = 0;
  long peakKilobytes = 0;
};

// This very program, run again in the child mode.
bool runChild(const char *self, const char *mode, const std::string &path, ChildRun &result) {
  int out[2];
  if (pipe(out) != 0)
    return false;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execl(self, self, "--child", mode, path.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  close(out[1]);
  if (pid < 0) {
    close(out[0]);
    return false;
  }
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return false;
  result.peakKilobytes = usage.ru_maxrss;
#ifdef __APPLE__
  result.peakKilobytes /= 1024; // bytes there, kilobytes on Linux
#endif
  return std::sscanf(text.c_str(), "%ld %ld %ld %lf", &result.counts.lines, &result.counts.channels,
                     &result.counts.searches, &result.seconds) == 4;
}

} // namespace

int main(int argc, char **argv) {
  if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
    return child(argv[2], argv[3]);
  long lines = argc > 1 ? std::atol(argv[1]) : defaultLines;
  if (argc > 2 || lines < 1) {
    std::fprintf(stderr, "usage: %s [LINES]\n", argv[0]);
    return 2;
  }

  Counts expected;
  std::string path = writeList(static_cast<unsigned>(lines), expected);
  std::FILE *file = std::fopen(path.c_str(), "rb");
  std::fseek(file, 0, SEEK_END);
  double megabytes = static_cast<double>(std::ftell(file)) / (1 << 20);
  std::fclose(file);
  std::printf("A list of %ld lines, %.1f MB (%ld channel, %ld search, %ld ignored), best of %d:\n",
              expected.lines, megabytes, expected.channels, expected.searches,
              expected.lines - expected.channels - expected.searches, bestOf);

  // Not argv[0]: the program may have been found through PATH.
  const char *self = access("/proc/self/exe", X_OK) == 0 ? "/proc/self/exe" : argv[0];
  bool ok = true;
  for (const char *mode : {"idle", "walk", "classify"}) {
    ChildRun best;
    long peak = 0;
    for (int r = 0; r < bestOf && ok; ++r) {
      ChildRun run;
      if (!runChild(self, mode, path, run)) {
        std::fprintf(stderr, "the %s run failed\n", mode);
        ok = false;
        break;
      }
      if (r == 0 || run.seconds < best.seconds)
        best = run;
      peak = std::max(peak, run.peakKilobytes);
    }
    if (!ok)
      break;
    bool isIdle = std::strcmp(mode, "idle") == 0;
    bool counted = std::strcmp(mode, "classify") == 0;
    if (!isIdle && (best.counts.lines != expected.lines ||
                    (counted && (best.counts.channels != expected.channels ||
                                 best.counts.searches != expected.searches)))) {
      std::fprintf(stderr, "the %s run counted %ld lines, %ld channel and %ld search\n", mode,
                   best.counts.lines, best.counts.channels, best.counts.searches);
      ok = false;
      break;
    }
    if (isIdle)
      std::printf("  %-9s peak memory %6.1f MB\n", mode, peak / 1024.0);
    else
      std::printf("  %-9s %8.3f s  %10.0f lines/s  %7.1f MB/s  peak memory %6.1f MB\n", mode,
                  best.seconds, expected.lines / best.seconds, megabytes / best.seconds,
                  peak / 1024.0);
  }
  std::remove(path.c_str());
  return ok ? 0 : 1;
}
