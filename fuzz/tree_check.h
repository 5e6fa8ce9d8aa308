// The structural invariants of a DATA container's sibling tree, checked
// against the children a reference says it holds.
#ifndef SCANFILL_FUZZ_TREE_CHECK_H
#define SCANFILL_FUZZ_TREE_CHECK_H

#include "dvl/containers/data.h"

#include <string>
#include <vector>

namespace fuzz {

// One child as the reference has it: its key and its value's text.
struct ExpectedChild {
  dvl::Blob key;
  std::string value;
};

// Checks the AVL tree of container: parent and side links, heights and
// balances, left counts, levels, the in-order key order, count and indexOf,
// the current child of every child (null or one of its own children), and
// that the children are exactly the expected ones, in order, with their
// values. currentIndex is the position of the expected current child, -1
// for none, or AnyCurrent to accept any. Returns the children in key order.
constexpr int AnyCurrent = -2;
std::vector<dvl::DATA *>
checkChildren(dvl::DATA &container, const std::vector<ExpectedChild> &expected, int currentIndex);

// The null node holds nothing: no value, no key, no tree links.
void checkNullNode();

} // namespace fuzz

#endif
