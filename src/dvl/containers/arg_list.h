// ArgList: the process arguments as the children of a DATA, keyed 0, 1, 2 ...
// as numbers, so that they stand in command-line order.
#ifndef DVL_CONTAINERS_ARG_LIST_H
#define DVL_CONTAINERS_ARG_LIST_H

#include "dvl/containers/data.h"

namespace dvl {

class ArgList : public DATA {
public:
  ArgList(int argc, const char *const *argv);
  ~ArgList() override;
};

} // namespace dvl

#endif
