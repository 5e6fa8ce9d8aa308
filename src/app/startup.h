// The start-up of a run: asks for what the command line left out, opens the
// COM port, then the list file. Each step ends the program itself when it
// fails, so the load only ever starts with both open.
#ifndef SCANFILL_APP_STARTUP_H
#define SCANFILL_APP_STARTUP_H

#include "dvl/containers/data.h"
#include "dvl/io/stream.h"

#include <memory>
#include <windows.h>

namespace scanfill {

// Piece size and commit threshold of the list file's stream, in bytes.
constexpr int32_t listPieceSize = 8192;
constexpr int32_t listCommitThreshold = 8192;

// Asks "COM port number: " when portNumber is empty (the reply taken as
// typed), opens COM<portNumber> at baudRate and prints "Port opened: COM"
// with the number. A port that cannot be opened ends the program.
HANDLE openScannerPort(dvl::DATA &portNumber, dvl::DATA &baudRate);

// Asks "File name: " when fileName is empty, opens the list file, or the
// same name with ".txt" appended, and prints "File opened: " with its full
// path. When neither can be read, says so, closes port, waits for Enter when
// flagged and exits with code 1.
std::unique_ptr<dvl::Stream> openListFile(dvl::DATA &fileName, HANDLE port);

} // namespace scanfill

#endif
