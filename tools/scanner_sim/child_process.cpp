/*
 * Forks and runs a command with one extra environment variable, and turns a wait status into a
 * shell-style exit code.
 */
#include "child_process.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace scanner_sim {

pid_t startChild(char *const argv[], const std::string &variable, const std::string &value,
                 std::string &error) {
  // Puts out this process's buffered text before the child can write anything.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) {
    error = std::string("fork: ") + std::strerror(errno);
    return -1;
  }
  if (pid == 0) {
    if (setenv(variable.c_str(), value.c_str(), 1) == 0)
      execvp(argv[0], argv);
    // Reached only if setenv or execvp failed, as a successful execvp does not return.
    std::fprintf(stderr, "scanner-sim: cannot run %s: %s\n", argv[0], std::strerror(errno));
    _exit(127);
  }
  return pid;
}

int exitCodeOf(int waitStatus) {
  if (WIFEXITED(waitStatus))
    return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus))
    return 128 + WTERMSIG(waitStatus);
  return 1;
}

} // namespace scanner_sim
