// Reading a list file line by line: a dvl::Stream (pieces of 8192 bytes,
// each line copied out into a DATA, as the loader does) side by side with
// std::getline over a std::ifstream, on the same generated 200 MB file, and
// the ratio of the two. Then the peak memory of a fresh process that walks a
// 500 MB file through a stream: one piece plus the current line, whatever
// the file's size.
//
//   dvl_bench [benchmark options]            both measurements
//   dvl_bench --walk=FILE                    (internal) the walk whose peak
//                                            memory the parent measures
#include "dvl/containers/data.h"
#include "dvl/io/stream.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int32_t PieceSize = 8192;
constexpr int64_t Megabyte = 1 << 20;

std::string benchFile;
int64_t benchFileSize = 0;

// A frequency list of about the given size: channel lines of varying
// length, CR LF line ends.
int64_t writeListFile(const std::string &path, int64_t bytes) {
  std::FILE *f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::string chunk;
  int64_t written = 0;
  char line[96];
  for (unsigned i = 0; written < bytes; ++i) {
    int n = std::snprintf(line, sizeof line, "%u.%04u NFM %.*s channel %u\r\n", 118 + i % 800,
                          (i * 37) % 10000, int(i % 29), "Airport tower approach ground", i);
    chunk.append(line, size_t(n));
    if (chunk.size() >= size_t(Megabyte)) {
      std::fwrite(chunk.data(), 1, chunk.size(), f);
      written += int64_t(chunk.size());
      chunk.clear();
    }
  }
  std::fclose(f);
  return written;
}

// Every line through a stream, copied out as the loader copies it.
int64_t walkWithStream(const std::string &path, int64_t *lines) {
  dvl::Stream s(path.c_str(), PieceSize, PieceSize);
  dvl::DATA line;
  int64_t bytes = 0;
  *lines = 0;
  s.selectFirstLine();
  while (!dvl::isAtEnd(s)) {
    s.copySelectionTo(line);
    bytes += line.size;
    ++*lines;
    s.selectNextLine();
  }
  return bytes;
}

int64_t walkWithGetline(const std::string &path, int64_t *lines) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  int64_t bytes = 0;
  *lines = 0;
  while (std::getline(in, line)) {
    // getline keeps the CR of a CR LF line end; the stream does not.
    bytes += int64_t(line.size()) - (!line.empty() && line.back() == '\r' ? 1 : 0);
    ++*lines;
  }
  return bytes;
}

void StreamLines(benchmark::State &state) {
  int64_t lines = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(walkWithStream(benchFile, &lines));
  state.counters["lines"] = double(lines);
  state.SetBytesProcessed(benchFileSize * state.iterations());
}

void GetlineLines(benchmark::State &state) {
  int64_t lines = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(walkWithGetline(benchFile, &lines));
  state.counters["lines"] = double(lines);
  state.SetBytesProcessed(benchFileSize * state.iterations());
}

BENCHMARK(StreamLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GetlineLines)->Unit(benchmark::kMillisecond)->Iterations(3);

// The console report, keeping each benchmark's time per iteration.
class TimesReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs)
      if (run.run_type == Run::RT_Iteration) {
        // "StreamLines/iterations:3" is kept as "StreamLines".
        std::string name = run.benchmark_name();
        seconds[name.substr(0, name.find('/'))] =
            run.real_accumulated_time / double(run.iterations);
      }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
};

// Runs this program again with --walk=FILE and returns the child's peak
// resident set in bytes.
int64_t peakOfWalk(const char *self, const std::string &path) {
  pid_t child = fork();
  if (child == 0) {
    std::string arg = "--walk=" + path;
    execl(self, self, arg.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "the walk in a child process failed\n");
    std::exit(1);
  }
#ifdef __APPLE__
  return int64_t(usage.ru_maxrss); // bytes
#else
  return int64_t(usage.ru_maxrss) * 1024; // kilobytes
#endif
}

} // namespace

int main(int argc, char **argv) {
  if (argc == 2 && std::strncmp(argv[1], "--walk=", 7) == 0) {
    int64_t lines = 0;
    const char *path = argv[1] + 7;
    if (*path != '\0')
      walkWithStream(path, &lines);
    return 0;
  }

  std::string prefix = "/tmp/dvl-bench-lines-" + std::to_string(getpid());
  benchFile = prefix + "-200MB.txt";
  benchFileSize = writeListFile(benchFile, 200 * Megabyte);

  benchmark::Initialize(&argc, argv);
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  int64_t streamLines = 0;
  int64_t getlineLines = 0;
  int64_t streamBytes = walkWithStream(benchFile, &streamLines);
  int64_t getlineBytes = walkWithGetline(benchFile, &getlineLines);
  std::remove(benchFile.c_str());
  if (streamLines != getlineLines || streamBytes != getlineBytes) {
    std::fprintf(stderr, "the two walks disagree: %lld/%lld lines, %lld/%lld bytes\n",
                 (long long)streamLines, (long long)getlineLines, (long long)streamBytes,
                 (long long)getlineBytes);
    return 1;
  }
  if (reporter.seconds.count("StreamLines") && reporter.seconds.count("GetlineLines"))
    std::printf("\nStream / getline time ratio on %lld MB, %lld lines: %.2f\n",
                (long long)(benchFileSize / Megabyte), (long long)streamLines,
                reporter.seconds["StreamLines"] / reporter.seconds["GetlineLines"]);

  std::string bigFile = prefix + "-500MB.txt";
  int64_t bigSize = writeListFile(bigFile, 500 * Megabyte);
  int64_t baseline = peakOfWalk(argv[0], "");
  int64_t peak = peakOfWalk(argv[0], bigFile);
  std::remove(bigFile.c_str());
  std::printf("Peak resident memory walking %lld MB by lines: %.1f MB (the same process "
              "walking nothing: %.1f MB)\n",
              (long long)(bigSize / Megabyte), double(peak) / double(Megabyte),
              double(baseline) / double(Megabyte));
  bool withinBound = peak < 16 * Megabyte;
  std::printf("Peak below 16 MB: %s\n", withinBound ? "yes" : "NO");
  return withinBound ? 0 : 1;
}
