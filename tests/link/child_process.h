// Runs code that ends the process (openPort and writeFrame exit on failure)
// in a forked child, with its standard input fed from a pipe and its
// standard output captured.
#ifndef SCANFILL_TESTS_LINK_CHILD_PROCESS_H
#define SCANFILL_TESTS_LINK_CHILD_PROCESS_H

#include <chrono>
#include <functional>
#include <string>

struct ChildInput {
  std::string text; // what standard input holds
  // Keep standard input open after the text until the child ends, so that a
  // read past the text blocks and shows as a time-out; otherwise the text
  // is followed by end of input.
  bool keepOpen = false;
};

struct ChildResult {
  int exitCode = -1; // -1 when the child did not exit normally
  bool timedOut = false;
  std::string output;
};

// body runs in the child; if it returns, the child exits with code 0. A
// child still running after limit is killed and reported as timed out.
ChildResult runInChild(const std::function<void()> &body, const ChildInput &input = {},
                       std::chrono::milliseconds limit = std::chrono::seconds(10));

#endif
