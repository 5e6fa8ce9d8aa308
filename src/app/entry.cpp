#include "app/entry.h"

#include "app/enter_wait.h"
#include "app/load_sequence.h"
#include "app/numeric.h"
#include "app/startup.h"
#include "dvl/containers/arg_list.h"

#include <cstdlib>
#include <iostream>
#include <memory>

namespace scanfill {
namespace {

const char *const helpLines[] = {
    "Scanfill [portnum] [filename] [portnum] [-dnnn] [-bxxxx]",
    "  portnum  - COM port number to use; 1 means COM1, 2 means COM2, etc.",
    "  filename - name and path to file containing frequencies to load.",
    "  -dnnn    - nnn is additional interframe delay in milliseconds.",
    "  -bxxxx   - xxxx is the baud rate to use. (Default is 9600 baud.)",
    "  An omitted port number or file name will be asked for.",
};

// Tests the word's first two characters against the two spellings of an
// option; on a match, target takes the rest of the word.
bool takeOption(dvl::DATA &word, const char *dash, const char *slash, dvl::DATA &target) {
  word.caretToStart();
  word.selectFromBegin(2);
  if (!dvl::selectionEquals(word, dash) && !dvl::selectionEquals(word, slash))
    return false;
  word.collapseToEnd();
  word.extendToEnd();
  word.copySelectionInto(target);
  return true;
}

} // namespace

ScanOutcome scanCommandLine(dvl::DATA &arguments, RunSettings &settings) {
  // Key 0, the program path, is never examined. Without words nothing
  // becomes current and the walk ends at once.
  arguments.at(1);
  for (dvl::DATA *word = &dvl::current(arguments); word->isWritable();
       word = &dvl::advance(arguments)) {
    // Comparing a numeric word turns it into its number, so 03 afterwards
    // reads as 3: the port text is the number's standard form.
    if (word->equals("/?") || word->equals("-?"))
      return ScanOutcome::Help;
    if (takeOption(*word, "-d", "/d", settings.extraDelay))
      continue;
    if (takeOption(*word, "-b", "/b", settings.baudRate))
      continue;
    // The whole word decides, not the two characters the option tests left
    // selected: 12abc is a file name, not a port.
    word->unselect();
    if (isNumeric(*word))
      settings.portNumber = *word;
    else
      settings.fileName = *word;
  }
  return ScanOutcome::Run;
}

void printBanner(std::ostream &out) {
  out << "Scanfill V1.1 - loads a frequency list into a PRO-83 scanner" << std::endl;
}

void printHelp(std::ostream &out) {
  for (const char *line : helpLines)
    out << line << std::endl;
}

int runScanfill(int argc, const char *const *argv) {
  RunSettings settings;
  printBanner(std::cout);

  dvl::ArgList arguments(argc, argv);
  if (scanCommandLine(arguments, settings) == ScanOutcome::Help) {
    printHelp(std::cout);
    std::exit(0);
  }
  // Whatever is asked for, the user reads the outcome before the console
  // window closes.
  waitForEnterFlag() = settings.portNumber.isEmpty() || settings.fileName.isEmpty();

  HANDLE port = openScannerPort(settings.portNumber, settings.baudRate);
  std::unique_ptr<dvl::Stream> list = openListFile(settings.fileName, port);
  loadList(port, *list, settings.extraDelay);
  return 0;
}

} // namespace scanfill
