// The error record and the ways a failure is raised and reported.
#include "dvl/errors/except_msg.h"

#include "dvl/io/console.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace dvl {
namespace {

// Room kept in the record for its text and, separately, a block given back
// when memory runs out so that the failure can still be written and reported.
constexpr uint32_t RecordRoom = 128;
constexpr uint32_t MemoryReserveRoom = 2040;

// Writes errno,message[,object[,operation]] into the record and throws a
// copy. The error number is taken by the caller, before anything it does can
// change errno.
[[noreturn]] void raise(int errorNumber, Blob &object, Blob &operation) {
  ExceptMsg &record = errorRecord();
  // Unsetting the selection makes every following insertion append.
  record.assignResetting(errorNumber);
  record.insertChar(',');
  record.insertText(std::strerror(errorNumber));
  if (!object.isEmpty()) {
    record.insertChar(',');
    record.replaceSelection(object);
  }
  if (!operation.isEmpty()) {
    record.insertChar(',');
    record.replaceSelection(operation);
  }
  throw ExceptMsg(record);
}

// Field n of the record: the text after the n-th comma up to the next one.
Value field(ExceptMsg &record, int32_t n) {
  Value text;
  record.selectField(",", n);
  record.copySelectionTo(text);
  return text;
}

} // namespace

ExceptMsg::ExceptMsg() {
  previousHandler = std::set_terminate(reportUncaught);
  installedHandler = true;
  reserve(RecordRoom);
  memoryReserve.reserve(MemoryReserveRoom);
}

ExceptMsg::ExceptMsg(const ExceptMsg &other)
    : DATA(other), previousHandler(other.previousHandler) {}

ExceptMsg::~ExceptMsg() {
  if (installedHandler)
    std::set_terminate(previousHandler);
  memoryReserve.release();
}

void throwError(Blob &object, Blob &operation) {
  raise(errno, object, operation);
}

void throwError(const char *object, const char *operation) {
  int errorNumber = errno;
  Value objectText(object);
  Value operationText(operation);
  raise(errorNumber, objectText, operationText);
}

void throwOutOfMemory() {
  errorRecord().memoryReserve.release();
  errno = ENOMEM; // 12 on every platform the program runs on
  throwError("main memory", "allocation");
}

void reportUncaught() {
  // The process ends with status 1 whatever happens while reporting.
  try {
    ExceptMsg &record = errorRecord();
    std::ostream &err = std::cerr;
    err << std::endl << "Uncaught Exception" << std::endl;
    err << "Error Num: " << field(record, 0) << std::endl;
    err << "Error Msg: " << field(record, 1);
    Value object = field(record, 2);
    if (!object.isEmpty())
      err << " in \"" << object << '"';
    Value operation = field(record, 3);
    if (!operation.isEmpty())
      err << " while attempting " << operation;
    err << '.' << std::endl;
  } catch (...) {
  }
  std::exit(1);
}

} // namespace dvl
