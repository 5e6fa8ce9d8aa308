// DATA as a container: the AVL sibling tree (checked node by node against
// std::set under random insertions and removals), the current-child rules,
// the access handle and the null node.
#include "dvl/containers/data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace dvl {
namespace {

// The container that owns n, climbing past tree parents.
DATA *ownerOf(DATA *n) {
  // A node with a side other than 0 hangs from a sibling; the root of the sibling tree has side 0
  // and its container as parent. The climb reads the raw links, so it does not depend on the
  // methods under test. For a node that has no container the result is null.
  while (n->side != 0)
    n = n->parent;
  return n->parent;
}

// Checks every invariant of a container's sibling tree and collects its
// nodes in key order. Returns the first violation found, or "".
class TreeChecker {
public:
  // Use one checker for one run: nodes grows with every walk and a recorded error stays.
  explicit TreeChecker(DATA &container) : container_(container) {}

  // The structure is checked first, because the later steps compare against nodes, which is
  // complete only if the walk met no error.
  std::string run() {
    DATA *root = container_.childRoot;
    if (root != nullptr && root->side != 0)
      return "root has side " + std::to_string(root->side);
    check(root, &container_, 0);
    if (!error_.empty())
      return error_;
    // Strict order, so equal neighbours are a violation too.
    for (size_t i = 1; i < nodes.size(); ++i) {
      if (nodes[i - 1]->key.compare(nodes[i]->key) >= 0)
        return "keys out of order at position " + std::to_string(i);
    }
    if (container_.count() != static_cast<int32_t>(nodes.size()))
      return "count " + std::to_string(container_.count()) + " for " +
             std::to_string(nodes.size()) + " nodes";
    // indexOf works from the left counts, while nodes was filled by a plain walk, so agreement
    // here confirms the counts in a second way.
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i]->indexOf() != static_cast<int32_t>(i))
        return "indexOf " + std::to_string(nodes[i]->indexOf()) + " at position " +
               std::to_string(i);
    }
    DATA *cur = container_.currentChild;
    if (cur != nullptr && ownerOf(cur) != &container_)
      return "current child is not a child of the container";
    return "";
  }

  // Filled in key order by the walk; tests read it after run to compare the children with their
  // model.
  std::vector<DATA *> nodes;
  // The height of the whole sibling tree, 0 for a container without children.
  int height = 0;

private:
  // Returns the subtree's height and adds its size to nodes.
  int check(DATA *n, DATA *parent, int16_t side) {
    // After an error the walk unwinds with zeros, and fail keeps the first message.
    if (n == nullptr || !error_.empty())
      return 0;
    std::ostringstream where;
    where << "node at depth path ending side " << side << ": ";
    if (n->parent != parent || n->side != side)
      return fail(where.str() + "wrong parent or side");
    if (n->nodeLevel != container_.nodeLevel + 1)
      return fail(where.str() + "wrong level");
    // The size of the left side is measured by how many nodes the left call adds, not from stored
    // counts. For the root 3 of keys 0 to 6, three nodes are added before it, so its leftCount
    // must be 3.
    size_t before = nodes.size();
    int hl = check(n->left, n, -1);
    size_t leftSize = nodes.size() - before;
    // Pushed between the two calls, which is what puts nodes in key order.
    nodes.push_back(n);
    int hr = check(n->right, n, 1);
    // With an error below, the heights and sizes are incomplete, and comparing them would say
    // nothing about this node.
    if (!error_.empty())
      return 0;
    if (n->leftCount != static_cast<int32_t>(leftSize))
      return fail(where.str() + "leftCount " + std::to_string(n->leftCount) + " for " +
                  std::to_string(leftSize));
    // The balance is the right height minus the left height and must lie between -1 and 1.
    if (std::abs(hr - hl) > 1 || n->balance != hr - hl)
      return fail(where.str() + "balance " + std::to_string(n->balance) + " for heights " +
                  std::to_string(hl) + "/" + std::to_string(hr));
    // Rotations and removals may move contents to another node object, and the child tree must
    // then point at the new one.
    if (n->childRoot != nullptr && (n->childRoot->parent != n || n->childRoot->side != 0))
      return fail(where.str() + "child tree not attached to its container");
    int h = 1 + std::max(hl, hr);
    // Only the root of the sibling tree has the container as its parent, so this stores the height
    // of the full tree.
    if (parent == &container_)
      height = h;
    return h;
  }

  int fail(const std::string &message) {
    if (error_.empty())
      error_ = message;
    return 0;
  }

  DATA &container_;
  std::string error_;
};

// Reads the key as a number, which suits the integer keys of the tree tests.
double keyOf(DATA &n) {
  return n.key.asReal();
}

// Inserts a child keyed k holding the value k.
DATA &insert(DATA &container, int k) {
  DATA &child = container.at(k).commit();
  child = k;
  return child;
}

std::vector<double> keysInOrder(DATA &container) {
  std::vector<double> keys;
  TreeChecker checker(container);
  // Run here for the nodes it collects; its verdict is ignored, so tests that need a sound tree
  // ask for that separately.
  checker.run();
  for (DATA *n : checker.nodes)
    keys.push_back(keyOf(*n));
  return keys;
}

TEST(DataTree, RandomInsertionsAndRemovalsKeepEveryInvariant) {
  DATA container;
  std::set<int> model;
  std::mt19937 random(20240611u);
  std::uniform_int_distribution<int> keys(0, 599);
  std::uniform_int_distribution<int> action(0, 9);
  for (int step = 0; step < 4000; ++step) {
    int k = keys(random);
    // Four of the ten outcomes remove. With insertions more frequent, the tree grows while
    // removals still hit keys that are present.
    bool removing = action(random) < 4;
    if (removing) {
      // The expectation is worked out before the erase, since erasing the key from the model
      // invalidates its iterator. With keys 2, 5 and 9, removing 5 should make 2 current, while
      // removing 2 or the absent 4 should leave none. Keys start at 0, so -1 can stand for none.
      bool present = model.count(k) != 0;
      auto after = model.find(k);
      int expectedCurrent = -1;
      if (present && after != model.begin())
        expectedCurrent = *std::prev(after);
      container.at(k).erase();
      model.erase(k);
      // The child before the removed one is current; none after removing the
      // first child or after a lookup that found nothing.
      if (expectedCurrent < 0)
        ASSERT_EQ(container.currentChild, nullptr) << "step " << step << " removing " << k;
      else
        ASSERT_EQ(keyOf(current(container)), expectedCurrent) << "step " << step;
    } else {
      // A key that is present already gives its existing node, just as the set ignores a second
      // insertion.
      DATA &child = insert(container, k);
      model.insert(k);
      // Every seventh key owns a child of its own, which must travel with
      // its content through the rotations.
      if (k % 7 == 0) {
        Blob sub("sub");
        // The grandchild holds its parent's key, so one that ends up under the wrong node can be
        // told apart.
        child.at(sub).commit() = k;
      }
      ASSERT_EQ(&current(container), &child) << "step " << step;
      ASSERT_EQ(keyOf(child), k);
    }
    TreeChecker checker(container);
    ASSERT_EQ(checker.run(), "") << "step " << step << (removing ? " removing " : " inserting ")
                                 << k;
    // Equal sizes are required first, because the loop below advances m once for each node without
    // testing for the end.
    ASSERT_EQ(checker.nodes.size(), model.size());
    auto m = model.begin();
    for (DATA *n : checker.nodes) {
      ASSERT_EQ(keyOf(*n), *m) << "step " << step;
      // Each value equals its key, so a mismatch means that a rotation or removal moved one
      // without the other.
      ASSERT_EQ(n->asReal(), *m) << "content separated from its key at step " << step;
      if (*m % 7 == 0) {
        ASSERT_NE(n->childRoot, nullptr);
        ASSERT_EQ(n->childRoot->asReal(), *m) << "grandchild moved away at step " << step;
      } else {
        ASSERT_EQ(n->childRoot, nullptr);
      }
      ++m;
    }
  }
}

TEST(DataTree, AscendingKeysStayBalanced) {
  DATA container;
  // Ascending keys would form a plain list of height 7 without rotations. Seven nodes fit a
  // perfect tree of height 3.
  for (int k = 0; k <= 6; ++k)
    insert(container, k);
  TreeChecker checker(container);
  ASSERT_EQ(checker.run(), "");
  EXPECT_EQ(checker.height, 3);
  EXPECT_EQ(container.count(), 7);
  for (int i = 0; i <= 6; ++i) {
    Access access;
    // findAt reports the child, makes it current, and must agree with indexOf in the other
    // direction.
    DATA *found = container.findAt(access, i);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(keyOf(*found), i);
    EXPECT_EQ(found->indexOf(), i);
    EXPECT_EQ(container.currentChild, found);
  }
}

TEST(DataTree, PositionOutsideTheChildrenFindsNothing) {
  DATA container;
  for (int k = 0; k < 3; ++k)
    insert(container, k);
  // One before the first, one past the last at position 2, and one far outside. The insertions
  // left a child current, so the first miss also shows that it is cleared.
  for (int index : {-1, 3, 100}) {
    Access access;
    EXPECT_EQ(container.findAt(access, index), nullptr) << index;
    EXPECT_EQ(access.found, nullptr);
    EXPECT_EQ(container.currentChild, nullptr);
  }
}

TEST(DataTree, RemovalMakesThePrecedingChildCurrent) {
  struct Row {
    const char *name;
    int removed;
    int expectedCurrent; // -1: none
  };
  // Keys 0 to 6 form a perfect tree with root 3, above 1 (0, 2) and 5 (4, 6), so the rows remove
  // leaves, an inner node and the root. The preceding child is the one before in key order, not a
  // tree neighbour.
  const Row rows[] = {
      {"first child", 0, -1}, {"last child", 6, 5}, {"root with two subtrees", 3, 2},
      {"inner node", 1, 0},   {"leaf", 4, 3},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    DATA container;
    for (int k = 0; k <= 6; ++k)
      insert(container, k);
    container.at(row.removed).erase();
    if (row.expectedCurrent < 0)
      EXPECT_EQ(container.currentChild, nullptr);
    else
      EXPECT_EQ(keyOf(current(container)), row.expectedCurrent);
    EXPECT_EQ(TreeChecker(container).run(), "");
    EXPECT_EQ(container.count(), 6);
  }
}

TEST(DataTree, RemovingEveryChildEmptiesTheContainer) {
  DATA container;
  for (int k = 0; k < 50; ++k)
    insert(container, (k * 17) % 50);
  // Taking the largest key each time thins out one side of the tree, so the removals have to
  // rebalance on the way down to nothing.
  for (int k = 49; k >= 0; --k) {
    container.at(k).erase();
    ASSERT_EQ(TreeChecker(container).run(), "") << k;
  }
  EXPECT_EQ(container.childRoot, nullptr);
  EXPECT_EQ(container.count(), 0);
}

TEST(DataKeys, OrderIsNumericThenText) {
  DATA container;
  // As texts, "10" would come before "9", and by byte value "Zebra" before "apple". The expected
  // order shows that numeric texts compare as numbers and that letter case does not decide.
  const char *texts[] = {"Zebra", "10", "apple", "9"};
  for (const char *t : texts) {
    Blob key(t);
    container.at(key).commit() = t;
  }
  insert(container, 5);
  std::vector<std::string> order;
  for (DATA *n = container.first(); n != nullptr; n = container.next()) {
    // textData gives the value as text, also for the child that holds the number 5. The length is
    // taken from size.
    const char *text = reinterpret_cast<const char *>(n->textData());
    order.emplace_back(text, n->size);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"5", "9", "10", "apple", "Zebra"}));
  // Comparing turned the numeric text keys into numbers in place.
  Access access;
  ASSERT_NE(container.findAt(access, 2), nullptr);
  EXPECT_EQ(access.found->key.tag, Real);
}

TEST(DataKeys, IntegerFindsKeyStoredAsText) {
  DATA container;
  Blob textKey("1");
  container.at(textKey).commit() = "one";
  // The number 1 and the text "1" are the same key, so the stored child is found and no second one
  // is prepared.
  DATA &found = container.at(1).get();
  ASSERT_TRUE(found.isWritable());
  EXPECT_TRUE(found.equals("one"));
}

TEST(DataLookup, MissingKeyWithGetChangesNothing) {
  DATA container;
  insert(container, 1);
  // The lookup prepares a node for key 2, and get drops it instead of adding it. The miss also
  // clears the current child that the insertion had left.
  container.at(2).get();
  EXPECT_EQ(container.count(), 1);
  EXPECT_EQ(container.currentChild, nullptr);
  EXPECT_FALSE(container.at(2).get().isWritable());
}

TEST(DataLookup, CommitAddsCurrentChildOneLevelDown) {
  DATA container;
  DATA &child = container.at(4).commit();
  // The level is set from the container's, so a grandchild of a top node is at level 2 even though
  // each sibling tree here has one node.
  DATA &grandchild = child.at(7).commit();
  EXPECT_EQ(container.count(), 1);
  EXPECT_EQ(container.currentChild, &child);
  EXPECT_EQ(child.nodeLevel, 1);
  EXPECT_EQ(grandchild.nodeLevel, 2);
  EXPECT_EQ(keyOf(child), 4);
  // Looking the same key up again finds the node rather than adding one.
  EXPECT_EQ(&container.at(4).commit(), &child);
  EXPECT_EQ(container.count(), 1);
}

TEST(DataLookup, EmptyKeyFindsAndPreparesNothing) {
  DATA container;
  insert(container, 1);
  // Confirms a current child beforehand, so that its absence after the lookup is an effect of the
  // empty key.
  ASSERT_NE(container.currentChild, nullptr);
  Blob empty;
  Access access = container.at(empty);
  EXPECT_EQ(access.found, nullptr);
  EXPECT_EQ(access.prepared, nullptr);
  EXPECT_EQ(container.currentChild, nullptr);
  // Nothing was found or prepared, so commit has only the null node to return.
  EXPECT_FALSE(access.commit().isWritable());
  EXPECT_EQ(container.count(), 1);
}

TEST(DataLookup, HandlesCommittedAfterOtherChangesStaySound) {
  // Each handle's place in the tree was chosen before the others changed it.
  DATA container;
  // The handles stay open together, each with a place chosen in a container that was still empty.
  std::vector<Access> pending;
  std::mt19937 random(7u);
  std::vector<int> keys;
  for (int k = 0; k < 64; ++k)
    keys.push_back(k % 40); // some keys twice
  std::shuffle(keys.begin(), keys.end(), random);
  for (int k : keys)
    pending.push_back(container.at(k));
  // Committing in another order than the lookups makes the places remembered by the handles out of
  // date.
  std::shuffle(pending.begin(), pending.end(), random);
  for (Access &a : pending) {
    // The keys 0 to 23 have two handles each. The second commit must come back with the node the
    // first one added, which is why 64 handles end as 40 children.
    DATA &node = a.commit();
    ASSERT_TRUE(node.isWritable());
    ASSERT_EQ(&current(container), &node);
  }
  EXPECT_EQ(TreeChecker(container).run(), "");
  EXPECT_EQ(container.count(), 40);

  // A removal in between may destroy the node a pending handle was to hang
  // from.
  Access late = container.at(100);
  // Keys 39 and 38 are the largest, so they lie at the edge of the tree where 100 would be
  // attached.
  container.at(39).erase();
  container.at(38).erase();
  // The commit must find its place again in the changed tree; 100 then has to be the last key.
  DATA &node = late.commit();
  EXPECT_EQ(keyOf(node), 100);
  EXPECT_EQ(TreeChecker(container).run(), "");
  EXPECT_EQ(keysInOrder(container).back(), 100);
}

TEST(DataAccess, FinishingLeavesTheHandleEmpty) {
  DATA container;
  insert(container, 1);
  // One handle for a child that exists and one for a child that is merely prepared, since the two
  // finish differently.
  Access found = container.at(1);
  Access prepared = container.at(2);
  ASSERT_NE(found.found, nullptr);
  ASSERT_NE(prepared.prepared, nullptr);

  // The prepared node has one owner at a time, so the source must be left empty, or both handles
  // would claim the node.
  Access moved(std::move(prepared));
  EXPECT_EQ(prepared.prepared, nullptr);
  ASSERT_NE(moved.prepared, nullptr);
  moved = container.at(3); // drops the prepared node for key 2
  // get ends the handle and discards the node prepared for key 3, so the container still has one
  // child.
  moved.get();
  EXPECT_EQ(moved.prepared, nullptr);
  EXPECT_EQ(moved.found, nullptr);

  found.commit();
  EXPECT_EQ(found.found, nullptr);
  EXPECT_EQ(container.count(), 1);
  { Access dropped = container.at(9); }
  // Letting a handle go out of scope without commit adds nothing.
  EXPECT_EQ(container.count(), 1);
}

TEST(DataAccess, EraseRemovesOnlyAFoundNode) {
  DATA container;
  insert(container, 1);
  // Key 2 has just a prepared node, so there is no child to remove and the count stays.
  container.at(2).erase();
  EXPECT_EQ(container.count(), 1);
  container.at(1).erase();
  EXPECT_EQ(container.count(), 0);
}

TEST(DataAccess, TopAndIsUnderClimbContainers) {
  DATA top;
  // Ascending keys 1 ... 9 leave key 6 with keys 5 and 8 below it in the
  // sibling tree.
  for (int k = 1; k <= 9; ++k)
    insert(top, k);
  DATA &b = top.at(6).get();
  // The checks on besideB below need 5 to hang from 6 in the sibling tree, so the shape is
  // confirmed first.
  ASSERT_EQ(keyOf(*b.left), 5);
  insert(b, 1);
  DATA &c = b.at(1).get();
  DATA other;

  EXPECT_EQ(&c.at(3).top(), &top); // from a prepared node
  EXPECT_EQ(&b.at(1).top(), &top); // from a found node
  Blob empty;
  EXPECT_EQ(&top.at(empty).top(), &nullNode());

  // The handle stands for c, the child of b. b and top contain it, but c does not contain itself.
  Access inB = b.at(1);
  EXPECT_TRUE(inB.isUnder(b));
  EXPECT_TRUE(inB.isUnder(top));
  EXPECT_FALSE(inB.isUnder(c));
  // Child 5 has 6 as its tree parent but top as its container. Following parent links without
  // looking at the sides would wrongly count it as under b.
  Access besideB = top.at(5);
  EXPECT_FALSE(besideB.isUnder(b)) << "a node above in the sibling tree is no container";
  EXPECT_TRUE(besideB.isUnder(top));
  // A node that is not yet in any tree is still placed by the container it was prepared for.
  Access preparedInC = c.at(8);
  EXPECT_TRUE(preparedInC.isUnder(c));
  EXPECT_TRUE(preparedInC.isUnder(top));
  EXPECT_FALSE(preparedInC.isUnder(other));
  Access none = top.at(empty);
  EXPECT_FALSE(none.isUnder(top));
}

TEST(DataWalk, NextAndPreviousFollowKeyOrder) {
  DATA container;
  for (int k : {4, 1, 6, 0, 3, 5, 2})
    insert(container, k);
  // With no child current, next starts at the first child.
  container.setCurrentChild(nullptr);
  std::vector<double> forward;
  for (DATA *n = container.next(); n != nullptr; n = container.next())
    forward.push_back(keyOf(*n));
  EXPECT_EQ(forward, (std::vector<double>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(container.currentChild, nullptr) << "next from the last child gives none";
  std::vector<double> backward;
  // The forward walk ended with no current child, and from there previous starts at the last one,
  // so no reset is needed.
  for (DATA *n = container.previous(); n != nullptr; n = container.previous())
    backward.push_back(keyOf(*n));
  EXPECT_EQ(backward, (std::vector<double>{6, 5, 4, 3, 2, 1, 0}));

  DATA empty;
  EXPECT_EQ(empty.first(), nullptr);
  EXPECT_EQ(empty.last(), nullptr);
  EXPECT_EQ(empty.next(), nullptr);
  // advance turns the missing child into the null node, where next gives a null pointer.
  EXPECT_EQ(&advance(empty), &nullNode());
}

TEST(DataCurrent, ChangingTheCurrentChildClearsTheChainBelow) {
  DATA container;
  DATA &a = container.at(1).commit();
  DATA &x = a.at(1).commit();
  DATA &y = x.at(1).commit();
  x.setCurrentChild(&y);
  // Adding b makes it current in place of a. The chain that led from a through x to y is cleared
  // at every level, not just at its head.
  DATA &b = container.at(2).commit();
  EXPECT_EQ(container.currentChild, &b);
  EXPECT_EQ(a.currentChild, nullptr);
  EXPECT_EQ(x.currentChild, nullptr);

  a.setCurrentChild(&x);
  x.setCurrentChild(&y);
  // This moves the current child from b to a. The chain built below a just before is kept, because
  // the clearing applies to the child that is left.
  container.setCurrentChild(&a);
  container.setCurrentChild(&a); // the same child again keeps the chain
  EXPECT_EQ(a.currentChild, &x);
  EXPECT_EQ(x.currentChild, &y);
}

TEST(DataValue, CopyHasTheValueOnly) {
  DATA container;
  DATA &child = container.at(3).commit();
  child = "payload";
  insert(child, 1);
  // The copy stands alone: it takes neither the key nor the place in the container nor the
  // children.
  DATA copy(child);
  EXPECT_TRUE(copy.equals("payload"));
  EXPECT_TRUE(copy.key.isEmpty());
  EXPECT_EQ(copy.childRoot, nullptr);
  EXPECT_EQ(copy.parent, nullptr);
  EXPECT_EQ(copy.nodeLevel, 0);
  EXPECT_EQ(copy.indexOf(), 0);
  DATA assigned;
  // Assignment follows the same rule as copying and transfers the value without the child.
  assigned = child;
  EXPECT_TRUE(assigned.equals("payload"));
  EXPECT_EQ(assigned.count(), 0);
}

TEST(DataValue, ClearRemovesAChildOrEmptiesATopNode) {
  DATA container;
  for (int k = 0; k < 5; ++k)
    insert(container, k);
  // For a node in a container, clear means removal, and as with erase the preceding child, 1,
  // becomes current.
  container.at(2).get().clear();
  EXPECT_EQ(keysInOrder(container), (std::vector<double>{0, 1, 3, 4}));
  EXPECT_EQ(keyOf(current(container)), 1);

  container = "text";
  // A selection other than -1, so that the reset can be seen. This container is a top node, so
  // clear empties it in place: value, children, current child and selection.
  container.selBegin = 1;
  container.clear();
  EXPECT_EQ(container.count(), 0);
  EXPECT_EQ(container.childRoot, nullptr);
  EXPECT_EQ(container.currentChild, nullptr);
  EXPECT_TRUE(container.isEmpty());
  EXPECT_EQ(container.selBegin, -1);
}

TEST(DataValue, SwapMovesKeysValuesAndChildren) {
  DATA container;
  DATA &a = container.at(1).commit();
  DATA &b = container.at(2).commit();
  a = "A";
  DATA &under = a.at(9).commit();
  // The references still name the same two objects, whose contents have changed over. The child
  // tree that moves to b must get b as its parent, and the current child moves with it.
  a.swap(b);
  EXPECT_EQ(keyOf(a), 2);
  EXPECT_EQ(keyOf(b), 1);
  EXPECT_TRUE(b.equals("A"));
  EXPECT_EQ(a.childRoot, nullptr);
  EXPECT_EQ(b.childRoot, &under);
  EXPECT_EQ(under.parent, &b);
  EXPECT_EQ(b.currentChild, &under);
}

TEST(DataLifetime, DeepHierarchyIsDestroyedWithoutDeepRecursion) {
  const int depth = 200000;
  // Held by pointer so that the destruction happens at the reset below, inside the test. One
  // nested destructor call for each of the 200000 levels could exhaust the stack.
  auto top = std::make_unique<DATA>();
  DATA *n = top.get();
  for (int i = 0; i < depth; ++i)
    n = &n->at(0).commit();
  EXPECT_EQ(n->nodeLevel, depth);
  top->setCurrentChild(nullptr); // clears a current-child chain as deep
  EXPECT_EQ(top->childRoot->currentChild, nullptr);
  top.reset();
}

TEST(DataNullNode, DiscardsEverythingWrittenIntoIt) {
  // One node is shared by all failed lookups, so anything it kept would leak from one caller to
  // the next.
  DATA &null = nullNode();
  EXPECT_TRUE(null.isNullNode());
  EXPECT_FALSE(null.isReadable());
  EXPECT_FALSE(null.isWritable());
  EXPECT_EQ(null.indexOf(), -1);

  null = "gone";
  EXPECT_TRUE(null.isEmpty());
  null = 42;
  EXPECT_TRUE(null.isEmpty());

  // A lookup under the null node gives the null node and adds nothing.
  EXPECT_EQ(&null.at(1).commit(), &null);
  EXPECT_EQ(null.count(), 0);

  DATA node;
  node = "kept?";
  insert(node, 1);
  // The node gives up its value, key and children to the null node, which must drop them and not
  // keep them for the next reader.
  node.swap(null);
  EXPECT_TRUE(null.isEmpty());
  EXPECT_EQ(null.childRoot, nullptr);
  EXPECT_TRUE(null.key.isEmpty());

  // Clearing must not take away the property of being the null node.
  null.clear();
  EXPECT_TRUE(null.isNullNode());
  DATA plain;
  EXPECT_TRUE(plain.isReadable());
  EXPECT_TRUE(plain.isWritable());
}

} // namespace
} // namespace dvl
