// DATA: construction, destruction, the overridden Value entries, positions
// and walking the children in key order.
#include "dvl/containers/data.h"

#include "dvl/errors/except_msg.h"

#include <memory>
#include <new>

#if defined(__GNUC__)
#define DVL_DATA_NOINLINE __attribute__((noinline))
#else
#define DVL_DATA_NOINLINE
#endif

namespace dvl {
namespace {

// Destroys root and everything it owns (its child tree and both subtrees).
// A hierarchy may nest arbitrarily deep, so instead of recursing through
// the destructors the pending nodes are kept on a stack threaded through
// their parent fields, which are no longer needed once a node is doomed.
// Child trees go before the left and the right subtree, as in ownership.
void destroyOwned(DATA *root) noexcept {
  DATA *pending = nullptr;
  auto push = [&pending](DATA *n) {
    if (n != nullptr) {
      n->parent = pending;
      pending = n;
    }
  };
  push(root);
  while (pending != nullptr) {
    DATA *n = pending;
    pending = n->parent;
    push(n->right);
    push(n->left);
    push(n->childRoot);
    n->childRoot = n->left = n->right = n->currentChild = nullptr;
    n->parent = nullptr;
    delete n;
  }
}

DATA *leftmost(DATA *n) {
  while (n != nullptr && n->left != nullptr)
    n = n->left;
  return n;
}

DATA *rightmost(DATA *n) {
  while (n != nullptr && n->right != nullptr)
    n = n->right;
  return n;
}

} // namespace

DATA::~DATA() {
  destroyTree();
  key.reset();
}

void DATA::destroyTree() noexcept {
  DATA *owned[] = {childRoot, left, right};
  childRoot = left = right = currentChild = nullptr;
  for (DATA *n : owned)
    destroyOwned(n);
}

bool DATA::isNullNode() const noexcept {
  return this == &nullNode();
}

void DATA::changed() {
  // Every assignment to a DATA ends here (each line the loader copies out),
  // so the common case is kept free of the cleanup's stack frame.
  if (!isNullNode())
    return;
  // Nothing may stay in the null node; children that reached it are
  // destroyed rather than leaked.
  auto emptyNullNode = [this]() DVL_DATA_NOINLINE {
    destroyTree();
    key.reset();
    selBegin = selEnd = -1;
    reset();
    leftCount = 0;
    nodeLevel = 0;
    balance = 0;
    side = 0;
    parent = nullptr;
  };
  emptyNullNode();
}

bool DATA::isReadable() {
  return !isNullNode();
}

bool DATA::isWritable() {
  return !isNullNode();
}

void DATA::clear() {
  if (isNullNode())
    return;
  if (parent != nullptr) {
    unlink(); // destroys this node
    return;
  }
  destroyTree();
  leftCount = 0;
  nodeLevel = 0;
  balance = 0;
  side = 0;
  key.reset();
  selBegin = selEnd = -1;
  reset();
  changed();
}

void DATA::swap(Blob &other) {
  if (&other == this)
    return;
  Value::swap(other);
  if (DATA *o = dynamic_cast<DATA *>(&other)) {
    key.swap(o->key);
    std::swap(childRoot, o->childRoot);
    std::swap(currentChild, o->currentChild);
    if (childRoot != nullptr)
      childRoot->parent = this;
    if (o->childRoot != nullptr)
      o->childRoot->parent = o;
    // Whatever the null node received is discarded at once.
    if (o->isNullNode())
      o->changed();
  }
  if (isNullNode())
    changed();
}

DATA *DATA::container() {
  DATA *n = this;
  while (n->side != 0)
    n = n->parent;
  return n->parent;
}

// --- Making nodes. ---------------------------------------------------------

DATA *DATA::newNode() {
  try {
    return new DATA();
  } catch (const std::bad_alloc &) {
    throwOutOfMemory();
  }
}

DATA *DATA::makeChild(Blob &k, int16_t childSide, int32_t level) {
  std::unique_ptr<DATA> node(newNode());
  node->key.assign(k);
  node->parent = this;
  node->side = childSide;
  node->nodeLevel = level;
  return node.release();
}

void DATA::removeChildren() {
  DATA *root = childRoot;
  childRoot = nullptr;
  currentChild = nullptr;
  destroyOwned(root);
}

// --- The current child. ----------------------------------------------------

DATA *DATA::setCurrentChild(DATA *node) {
  if (node != currentChild) {
    // Only pointers are cleared, so the order along the chain does not
    // matter; walking it downwards needs no stack however long it is.
    DATA *n = currentChild != nullptr ? currentChild->currentChild : nullptr;
    if (currentChild != nullptr)
      currentChild->currentChild = nullptr;
    while (n != nullptr) {
      DATA *below = n->currentChild;
      n->currentChild = nullptr;
      n = below;
    }
    currentChild = node;
  }
  return node;
}

DATA &current(DATA &container) {
  return container.currentChild != nullptr ? *container.currentChild : nullNode();
}

DATA &advance(DATA &container) {
  container.next();
  return current(container);
}

// --- Positions. ------------------------------------------------------------

DATA *DATA::findAt(Access &access, int32_t index) {
  DATA *n = childRoot;
  int32_t i = index;
  while (n != nullptr && i != n->leftCount) {
    if (i < n->leftCount) {
      n = n->left;
    } else {
      i -= n->leftCount + 1;
      n = n->right;
    }
  }
  setCurrentChild(n);
  access.found = n;
  return n;
}

int32_t DATA::indexOf() {
  if (isNullNode())
    return -1;
  int32_t index = leftCount;
  for (DATA *n = this; n->side != 0; n = n->parent) {
    if (n->side > 0)
      index += n->parent->leftCount + 1;
  }
  return index;
}

int32_t DATA::count() {
  int32_t total = 0;
  for (DATA *n = childRoot; n != nullptr; n = n->right)
    total += n->leftCount + 1;
  return total;
}

// --- Walking in key order. -------------------------------------------------

DATA *DATA::first() {
  return setCurrentChild(leftmost(childRoot));
}

DATA *DATA::last() {
  return setCurrentChild(rightmost(childRoot));
}

DATA *DATA::next() {
  DATA *c = currentChild;
  if (c == nullptr)
    return first();
  if (c->right != nullptr)
    return setCurrentChild(leftmost(c->right));
  while (c->side > 0)
    c = c->parent;
  return setCurrentChild(c->side < 0 ? c->parent : nullptr);
}

DATA *DATA::previous() {
  DATA *c = currentChild;
  if (c == nullptr)
    return last();
  if (c->left != nullptr)
    return setCurrentChild(rightmost(c->left));
  while (c->side < 0)
    c = c->parent;
  return setCurrentChild(c->side > 0 ? c->parent : nullptr);
}

} // namespace dvl
