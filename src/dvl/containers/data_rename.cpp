// Operations that change the keys of a DATA's children or move a node to
// another key: renumber, rename and the deep assignment rename copies a node
// with, and assignTop, the assignment for a node that no container owns.
#include "dvl/containers/data.h"

#include <vector>

namespace dvl {
namespace {

// Whether inner is outer or lies somewhere in outer's hierarchy of children.
bool isWithin(DATA &inner, DATA &outer) {
  for (DATA *n = &inner; n != nullptr; n = n->owner()) {
    if (n == &outer)
      return true;
  }
  return false;
}

// Copies source's value and children into target. The two hierarchies must
// not overlap: the source is read while the target grows. A hierarchy may
// nest arbitrarily deep, so the copy keeps its own stack.
void copyHierarchy(DATA &target, DATA &source) {
  struct Pending {
    DATA *target;
    DATA *nextChild; // the next child of the source still to copy
  };
  std::vector<Pending> stack;
  auto enter = [&stack](DATA &to, DATA &from) {
    to.selBegin = to.selEnd = -1;
    to.assignNotify(from);
    from.setCurrentChild(nullptr);
    // The null node keeps nothing, so nothing needs copying into it.
    stack.push_back({&to, to.isNullNode() ? nullptr : from.firstInTree()});
  };
  enter(target, source);
  while (!stack.empty()) {
    DATA *child = stack.back().nextChild;
    if (child == nullptr) {
      stack.pop_back();
      continue;
    }
    stack.back().nextChild = DATA::nextInTree(child);
    // A child is complete before its next sibling is linked: linking may
    // move contents between the target's children, but a child's own
    // hierarchy moves with it.
    Blob k(child->key);
    enter(stack.back().target->at(k).commit(), *child);
  }
}

} // namespace

void DATA::deepAssign(DATA &other) {
  if (&other == this) {
    selBegin = selEnd = -1;
    return;
  }
  if (isWithin(*this, other) || isWithin(other, *this)) {
    // Copying a hierarchy into a part of itself would read what it writes:
    // take a snapshot first.
    DATA snapshot;
    copyHierarchy(snapshot, other);
    copyHierarchy(*this, snapshot);
    return;
  }
  copyHierarchy(*this, other);
}

void DATA::renumber() {
  // Positions ascend with the key order, so the tree stays ordered as it is.
  double position = 0;
  for (DATA *n = firstInTree(); n != nullptr; n = nextInTree(n)) {
    n->key = position;
    position += 1;
  }
}

DATA &DATA::assignTop(const Blob &value) {
  if (!isNullNode() && parent == nullptr)
    assignNotify(value);
  return *this;
}

DATA &DATA::rename(Blob &k) {
  if (isNullNode())
    return *this;
  // The key may belong to a node that this rename destroys (the child it
  // replaces, or one of this node's own children): work on a copy.
  Blob newKey(k);
  DATA *container = owner();
  if (container == nullptr) {
    // Nothing to move within: the node just takes the name, keeping its
    // value and children.
    key.assign(newKey);
    return *this;
  }
  if (newKey.compare(key) == 0)
    return *this;
  if (newKey.isEmpty()) {
    clear();
    return nullNode();
  }
  // Every removal and insertion below may move contents between the node
  // objects of the container's tree, so this node is looked up again by its
  // key after each change instead of being used through `this`.
  Blob oldKey(key);
  container->at(newKey).erase();
  DATA &target = container->at(newKey).commit();
  DATA &source = container->at(oldKey).get();
  target.deepAssign(source);
  source.clear();
  return container->at(newKey).commit();
}

} // namespace dvl
