// DATA: a Value that is also a node of a hierarchy. It carries a key, its
// name in the container that owns it, and owns its children, kept sorted by
// key in an AVL tree whose nodes count their left subtrees, so that a child
// is found by key or by position in logarithmic time.
//
// Rotations keep the node object at the top of a rotated subtree in place and
// move contents between node objects with swap(): a pointer to a child taken
// before an insertion or removal may afterwards designate another child.
#ifndef DVL_CONTAINERS_DATA_H
#define DVL_CONTAINERS_DATA_H

#include "dvl/containers/path_walker.h"
#include "dvl/core/value.h"

namespace dvl {

class DATA;

// The result of looking a child up by key: the node found, or a prepared node
// for a missing key that commit() links. A handle dropped without being used
// discards its prepared node. get(), commit(), erase() and top() finish with
// the handle and leave it empty.
class Access {
public:
  DATA *found = nullptr;
  DATA *prepared = nullptr; // owned until linked
  DATA *result = nullptr;   // the node to return after linking
  int32_t level = 0;        // the level a prepared node gets
  // The container a prepared node is to join. commit() looks the key up in
  // it again, so a handle stays safe to commit after other handles changed
  // the same container in the meantime.
  DATA *containerNode = nullptr;

  Access() = default;
  Access(Access &&other) noexcept;
  Access &operator=(Access &&other) noexcept;
  Access(const Access &) = delete;
  Access &operator=(const Access &) = delete;
  ~Access();

  DATA &get();
  DATA &commit();
  void erase();
  DATA &top();
  bool isUnder(DATA &container);

private:
  void discardPrepared() noexcept;
};

class DATA : public Value {
public:
  Blob key;
  int32_t leftCount = 0;
  // The nesting level: 0 for a node made on its own, the container's + 1 for
  // a child made through it.
  int32_t nodeLevel = 0;
  int16_t balance = 0;    // -1 left subtree taller, +1 right taller
  int16_t side = 0;       // -1 left child, +1 right child, 0 root of its tree
  DATA *parent = nullptr; // tree parent; for a tree root, the container
  DATA *left = nullptr;
  DATA *right = nullptr;
  DATA *childRoot = nullptr;
  DATA *currentChild = nullptr;

  DATA() noexcept = default;
  explicit DATA(int n) : Value(n) {}
  DATA(const void *bytes, uint32_t length, int32_t tag) : Value(bytes, length, tag) {}
  // A copy has the other's value only: no key, no children.
  DATA(const DATA &other) : Value(other) {}
  DATA &operator=(const DATA &other) {
    assign(other);
    return *this;
  }
  using Value::operator=;

  // --- Overrides of Value's entries. ---------------------------------------
  ~DATA() override;
  void changed() override;
  bool isReadable() override;
  bool isWritable() override;
  void clear() override;
  void swap(Blob &other) override;

  // --- Container operations, in table order. ------------------------------
  // Operations that make a child current return it, or null for none.
  // A path walker step to the child at the index, or with the key (an empty
  // key finds nothing); the child reached becomes current.
  virtual DATA *walkAt(PathWalker &walker, int32_t index);
  virtual DATA *walkKey(PathWalker &walker, Blob &k);
  virtual DATA *findAt(Access &access, int32_t index);
  virtual DATA *findKey(Access &access, Blob &k);
  virtual DATA *link();
  virtual void unlink();
  virtual DATA *first();
  virtual DATA *next();
  virtual DATA *previous();
  virtual DATA *last();
  // The first child with a key greater than k (at or after: equal to k, else
  // greater), and the last child with a key less than k (at or before).
  virtual DATA *firstAfter(Blob &k);
  virtual DATA *firstAtOrAfter(Blob &k);
  virtual DATA *lastBefore(Blob &k);
  virtual DATA *lastAtOrBefore(Blob &k);
  // The child n positions after the current one (before it for n < 0), none
  // outside the children; 0 changes nothing. Without a current child the
  // count starts before the first child for n > 0 and after the last for
  // n < 0, as next() and previous() do.
  virtual DATA *moveBy(int32_t n);
  virtual int32_t indexOf();
  virtual int32_t count();
  // Gives every child its position (0, 1, 2 ... as numbers) as its key.
  virtual void renumber();
  // The node n steps down the current-child chain; null when the chain ends
  // first, this node for n <= 0.
  virtual DATA *descend(int32_t n);
  // The container that owns this node; null when none does.
  virtual DATA *owner();
  // The topmost node above this one, this node when no container owns it.
  virtual DATA &top();
  // The keys of the containers from the top down, each followed by '/'
  // unless it already ends in '/' or '\', then this node's own key.
  virtual Value path();
  virtual int32_t level();
  // Summaries over the children (not the deeper descendants): the sum of
  // their values read as numbers, 0 without children.
  virtual double sum();
  // The child with the smallest (largest) value by compare, the first in key
  // order among equals; the null node without children.
  virtual DATA &minChild();
  virtual DATA &maxChild();
  // The smallest (largest) text length of the children's values or keys; 0
  // without children.
  virtual int32_t minLength();
  virtual int32_t maxLength();
  virtual int32_t minKeyLength();
  virtual int32_t maxKeyLength();
  // The greatest level among all descendants minus this node's level; 0
  // without children.
  virtual int32_t levelsBelow();
  virtual void removeChildren();
  // Assigns the value to a node that no container owns; does nothing to a
  // child or to the null node. Returns this node.
  virtual DATA &assignTop(const Blob &value);
  // Moves this node, with its value and all its children, to the key in the
  // same container, replacing a child already there. An empty key removes
  // the node. Returns the node under the new key (the null node after a
  // removal); a node no container owns just takes the key.
  virtual DATA &rename(Blob &k);
  virtual DATA *makeChild(Blob &k, int16_t side, int32_t level);
  virtual DATA *newNode();
  // An empty path walker; the first walkAt or walkKey starts it.
  virtual PathWalker newWalker();
  virtual Access newAccess();
  // Moves the current child along the sibling tree's own links: -2 to its
  // tree parent, -1 to its left and +1 to its right tree child, 0 to the
  // tree root. Any other direction, and -1 or +1 without a current child,
  // changes nothing.
  virtual DATA *moveInTree(int32_t direction);

  // --- Lookup by key. -----------------------------------------------------
  Access at(Blob &k);
  Access at(int n);

  // Makes node the current child, clearing the current-child chain below the
  // old one first; making the current child current again keeps the chain.
  DATA *setCurrentChild(DATA *node);

  bool isNullNode() const noexcept;

  // Copies the other's value and, recursively, its children into this node,
  // joining them with the children already here (those whose keys the other
  // lacks stay). The selection becomes unset and the other's current child
  // none. Safe when one of the two lies inside the other's hierarchy.
  void deepAssign(DATA &other);

  // The children in key order without moving the current child: the first
  // child, and the child after n in n's sibling tree (null after the last).
  DATA *firstInTree() const noexcept;
  static DATA *nextInTree(DATA *n) noexcept;

private:
  void destroyTree() noexcept;
  void rotateLeft();
  void rotateRight();
  void rotateRightLeft();
  void rotateLeftRight();
  DATA *container();
  friend class Access;
};

// The one node that stands for a node that does not exist. Anything written
// into it is discarded at once.
DATA &nullNode();

// The current child, or the null node when there is none.
DATA &current(DATA &container);
// next(), then current().
DATA &advance(DATA &container);

} // namespace dvl

#endif
