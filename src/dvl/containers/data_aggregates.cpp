// DATA aggregates: summaries over a node's children (their sum, the least
// and greatest value, the shortest and longest value or key) and the depth
// of the hierarchy below a node. None of them moves a current child.
#include "dvl/containers/data.h"

#include <algorithm>
#include <vector>

namespace dvl {
namespace {

// The child whose value wins by compare (sign -1 for the least, +1 for the
// greatest); the first in key order among equals.
DATA &bestChild(const DATA &container, int sign) {
  DATA *best = container.firstInTree();
  if (best == nullptr)
    return nullNode();
  for (DATA *n = DATA::nextInTree(best); n != nullptr; n = DATA::nextInTree(n)) {
    int r = n->compare(*best);
    if (sign < 0 ? r < 0 : r > 0)
      best = n;
  }
  return *best;
}

// The least (sign -1) or greatest (+1) of measure over the children; 0
// without children.
template <typename Measure> int32_t extremeOver(const DATA &container, int sign, Measure measure) {
  DATA *n = container.firstInTree();
  if (n == nullptr)
    return 0;
  int32_t result = measure(*n);
  for (n = DATA::nextInTree(n); n != nullptr; n = DATA::nextInTree(n)) {
    int32_t m = measure(*n);
    result = sign < 0 ? std::min(result, m) : std::max(result, m);
  }
  return result;
}

// The length of a value's text; a value's own representation may change.
int32_t valueLength(DATA &n) {
  return n.length();
}

// A key is measured through a copy: turning a number key into text in place
// could round it and break the order of its siblings.
int32_t keyLength(DATA &n) {
  Blob k(n.key);
  return k.length();
}

} // namespace

double DATA::sum() {
  double total = 0;
  for (DATA *n = firstInTree(); n != nullptr; n = nextInTree(n))
    total += n->asReal();
  return total;
}

DATA &DATA::minChild() {
  return bestChild(*this, -1);
}

DATA &DATA::maxChild() {
  return bestChild(*this, 1);
}

int32_t DATA::minLength() {
  return extremeOver(*this, -1, valueLength);
}

int32_t DATA::maxLength() {
  return extremeOver(*this, 1, valueLength);
}

int32_t DATA::minKeyLength() {
  return extremeOver(*this, -1, keyLength);
}

int32_t DATA::maxKeyLength() {
  return extremeOver(*this, 1, keyLength);
}

int32_t DATA::levelsBelow() {
  if (childRoot == nullptr)
    return 0;
  // A hierarchy may nest arbitrarily deep: the pending subtrees are kept on
  // an explicit stack rather than on the call stack.
  int32_t deepest = nodeLevel;
  std::vector<DATA *> pending{childRoot};
  while (!pending.empty()) {
    DATA *n = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, n->nodeLevel);
    for (DATA *below : {n->left, n->right, n->childRoot}) {
      if (below != nullptr)
        pending.push_back(below);
    }
  }
  return deepest - nodeLevel;
}

} // namespace dvl
