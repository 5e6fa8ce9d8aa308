// The path walker and the DATA operations that take its steps.
#include "dvl/containers/path_walker.h"

#include "dvl/containers/data.h"

namespace dvl {

void PathWalker::step(DATA *from, DATA *reached) noexcept {
  // The node a step started from is the one visited before the child; for
  // the first step, taken on a node the walker did not hold yet, too.
  previousNode = from;
  currentNode = reached;
}

PathWalker &PathWalker::at(int32_t index) {
  if (currentNode != nullptr)
    currentNode->walkAt(*this, index);
  return *this;
}

PathWalker &PathWalker::at(Blob &key) {
  if (currentNode != nullptr)
    currentNode->walkKey(*this, key);
  return *this;
}

DATA &PathWalker::get() {
  DATA *node = currentNode;
  *this = PathWalker();
  return node != nullptr ? *node : nullNode();
}

DATA &PathWalker::top() {
  DATA *from = previousNode;
  *this = PathWalker();
  return from != nullptr ? from->top() : nullNode();
}

PathWalker DATA::newWalker() {
  return PathWalker();
}

DATA *DATA::walkAt(PathWalker &walker, int32_t index) {
  Access access;
  DATA *child = findAt(access, index);
  walker.step(this, child);
  return child;
}

DATA *DATA::walkKey(PathWalker &walker, Blob &k) {
  // A lookup as findKey makes it, except that a missing key prepares
  // nothing: the walker only reads the hierarchy.
  DATA *n = nullptr;
  if (!k.isEmpty()) {
    if (currentChild != nullptr && k.compare(currentChild->key) == 0) {
      n = currentChild;
    } else {
      for (n = childRoot; n != nullptr;) {
        int r = k.compare(n->key);
        if (r == 0)
          break;
        n = r < 0 ? n->left : n->right;
      }
    }
  }
  setCurrentChild(n);
  walker.step(this, n);
  return n;
}

} // namespace dvl
