// DATA navigation: the current child placed by key bounds, by a relative
// position or along the sibling tree's links, and the climb to the owner,
// the top, the level and the path of a node. Every lookup is one descent of
// the sibling tree; none walks over all the children.
#include "dvl/containers/data.h"

#include <algorithm>
#include <vector>

namespace dvl {
namespace {

// Which way a bound search treats the node whose key equals the one sought.
enum class Bound { After, AtOrAfter, Before, AtOrBefore };

// One descent from root: a node on the wanted side of k is a candidate and
// the search goes on towards k; the last candidate is the bound.
DATA *searchBound(DATA *root, Blob &k, Bound bound) {
  DATA *best = nullptr;
  for (DATA *n = root; n != nullptr;) {
    int r = k.compare(n->key);
    if (r == 0 && (bound == Bound::AtOrAfter || bound == Bound::AtOrBefore))
      return n;
    bool upward = bound == Bound::After || bound == Bound::AtOrAfter;
    if (upward) {
      // Greater keys are wanted: a node above k is a candidate, and a
      // nearer one can only be on its left.
      if (r < 0) {
        best = n;
        n = n->left;
      } else {
        n = n->right;
      }
    } else if (r > 0) {
      best = n;
      n = n->right;
    } else {
      n = n->left;
    }
  }
  return best;
}

} // namespace

// --- Children in key order, leaving the current child alone. ---------------

DATA *DATA::firstInTree() const noexcept {
  DATA *n = childRoot;
  while (n != nullptr && n->left != nullptr)
    n = n->left;
  return n;
}

DATA *DATA::nextInTree(DATA *n) noexcept {
  if (n->right != nullptr) {
    n = n->right;
    while (n->left != nullptr)
      n = n->left;
    return n;
  }
  while (n->side > 0)
    n = n->parent;
  return n->side < 0 ? n->parent : nullptr;
}

// --- Bounds and relative moves. --------------------------------------------

DATA *DATA::firstAfter(Blob &k) {
  return setCurrentChild(searchBound(childRoot, k, Bound::After));
}

DATA *DATA::firstAtOrAfter(Blob &k) {
  return setCurrentChild(searchBound(childRoot, k, Bound::AtOrAfter));
}

DATA *DATA::lastBefore(Blob &k) {
  return setCurrentChild(searchBound(childRoot, k, Bound::Before));
}

DATA *DATA::lastAtOrBefore(Blob &k) {
  return setCurrentChild(searchBound(childRoot, k, Bound::AtOrBefore));
}

DATA *DATA::moveBy(int32_t n) {
  if (n == 0)
    return currentChild;
  int64_t from;
  if (currentChild != nullptr)
    from = currentChild->indexOf();
  else
    from = n > 0 ? -1 : count();
  int64_t to = from + n;
  if (to < 0 || to >= count())
    return setCurrentChild(nullptr);
  Access access;
  return findAt(access, static_cast<int32_t>(to));
}

DATA *DATA::moveInTree(int32_t direction) {
  DATA *c = currentChild;
  switch (direction) {
  case -2:
    return setCurrentChild(c != nullptr && c->side != 0 ? c->parent : nullptr);
  case -1:
    return c != nullptr ? setCurrentChild(c->left) : nullptr;
  case 0:
    return setCurrentChild(childRoot);
  case 1:
    return c != nullptr ? setCurrentChild(c->right) : nullptr;
  default:
    return c;
  }
}

// --- Climbing. ---------------------------------------------------------------

DATA *DATA::descend(int32_t n) {
  DATA *node = this;
  for (int32_t i = 0; i < n && node != nullptr; ++i)
    node = node->currentChild;
  return node;
}

DATA *DATA::owner() {
  DATA *n = this;
  while (n->side != 0)
    n = n->parent;
  return n->parent;
}

DATA &DATA::top() {
  DATA *n = this;
  while (n->parent != nullptr)
    n = n->parent;
  return *n;
}

int32_t DATA::level() {
  return nodeLevel;
}

Value DATA::path() {
  // The texts of the keys from the top down, then this node's own. Keys are
  // read through copies: turning a number key into text in place could
  // round it and break the order of its siblings.
  std::vector<Blob> parts;
  for (DATA *c = this; c != nullptr; c = c->owner()) {
    parts.emplace_back(c->key);
    parts.back().toText();
  }
  // After a container's key comes a '/' unless that key already ends in one
  // (or in a backslash); an empty key is followed by '/' as well.
  auto needsSlash = [](const Blob &k) {
    unsigned char last = k.size != 0 ? k.data()[k.size - 1] : 0;
    return last != '/' && last != '\\';
  };
  uint64_t total = 0;
  for (size_t i = 0; i < parts.size(); ++i)
    total += parts[i].size + (i != 0 && needsSlash(parts[i]) ? 1 : 0);
  Value result;
  result.toText();
  // Room for everything at once: a deep hierarchy's path grows in one step,
  // and one too long for a value raises the memory error here.
  result.extend(static_cast<uint32_t>(std::min<uint64_t>(total, uint64_t(Blob::MaxSize) + 1)));
  for (size_t i = parts.size(); i-- > 0;) {
    appendBytes(result, parts[i].data(), parts[i].size);
    if (i != 0 && needsSlash(parts[i]))
      appendBytes(result, "/", 1);
  }
  return result;
}

} // namespace dvl
