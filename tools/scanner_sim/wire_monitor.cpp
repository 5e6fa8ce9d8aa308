#include "wire_monitor.h"

#include <cerrno>
#include <ctime>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace scanner_sim {
namespace {

// Short enough that a frame's time stamp is not delayed noticeably while no
// one holds the slave open (then poll reports a hang-up at once, every time).
constexpr long idleNanoseconds = 2 * 1000 * 1000;
constexpr int pollMilliseconds = 50;
// After the child is gone, how long the line may stay silent before it
// counts as drained.
constexpr int drainMilliseconds = 20;

enum class ReadResult { Data, Nothing, Closed };

ReadResult readOnce(int master, const ByteSink &sink) {
  std::uint8_t buffer[4096];
  ssize_t n = read(master, buffer, sizeof buffer);
  if (n > 0) {
    sink(buffer, static_cast<std::size_t>(n), Clock::now());
    return ReadResult::Data;
  }
  // EIO: no slave is open and nothing is left to read.
  if (n == 0 || errno == EIO)
    return ReadResult::Closed;
  return ReadResult::Nothing;
}

void pause() {
  timespec idle{0, idleNanoseconds};
  nanosleep(&idle, nullptr);
}

void drain(int master, const ByteSink &sink) {
  for (;;) {
    pollfd entry{master, POLLIN, 0};
    int ready = poll(&entry, 1, drainMilliseconds);
    if (ready < 0 && errno == EINTR)
      continue;
    if (ready <= 0 || !(entry.revents & POLLIN))
      return;
    if (readOnce(master, sink) == ReadResult::Closed)
      return;
  }
}

} // namespace

int monitorWire(int master, pid_t child, const ByteSink &sink) {
  for (;;) {
    pollfd entry{master, POLLIN, 0};
    int ready = poll(&entry, 1, pollMilliseconds);
    if (ready > 0) {
      bool gotData = (entry.revents & POLLIN) && readOnce(master, sink) == ReadResult::Data;
      // Otherwise hung up: no slave is open yet, or any more.
      if (!gotData)
        pause();
    }

    int status = 0;
    pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      drain(master, sink);
      return status;
    }
    if (done < 0 && errno != EINTR)
      return -1;
  }
}

} // namespace scanner_sim
