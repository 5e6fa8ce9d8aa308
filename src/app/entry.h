// The entry point of scanfill: the banner, the command line, the help text,
// the wait-for-Enter flag, then the start-up and the load.
//
//   Scanfill [portnum] [filename] [portnum] [-dnnn] [-bxxxx]
#ifndef SCANFILL_APP_ENTRY_H
#define SCANFILL_APP_ENTRY_H

#include "dvl/containers/data.h"

#include <iosfwd>

namespace scanfill {

// What the command line (or, for the first two, a prompt) gives the run.
struct RunSettings {
  dvl::DATA portNumber;     // empty until given
  dvl::DATA fileName;       // empty until given
  dvl::DATA extraDelay;     // the text after -d, read as milliseconds where needed
  dvl::DATA baudRate{9600}; // the number 9600, or the text after -b
};

enum class ScanOutcome { Run, Help };

// Walks the words after the program path in order; for each the first rule
// that matches applies: "/?" or "-?" asks for help (the words after it are
// not looked at); -d and /d set the extra delay, -b and /b the baud rate
// (exact case, the rest of the word, possibly empty); a numeric word sets
// the port number; any other word the file name. A later word replaces an
// earlier one of the same kind.
ScanOutcome scanCommandLine(dvl::DATA &arguments, RunSettings &settings);

void printBanner(std::ostream &out);
void printHelp(std::ostream &out);

// The whole program. Returns 0 after a complete load; every other end
// leaves through exit(): 0 after the help text, 1 for every failure.
int runScanfill(int argc, const char *const *argv);

} // namespace scanfill

#endif
