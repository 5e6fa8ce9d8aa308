// DATA navigation and aggregates: key bounds and relative moves (checked
// against a sorted std::vector under random keys of every kind), the walk
// along tree links, climbing, paths, the summaries over children, renumber,
// rename with its deep copy, and the path walker.
#include "dvl/containers/data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace dvl {
namespace {

// The conversion runs on a copy, so a number key or value inside the tree under test keeps its
// tag. The length comes from size, so the text need not end in a zero byte.
std::string textOf(const Blob &b) {
  Blob copy(b);
  copy.toText();
  return std::string(reinterpret_cast<const char *>(copy.data()), copy.size);
}

// The key of a node returned by a navigation operation, or "none".
std::string keyOf(const DATA *n) {
  return n == nullptr ? "none" : textOf(n->key);
}

// Gives the child both the key k and the value k. A key that is already there yields the existing
// node, whose value is then overwritten with k. The reference returned lets a test replace the
// value at once, as in add(c, 1) = "pear", and the child ends up as the container's current child.
DATA &add(DATA &container, int k) {
  DATA &child = container.at(k).commit();
  child = k;
  return child;
}

// As above with a text key, which also becomes the value. k must not be empty, because a lookup
// with an empty key prepares no node to commit.
DATA &add(DATA &container, const char *k) {
  Blob key(k);
  DATA &child = container.at(key).commit();
  child = k;
  return child;
}

// The list order is the insertion order, so it decides the shape of the tree, and the last key
// listed is left current. Returning the container allows a navigation call to be chained on.
DATA &containerOf(std::initializer_list<int> keys, DATA &container) {
  for (int k : keys)
    add(container, k);
  return container;
}

// Steps along the tree links instead of using next(), so listing the keys leaves the current child
// where it was.
std::string keysOf(DATA &container) {
  std::string out;
  for (DATA *n = container.firstInTree(); n != nullptr; n = DATA::nextInTree(n))
    out += (out.empty() ? "" : " ") + keyOf(n);
  return out;
}

// Checks the sibling tree of container and, recursively, of every child:
// links, sides, left counts, AVL balances, key order and levels. Returns the
// first violation, or "".
class TreeChecker {
public:
  // The tree links are checked first; the later loops compare what the public operations report
  // with the order in which the walk meets the children. Each loop stops once an error is
  // recorded, so the message names the first violation.
  std::string run(DATA &container) {
    // The root of a sibling tree has side 0 and the container itself as its parent; below it, left
    // children have side -1 and right children side 1.
    check(container.childRoot, &container, 0, container);
    std::vector<DATA *> children;
    for (DATA *n = container.firstInTree(); n != nullptr; n = DATA::nextInTree(n))
      children.push_back(n);
    // The comparison is strict, so two children with equal keys are reported as well as two in the
    // wrong order.
    for (size_t i = 1; i < children.size() && error.empty(); ++i) {
      if (children[i - 1]->key.compare(children[i]->key) >= 0)
        error = "keys out of order under " + keyOf(&container);
    }
    // indexOf counts from the left counts and owner climbs the sides, so both are compared here
    // with the plain position and the known container.
    for (size_t i = 0; i < children.size() && error.empty(); ++i) {
      if (children[i]->indexOf() != static_cast<int32_t>(i))
        error = "indexOf wrong for " + keyOf(children[i]);
      if (children[i]->owner() != &container)
        error = "owner wrong for " + keyOf(children[i]);
    }
    if (error.empty() && container.count() != static_cast<int32_t>(children.size()))
      error = "count wrong under " + keyOf(&container);
    // Having no current child is a valid state; a current child that belongs to another container
    // is not.
    DATA *current = container.currentChild;
    if (error.empty() && current != nullptr && current->owner() != &container)
      error = "current child is no child of " + keyOf(&container);
    // The recursion goes as deep as the hierarchy does, so this checker suits shallow trees and is
    // not used on the 100000-level one below.
    for (DATA *child : children) {
      if (!error.empty())
        break;
      run(*child);
    }
    return error;
  }

private:
  // Returns the height of the subtree at n.
  int check(DATA *n, DATA *parent, int16_t side, DATA &container) {
    // Once an error is recorded the remaining calls return 0. The heights are then meaningless,
    // but fail keeps the first message, so the false mismatches that follow do not replace it.
    if (n == nullptr || !error.empty())
      return 0;
    if (n->parent != parent || n->side != side)
      return fail("wrong parent or side at " + keyOf(n));
    // The level counts containers, not tree links: siblings share one level however far apart they
    // lie in the AVL tree.
    if (n->nodeLevel != container.nodeLevel + 1)
      return fail("wrong level at " + keyOf(n));
    // When contents move between node objects, the root of the moved child tree must be pointed at
    // its new container. This catches a root that still points at the old one.
    if (n->childRoot != nullptr && (n->childRoot->parent != n || n->childRoot->side != 0))
      return fail("child tree detached at " + keyOf(n));
    int hl = check(n->left, n, -1, container);
    int hr = check(n->right, n, 1, container);
    // Adds up the left subtree along its right edge, each node there standing for itself and its
    // own left side. For the root 4 of keys 1 to 7, node 2 gives 1 + 1 and node 3 gives 0 + 1, so
    // the sum is 3. The counts used were verified by the recursive call on the left side just
    // before.
    int32_t leftSize = 0;
    for (DATA *m = n->left; m != nullptr; m = m->right)
      leftSize += m->leftCount + 1;
    if (n->leftCount != leftSize)
      return fail("leftCount wrong at " + keyOf(n));
    // The balance is the right height minus the left height, and an AVL tree allows -1, 0 and 1.
    if (std::abs(hr - hl) > 1 || n->balance != hr - hl)
      return fail("balance wrong at " + keyOf(n));
    return 1 + std::max(hl, hr);
  }

  // Keeps the first message and returns 0, so that a check can end with return fail(...) in place
  // of a height.
  int fail(const std::string &message) {
    if (error.empty())
      error = message;
    return 0;
  }

  // Shared by the whole recursion: non-empty means that a violation was found and the rest of the
  // walk is to be cut short.
  std::string error;
};

// Takes a new checker for each call, because a recorded error would silence later runs.
std::string checkTree(DATA &container) {
  return TreeChecker().run(container);
}

// Each row builds its own container, so no current child or changed key carries over from one case
// to the next.
TEST(DataNavigation, EdgeCases) {
  struct Row {
    const char *name;
    std::function<std::string()> run;
    const char *expected;
  };
  // A row packs several observations into one string, so a mismatch shows them together. Where
  // checkTree ends the string, a sound tree adds nothing, which is why those expected texts end in
  // a separator.
  const Row rows[] = {
      {"renumber keeps the order and numbers from 0",
       [] {
         DATA c;
         // In key order the children are 5, 7 and 20. They get the keys 0, 1 and 2 in that order,
         // while their values still show the old keys.
         containerOf({20, 5, 7}, c).renumber();
         std::string values;
         for (DATA *n = c.firstInTree(); n != nullptr; n = DATA::nextInTree(n))
           values += " " + textOf(*n);
         return keysOf(c) + " |" + values + " | " + checkTree(c);
       },
       "0 1 2 | 5 7 20 | "},
      {"renumber replaces text keys by positions",
       [] {
         DATA c;
         add(c, "pear");
         add(c, 3);
         add(c, "apple");
         // The number 3 sorts before the texts, and apple before pear. The child holding 3 is
         // therefore first and takes the key 0.
         c.renumber();
         return keysOf(c) + " | " + textOf(*c.firstInTree()) + " | " + checkTree(c);
       },
       "0 1 2 | 3 | "},
      {"firstAfter an existing key",
       [] {
         DATA c;
         Blob k(3);
         // The search is strict: key 3 exists but is passed over for 5.
         return keyOf(containerOf({1, 3, 5}, c).firstAfter(k));
       },
       "5"},
      {"firstAtOrAfter an existing key",
       [] {
         DATA c;
         Blob k(3);
         return keyOf(containerOf({1, 3, 5}, c).firstAtOrAfter(k));
       },
       "3"},
      {"lastBefore an existing key",
       [] {
         DATA c;
         Blob k(3);
         return keyOf(containerOf({1, 3, 5}, c).lastBefore(k));
       },
       "1"},
      {"lastAtOrBefore a missing key",
       [] {
         DATA c;
         Blob k(4);
         // Key 4 falls between 3 and 5, so the nearest child not above it is 3.
         return keyOf(containerOf({1, 3, 5}, c).lastAtOrBefore(k));
       },
       "3"},
      {"firstAfter the last key gives none and no current child",
       [] {
         DATA c;
         containerOf({1, 3, 5}, c);
         Blob k(5);
         // The last insertion left child 5 current. Finding none afterwards shows that a failed
         // search clears the current child instead of leaving the old one.
         std::string reached = keyOf(c.firstAfter(k));
         return reached + " " + keyOf(c.currentChild);
       },
       "none none"},
      {"lastBefore the first key gives none",
       [] {
         DATA c;
         Blob k(1);
         return keyOf(containerOf({1, 3, 5}, c).lastBefore(k));
       },
       "none"},
      {"bounds in a container without children",
       [] {
         DATA c;
         Blob k(1);
         return keyOf(c.firstAtOrAfter(k)) + " " + keyOf(c.lastAtOrBefore(k));
       },
       "none none"},
      {"moveBy 2 from the first of three reaches the third",
       [] {
         DATA c;
         // first() makes key 1 current at position 0; two steps on is position 2, key 5, which
         // becomes the new current child.
         containerOf({1, 3, 5}, c).first();
         std::string reached = keyOf(c.moveBy(2));
         return reached + " " + keyOf(c.currentChild);
       },
       "5 5"},
      {"moveBy 3 from the first of three gives none",
       [] {
         DATA c;
         containerOf({1, 3, 5}, c).first();
         // Position 0 plus 3 is one past the last position, 2. The move does not stop at the last
         // child but ends with none.
         std::string reached = keyOf(c.moveBy(3));
         return reached + " " + keyOf(c.currentChild);
       },
       "none none"},
      {"moveBy 0 keeps the current child",
       [] {
         DATA c;
         containerOf({1, 3, 5}, c).last();
         return keyOf(c.moveBy(0));
       },
       "5"},
      {"moveBy without a current child counts from the ends",
       [] {
         DATA c;
         containerOf({1, 3, 5}, c).setCurrentChild(nullptr);
         // With no current child a forward move starts before the first child, so 1 lands on key
         // 1, and a backward move starts after the last, so -1 lands on key 5. The reset in
         // between is needed because the first move has made key 1 current.
         std::string forward = keyOf(c.moveBy(1));
         c.setCurrentChild(nullptr);
         return forward + " " + keyOf(c.moveBy(-1));
       },
       "1 5"},
      {"descend past a child without a current child gives null",
       [] {
         DATA c;
         add(c, 1);
         // Child 1 is current but has no current child of its own, so one level down exists and
         // two do not. Zero and negative depths return the container itself.
         DATA *once = c.descend(1);
         return keyOf(once) + " " + keyOf(c.descend(2)) + " " +
                (c.descend(0) == &c && c.descend(-3) == &c ? "self" : "other");
       },
       "1 none self"},
      {"descend follows the current-child chain",
       [] {
         DATA c;
         DATA &a = add(c, 1);
         add(a, 2);
         // Each add makes its new child current, so under a the chain now leads through 3 and no
         // longer through 2. Three levels down from c are 1, 3 and 4.
         add(add(a, 3), 4);
         return keyOf(c.descend(3));
       },
       "4"},
      {"owner of a child deep in its container's tree",
       [] {
         DATA c;
         // Ascending insertion of 31 keys gives a perfect tree of five levels, which puts key 0 in
         // a leaf four links below the root.
         for (int k = 0; k < 31; ++k)
           add(c, k);
         DATA &leaf = c.at(0).get();
         // Makes sure the leaf lies at least two links below the root. Otherwise the case would
         // pass even if owner took just one or two steps up.
         bool deep = leaf.side != 0 && leaf.parent->side != 0;
         return std::string(deep ? "deep " : "shallow ") +
                (leaf.owner() == &c ? "container" : "wrong");
       },
       "deep container"},
      {"owner and top of a node no container owns",
       [] {
         DATA alone;
         return std::string(alone.owner() == nullptr ? "null " : "wrong ") +
                (&alone.top() == &alone ? "self" : "other");
       },
       "null self"},
      {"top of a grandchild is the top node",
       [] {
         DATA c;
         for (int k = 0; k < 15; ++k)
           add(c, k);
         // The grandchild hangs from a leaf of the sibling tree, so top has to climb tree links as
         // well as containers. Its level is 2, one for each container above it, whatever the shape
         // of the tree.
         DATA &g = add(c.at(0).get(), 9);
         return std::string(&g.top() == &c ? "top" : "wrong") + " " + std::to_string(g.level());
       },
       "top 2"},
      {"sum reads numeric texts as numbers",
       [] {
         DATA c;
         add(c, 1) = 1;
         add(c, 2) = "2";
         add(c, 3) = 3.5;
         // 1, 2 and 3.5 make 6.5. Reading the text "2" as a number converts it in place, which the
         // tag shows afterwards.
         double s = c.sum();
         return std::to_string(s) + " " + (c.at(2).get().tag == Real ? "number" : "text");
       },
       "6.500000 number"},
      {"sum counts children only, not grandchildren",
       [] {
         DATA c;
         // Child 1 keeps its own value 1, and the 100 below it must stay out of the sum.
         add(add(c, 1), 100);
         return std::to_string(c.sum());
       },
       "1.000000"},
      {"summaries without children",
       [] {
         DATA c;
         // The extremes give the null node, not a null pointer. The digits that follow are four
         // lengths and the level count, then the sum printed as 0.000000.
         return std::string(c.minChild().isNullNode() && c.maxChild().isNullNode() ? "null "
                                                                                   : "wrong ") +
                std::to_string(c.minLength()) + std::to_string(c.maxLength()) +
                std::to_string(c.minKeyLength()) + std::to_string(c.maxKeyLength()) +
                std::to_string(c.levelsBelow()) + std::to_string(c.sum());
       },
       "null 000000.000000"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.run(), row.expected);
  }
}

// --- Bounds and moveBy against a sorted vector. ------------------------------

bool lessByCompare(const Blob &a, const Blob &b) {
  // compare takes numeric text and may turn it into a number in place, so it works on copies. The
  // sorted model keeps its elements unchanged, and the function can accept const arguments as the
  // standard algorithms pass them.
  Blob x(a), y(b);
  return x.compare(y) < 0;
}

// Keys of every kind compare orders: numbers, numeric texts, mixed-case words
// and texts that merely start with digits.
Blob randomKey(std::mt19937 &random) {
  // The ranges overlap on purpose: the integer 12, the quotient 48 / 4.0 and the text "12" are one
  // key to compare, so the kinds collide with each other as well as with themselves.
  std::uniform_int_distribution<int> kind(0, 4);
  std::uniform_int_distribution<int> number(-400, 400);
  switch (kind(random)) {
  case 0:
    return Blob(number(random));
  case 1:
    return Blob(number(random) / 4.0);
  case 2:
    return Blob(std::to_string(number(random)).c_str());
  case 3:
    return Blob((std::to_string(number(random)) + "x").c_str());
  default: {
    static const char letters[] = "abcABCyz";
    std::uniform_int_distribution<int> length(1, 3);
    // Indexes 0 to 7 cover the eight letters and leave out the terminating zero.
    std::uniform_int_distribution<int> letter(0, 7);
    std::string word;
    for (int i = length(random); i > 0; --i)
      word += letters[letter(random)];
    return Blob(word.c_str());
  }
  }
}

TEST(DataNavigation, BoundsAndMoveByMatchASortedVector) {
  // The fixed seed makes a failing run repeatable.
  std::mt19937 random(5309u);
  DATA container;
  std::vector<Blob> model;
  for (int i = 0; i < 3000; ++i) {
    Blob k = randomKey(random);
    // The lookup gets a copy of its own, so whatever it does to the key leaves the value and the
    // model entry as they were drawn.
    Blob forChild(k);
    container.at(forChild).commit().assign(k);
    model.push_back(k);
  }
  // Duplicates are added freely above and dropped here. Sorting has to come first, because
  // std::unique compares neighbours only.
  std::sort(model.begin(), model.end(), lessByCompare);
  model.erase(std::unique(model.begin(), model.end(),
                          [](const Blob &a, const Blob &b) {
                            // Two keys count as equal when neither is less than the other, which
                            // matches the container's rule that one child answers to both.
                            return !lessByCompare(a, b) && !lessByCompare(b, a);
                          }),
              model.end());
  ASSERT_EQ(checkTree(container), "");
  ASSERT_EQ(container.count(), static_cast<int32_t>(model.size()));

  // The expected child, as a position in the model; -1 for none.
  auto sameAs = [&model](DATA *found, ptrdiff_t position) {
    // The callers may pass -1 or the size of the model, which are the results of stepping off
    // either end; both mean that no child should be found.
    if (position < 0 || position >= static_cast<ptrdiff_t>(model.size()))
      return found == nullptr;
    Blob expected(model[static_cast<size_t>(position)]);
    return found != nullptr && found->key.compare(expected) == 0;
  };
  for (int probe = 0; probe < 3000; ++probe) {
    Blob p = randomKey(random);
    // If the probe equals the key at position 4, lower is 4 and upper is 5. The four searches
    // should then give 5, 4, 3 and 4 in the order they are called below. If the probe is absent,
    // lower and upper are equal and the strict and inclusive searches agree.
    ptrdiff_t lower =
        std::lower_bound(model.begin(), model.end(), p, lessByCompare) - model.begin();
    ptrdiff_t upper =
        std::upper_bound(model.begin(), model.end(), p, lessByCompare) - model.begin();
    std::string trace = textOf(p);
    // One copy for each search, so that no search sees a key that an earlier one has converted.
    Blob k1(p), k2(p), k3(p), k4(p);
    ASSERT_TRUE(sameAs(container.firstAfter(k1), upper)) << "firstAfter " << trace;
    ASSERT_TRUE(sameAs(container.firstAtOrAfter(k2), lower)) << "firstAtOrAfter " << trace;
    ASSERT_TRUE(sameAs(container.lastBefore(k3), lower - 1)) << "lastBefore " << trace;
    ASSERT_TRUE(sameAs(container.lastAtOrBefore(k4), upper - 1)) << "lastAtOrBefore " << trace;
    // lastAtOrBefore was the last search to run, so its result, or none, must be what is left
    // current.
    ASSERT_TRUE(sameAs(container.currentChild, upper - 1)) << "current after " << trace;
  }

  const auto size = static_cast<int32_t>(model.size());
  // A start of -1 stands for no current child, and the offsets reach past both ends from every
  // start.
  std::uniform_int_distribution<int32_t> start(-1, size - 1);
  std::uniform_int_distribution<int32_t> offset(-size - 3, size + 3);
  for (int move = 0; move < 3000; ++move) {
    int32_t from = start(random);
    int32_t n = offset(random);
    Access access;
    container.findAt(access, from); // -1 leaves no current child
    // With a current child the target is from + n. Without one, n = 1 means position 0 and n = -1
    // means the last position, size - 1. With ten children, from 7 and n = 5 give 12, which sameAs
    // takes as none.
    int64_t expected = from >= 0 ? int64_t(from) + n : (n > 0 ? n - 1 : int64_t(size) + n);
    // A move by 0 stays put even without a current child; the formula above would give size
    // instead of -1 there.
    if (n == 0)
      expected = from;
    ASSERT_TRUE(sameAs(container.moveBy(n), static_cast<ptrdiff_t>(expected)))
        << "moveBy " << n << " from " << from;
  }
  // Positioning never changes the tree.
  EXPECT_EQ(checkTree(container), "");
}

TEST(DataNavigation, MoveInTreeFollowsTheTreeLinks) {
  DATA c;
  containerOf({1, 2, 3, 4, 5, 6, 7}, c); // root 4; 2 (1, 3) and 6 (5, 7)
  // The insertions left key 7 current, so it is cleared to show that neither a step down nor a
  // step up can start from nothing.
  c.setCurrentChild(nullptr);
  EXPECT_EQ(keyOf(c.moveInTree(-1)), "none") << "no current child";
  EXPECT_EQ(keyOf(c.moveInTree(1)), "none") << "no current child";
  EXPECT_EQ(keyOf(c.moveInTree(-2)), "none") << "no current child";
  // The steps form one walk, each starting where the last one ended. 0 goes to the root 4, 1 to
  // the right child 6, -1 to the left child 5, and -2 back up to 6; 7 is no known direction and
  // stays. Stepping off a leaf or above the root gives none, after which only 0 finds a way back
  // in.
  const std::pair<int, const char *> steps[] = {{0, "4"},     {1, "6"},  {-1, "5"},   {7, "5"},
                                                {-2, "6"},    {-2, "4"}, {-1, "2"},   {-1, "1"},
                                                {-1, "none"}, {0, "4"},  {-2, "none"}};
  for (const auto &step : steps) {
    DATA *reached = c.moveInTree(step.first);
    EXPECT_EQ(keyOf(reached), step.second) << "direction " << step.first;
    // Holds for the misses too: when the step gives null, no child is current.
    EXPECT_EQ(reached, c.currentChild);
  }
}

// --- Paths and aggregates. -------------------------------------------------

TEST(DataNavigation, PathJoinsTheKeysFromTheTop) {
  struct Row {
    const char *name;
    std::vector<const char *> keys; // top first; "" for an empty key
    const char *expected;
  };
  // The rule under test is that a separator is added between two keys unless the upper one already
  // ends in a slash or backslash. So "dir/" and "sub/" join as dir/sub/, while a and b need one
  // put in.
  const Row rows[] = {
      {"empty top key", {"", "a", "b", "c"}, "/a/b/c"},
      {"named top", {"root", "a", "b"}, "root/a/b"},
      {"keys ending in a slash", {"", "dir/", "sub/", "file"}, "/dir/sub/file"},
      {"keys ending in a backslash", {"C:\\", "lists\\", "scan"}, "C:\\lists\\scan"},
      {"a key that is only a slash", {"/", "etc"}, "/etc"},
      {"numeric keys", {"top", "12", "0.5"}, "top/12/0.5"},
      {"a node no container owns", {"alone"}, "alone"},
      {"a top node with an empty key", {""}, ""},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    DATA top;
    // The top key is set directly because it may be empty, and add cannot create a child under an
    // empty key.
    top.key = row.keys[0];
    DATA *n = &top;
    for (size_t i = 1; i < row.keys.size(); ++i)
      n = &add(*n, row.keys[i]);
    Value path = n->path();
    EXPECT_EQ(textOf(path), row.expected);
  }
  // Reading the path leaves number keys as numbers.
  DATA top;
  // The key is the number 7. Building the path needs it as text, and that conversion must not
  // reach the stored key.
  DATA &child = add(top, 7);
  child.path();
  EXPECT_EQ(child.key.tag, Real);
}

TEST(DataNavigation, ExtremesOverChildren) {
  DATA c;
  // Numbers order before texts, so the smallest value is -2.5 and the largest is the run of z. The
  // lengths run from 1 for "m" to 10 for the z text, and the keys from one digit to the ten
  // characters of "longer key".
  add(c, 1) = "pear";
  add(c, 2) = 10;
  add(c, 3) = "apple";
  add(c, 4) = -2.5;
  add(c, 5) = "-2.5"; // equal to child 4 by compare
  DATA &six = add(c, 6);
  six = "zzzzzzzzzz";
  // This would be the minimum if grandchildren counted, and it is also what makes levelsBelow 2.
  add(six, 99) = -1000; // a grandchild is no child
  add(c, "longer key") = "m";
  // Child 1 is neither the smallest nor the largest, so a summary that moved the current child to
  // its result would be noticed.
  DATA *current = c.first();
  EXPECT_EQ(keyOf(&c.minChild()), "4") << "the first of two equal values";
  EXPECT_EQ(keyOf(&c.maxChild()), "6");
  EXPECT_EQ(c.minLength(), 1);
  EXPECT_EQ(c.maxLength(), 10);
  EXPECT_EQ(c.minKeyLength(), 1);
  EXPECT_EQ(c.maxKeyLength(), 10);
  EXPECT_EQ(c.levelsBelow(), 2);
  EXPECT_EQ(c.firstInTree()->key.tag, Real) << "measuring a key leaves it a number";
  EXPECT_EQ(c.currentChild, current) << "summaries move no current child";
}

TEST(DataNavigation, DeepHierarchiesNeedNoDeepRecursion) {
  const int depth = 100000;
  DATA top;
  DATA *n = &add(top, 1);
  // Each turn goes one level down through a child keyed 0, so the leaf ends depth + 1 levels below
  // top.
  for (int i = 0; i < depth; ++i)
    n = &n->at(0).commit();
  *n = "leaf";
  EXPECT_EQ(top.levelsBelow(), depth + 1);
  // Every commit left its node current, so the chain leads to the leaf; one level further there is
  // nothing.
  EXPECT_EQ(top.descend(depth + 1), n);
  EXPECT_EQ(top.descend(depth + 2), nullptr);
  EXPECT_EQ(n->path().length(), 2 * (depth + 1)); // "/1" then "/0" at each level

  Blob to(2);
  // Renaming carries the whole hierarchy over to the new key, so the copy and the removal of the
  // old node both have to cope with this depth.
  DATA &moved = top.at(1).get().rename(to);
  EXPECT_EQ(keyOf(&moved), "2");
  EXPECT_EQ(top.count(), 1);
  EXPECT_EQ(top.levelsBelow(), depth + 1);
  // The count starts at moved, which is already one level below top, so the leaf is depth levels
  // down and not depth + 1. Reaching it also requires that the current-child chain leads down the
  // renamed hierarchy.
  DATA *leaf = moved.descend(depth);
  ASSERT_NE(leaf, nullptr);
  EXPECT_TRUE(leaf->equals("leaf"));
}

// --- Renumber, rename and deep assignment. -----------------------------------

// Seven children keyed 1 ... 7 in a perfect tree (root 4); child k holds
// 10k and a grandchild "g" holding 100k.
void buildSeven(DATA &c) {
  for (int k = 1; k <= 7; ++k) {
    // The values tell the tests where a node came from: whatever its key becomes, 10k and 100k
    // identify the child it started as.
    add(c, k) = 10 * k;
    add(c.at(k).get(), "g") = 100 * k;
  }
}

TEST(DataRename, EveryChildToEveryKey) {
  // The removal of the replaced child and the insertion of the new one move
  // contents between the tree's node objects, including the renamed node's
  // own; the tree must come out sound however they fall.
  const char *targets[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "3.5", "word"};
  // A new tree for each pair keeps the starting shape the same, so a failure depends on that one
  // rename. The targets cover keys below, between and above the children, text, taken keys and the
  // node's own key.
  for (int from = 1; from <= 7; ++from) {
    for (const char *to : targets) {
      SCOPED_TRACE(std::to_string(from) + " to " + to);
      DATA c;
      buildSeven(c);
      Blob key(to);
      DATA &renamed = c.at(from).get().rename(key);
      ASSERT_EQ(checkTree(c), "");
      std::map<std::string, int> expected;
      for (int k = 1; k <= 7; ++k)
        expected[std::to_string(k)] = k;
      // The old key is erased before the new one is set. If both are the same, the entry comes
      // back; if the target was taken, its entry is overwritten. Renaming 3 to 5 leaves six
      // children, with 5 holding what 3 held.
      expected.erase(std::to_string(from));
      expected[to] = from;
      std::map<std::string, int> actual;
      for (DATA *n = c.firstInTree(); n != nullptr; n = DATA::nextInTree(n)) {
        // A value of 30 means the node began as child 3, whatever key it has now.
        int origin = static_cast<int>(n->asReal()) / 10;
        actual[keyOf(n)] = origin;
        EXPECT_EQ(n->count(), 1);
        Blob g("g");
        // The grandchild must have come along with the value. This lookup moves the current child
        // of n, not of c, so the check on c.currentChild below still tells what rename left.
        EXPECT_EQ(n->at(g).get().asReal(), 100 * origin) << "grandchild of " << keyOf(n);
      }
      EXPECT_EQ(actual, expected);
      EXPECT_EQ(keyOf(&renamed), to);
      EXPECT_EQ(renamed.asReal(), 10 * from);
      EXPECT_EQ(c.currentChild, &renamed);
    }
  }
}

TEST(DataRename, UnusualTargets) {
  {
    SCOPED_TRACE("an empty key removes the node");
    DATA c;
    buildSeven(c);
    Blob empty;
    // With no key to live under, the node is removed with its hierarchy, and the null node is
    // returned in place of a reference to it.
    EXPECT_TRUE(c.at(4).get().rename(empty).isNullNode());
    EXPECT_EQ(keysOf(c), "1 2 3 5 6 7");
    EXPECT_EQ(checkTree(c), "");
  }
  {
    SCOPED_TRACE("its own key changes nothing");
    DATA c;
    buildSeven(c);
    DATA &node = c.at(3).get();
    // The text "3" equals the stored number 3, so this counts as the same key and the same node
    // comes back.
    Blob same("3");
    EXPECT_EQ(&node.rename(same), &node);
    EXPECT_EQ(keysOf(c), "1 2 3 4 5 6 7");
  }
  {
    SCOPED_TRACE("the key of the child it replaces");
    DATA c;
    buildSeven(c);
    DATA &replaced = c.at(4).get(); // the root, with two subtrees
    // The key passed in belongs to the child that this rename removes, so the name has to survive
    // that removal.
    DATA &renamed = c.at(3).get().rename(replaced.key);
    EXPECT_EQ(keyOf(&renamed), "4");
    // The value is that of the old child 3; the 40 the replaced child held is gone.
    EXPECT_EQ(renamed.asReal(), 30);
    EXPECT_EQ(keysOf(c), "1 2 4 5 6 7");
    EXPECT_EQ(checkTree(c), "");
  }
  {
    SCOPED_TRACE("a key taken from the node's own child");
    DATA c;
    buildSeven(c);
    DATA &node = c.at(2).get();
    DATA &grandchild = add(node, 9);
    // Here the key lives inside the hierarchy being moved, so the old nodes cannot be released
    // before the key has been used. The two children counted below are "g" and 9.
    DATA &renamed = node.rename(grandchild.key); // the grandchild goes with the node
    EXPECT_EQ(keyOf(&renamed), "9");
    EXPECT_EQ(renamed.count(), 2);
    EXPECT_EQ(keysOf(c), "1 3 4 5 6 7 9");
    EXPECT_EQ(checkTree(c), "");
  }
  {
    SCOPED_TRACE("a node no container owns takes the key and keeps its value");
    DATA alone;
    alone = "content";
    add(alone, 1);
    Blob name("name");
    // There is no sibling tree to reorder, so the key changes in place and the same object is
    // returned.
    EXPECT_EQ(&alone.rename(name), &alone);
    EXPECT_EQ(textOf(alone.key), "name");
    EXPECT_TRUE(alone.equals("content"));
    EXPECT_EQ(alone.count(), 1);
  }
  {
    SCOPED_TRACE("the null node");
    Blob name("name");
    // The null node is shared, so a name stored in it would show up in every later failed lookup.
    EXPECT_TRUE(nullNode().rename(name).isNullNode());
    EXPECT_TRUE(nullNode().key.isEmpty());
  }
}

TEST(DataRename, RandomRenamesKeepTheTreeSound) {
  std::mt19937 random(424242u);
  std::uniform_int_distribution<int> keys(0, 299);
  DATA c;
  std::map<int, int> model; // key -> the value its node started with
  for (int i = 0; i < 200; ++i) {
    int k = keys(random);
    // Repeated keys are skipped so that the values in the tree and in the model agree from the
    // start.
    if (model.count(k) != 0)
      continue;
    add(c, k) = k;
    add(c.at(k).get(), "g") = k;
    model[k] = k;
  }
  for (int step = 0; step < 600; ++step) {
    auto it = model.begin();
    // size() - 1 needs a model that is not empty. That holds because the first key drawn is
    // inserted, and each rename leaves at least the renamed child.
    std::advance(it, std::uniform_int_distribution<size_t>(0, model.size() - 1)(random));
    int from = it->first;
    int origin = it->second;
    int to = keys(random);
    Blob key(to);
    DATA &renamed = c.at(from).get().rename(key);
    // Erase first, then set, so a rename to the same key keeps its entry. A rename onto a taken
    // key makes the model one smaller, and the count must follow.
    model.erase(from);
    model[to] = origin;
    ASSERT_EQ(checkTree(c), "") << "step " << step;
    ASSERT_EQ(renamed.asReal(), origin);
    ASSERT_EQ(c.count(), static_cast<int32_t>(model.size()));
    // With equal counts, finding each child's key in the model shows that the two hold the same
    // keys.
    for (DATA *n = c.firstInTree(); n != nullptr; n = DATA::nextInTree(n)) {
      int k = static_cast<int>(n->key.asReal());
      ASSERT_EQ(model.count(k), 1u) << "step " << step;
      ASSERT_EQ(n->asReal(), model[k]) << "step " << step;
      Blob g("g");
      ASSERT_EQ(n->at(g).get().asReal(), model[k]) << "step " << step;
    }
  }
}

TEST(DataDeepAssign, JoinsChildrenAndCopiesIntoItsOwnHierarchy) {
  {
    SCOPED_TRACE("children the source lacks stay");
    DATA target, source;
    add(target, 1) = "kept";
    add(target, 2) = "old";
    source = "top";
    add(source, 2) = "new";
    add(add(source, 3), 4) = "deep";
    // Gives the source a current child, so that the null expected after the assignment is an
    // effect and not the starting state.
    source.first();
    // A value other than -1, so that the reset by the assignment can be seen.
    target.selBegin = 0;
    // Child 1 is missing from the source and stays, child 2 exists in both and takes the new
    // value, and child 3 is added with its own child.
    target.deepAssign(source);
    EXPECT_TRUE(target.equals("top"));
    EXPECT_EQ(target.selBegin, -1);
    EXPECT_EQ(keysOf(target), "1 2 3");
    EXPECT_TRUE(target.at(1).get().equals("kept"));
    EXPECT_TRUE(target.at(2).get().equals("new"));
    EXPECT_TRUE(target.at(3).get().at(4).get().equals("deep"));
    // Copied nodes take their levels from the place they are copied to.
    EXPECT_EQ(target.at(3).get().at(4).get().level(), 2);
    EXPECT_EQ(source.currentChild, nullptr);
    EXPECT_EQ(checkTree(target), "");
  }
  {
    SCOPED_TRACE("into a node inside the source's own hierarchy");
    DATA a;
    a = "a";
    DATA &b = add(a, 1);
    DATA &c = add(b, 2);
    // The source contains its own target, so a copy that followed the live hierarchy would keep
    // meeting what it had just added.
    c.deepAssign(a); // c gets a's value and a copy of a's hierarchy as it was
    EXPECT_TRUE(c.equals("a"));
    EXPECT_EQ(keysOf(c), "1");
    DATA &copyOfB = c.at(1).get();
    EXPECT_EQ(keysOf(copyOfB), "2");
    // The copy of c shows c as it was before the call, without children.
    EXPECT_EQ(copyOfB.at(2).get().count(), 0);
    // The levels are b, c, the copy of b and the copy of c.
    EXPECT_EQ(a.levelsBelow(), 4);
    EXPECT_EQ(checkTree(a), "");
  }
  {
    SCOPED_TRACE("from a node inside the target's own hierarchy");
    DATA a;
    DATA &b = add(a, 1);
    add(b, 1) = "below b";
    // The value of b, 1, goes to a first. Then b's child keyed 1 meets a's child keyed 1, which is
    // b, so the source is overwritten while it is being read.
    a.deepAssign(b); // b's child 1 is copied over b itself
    EXPECT_EQ(a.asReal(), 1);
    EXPECT_TRUE(b.equals("below b"));
    // The child copied over b had no children of its own, so b keeps the one it had.
    EXPECT_EQ(b.count(), 1);
    EXPECT_TRUE(b.at(1).get().equals("below b"));
    EXPECT_EQ(checkTree(a), "");
  }
}

TEST(DataAssignTop, OnlyANodeNoContainerOwns) {
  DATA top;
  DATA &child = add(top, 1);
  Value v("new");
  EXPECT_EQ(&top.assignTop(v), &top);
  EXPECT_TRUE(top.equals("new"));
  // A node that a container owns is returned unchanged, still holding the 1 that add gave it.
  EXPECT_EQ(&child.assignTop(v), &child);
  EXPECT_EQ(child.asReal(), 1);
  nullNode().assignTop(v);
  EXPECT_TRUE(nullNode().isEmpty());
}

// --- The path walker. --------------------------------------------------------

TEST(DataWalker, StepsByPositionAndKey) {
  DATA top;
  for (int k = 0; k < 5; ++k)
    add(top, k * 10);
  DATA &b = top.at(20).get();
  add(b, "x");
  DATA &y = add(b, "y");
  add(y, 7) = "target";
  // With no child current at the start, the checks below show what the walker's own steps made
  // current.
  top.setCurrentChild(nullptr);

  PathWalker w = top.newWalker();
  EXPECT_EQ(w.get().isNullNode(), true) << "a new walker is empty";
  // Position 2 is the child keyed 20, which is b. The first step starts at top; the later ones go
  // on from the node the walker has reached.
  top.walkAt(w, 2);
  Blob ky("y"), k7(7);
  DATA &reached = w.at(ky).at(k7).get();
  EXPECT_TRUE(reached.equals("target"));
  EXPECT_EQ(top.currentChild, &b) << "each step makes its child current";
  EXPECT_EQ(b.currentChild, &y);
  EXPECT_EQ(w.currentNode, nullptr) << "get finishes with the walker";

  struct Row {
    const char *name;
    std::function<DATA &(PathWalker &)> walk;
    bool found;
  };
  // The rows capture these keys by reference, so they have to outlive the loop that runs them.
  Blob missing("missing"), empty;
  const Row rows[] = {
      {"position past the end", [&](PathWalker &p) -> DATA & { return p.at(5).get(); }, false},
      {"negative position", [&](PathWalker &p) -> DATA & { return p.at(-1).get(); }, false},
      {"missing key", [&](PathWalker &p) -> DATA & { return p.at(missing).get(); }, false},
      {"empty key", [&](PathWalker &p) -> DATA & { return p.at(empty).get(); }, false},
      {"steps after a miss do nothing",
       [&](PathWalker &p) -> DATA & { return p.at(missing).at(0).get(); }, false},
      {"the current child is taken", [&](PathWalker &p) -> DATA & { return p.at(k7).get(); }, true},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts from a walker that has reached y, whose single child is keyed 7. Positions 5
    // and -1 are therefore both out of range.
    PathWalker p = top.newWalker();
    top.walkAt(p, 2);
    p.at(ky);
    DATA &result = row.walk(p);
    EXPECT_EQ(result.isNullNode(), !row.found);
    EXPECT_EQ(y.count(), 1) << "a walk never adds a child";
    // In the row that finds something, child 7 is the current child of y, so the check applies to
    // misses alone.
    if (!row.found) {
      EXPECT_EQ(y.currentChild, nullptr) << "a miss leaves no current child";
    }
  }

  PathWalker t = top.newWalker();
  top.walkAt(t, 2);
  EXPECT_EQ(&t.at(missing).top(), &top) << "the top above the last node looked in";
  PathWalker first = top.newWalker();
  // The very first step misses, yet the walker has looked in top and can name it. A walker that
  // has taken no step, as on the last line, gives the null node.
  top.walkKey(first, missing);
  EXPECT_EQ(&first.top(), &top) << "the first step's node counts as visited";
  EXPECT_TRUE(top.newWalker().top().isNullNode());
}

} // namespace
} // namespace dvl
