#include "child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

void closeBoth(int fds[2]) {
  close(fds[0]);
  close(fds[1]);
}

void writeAll(int fd, const std::string &text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return;
    done += static_cast<std::size_t>(n);
  }
}

// Reads fd until end of file or the deadline; false at the deadline.
bool readUntilEnd(int fd, std::string &out, Clock::time_point deadline) {
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0)
      return false;
    pollfd entry{fd, POLLIN, 0};
    int ready = poll(&entry, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR)
      continue;
    if (ready <= 0)
      return false;
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return true;
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

} // namespace

ChildResult runInChild(const std::function<void()> &body, const ChildInput &input,
                       std::chrono::milliseconds limit) {
  ChildResult result;
  int in[2];
  int out[2];
  if (pipe(in) != 0)
    return result;
  if (pipe(out) != 0) {
    closeBoth(in);
    return result;
  }
  // A child that ends before it reads its input must not end the tests
  // with SIGPIPE: the write then fails with EPIPE and is left at that.
  std::signal(SIGPIPE, SIG_IGN);
  // Output still buffered here would otherwise be written a second time by
  // the child.
  std::cout.flush();
  std::fflush(nullptr);

  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    closeBoth(in);
    closeBoth(out);
    body();
    std::cout.flush();
    _exit(0);
  }
  close(in[0]);
  close(out[1]);
  if (pid < 0) {
    close(in[1]);
    close(out[0]);
    return result;
  }

  writeAll(in[1], input.text);
  if (!input.keepOpen)
    close(in[1]);
  bool ended = readUntilEnd(out[0], result.output, Clock::now() + limit);
  if (!ended) {
    result.timedOut = true;
    kill(pid, SIGKILL);
  }
  if (input.keepOpen)
    close(in[1]);
  close(out[0]);

  int status = 0;
  pid_t waited;
  do
    waited = waitpid(pid, &status, 0);
  while (waited < 0 && errno == EINTR);
  if (waited == pid && WIFEXITED(status))
    result.exitCode = WEXITSTATUS(status);
  return result;
}
