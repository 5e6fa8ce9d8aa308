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
  int16_t balance = 0; // -1 left subtree taller, +1 right taller
  int16_t side = 0;    // -1 left child, +1 right child, 0 root of its tree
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
  virtual DATA *findAt(Access &access, int32_t index);
  virtual DATA *findKey(Access &access, Blob &k);
  virtual DATA *link();
  virtual void unlink();
  virtual DATA *first();
  virtual DATA *next();
  virtual DATA *previous();
  virtual DATA *last();
  virtual int32_t indexOf();
  virtual int32_t count();
  virtual void removeChildren();
  virtual DATA *makeChild(Blob &k, int16_t side, int32_t level);
  virtual DATA *newNode();
  virtual Access newAccess();

  // --- Lookup by key. -----------------------------------------------------
  Access at(Blob &k);
  Access at(int n);

  // Makes node the current child, clearing the current-child chain below the
  // old one first; making the current child current again keeps the chain.
  DATA *setCurrentChild(DATA *node);

  bool isNullNode() const noexcept;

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
