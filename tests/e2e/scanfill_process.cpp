/*
 * Runs a child with its three standard streams redirected and gathers what it printed, when each
 * line arrived and how it ended. The order in runProcess matters: argument and environment arrays
 * and pipes come first, then the fork, then the whole input is written and its pipe closed, and
 * then both outputs are read side by side until they end or the time limit passes. Reaping comes
 * last, after a kill if time ran out, so the child is waited for either way.
 */
#include "scanfill_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// The prefix comparison drops SCANFILL_COM1 and SCANFILL_COM12 alike, so a mapping set in the
// caller's shell cannot reach the child.
std::vector<std::string> childEnvironment(const ProcessRun &run) {
  std::vector<std::string> entries;
  for (char **entry = environ; *entry != nullptr; ++entry)
    if (std::strncmp(*entry, "SCANFILL_COM", 12) != 0)
      entries.emplace_back(*entry);
  entries.insert(entries.end(), run.environment.begin(), run.environment.end());
  return entries;
}

// The pointers lead into the strings themselves, so texts must outlive the result and stay
// unchanged until exec. The closing nullptr is how execve finds the end of the array.
std::vector<char *> pointersTo(std::vector<std::string> &texts) {
  std::vector<char *> pointers;
  for (std::string &text : texts)
    pointers.push_back(&text[0]);
  pointers.push_back(nullptr);
  return pointers;
}

// pipe2 is not everywhere (macOS): mark the ends close-on-exec one by one.
// The forked child is the only process that could leak them, and it runs
// nothing before exec.
bool makePipe(int fds[2]) {
  if (pipe(fds) != 0)
    return false;
  return fcntl(fds[0], F_SETFD, FD_CLOEXEC) == 0 && fcntl(fds[1], F_SETFD, FD_CLOEXEC) == 0;
}

// An end still at -1 was never opened, which lets the caller pass all its pipes after making only
// some of them.
void closeBoth(int fds[2]) {
  for (int i = 0; i < 2; ++i)
    if (fds[i] >= 0)
      close(fds[i]);
}

// Reads both pipes until each reaches its end or time runs out.
bool collect(int outFd, int errFd, std::chrono::milliseconds timeLimit, ProcessResult &result) {
  // Fixed once, so a child that keeps printing cannot extend its time: every poll gets just what
  // is left.
  auto deadline = std::chrono::steady_clock::now() + timeLimit;
  pollfd entries[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string *targets[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      return false;
    int ready = poll(entries, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR)
      continue;
    if (ready <= 0)
      return false;
    for (int i = 0; i < 2; ++i) {
      // Tests for any event, not only POLLIN: a closed pipe may report a hang-up alone, and the
      // read below is what turns that into an end of file.
      if (entries[i].fd < 0 || entries[i].revents == 0)
        continue;
      char buffer[4096];
      ssize_t n = read(entries[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        targets[i]->append(buffer, static_cast<size_t>(n));
        if (i == 0) {
          // One stamp serves the whole read: if "a\nb\n" arrives at once, both lines get the same
          // time. Standard error is not stamped.
          auto now = std::chrono::steady_clock::now();
          for (ssize_t k = 0; k < n; ++k)
            if (buffer[k] == '\n')
              result.lineEnds.push_back(now);
        }
      } else if (n == 0 || errno != EINTR) {
        entries[i].fd = -1; // poll ignores a negative descriptor
        --open;
      }
    }
  }
  return true;
}

} // namespace

// "a\nb" gives a and b, "a\n" gives only a, "\n" gives one empty line, and empty output gives
// none.
std::vector<std::string> ProcessResult::outLines() const {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  for (;;) {
    std::string::size_type end = out.find('\n', start);
    if (end == std::string::npos)
      break;
    lines.push_back(out.substr(start, end - start));
    start = end + 1;
  }
  if (start < out.size())
    lines.push_back(out.substr(start));
  return lines;
}

ProcessResult runProcess(const std::string &program, const ProcessRun &run) {
  // A child that ends before reading its input must not end the tests.
  std::signal(SIGPIPE, SIG_IGN);
  ProcessResult result;

  std::vector<std::string> argumentTexts{program};
  argumentTexts.insert(argumentTexts.end(), run.arguments.begin(), run.arguments.end());
  std::vector<std::string> environmentTexts = childEnvironment(run);
  // Built before the fork: the child only calls what is safe after it.
  std::vector<char *> argv = pointersTo(argumentTexts);
  std::vector<char *> envp = pointersTo(environmentTexts);

  int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
  if (!makePipe(in) || !makePipe(out) || !makePipe(err)) {
    closeBoth(in);
    closeBoth(out);
    closeBoth(err);
    result.err = "cannot make pipes";
    return result;
  }
  pid_t pid = fork();
  if (pid == 0) {
    if (run.noInput)
      close(0);
    else
      dup2(run.inputDescriptor >= 0 ? run.inputDescriptor : in[0], 0);
    // The copies made by dup2 do not inherit close-on-exec, so they survive the exec while the
    // original pipe ends vanish.
    dup2(out[1], 1);
    dup2(err[1], 2);
    if (!run.directory.empty() && chdir(run.directory.c_str()) != 0)
      _exit(126);
    execve(program.c_str(), argv.data(), envp.data());
    // Reached only if execve failed. _exit skips the exit handlers and stdio buffers copied from
    // the parent, which would otherwise run or be flushed twice.
    _exit(127);
  }
  // The parent must give up the child's ends: while it held out[1] or err[1] itself, collect would
  // never see the end of that output.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (pid < 0) {
    close(in[1]);
    close(out[0]);
    close(err[0]);
    result.err = "cannot fork";
    return result;
  }

  const char *text = run.input.data();
  size_t left = run.input.size();
  while (left > 0) {
    ssize_t n = write(in[1], text, left);
    if (n < 0 && errno == EINTR)
      continue;
    // With SIGPIPE ignored, a child that has closed its input shows up here as a failed write; the
    // rest of the text is dropped and the run goes on.
    if (n <= 0)
      break;
    text += n;
    left -= static_cast<size_t>(n);
  }
  close(in[1]);

  // The arrival times of the console lines bound the program's pauses:
  // look at the pipes the moment something arrives, where that is allowed.
  int policy = 0;
  sched_param saved{};
  bool raised = pthread_getschedparam(pthread_self(), &policy, &saved) == 0;
  if (raised) {
    sched_param priority{};
    priority.sched_priority = sched_get_priority_min(SCHED_FIFO);
    raised = pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority) == 0;
  }
  bool complete = collect(out[0], err[0], run.timeLimit, result);
  // The priority belongs to the calling thread, which goes on running tests, so it is put back
  // before anything else.
  if (raised)
    pthread_setschedparam(pthread_self(), policy, &saved);
  if (!complete) {
    result.timedOut = true;
    kill(pid, SIGKILL);
  }
  close(out[0]);
  close(err[0]);
  int status = 0;
  rusage usage{};
  // wait4 rather than waitpid, because it also reports the resource usage of this one child.
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  result.ended = std::chrono::steady_clock::now();
#ifdef __APPLE__
  result.peakMemoryKb = long(usage.ru_maxrss / 1024); // bytes there
#else
  result.peakMemoryKb = long(usage.ru_maxrss);
#endif
  // A child killed by a signal or for running too long keeps the exit code -1.
  if (!result.timedOut && WIFEXITED(status))
    result.exitCode = WEXITSTATUS(status);
  return result;
}
