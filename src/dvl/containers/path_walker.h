// PathWalker: a handle that descends a DATA hierarchy one step at a time, by
// position or by key, making each child it reaches the current child of its
// container. It never adds or removes children.
//
//   PathWalker w = top.newWalker();
//   top.walkKey(w, name);           // the first step starts at top
//   DATA &leaf = w.at(2).at(other).get();
//
// A step that finds nothing leaves the walker without a current node; the
// steps after it do nothing, and get() gives the null node.
#ifndef DVL_CONTAINERS_PATH_WALKER_H
#define DVL_CONTAINERS_PATH_WALKER_H

#include <cstdint>

namespace dvl {

class Blob;
class DATA;

class PathWalker {
public:
  DATA *currentNode = nullptr;
  DATA *previousNode = nullptr; // the container the current node was looked up in

  // One step from `from`, the node the lookup ran in, to `reached` (null when
  // it found nothing). The DATA walk operations call it.
  void step(DATA *from, DATA *reached) noexcept;

  // Steps from the current node to its child at the index (0-based, in key
  // order) or with the key; nothing when there is no current node.
  PathWalker &at(int32_t index);
  PathWalker &at(Blob &key);

  // Each finishes with the walker and leaves it empty.
  // The current node, or the null node when the walk found nothing.
  DATA &get();
  // The topmost node above the last node the walk looked a child up in; the
  // null node for a walker that never stepped.
  DATA &top();
};

} // namespace dvl

#endif
