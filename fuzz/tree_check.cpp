// The structural invariants of a DATA container's sibling tree.
#include "tree_check.h"

#include "fuzz_check.h"
#include "real_lists.h"

namespace fuzz {
namespace {

using dvl::DATA;

// The container that owns n: past the tree parents to the root of its
// sibling tree.
DATA *ownerOf(DATA *n) {
  // Side 0 marks the root of a sibling tree, and only there does parent name the container instead
  // of another sibling.
  while (n->side != 0)
    n = n->parent;
  return n->parent;
}

// The text of a key, for messages; the key itself is left as it is.
std::string keyText(const dvl::Blob &key) {
  dvl::Blob copy(key);
  copy.toText();
  return printable(bytesOf(copy));
}

// An in-order walk: left subtree, node, right subtree. The growing inOrder list is both the result
// and the running position that the checks and messages use.
struct Walk {
  DATA &container;
  std::vector<DATA *> inOrder;

  // Checks the subtree at n, which hangs from parent on side; returns its
  // height.
  int visit(DATA *n, DATA *parent, int side) {
    FUZZ_CHECK(n->parent == parent && n->side == side, "child ", inOrder.size(),
               ": parent or side link wrong (side ", n->side, ", expected ", side, ")");
    int leftHeight = 0;
    // The growth of inOrder during the left visit is the true size of the left subtree, and before
    // + leftSize is this node's index. With 3 nodes already listed and 2 on the left, this is
    // child 5 and leftCount must be 2.
    size_t before = inOrder.size();
    if (n->left != nullptr)
      leftHeight = visit(n->left, n, -1);
    size_t leftSize = inOrder.size() - before;
    inOrder.push_back(n);
    int rightHeight = 0;
    if (n->right != nullptr)
      rightHeight = visit(n->right, n, 1);

    FUZZ_CHECK(n->leftCount == int32_t(leftSize), "child ", before + leftSize, ": leftCount ",
               n->leftCount, " for a left subtree of ", leftSize);
    // Positive when the right side is deeper: heights 1 on the left and 2 on the right give 1, and
    // a node with just a left leaf gives -1.
    int lean = rightHeight - leftHeight;
    FUZZ_CHECK(lean >= -1 && lean <= 1 && n->balance == lean, "child ", before + leftSize,
               ": balance ", n->balance, " for subtree heights ", leftHeight, " and ", rightHeight);
    FUZZ_CHECK(n->nodeLevel == container.nodeLevel + 1, "child ", before + leftSize, ": level ",
               n->nodeLevel, " in a container of level ", container.nodeLevel);
    FUZZ_CHECK(n->currentChild == nullptr || ownerOf(n->currentChild) == n, "child ",
               before + leftSize, ": its current child is none of its children");
    // Only the link to the nested tree is tested. The walk does not enter childRoot, so a child's
    // own children need their own checkChildren call.
    FUZZ_CHECK(n->childRoot == nullptr || (n->childRoot->parent == n && n->childRoot->side == 0),
               "child ", before + leftSize, ": its child tree does not hang from it");
    return 1 + (leftHeight > rightHeight ? leftHeight : rightHeight);
  }
};

} // namespace

std::vector<DATA *> checkChildren(DATA &container, const std::vector<ExpectedChild> &expected,
                                  int currentIndex) {
  Walk walk{container, {}};
  if (container.childRoot != nullptr)
    walk.visit(container.childRoot, &container, 0);
  std::vector<DATA *> &children = walk.inOrder;

  // Equal sizes let the loop below use one index for both lists.
  FUZZ_CHECK(children.size() == expected.size() && container.count() == int32_t(children.size()),
             "the container holds ", children.size(), " children (count() ", container.count(),
             "), the reference ", expected.size());
  for (size_t i = 0; i < children.size(); ++i) {
    DATA *child = children[i];
    FUZZ_CHECK(child->indexOf() == int32_t(i), "child ", i, " answers indexOf ", child->indexOf());
    // Copies are compared, so neither the tree's key nor the reference's is handed to compare.
    dvl::Blob key(child->key), wanted(expected[i].key);
    FUZZ_CHECK(key.compare(wanted) == 0, "child ", i, " has the key ", keyText(child->key),
               " (tag ", child->key.tag, "), the reference ", keyText(expected[i].key));
    if (i > 0) {
      dvl::Blob previous(children[i - 1]->key), here(child->key);
      // Strictly less, so two equal keys fail as well.
      FUZZ_CHECK(previous.compare(here) < 0, "children ", i - 1, " and ", i,
                 " are out of key order");
    }
    FUZZ_CHECK(child->tag == dvl::Text && bytesOf(*child) == expected[i].value, "child ", i,
               " (key ", keyText(child->key), ") holds ", printable(bytesOf(*child)),
               " instead of ", expected[i].value);
  }
  if (currentIndex != AnyCurrent) {
    // An index of -1 expects no current child; 0 or more must lie within children, as 2 picks the
    // third.
    DATA *wanted = currentIndex >= 0 ? children[size_t(currentIndex)] : nullptr;
    FUZZ_CHECK(container.currentChild == wanted, "the current child is ",
               container.currentChild == nullptr ? -1 : container.currentChild->indexOf(),
               ", the reference has ", currentIndex);
  } else {
    // Any position passes here, and so does none, but a node owned by another container does not.
    FUZZ_CHECK(container.currentChild == nullptr || ownerOf(container.currentChild) == &container,
               "the current child is none of the children");
  }
  // The list is copied out of walk, while its pointers still name the container's own nodes.
  return children;
}

void checkNullNode() {
  DATA &null = dvl::nullNode();
  FUZZ_CHECK(null.size == 0 && null.key.size == 0 && null.childRoot == nullptr &&
                 null.currentChild == nullptr && null.left == nullptr && null.right == nullptr &&
                 null.parent == nullptr,
             "the null node kept something: size ", null.size, ", key size ", null.key.size);
}

} // namespace fuzz
