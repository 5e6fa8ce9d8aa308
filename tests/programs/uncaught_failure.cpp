// A program whose library failure escapes main, so that the tests can see the
// terminate handler's report on standard error and the exit status.
//   uncaught_failure SHAPE
// SHAPE chooses the failure; see main.
#include "dvl/errors/except_msg.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

int main(int argc, char **argv) {
  const char *shape = argc > 1 ? argv[1] : "";
  errno = 2;
  if (std::strcmp(shape, "object-operation") == 0) {
    dvl::Value object("C:\\lists\\scan.txt");
    dvl::Value operation("STREAM open");
    dvl::throwError(object, operation);
  }
  if (std::strcmp(shape, "operation-only") == 0)
    dvl::throwError("", "STREAM open");
  if (std::strcmp(shape, "no-parts") == 0)
    dvl::throwError("", "");
  if (std::strcmp(shape, "comma-in-object") == 0)
    dvl::throwError("first,second", "STREAM read");
  if (std::strcmp(shape, "out-of-memory") == 0)
    dvl::throwOutOfMemory();
  if (std::strcmp(shape, "foreign") == 0)
    throw std::runtime_error("not raised by the library");
  if (std::strcmp(shape, "after-caught") == 0) {
    // A failure that is caught first must not stop a later one from being
    // reported.
    try {
      errno = 13;
      dvl::throwError("C:\\lists\\other.txt", "STREAM write");
    } catch (const dvl::ExceptMsg &) {
    }
    errno = 2;
    dvl::throwError("C:\\lists\\scan.txt", "STREAM open");
  }
  return 3; // unknown shape
}
