#include "pseudo_terminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace scanner_sim {
namespace {

bool failed(const char *step, std::string &error) {
  error = std::string(step) + ": " + std::strerror(errno);
  return false;
}

// Raw from the start: a new terminal translates "\n" to "\r\n" on output,
// which would corrupt frames written before the program sets its own mode.
bool makeSlaveRaw(const std::string &path, std::string &error) {
  int slave = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0)
    return failed("open pseudo-terminal slave", error);
  termios settings;
  bool ok = tcgetattr(slave, &settings) == 0;
  if (ok) {
    cfmakeraw(&settings);
    ok = tcsetattr(slave, TCSANOW, &settings) == 0;
  }
  if (!ok)
    failed("set raw mode", error);
  close(slave);
  return ok;
}

} // namespace

bool openPseudoTerminal(PseudoTerminal &terminal, std::string &error) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0)
    return failed("posix_openpt", error);
  const char *name = nullptr;
  if (fcntl(master, F_SETFD, FD_CLOEXEC) != 0 || grantpt(master) != 0 || unlockpt(master) != 0 ||
      (name = ptsname(master)) == nullptr) {
    failed("prepare pseudo-terminal", error);
    close(master);
    return false;
  }
  std::string path = name;
  if (!makeSlaveRaw(path, error)) {
    close(master);
    return false;
  }
  terminal.master = master;
  terminal.slavePath = path;
  return true;
}

} // namespace scanner_sim
