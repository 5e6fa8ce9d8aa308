// Runs the real scanfill program as a child process: its arguments, its
// standard input from a pipe (closed after the given text, so a read past it
// meets the end of input), its standard output and error captured, its exit
// code.
#ifndef SCANFILL_TESTS_E2E_SCANFILL_PROCESS_H
#define SCANFILL_TESTS_E2E_SCANFILL_PROCESS_H

#include <chrono>
#include <string>
#include <vector>

struct ProcessRun {
  std::vector<std::string> arguments; // after the program path
  std::string input;
  std::string directory;                // working directory; empty: this one
  std::vector<std::string> environment; // NAME=VALUE entries added for the child
  // Standard input other than the pipe that carries input: a descriptor of
  // the caller's that becomes the child's standard input (the caller still
  // closes its own), or, with noInput, no standard input at all.
  int inputDescriptor = -1;
  bool noInput = false;
  // A child still running after this long is killed and reported as timed
  // out.
  std::chrono::milliseconds timeLimit = std::chrono::seconds(30);
};

struct ProcessResult {
  std::string out;
  std::string err;
  // When each '\n' of out arrived, in order.
  std::vector<std::chrono::steady_clock::time_point> lineEnds;
  int exitCode = -1; // -1 unless the program exited normally
  bool timedOut = false;
  std::chrono::steady_clock::time_point ended; // when the child was reaped
  long peakMemoryKb = -1;                      // its largest resident set

  // Standard output cut at each '\n'; text after the last one is the last
  // element, so a prompt still waiting for its answer shows as such.
  std::vector<std::string> outLines() const;
};

// The child inherits this process's environment without any SCANFILL_COM
// variable, then gets run.environment: the tests decide every port mapping.
ProcessResult runProcess(const std::string &program, const ProcessRun &run);

#endif
