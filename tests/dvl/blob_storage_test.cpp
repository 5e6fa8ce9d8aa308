// Storage states, the storage primitives, construction, copying and moving
// of Blob and Value.
#include "dvl/core/value.h"
#include "dvl/errors/except_msg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace dvl {
namespace {

// Reads the bytes as they are stored, without textData() or length(), so that checking the content
// does not alter the tag or the storage under test.
std::string bytesOf(const Blob &b) {
  return std::string(reinterpret_cast<const char *>(b.data()), b.size);
}

// The alphabet repeats, so a wrong offset shows in the comparison: letters(33) is a to z followed
// by a to g.
std::string letters(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i)
    s += char('a' + i % 26);
  return s;
}

// Delivers its content in pieces, like a file stream, and counts changes.
class PieceSource : public Value {
public:
  std::vector<std::string> pieces;
  size_t next = 0;
  int changes = 0;

  explicit PieceSource(std::vector<std::string> p) : pieces(std::move(p)) {}
  // Rewinds to the first piece, which replaces whatever the value held; a source can therefore be
  // read more than once.
  bool startReading() override {
    next = 0;
    return nextPiece(false);
  }
  // With append set the piece joins the content already there, otherwise it replaces it. False
  // means no piece was left, and the content is then untouched.
  bool nextPiece(bool append) override {
    if (next == pieces.size())
      return false;
    const std::string &p = pieces[next++];
    if (append)
      appendBytes(*this, p.data(), uint32_t(p.size()));
    else
      setText(p.data(), uint32_t(p.size()));
    return true;
  }
  void changed() override { ++changes; }
};

TEST(BlobStorage, RawBytesWithZeroStayInlineAndBecomeText) {
  const unsigned char raw[] = {0x01, 0x01, 0x00};
  Blob b(raw, 3, Raw);
  EXPECT_EQ(b.size, 3u);
  EXPECT_TRUE(b.isInline());
  EXPECT_FALSE(b.isEmpty());
  // Three bytes fit inline, so they are copied and the value does not depend on the caller's
  // array.
  EXPECT_NE(b.data(), raw);
  b.toText();
  EXPECT_EQ(b.tag, Text);
  EXPECT_EQ(bytesOf(b), std::string("\x01\x01\x00", 3));
}

TEST(BlobStorage, CStringOfInlineSizeStaysInlineAndLongerIsOwned) {
  // The inline area holds 32 bytes, so these two lengths lie on either side of the border.
  std::string s32 = letters(32), s33 = letters(33);
  Blob inlined(s32.c_str());
  EXPECT_EQ(inlined.capacity, 0u);
  EXPECT_TRUE(inlined.isInline());
  EXPECT_EQ(bytesOf(inlined), s32);

  Blob owned(s33.c_str());
  // 33 / 8 is 4, and one block more makes 5 * 8 = 40 bytes.
  EXPECT_EQ(owned.capacity, 40u);
  EXPECT_EQ(owned.tag, Text);
  EXPECT_EQ(bytesOf(owned), s33);
}

TEST(BlobStorage, NullCStringsGiveEmptyValues) {
  // A null C string leaves the tag at Raw, whereas setText() with a null pointer ends as an empty
  // Text.
  Blob built(static_cast<const char *>(nullptr));
  EXPECT_EQ(built.size, 0u);
  EXPECT_EQ(built.tag, Raw);

  Blob assigned("something long enough to own a heap buffer, surely");
  assigned = static_cast<const char *>(nullptr);
  EXPECT_EQ(assigned.size, 0u);
  EXPECT_EQ(assigned.tag, Raw);
  EXPECT_EQ(assigned.capacity, 0u);

  // The stated length of 40 must be ignored when there are no bytes to go with it.
  Blob fromBytes(nullptr, 40, Raw);
  EXPECT_EQ(fromBytes.size, 0u);
}

TEST(BlobStorage, CapacityRule) {
  struct Row {
    const char *name;
    uint32_t need;
    uint32_t capacity;
  };
  // The capacity is the next multiple of eight strictly above the need: 40 gives (40 / 8 + 1) * 8
  // = 48, and 47 gives 48 too. At least one byte is left over.
  const Row rows[] = {
      {"just past inline", 33, 40},
      {"multiple of eight gains a block", 40, 48},
      {"one short of a multiple", 47, 48},
      {"reserve one hundred", 100, 104},
  };
  for (const Row &r : rows) {
    Blob b;
    b.reserve(r.need);
    EXPECT_EQ(b.capacity, r.capacity) << r.name;
  }
}

TEST(BlobStorage, ReserveReusesShrinksAndFrees) {
  Blob b;
  unsigned char *big = b.reserve(100);
  EXPECT_EQ(b.capacity, 104u);
  // 64 bytes fit into the 104 already owned, so the pointer stays the same and the buffer does not
  // shrink.
  EXPECT_EQ(b.reserve(64), big);
  EXPECT_EQ(b.capacity, 104u);
  // Ten bytes fit inline, so the heap buffer is given up and the value's own area is returned.
  // Pointers from earlier calls, such as big, are dead after this.
  EXPECT_EQ(b.reserve(10), b.storage.bytes);
  EXPECT_EQ(b.capacity, 0u);
}

TEST(BlobStorage, ReserveKeepsTheSizeInsideTheNewArea) {
  // Content of 50 bytes, then room for 10: the size must not outlive the
  // buffer it described.
  std::string s = letters(50);
  Blob b(s.c_str());
  b.reserve(10);
  EXPECT_LE(b.size, Blob::InlineSize);
  EXPECT_TRUE(b.isInline());
}

TEST(BlobStorage, BorrowedBytesAreSharedUntilTheSizeChanges) {
  std::string caller = letters(33);
  const std::string original = caller;
  // 33 bytes are too many for the inline area, so this constructor keeps the caller's pointer. The
  // caller's string must outlive the value or its next change of size.
  Blob b(caller.data(), 33, Text);
  EXPECT_TRUE(b.isBorrowed());
  EXPECT_EQ(b.data(), reinterpret_cast<unsigned char *>(caller.data()));

  // Growing to 34 bytes forces a move into an owned buffer of 40; the caller's string must not see
  // the added byte.
  appendBytes(b, "!", 1);
  EXPECT_EQ(b.capacity, 40u);
  EXPECT_EQ(b.size, 34u);
  EXPECT_EQ(bytesOf(b), original + "!");
  EXPECT_EQ(caller, original);
}

TEST(BlobStorage, BorrowedBytesAreNeverWritten) {
  std::string caller = letters(48);
  const std::string original = caller;

  Blob terminated(caller.data(), 48, Text);
  EXPECT_STREQ(terminated.cString(), original.c_str());
  EXPECT_EQ(terminated.size, 48u);

  Blob real(caller.data(), 48, Real);
  // Element 1 covers bytes 8 to 15 of the shared 48. The size does not change here, yet the write
  // still has to go to a private copy.
  real.setRealAt(1.5, 1);
  EXPECT_EQ(real.realAt(1), 1.5);
  EXPECT_EQ(caller, original);
}

TEST(BlobStorage, ExtendKeepsContentAcrossStates) {
  Blob b("abc");
  // extend() makes room and returns the place just behind the content. It does not count the new
  // bytes: the caller fills them in and then raises size, as done below.
  unsigned char *p = b.extend(3);
  EXPECT_EQ(p, b.storage.bytes + 3);
  std::memcpy(p, "def", 3);
  b.size += 3;

  std::string tail = letters(40);
  p = b.extend(40);
  // 6 + 40 = 46 bytes no longer fit inline and take 48. The six inline bytes must move to the heap
  // along with the value.
  EXPECT_EQ(b.capacity, 48u);
  std::memcpy(p, tail.data(), 40);
  b.size += 40;
  EXPECT_EQ(bytesOf(b), "abcdef" + tail);
}

TEST(BlobStorage, Splice) {
  const std::string long40 = letters(40);
  struct Row {
    const char *name;
    std::string before;
    bool borrowed;
    uint32_t begin, end;
    std::string insert;
    std::string after;
    bool owned;
  };
  // The range from begin up to end is cut out and insert takes its place. An owned buffer is kept
  // even when the 10 bytes left would fit inline, while borrowed content that shrinks to 5 + 1 + 5
  // = 11 bytes goes inline. In the last row 9 and 7 both become 3, the length of "abc".
  const Row rows[] = {
      {"insert inline", "abcdef", false, 3, 3, "XY", "abcXYdef", false},
      {"delete inline", "abcdef", false, 1, 4, "", "aef", false},
      {"replace at end", "abc", false, 1, 3, "Z", "aZ", false},
      {"grow into heap", "abcdef", false, 3, 3, long40, "abc" + long40 + "def", true},
      {"shrink owned stays owned", long40, false, 0, 30, "", long40.substr(30), true},
      {"shrink borrowed to inline", long40, true, 5, 35, "-",
       long40.substr(0, 5) + "-" + long40.substr(35), false},
      {"grow borrowed", long40, true, 40, 40, "+", long40 + "+", true},
      {"positions past the end are clamped", "abc", false, 9, 7, "!", "abc!", false},
  };
  for (const Row &r : rows) {
    std::string backing = r.before;
    Blob b;
    if (r.borrowed)
      b.referBytes(backing.data(), uint32_t(backing.size()));
    else
      b.setText(backing.data(), uint32_t(backing.size()));
    // splice() opens a gap of the requested length, already counted in size, and returns its
    // start; the caller has to fill it.
    unsigned char *p = b.splice(r.begin, r.end, uint32_t(r.insert.size()));
    std::memcpy(p, r.insert.data(), r.insert.size());
    EXPECT_EQ(bytesOf(b), r.after) << r.name;
    // A capacity of zero covers both inline and borrowed storage; only an owned heap buffer has
    // another value.
    EXPECT_EQ(b.capacity != 0, r.owned) << r.name;
    EXPECT_EQ(backing, r.before) << r.name << ": borrowed bytes changed";
  }
}

TEST(BlobStorage, SpliceTurnsRawIntoText) {
  Blob b("\x05\x06", 2, Raw);
  b.splice(2, 2, 1)[0] = 7;
  EXPECT_EQ(b.tag, Text);
  EXPECT_EQ(bytesOf(b), "\x05\x06\x07");
}

TEST(BlobStorage, RealListGrowsByAtLeastFourElements) {
  Blob b;
  for (uint32_t i = 0; i < 10; ++i) {
    b.setRealAt(i * 0.5, i);
    // Four numbers fill the 32 inline bytes. The fifth needs 40, but growth goes four elements
    // ahead to 32 + 32 = 64, for which the capacity rule gives 72.
    if (i == 4) { // the first element past the inline area
      EXPECT_EQ(b.capacity, Blob::capacityFor(64));
    }
  }
  EXPECT_EQ(b.tag, Real);
  EXPECT_EQ(b.size, 80u);
  EXPECT_EQ(b.realCount(), 10u);
  for (uint32_t i = 0; i < 10; ++i)
    EXPECT_EQ(b.realAt(i), i * 0.5) << i;
}

TEST(BlobStorage, SetTextAndReferBytes) {
  Blob b;
  b.setText(nullptr, 5);
  EXPECT_EQ(b.size, 0u);
  EXPECT_EQ(b.tag, Text);

  std::string s = letters(60);
  b.setText(s.data(), 60);
  // Text taken from the value's own buffer.
  b.setText(b.data() + 10, 45);
  EXPECT_EQ(bytesOf(b), s.substr(10, 45));
  // Twenty bytes go inline while the source still lies in the heap buffer, so they must be copied
  // before that buffer is freed. The offsets add up: 10 + 5 = 15.
  b.setText(b.data() + 5, 20);
  EXPECT_EQ(bytesOf(b), s.substr(15, 20));

  // Content that fits inline is copied even by referBytes(); only the 60 bytes below are really
  // borrowed.
  b.referBytes(s.data(), 20);
  EXPECT_TRUE(b.isInline());
  EXPECT_EQ(b.tag, Text);
  EXPECT_EQ(bytesOf(b), s.substr(0, 20));
  b.referBytes(s.data(), 60);
  EXPECT_TRUE(b.isBorrowed());
  b.referBytes(nullptr, 60);
  EXPECT_EQ(b.size, 0u);
}

TEST(BlobStorage, ReferBytesIntoOwnBufferCopies) {
  std::string s = letters(60);
  Blob b(s.c_str());
  // Borrowing from itself would leave the value pointing into a buffer it may free, so the bytes
  // are copied. The second call starts 2 further on, at 4 + 2 = 6 in s.
  b.referBytes(b.data() + 4, 50);
  EXPECT_EQ(bytesOf(b), s.substr(4, 50));
  b.referBytes(b.data() + 2, 10);
  EXPECT_TRUE(b.isInline());
  EXPECT_EQ(bytesOf(b), s.substr(6, 10));
}

TEST(BlobStorage, AppendFromOwnContent) {
  Blob b("0123456789abcdefghij");
  // The source pointer leads into the value that is about to grow, so the old bytes must stay
  // readable until they have been copied.
  appendBytes(b, b.data(), b.size); // 40 bytes: moves to the heap
  EXPECT_EQ(bytesOf(b), "0123456789abcdefghij0123456789abcdefghij");
}

TEST(BlobStorage, ResetAndRelease) {
  Blob b("a text long enough to live in a heap buffer");
  // release() gives up the heap buffer but keeps the tag. The test then sets size to 0 itself,
  // since the bytes it counted went with the buffer.
  b.release();
  EXPECT_EQ(b.capacity, 0u);
  EXPECT_EQ(b.tag, Text);
  b.size = 0;

  Blob small("abc");
  // Inline content has no buffer to give up, so it survives.
  small.release();
  EXPECT_EQ(bytesOf(small), "abc");

  b.setText("xyz", 3);
  b.reset();
  EXPECT_EQ(b.size, 0u);
  EXPECT_EQ(b.tag, Raw);
  EXPECT_EQ(b.capacity, 0u);
}

TEST(BlobStorage, CStringTerminatesWithoutCountingTheZero) {
  std::string s = letters(32);
  // The text fills the inline area completely, so the terminating zero needs a 33rd byte and
  // cString() has to find room for it elsewhere.
  Blob b(s.c_str());
  const char *c = b.cString();
  EXPECT_EQ(b.size, 32u);
  EXPECT_STREQ(c, s.c_str());
}

TEST(BlobStorage, SizesPastTheLimitRaiseTheMemoryError) {
  Blob grown("0123456789");
  // Ten bytes plus MaxSize pass the limit. After a failed extend() or reserve() the value is
  // empty, whereas a failed splice() keeps its content.
  EXPECT_THROW(grown.extend(Blob::MaxSize), ExceptMsg);
  EXPECT_EQ(grown.size, 0u) << "a failed extend leaves the value empty";

  Blob reserved("0123456789");
  EXPECT_THROW(reserved.reserve(Blob::MaxSize + 1), ExceptMsg);
  EXPECT_EQ(reserved.size, 0u);

  Blob spliced("0123456789");
  EXPECT_THROW(spliced.splice(5, 5, Blob::MaxSize), ExceptMsg);
  EXPECT_EQ(bytesOf(spliced), "0123456789") << "a failed splice changes nothing";

  Blob real;
  // The element at this index would end at byte 0x80000008, so the size must be checked before
  // anything is allocated.
  EXPECT_THROW(real.setRealAt(1.0, 0x10000000u), ExceptMsg);
  // The source is a one-letter text, far shorter than the length given; the limit must be checked
  // before any byte is read.
  EXPECT_THROW(appendBytes(spliced, "x", Blob::MaxSize), ExceptMsg);
}

TEST(BlobStorage, ByteSizeLeavesANumberAlone) {
  Blob real(2);
  // byteSize() reports the eight stored bytes of the double and converts nothing, unlike length()
  // in the next test.
  EXPECT_EQ(real.byteSize(), 8);
  EXPECT_EQ(real.tag, Real);
}

TEST(BlobStorage, LengthTurnsANumberIntoItsText) {
  Blob real(2);
  EXPECT_EQ(real.length(), 1);
  EXPECT_EQ(real.tag, Text);
  EXPECT_EQ(bytesOf(real), "2");
}

TEST(BlobAssign, TypedAssignmentsReleaseOwnedStorage) {
  Blob b("a text long enough to live in a heap buffer");
  b = true;
  EXPECT_EQ(b.tag, Boolean);
  EXPECT_EQ(b.size, 1u);
  EXPECT_EQ(b.capacity, 0u);
  EXPECT_EQ(b.data()[0], 1);

  // The temporary string dies at the end of this statement, which is fine only because setText()
  // copies its bytes.
  b.setText(letters(50).data(), 50);
  b = 7;
  EXPECT_EQ(b.tag, Real);
  EXPECT_EQ(b.capacity, 0u);
  EXPECT_EQ(b.realAt(0), 7.0);

  b = "hi";
  EXPECT_EQ(b.tag, Text);
  EXPECT_EQ(bytesOf(b), "hi");
}

TEST(BlobAssign, AssignCopiesContentAndTag) {
  std::string s = letters(50);
  Blob source(s.data(), 50, Raw); // borrowed
  Blob copy;
  copy.assign(source);
  EXPECT_EQ(copy.tag, Raw);
  // Copying borrowed bytes gives the copy its own buffer: 50 / 8 is 6, so 7 * 8 = 56.
  EXPECT_EQ(copy.capacity, 56u);
  EXPECT_EQ(bytesOf(copy), s);

  // Assigning a value to itself must not free the buffer before reading from it.
  copy.assign(copy);
  EXPECT_EQ(bytesOf(copy), s);

  Blob number(2.5);
  copy.assign(number);
  EXPECT_EQ(copy.tag, Real);
  EXPECT_EQ(copy.realAt(0), 2.5);
}

TEST(BlobAssign, AssignReadsEveryPieceAndNotifiesOnRequest) {
  PieceSource source({"first piece, ", "second piece, ", "and a third that is long"});
  Value target("old");
  target.selBegin = 1;
  target.selEnd = 2;
  // The source starts out with no content; assign() has to start the reading and then append piece
  // after piece.
  target.assign(source);
  EXPECT_EQ(bytesOf(target), "first piece, second piece, and a third that is long");
  EXPECT_EQ(target.selBegin, 1) << "assign leaves the selection alone";

  PieceSource notified({"x"});
  // Both calls copy the same content, but only assignNotify() goes on to call changed().
  notified.assign(target);
  EXPECT_EQ(notified.changes, 0);
  notified.assignNotify(target);
  EXPECT_EQ(notified.changes, 1);
}

TEST(BlobAssign, ManyPiecesEndInTheBufferOfTheCapacityRule) {
  // A long line of a file arrives in many pieces; the copy grows ahead of
  // them (so that it takes linear time) and then fits the buffer again.
  struct Row {
    const char *name;
    uint32_t reservedBefore; // the target's buffer before the copy
    uint32_t capacityAfter;
  };
  // The fresh target must end with 300008 bytes, not with the surplus it grew by on the way. The
  // other one already owns 1048584 bytes, more than needed, and must keep that buffer.
  const Row rows[] = {
      {"a fresh target", 0, Blob::capacityFor(300 * 1000)},
      {"a target with room enough", 1 << 20, Blob::capacityFor(1 << 20)},
  };
  std::vector<std::string> pieces;
  std::string whole;
  for (int i = 0; i < 300; ++i) {
    // Each piece has 1000 bytes, and its last digit differs from that of its neighbours, so a lost
    // or swapped piece is noticed.
    pieces.push_back(letters(999) + char('0' + i % 10));
    whole += pieces.back();
  }
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    PieceSource source(pieces);
    Value target;
    if (row.reservedBefore != 0)
      target.reserve(row.reservedBefore);
    target.assign(source);
    EXPECT_EQ(bytesOf(target), whole);
    EXPECT_EQ(target.capacity, row.capacityAfter);
  }
}

TEST(BlobAssign, CStringLoadsEveryPiece) {
  PieceSource source({"C:/dir/", "file", ".txt"});
  EXPECT_STREQ(source.cString(), "C:/dir/file.txt");
}

TEST(BlobMove, TakeFromHandsOverOwnedBuffers) {
  Blob source(letters(50).c_str());
  unsigned char *buffer = source.data();
  Blob target("old content");
  // The buffer itself changes hands, shown by the unchanged address. The source is left with
  // capacity 0, so that only one value frees the buffer.
  target.takeFrom(source);
  EXPECT_EQ(target.data(), buffer);
  EXPECT_EQ(target.capacity, 56u);
  EXPECT_EQ(target.tag, Text);
  EXPECT_EQ(bytesOf(target), letters(50));
  EXPECT_EQ(source.size, 0u);
  EXPECT_EQ(source.capacity, 0u);

  // Taking from itself must do nothing; emptying the source afterwards would lose the content.
  target.takeFrom(target);
  EXPECT_EQ(bytesOf(target), letters(50));
}

TEST(BlobMove, TakeFromCopiesBorrowedAndInlineContent) {
  std::string s = letters(40);
  Blob borrowed(s.data(), 40, Raw);
  Blob target;
  // Borrowed bytes are not the source's to hand over, so the target gets a copy of its own in 48
  // bytes. The source is emptied all the same.
  target.takeFrom(borrowed);
  EXPECT_NE(target.data(), reinterpret_cast<unsigned char *>(s.data()));
  EXPECT_EQ(target.capacity, 48u);
  EXPECT_EQ(target.tag, Raw);
  EXPECT_EQ(bytesOf(target), s);
  EXPECT_EQ(borrowed.size, 0u);
  EXPECT_EQ(borrowed.tag, Raw) << "the source keeps its tag";

  Blob small(3.0);
  // The target gives up its 48-byte buffer, because a single number is held inline.
  target.takeFrom(small);
  EXPECT_EQ(target.capacity, 0u);
  EXPECT_EQ(target.realAt(0), 3.0);
  EXPECT_EQ(small.size, 0u);
}

TEST(ValueStorage, CopyStartsWithUnsetSelection) {
  Value v("abc");
  v.selBegin = 1;
  v.selEnd = 2;
  // A copy takes over the content but not the selection; -1 at both ends means that none is set.
  Value copy(v);
  EXPECT_EQ(copy.selBegin, -1);
  EXPECT_EQ(copy.selEnd, -1);
  EXPECT_EQ(bytesOf(copy), "abc");
}

TEST(ValueStorage, SwapExchangesContentBuffersAndSelections) {
  Value a(letters(40).c_str());
  unsigned char *buffer = a.data();
  a.selBegin = 3;
  a.selEnd = 5;
  Value b("xy");
  // Only the buffers' owners change, no heap bytes are copied: the address from a is found in b
  // afterwards. The unset selection of b goes to a.
  b.swap(a);
  EXPECT_EQ(b.data(), buffer);
  EXPECT_EQ(bytesOf(b), letters(40));
  EXPECT_EQ(bytesOf(a), "xy");
  EXPECT_EQ(b.selBegin, 3);
  EXPECT_EQ(b.selEnd, 5);
  EXPECT_EQ(a.selBegin, -1);
  EXPECT_EQ(a.selEnd, -1);

  Blob plain(1.5);
  b.swap(plain);
  EXPECT_EQ(b.realAt(0), 1.5);
  EXPECT_EQ(b.selBegin, 3) << "a plain Blob has no selection to exchange";
}

TEST(ValueStorage, ClearAndResettingAssignmentUnsetTheSelection) {
  // The empty piece list does not matter here; this type is used for its count of changed() calls.
  // setText() does not add to it, so clear() makes it 1 and assignResetting() 2.
  PieceSource v({});
  v.setText("abc", 3);
  v.selBegin = v.selEnd = 2;
  v.clear();
  EXPECT_EQ(v.size, 0u);
  EXPECT_EQ(v.tag, Raw);
  EXPECT_EQ(v.selBegin, -1);
  EXPECT_EQ(v.changes, 1);

  v.selBegin = v.selEnd = 1;
  v.assignResetting(4);
  EXPECT_EQ(v.selBegin, -1);
  EXPECT_EQ(v.selEnd, -1);
  EXPECT_EQ(v.realAt(0), 4.0);
  EXPECT_EQ(v.changes, 2);
}

} // namespace
} // namespace dvl
