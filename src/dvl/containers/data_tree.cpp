// The sibling tree of a DATA: lookup by key, AVL insertion and removal, and
// the four rotations. A rotation keeps the node object at the top of the
// rotated subtree in place and moves contents with swap(), so the pointer
// from above (a parent's link or the container's childRoot) never changes.
#include "dvl/containers/data.h"

#include <initializer_list>

namespace dvl {
namespace {

// The link that holds node in its parent: left, right, or the container's
// childRoot for the root of a sibling tree.
DATA *&slotOf(DATA *node) {
  DATA *p = node->parent;
  return node->side < 0 ? p->left : (node->side > 0 ? p->right : p->childRoot);
}

// A step down a large tree waits for memory twice: for the node's key and,
// in another cache line further on, for its links. Asking for both lines of
// both children while the node's own key is compared has them on the way a
// step ahead, whichever way the comparison goes.
inline void prefetchChildren(const DATA *n) noexcept {
#if defined(__GNUC__) || defined(__clang__)
  for (const DATA *child : {n->left, n->right}) {
    if (child != nullptr) {
      __builtin_prefetch(&child->key);
      __builtin_prefetch(&child->left);
    }
  }
#else
  (void)n;
#endif
}

// A rotation exchanges the contents of top and partner; a node followed by
// its content moves with it.
void follow(DATA *&tracked, DATA *top, DATA *partner) {
  if (tracked == top)
    tracked = partner;
  else if (tracked == partner)
    tracked = top;
}

} // namespace

DATA *DATA::findKey(Access &access, Blob &k) {
  // A handle used for a second lookup drops what it prepared for the first.
  delete access.prepared;
  access.prepared = nullptr;
  access.found = nullptr;
  access.containerNode = this;
  // The null node never gets children: a lookup in it finds nothing and
  // prepares nothing, so committing the handle yields the null node again.
  if (isNullNode() || k.isEmpty()) {
    setCurrentChild(nullptr);
    return nullptr;
  }
  if (currentChild != nullptr && k.compare(currentChild->key) == 0) {
    access.found = currentChild;
    return currentChild;
  }
  DATA *q = this;
  int r = 0;
  DATA *n = childRoot;
  while (n != nullptr) {
    prefetchChildren(n);
    r = k.compare(n->key);
    if (r == 0)
      break;
    q = n;
    n = r < 0 ? n->left : n->right;
  }
  setCurrentChild(n);
  access.found = n;
  if (n == nullptr)
    access.prepared =
        q->makeChild(k, static_cast<int16_t>(r < 0 ? -1 : (r > 0 ? 1 : 0)), access.level);
  return n;
}

DATA *DATA::link() {
  slotOf(this) = this;
  DATA *holder = this; // the node object that holds this node's content
  bool rebalancing = true;
  // A rotation at p may move c's object below another node, so the walk
  // goes on from p, the top of the rotated subtree, which stays in place.
  DATA *c = this;
  for (DATA *p; c->side != 0; c = p) {
    p = c->parent;
    int16_t s = c->side;
    if (s < 0)
      ++p->leftCount;
    if (!rebalancing)
      continue;
    if (p->balance == 0) {
      p->balance = s;
    } else if (p->balance == -s) {
      p->balance = 0;
    } else if (c->balance == -s) {
      DATA *inner = s < 0 ? c->right : c->left;
      if (s < 0)
        p->rotateLeftRight();
      else
        p->rotateRightLeft();
      follow(holder, p, inner);
    } else {
      if (s < 0)
        p->rotateRight();
      else
        p->rotateLeft();
      follow(holder, p, c);
    }
    rebalancing = p->balance != 0;
  }
  c->parent->setCurrentChild(holder);
  return holder;
}

void DATA::unlink() {
  // Only a node that hangs in a tree can leave it; a prepared node that was
  // never linked, or one that no container owns, stays as it is.
  if (isNullNode() || parent == nullptr || slotOf(this) != this)
    return;

  // The child just before this one becomes current afterwards.
  DATA *candidate = nullptr;
  if (left != nullptr) {
    candidate = left;
    while (candidate->right != nullptr)
      candidate = candidate->right;
  } else {
    DATA *n = this;
    while (n->side < 0)
      n = n->parent;
    candidate = n->side > 0 ? n->parent : nullptr;
  }

  // With two subtrees, the predecessor's content moves here and this
  // content goes to the predecessor's object, which is then detached.
  DATA *doomed = this;
  if (left != nullptr && right != nullptr) {
    swap(*candidate);
    doomed = candidate;
    candidate = this;
  }

  DATA *child = doomed->left != nullptr ? doomed->left : doomed->right;
  slotOf(doomed) = child;
  if (child != nullptr) {
    child->parent = doomed->parent;
    child->side = doomed->side;
    doomed->left = doomed->right = nullptr;
  }

  bool rebalancing = true;
  DATA *c = doomed;
  for (DATA *p; c->side != 0; c = p) {
    p = c->parent;
    int16_t s = c->side;
    if (s < 0)
      --p->leftCount;
    if (!rebalancing)
      continue;
    if (p->balance == 0) {
      p->balance = static_cast<int16_t>(-s);
    } else if (p->balance == s) {
      p->balance = 0;
    } else {
      DATA *sibling = s < 0 ? p->right : p->left;
      if (sibling->balance == -p->balance) {
        DATA *inner = p->balance < 0 ? sibling->right : sibling->left;
        if (p->balance < 0)
          p->rotateLeftRight();
        else
          p->rotateRightLeft();
        follow(candidate, p, inner);
      } else {
        if (p->balance < 0)
          p->rotateRight();
        else
          p->rotateLeft();
        follow(candidate, p, sibling);
      }
    }
    rebalancing = p->balance == 0;
  }
  c->parent->setCurrentChild(candidate);
  delete doomed;
}

// --- Rotations, T being this node. -------------------------------------------

void DATA::rotateLeft() {
  DATA *p = right;
  swap(*p);
  right = p->right;
  p->right = p->left;
  p->left = left;
  left = p;
  p->side = -1;
  int16_t d = static_cast<int16_t>(balance - p->balance);
  p->balance = d;
  balance = static_cast<int16_t>(-d);
  int32_t n = leftCount;
  leftCount = n + p->leftCount + 1;
  p->leftCount = n;
  if (p->right != nullptr)
    p->right->side = 1;
  if (right != nullptr)
    right->parent = this;
  if (p->left != nullptr)
    p->left->parent = p;
}

void DATA::rotateRight() {
  DATA *p = left;
  swap(*p);
  left = p->left;
  p->left = p->right;
  p->right = right;
  right = p;
  p->side = 1;
  int16_t d = static_cast<int16_t>(balance - p->balance);
  p->balance = d;
  balance = static_cast<int16_t>(-d);
  int32_t n = leftCount;
  leftCount = p->leftCount;
  p->leftCount = n - p->leftCount - 1;
  if (p->left != nullptr)
    p->left->side = -1;
  if (left != nullptr)
    left->parent = this;
  if (p->right != nullptr)
    p->right->parent = p;
}

void DATA::rotateRightLeft() {
  DATA *p = right;
  DATA *q = p->left;
  swap(*q);
  p->left = q->right;
  q->right = q->left;
  q->left = left;
  left = q;
  balance = 0;
  p->balance = static_cast<int16_t>(q->balance == -1 ? 1 : 0);
  q->balance = static_cast<int16_t>(q->balance == 1 ? -1 : 0);
  int32_t e = q->leftCount + 1;
  q->leftCount = leftCount;
  leftCount += e;
  p->leftCount -= e;
  q->parent = this;
  if (p->left != nullptr) {
    p->left->parent = p;
    p->left->side = -1;
  }
  if (q->left != nullptr)
    q->left->parent = q;
  if (q->right != nullptr)
    q->right->side = 1;
}

void DATA::rotateLeftRight() {
  DATA *p = left;
  DATA *q = p->right;
  swap(*q);
  p->right = q->left;
  q->left = q->right;
  q->right = right;
  right = q;
  balance = 0;
  p->balance = static_cast<int16_t>(q->balance == 1 ? -1 : 0);
  q->balance = static_cast<int16_t>(q->balance == -1 ? 1 : 0);
  int32_t a = leftCount - p->leftCount - q->leftCount - 2;
  q->leftCount = a;
  leftCount -= a + 1;
  q->parent = this;
  if (p->right != nullptr) {
    p->right->parent = p;
    p->right->side = 1;
  }
  if (q->right != nullptr)
    q->right->parent = q;
  if (q->left != nullptr)
    q->left->side = -1;
}

} // namespace dvl
