#include "app/startup.h"

#include "app/enter_wait.h"
#include "dvl/io/console.h"
#include "link/serial_port.h"

#include <cstdlib>
#include <iostream>

namespace scanfill {
namespace {

// Prompts end with a blank and no line end; the reply is one whole line.
void ask(const char *prompt, dvl::DATA &answer) {
  std::cout << prompt << std::flush;
  std::cin >> answer;
}

} // namespace

HANDLE openScannerPort(dvl::DATA &portNumber, dvl::DATA &baudRate) {
  if (portNumber.isEmpty())
    ask("COM port number: ", portNumber);
  dvl::Value deviceName("COM");
  deviceName.replaceSelection(portNumber);
  HANDLE port = openPort(deviceName, baudRate);
  std::cout << "Port opened: COM" << portNumber << std::endl;
  return port;
}

std::unique_ptr<dvl::Stream> openListFile(dvl::DATA &fileName, HANDLE port) {
  if (fileName.isEmpty())
    ask("File name: ", fileName);
  auto list = std::make_unique<dvl::Stream>(fileName, listPieceSize, listCommitThreshold);
  if (!list->isReadable()) {
    // Always appended, even to a name that already ends in .txt.
    dvl::Value withExtension(fileName);
    withExtension.insertText(".txt");
    list->reopen(withExtension);
  }
  if (!list->isReadable()) {
    std::cout << "Cannot find file " << fileName << " (even with .txt)." << std::endl;
    CloseHandle(port);
    waitForEnterIfFlagged();
    std::exit(1);
  }
  std::cout << "File opened: " << list->fileName() << std::endl;
  return list;
}

} // namespace scanfill
