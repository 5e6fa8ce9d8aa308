// The access handle returned by DATA::at(): the node found by key, or a
// prepared node for a missing key, until one of get, commit, erase or top
// finishes with it.
#include "dvl/containers/data.h"

#include <memory>

namespace dvl {
namespace {

// The topmost node above n, following parent links (n itself at the top).
DATA &topAbove(DATA *n) {
  while (n->parent != nullptr)
    n = n->parent;
  return *n;
}

// The container that owns n: climbs past tree parents to the root of n's
// sibling tree; null for a node that no container owns.
DATA *ownerOf(DATA *n) {
  while (n->side != 0)
    n = n->parent;
  return n->parent;
}

// The container that a handle's prepared node was to join; null without one.
DATA *joiningContainer(const Access &access) {
  if (access.prepared == nullptr)
    return nullptr;
  return access.containerNode != nullptr ? access.containerNode : ownerOf(access.prepared);
}

// Links node into container. The place findKey chose may be stale when
// other handles changed the container since, so the key is looked up again;
// a node that meanwhile got the same key is taken instead of a duplicate.
DATA *linkInto(DATA *container, std::unique_ptr<DATA> node) {
  DATA *q = container;
  int16_t r = 0;
  for (DATA *n = container->childRoot; n != nullptr;) {
    int c = node->key.compare(n->key);
    if (c == 0)
      return container->setCurrentChild(n);
    q = n;
    r = static_cast<int16_t>(c < 0 ? -1 : 1);
    n = c < 0 ? n->left : n->right;
  }
  node->parent = q;
  node->side = r;
  return node.release()->link();
}

} // namespace

Access::Access(Access &&other) noexcept
    : found(other.found), prepared(other.prepared), result(other.result), level(other.level),
      containerNode(other.containerNode) {
  other.found = other.prepared = other.result = other.containerNode = nullptr;
  other.level = 0;
}

Access &Access::operator=(Access &&other) noexcept {
  if (this != &other) {
    discardPrepared();
    found = other.found;
    prepared = other.prepared;
    result = other.result;
    level = other.level;
    containerNode = other.containerNode;
    other.found = other.prepared = other.result = other.containerNode = nullptr;
    other.level = 0;
  }
  return *this;
}

Access::~Access() {
  discardPrepared();
}

void Access::discardPrepared() noexcept {
  delete prepared;
  prepared = nullptr;
}

DATA &Access::get() {
  discardPrepared();
  DATA *node = found;
  *this = Access();
  return node != nullptr ? *node : nullNode();
}

DATA &Access::commit() {
  DATA *node = found;
  if (prepared != nullptr) {
    std::unique_ptr<DATA> owned(prepared);
    prepared = nullptr;
    if (containerNode != nullptr)
      result = linkInto(containerNode, std::move(owned));
    else
      result = owned.release()->link();
    node = result;
  }
  *this = Access();
  return node != nullptr ? *node : nullNode();
}

void Access::erase() {
  discardPrepared();
  DATA *node = found;
  *this = Access();
  if (node != nullptr)
    node->unlink();
}

DATA &Access::top() {
  DATA *from = found != nullptr ? found : joiningContainer(*this);
  discardPrepared();
  *this = Access();
  return from != nullptr ? topAbove(from) : nullNode();
}

bool Access::isUnder(DATA &container) {
  DATA *n = found != nullptr ? ownerOf(found) : joiningContainer(*this);
  for (; n != nullptr; n = ownerOf(n)) {
    if (n == &container)
      return true;
  }
  return false;
}

Access DATA::newAccess() {
  return Access();
}

Access DATA::at(Blob &k) {
  Access access = newAccess();
  access.level = nodeLevel + 1;
  findKey(access, k);
  return access;
}

Access DATA::at(int n) {
  Blob k(n);
  return at(k);
}

} // namespace dvl
