// The wait-for-Enter flag and the Enter wait. The flag is set once, after the
// command line has been read, to whether something will be asked for; every
// exit after that point waits for Enter when it is set, so that a console
// window opened just for this program stays readable.
#ifndef SCANFILL_APP_ENTER_WAIT_H
#define SCANFILL_APP_ENTER_WAIT_H

#include "dvl/containers/data.h"

namespace scanfill {

// Process-wide, built before main; empty (false) until the command line has
// been read.
dvl::DATA &waitForEnterFlag();

// When the flag is true: prints "\"Enter\" to continue." without a line end
// and reads one whole console line. Otherwise does nothing.
void waitForEnterIfFlagged();

} // namespace scanfill

#endif
