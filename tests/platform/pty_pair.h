// A pseudo-terminal that plays the serial device in the platform tests: the
// code under test opens its slave through a COM<n> name, the test reads
// what arrives at the master.
#ifndef SCANFILL_TESTS_PLATFORM_PTY_PAIR_H
#define SCANFILL_TESTS_PLATFORM_PTY_PAIR_H

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class PtyPair {
public:
  // Opens a fresh pair; the slave keeps the default (cooked) settings, so
  // any translation left on by the code under test shows in the bytes.
  PtyPair();
  ~PtyPair();
  PtyPair(const PtyPair &) = delete;
  PtyPair &operator=(const PtyPair &) = delete;

  bool ok() const { return master_ >= 0; }
  int master() const { return master_; }
  const std::string &slavePath() const { return slavePath_; }

  // Maps a device name to the slave: SCANFILL_<name>=<slave path>, removed
  // again on destruction.
  void mapAs(const std::string &name);

  // Reads until count bytes have arrived or limit has passed, resting for
  // `rest` after each read to play a slow line.
  std::vector<std::uint8_t> read(std::size_t count,
                                 std::chrono::milliseconds limit = std::chrono::seconds(5),
                                 std::chrono::microseconds rest = std::chrono::microseconds(0));

  void closeMaster();

private:
  int master_ = -1;
  std::string slavePath_;
  std::vector<std::string> variables_;
};

// The port as the link opens it.
HANDLE openPort(const char *name);

// GetCommState, then the changes the link makes, then SetCommState.
BOOL configureAsLink(HANDLE port, DWORD baudRate);

// Runs body in a forked child and returns its exit code (-1 if it did not
// exit normally).
template <typename Body> int runInChild(Body body);

// Switches a forked child to the unprivileged user "nobody"; false if this
// process may not.
bool becomeNobody();

#include <sys/wait.h>
#include <unistd.h>

template <typename Body> int runInChild(Body body) {
  pid_t pid = fork();
  if (pid == 0)
    _exit(body());
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}

#endif
