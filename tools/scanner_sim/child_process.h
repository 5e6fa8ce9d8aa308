// The command that scanner-sim runs with its port mapped to the pseudo-terminal.
#ifndef SCANNER_SIM_CHILD_PROCESS_H
#define SCANNER_SIM_CHILD_PROCESS_H

#include <string>
#include <sys/types.h>

namespace scanner_sim {

// Starts argv[0] (searched on PATH) with the console of this process and
// variable=value added to its environment. Returns the child's id, or -1
// with a message in error. A command that cannot be run exits with 127.
pid_t startChild(char *const argv[], const std::string &variable, const std::string &value,
                 std::string &error);

// The exit code a shell would report for a wait status: the code itself,
// or 128 plus the signal that ended the process.
int exitCodeOf(int waitStatus);

} // namespace scanner_sim

#endif
