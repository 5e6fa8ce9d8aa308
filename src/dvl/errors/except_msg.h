// ExceptMsg: the one type the library throws. Every failure ends in
// throwError, which writes it into the process-wide error record as
//   errno,message[,object[,operation]]
// and throws a copy. The record installs reportUncaught as the terminate
// handler, so a failure that nobody catches prints its report on standard
// error and ends the process with status 1.
#ifndef DVL_ERRORS_EXCEPT_MSG_H
#define DVL_ERRORS_EXCEPT_MSG_H

#include "dvl/containers/data.h"

#include <exception>

namespace dvl {

class ExceptMsg : public DATA {
public:
  // In the error record: a block freed when memory runs out, so that the
  // report can still be built. Empty in every copy.
  Blob memoryReserve;
  std::terminate_handler previousHandler = nullptr;

  // Builds the error record: installs the terminate handler.
  ExceptMsg();
  ExceptMsg(const ExceptMsg &other);
  ExceptMsg &operator=(const ExceptMsg &) = delete;
  ~ExceptMsg() override;

private:
  // True only in the object whose construction installed the handler. A
  // thrown copy must not put the previous handler back when it is destroyed
  // after a catch, or a later uncaught failure would go unreported.
  bool installedHandler = false;
};

// The process-wide error record.
ExceptMsg &errorRecord();

[[noreturn]] void throwError(Blob &object, Blob &operation);
[[noreturn]] void throwError(const char *object, const char *operation);
// Frees the memory reserve, sets errno to 12 and raises
// "main memory" / "allocation".
[[noreturn]] void throwOutOfMemory();
// The terminate handler: prints the error record and exits with status 1.
[[noreturn]] void reportUncaught();

} // namespace dvl

#endif
