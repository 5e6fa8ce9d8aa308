// ArgList: one child per process argument, keyed by its index as a number so
// that the children stand in command-line order (0, 1, 2, ... 10), not in
// the letter order of the index texts.
#include "dvl/containers/arg_list.h"

namespace dvl {

ArgList::ArgList(int argc, const char *const *argv) {
  if (argv == nullptr)
    return;
  for (int i = 0; i < argc; ++i) {
    DATA &word = at(i).commit();
    word.selBegin = word.selEnd = -1;
    // A null word is stored as an empty value, so that the indices of the
    // words after it still match their positions on the command line.
    word = argv[i];
  }
}

ArgList::~ArgList() = default;

} // namespace dvl
