// DATA against std::map. The input is a sequence of operations on one
// container: insert (at(k).commit() and a value stored in the node), lookup
// (at(k).get()), removal (at(k).erase(), or clear() on the child), findAt by
// position, the first / next / previous / last walks, runs of insertions in
// key order, two handles prepared at once and committed in turn,
// removeChildren, and insertions and removals one level down, in a child's
// own children. Keys come in every form a caller may use (see data_keys.h),
// so equal numbers written differently are one key.
//
// After every operation the container's tree satisfies the AVL invariants
// and holds exactly the reference's children in order with their values
// (tree_check.h); the current child is the one the reference expects; the
// children's own children are intact; and the null node holds nothing.
#include "byte_reader.h"
#include "data_keys.h"
#include "fuzz_check.h"
#include "tree_check.h"

#include "dvl/containers/data.h"

#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

using dvl::DATA;
using fuzz::RefKey;

namespace {

struct RefChild {
  std::string value;
  std::map<int, std::string> children; // keyed by small integers
};

using RefMap = std::map<RefKey, RefChild, fuzz::RefKeyLess>;

struct Fuzzer {
  DATA root;
  RefMap reference;
  std::optional<RefKey> current; // the reference's current child
  unsigned serial = 0;           // makes every stored value distinct

  std::string nextValue(const char *prefix) { return prefix + std::to_string(++serial); }

  // The expected position of a key among the reference's children.
  int positionOf(const std::optional<RefKey> &key) const {
    if (!key)
      return -1;
    auto it = reference.find(*key);
    FUZZ_CHECK(it != reference.end(), "the reference's current child is gone");
    return int(std::distance(reference.begin(), it));
  }

  void makeCurrent(RefMap::const_iterator it) {
    if (it == reference.end())
      current.reset();
    else
      current = it->first;
  }

  void insert(dvl::Blob &k, const RefKey &key, bool empty) {
    std::string value = nextValue("v");
    DATA &node = root.at(k).commit();
    node = value.c_str();
    if (empty) {
      FUZZ_CHECK(&node == &dvl::nullNode(), "committing the empty key made a child");
      current.reset();
      return;
    }
    reference[key].value = value;
    current = key;
  }

  // Looks the key up; returns the node found, null for none.
  DATA *lookUp(dvl::Blob &k, const RefKey &key, bool empty) {
    DATA &node = root.at(k).get();
    auto it = empty ? reference.end() : reference.find(key);
    makeCurrent(it);
    if (it == reference.end()) {
      FUZZ_CHECK(&node == &dvl::nullNode(), "a lookup of the missing ", fuzz::describeKey(key),
                 " found a node");
      return nullptr;
    }
    FUZZ_CHECK(&node != &dvl::nullNode() && root.currentChild == &node, "a lookup of the ",
               fuzz::describeKey(key), " did not find its child");
    return &node;
  }

  // The child before the removed one becomes current.
  void forget(const RefKey &key) {
    auto it = reference.find(key);
    if (it == reference.begin())
      current.reset();
    else
      current = std::prev(it)->first;
    reference.erase(it);
  }

  void erase(dvl::Blob &k, const RefKey &key, bool empty) {
    root.at(k).erase();
    if (!empty && reference.count(key) != 0)
      forget(key);
    else
      current.reset();
  }

  void clearChild(dvl::Blob &k, const RefKey &key, bool empty) {
    DATA *node = lookUp(k, key, empty);
    if (node == nullptr)
      return;
    node->clear();
    forget(key);
  }

  void findAt(int index) {
    dvl::Access access;
    DATA *node = root.findAt(access, index);
    FUZZ_CHECK(access.found == node, "findAt stored another node in the handle");
    if (index < 0 || index >= int(reference.size())) {
      FUZZ_CHECK(node == nullptr, "findAt(", index, ") found a node among ", reference.size());
      current.reset();
      return;
    }
    makeCurrent(std::next(reference.begin(), index));
    FUZZ_CHECK(node != nullptr && node->indexOf() == index, "findAt(", index,
               ") found the wrong node");
  }

  // first, next, previous and last: the node returned is the new current
  // child.
  void walk(unsigned kind) {
    DATA *node = nullptr;
    auto from = current ? reference.find(*current) : reference.end();
    switch (kind) {
    case 0:
      node = root.first();
      makeCurrent(reference.begin());
      break;
    case 1:
      node = root.next();
      makeCurrent(from == reference.end() ? reference.begin() : std::next(from));
      break;
    case 2:
      node = root.previous();
      if (from == reference.end())
        makeCurrent(reference.empty() ? reference.end() : std::prev(reference.end()));
      else
        makeCurrent(from == reference.begin() ? reference.end() : std::prev(from));
      break;
    default:
      node = root.last();
      makeCurrent(reference.empty() ? reference.end() : std::prev(reference.end()));
      break;
    }
    FUZZ_CHECK(node == root.currentChild, "a walk returned another node than the current child");
  }

  // Visits every child with next() from the first, then with previous()
  // from the last; both walks end with no current child.
  void walkAll() {
    int seen = 0;
    for (DATA *n = root.first(); n != nullptr; n = root.next(), ++seen)
      FUZZ_CHECK(n->indexOf() == seen, "the walk forwards reached child ", n->indexOf(),
                 " in place of ", seen);
    FUZZ_CHECK(seen == int(reference.size()), "the walk forwards saw ", seen, " children of ",
               reference.size());
    for (DATA *n = root.last(); n != nullptr; n = root.previous())
      FUZZ_CHECK(n->indexOf() == --seen, "the walk backwards reached child ", n->indexOf(),
                 " in place of ", seen);
    FUZZ_CHECK(seen == 0, "the walk backwards missed ", seen, " children");
    current.reset();
  }

  // Two handles prepared for missing keys at once, committed in the
  // opposite order: the first links its node although the second changed
  // the tree in between, and a second handle for the same key takes the
  // node the first linked instead of making a duplicate.
  void insertTwice(dvl::Blob &k1, const RefKey &key1, dvl::Blob &k2, const RefKey &key2) {
    if (reference.count(key1) != 0 || reference.count(key2) != 0) {
      insert(k1, key1, false);
      insert(k2, key2, false);
      return;
    }
    dvl::Access first = root.at(k1);
    dvl::Access second = root.at(k2);
    FUZZ_CHECK(first.prepared != nullptr && second.prepared != nullptr,
               "a lookup of a missing key prepared no node");
    std::string secondValue = nextValue("v");
    second.commit() = secondValue.c_str();
    reference[key2].value = secondValue;
    std::string firstValue = nextValue("v");
    DATA &node = first.commit();
    FUZZ_CHECK(root.currentChild == &node, "the node committed last is not current");
    node = firstValue.c_str();
    reference[key1].value = firstValue;
    current = key1;
  }

  void insertRun(int first, int length, int step) {
    for (int i = 0; i < length; ++i) {
      dvl::Blob k(first + i * step);
      RefKey key;
      key.number = first + i * step;
      insert(k, key, false);
    }
  }

  void grandchildOperation(dvl::Blob &k, const RefKey &key, bool empty, unsigned byte) {
    DATA *node = lookUp(k, key, empty);
    if (node == nullptr)
      return;
    int g = int(byte % 8);
    std::map<int, std::string> &children = reference[key].children;
    if (byte & 0x80) {
      node->at(g).erase();
      children.erase(g);
    } else {
      std::string value = nextValue("g");
      // The handle knows where its node is to hang, prepared or found.
      dvl::Access handle = node->at(g);
      FUZZ_CHECK(handle.isUnder(*node) && handle.isUnder(root), "a grandchild's handle is not "
                                                                "under its containers");
      FUZZ_CHECK(&node->at(g).top() == &root, "a grandchild's handle has another top");
      DATA &grandchild = handle.commit();
      FUZZ_CHECK(grandchild.nodeLevel == 2, "a grandchild got the level ", grandchild.nodeLevel);
      grandchild = value.c_str();
      children[g] = value;
    }
  }

  void check() {
    std::vector<fuzz::ExpectedChild> expected;
    for (const auto &[key, child] : reference) {
      expected.push_back({dvl::Blob(), child.value});
      fuzz::storeKey(key, expected.back().key);
    }
    std::vector<DATA *> nodes = fuzz::checkChildren(root, expected, positionOf(current));
    size_t i = 0;
    for (const auto &entry : reference) {
      std::vector<fuzz::ExpectedChild> grandchildren;
      for (const auto &[g, value] : entry.second.children)
        grandchildren.push_back({dvl::Blob(g), value});
      fuzz::checkChildren(*nodes[i++], grandchildren, fuzz::AnyCurrent);
    }
    fuzz::checkNullNode();
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::ByteReader in(data, size);
  Fuzzer fuzzer;
  for (int steps = 0; !in.done() && steps < 400; ++steps) {
    const unsigned op = in.next() % 13;
    dvl::Blob k;
    bool empty = false;
    RefKey key;
    if (op <= 4 || op == 7 || op == 8 || op == 12)
      key = fuzz::readKey(in, k, empty);
    switch (op) {
    case 0:
    case 1:
    case 2:
      fuzzer.insert(k, key, empty);
      break;
    case 3:
      fuzzer.lookUp(k, key, empty);
      break;
    case 4:
      fuzzer.erase(k, key, empty);
      break;
    case 5:
      fuzzer.findAt(int(in.next() % (fuzzer.reference.size() + 3)) - 1);
      break;
    case 6:
      fuzzer.walk(in.next() % 4);
      break;
    case 7:
      fuzzer.clearChild(k, key, empty);
      break;
    case 8:
      fuzzer.grandchildOperation(k, key, empty, in.next());
      break;
    case 12: {
      bool empty2 = false;
      dvl::Blob k2;
      RefKey key2 = fuzz::readKey(in, k2, empty2);
      if (empty || empty2) {
        fuzzer.insert(k, key, empty);
        fuzzer.insert(k2, key2, empty2);
      } else {
        fuzzer.insertTwice(k, key, k2, key2);
      }
      break;
    }
    case 9: {
      int first = int(in.next()) - 8;
      int length = 1 + in.next() % 32;
      fuzzer.insertRun(first, length, in.next() % 2 ? 1 : -1);
      break;
    }
    case 10:
      fuzzer.walkAll();
      break;
    default:
      if (in.next() % 8 == 0) {
        fuzzer.root.removeChildren();
        fuzzer.reference.clear();
        fuzzer.current.reset();
      } else {
        fuzzer.findAt(int(fuzzer.reference.size()) - 1);
      }
      break;
    }
    fuzzer.check();
  }
  return 0;
}
