// scanner-sim: runs a command with a COM port mapped to a fresh
// pseudo-terminal and plays the scanner at the other end, decoding every
// frame that arrives and reporting what the scanner would hold afterwards.
//
//   scanner-sim [--port N] -- COMMAND...
#include "child_process.h"
#include "frame_decoder.h"
#include "pseudo_terminal.h"
#include "wire_monitor.h"
#include "wire_report.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

const char usage[] = "usage: scanner-sim [--port N] -- COMMAND...\n"
                     "Runs COMMAND with COM port N (default 1) mapped to a fresh\n"
                     "pseudo-terminal and decodes the frames it sends there.\n";

// The same rule as the port names: decimal, at least 1, no leading zero.
bool isPortNumber(const char *text) {
  std::size_t length = std::strlen(text);
  if (length == 0 || length > 9 || text[0] == '0')
    return false;
  for (std::size_t i = 0; i < length; ++i)
    if (text[i] < '0' || text[i] > '9')
      return false;
  return true;
}

struct Options {
  std::string port = "1";
  char **command = nullptr;
};

// 0 when the options are good, else the exit code to leave with.
int parseOptions(int argc, char **argv, Options &options) {
  int i = 1;
  for (; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "--") {
      ++i;
      break;
    }
    if (word == "--help" || word == "-h") {
      std::fputs(usage, stdout);
      return -1;
    }
    if (word == "--port" && i + 1 < argc && isPortNumber(argv[i + 1])) {
      options.port = argv[++i];
      continue;
    }
    if (word[0] != '-')
      break;
    std::fprintf(stderr, "scanner-sim: bad option %s\n%s", argv[i], usage);
    return 2;
  }
  if (i >= argc) {
    std::fputs(usage, stderr);
    return 2;
  }
  options.command = argv + i;
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  Options options;
  if (int bad = parseOptions(argc, argv, options))
    return bad < 0 ? 0 : bad;

  std::string error;
  scanner_sim::PseudoTerminal terminal;
  if (!scanner_sim::openPseudoTerminal(terminal, error)) {
    std::fprintf(stderr, "scanner-sim: %s\n", error.c_str());
    return 1;
  }
  std::string variable = "SCANFILL_COM" + options.port;
  std::printf("scanner-sim: COM%s is %s\n", options.port.c_str(), terminal.slavePath.c_str());

  scanner_sim::Clock::time_point start = scanner_sim::Clock::now();
  pid_t child = scanner_sim::startChild(options.command, variable, terminal.slavePath, error);
  if (child < 0) {
    std::fprintf(stderr, "scanner-sim: %s\n", error.c_str());
    return 1;
  }
  // Ctrl-C reaches the command too; stay to report how it ended.
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGQUIT, SIG_IGN);

  scanner_sim::WireReport report(stdout, start);
  scanner_sim::FrameDecoder decoder;
  int status = scanner_sim::monitorWire(
      terminal.master, child,
      [&](const std::uint8_t *data, std::size_t size, scanner_sim::Clock::time_point when) {
        for (const scanner_sim::Frame &frame : decoder.feed(data, size, when))
          report.frame(frame);
      });
  for (const scanner_sim::Frame &frame : decoder.finish())
    report.frame(frame);
  close(terminal.master);

  report.summary();
  if (status < 0) {
    std::printf("scanner-sim: the command's exit code is unknown\n");
    return 1;
  }
  int code = scanner_sim::exitCodeOf(status);
  std::printf("scanner-sim: %s exited with code %d\n", options.command[0], code);
  return code;
}
