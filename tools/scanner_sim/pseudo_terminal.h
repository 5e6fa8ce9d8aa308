// The fresh pseudo-terminal that stands in for the scanner's serial line.
#ifndef SCANNER_SIM_PSEUDO_TERMINAL_H
#define SCANNER_SIM_PSEUDO_TERMINAL_H

#include <string>

namespace scanner_sim {

struct PseudoTerminal {
  int master = -1;       // the scanner's end: every byte written to the slave arrives here
  std::string slavePath; // the device the program under test opens as its port
};

// Opens a pseudo-terminal whose slave passes bytes through untranslated.
// The slave is left closed, so until the program opens it, reads of the
// master fail with EIO. Returns false with a message in error on failure.
bool openPseudoTerminal(PseudoTerminal &terminal, std::string &error);

} // namespace scanner_sim

#endif
