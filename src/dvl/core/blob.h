// Blob: the root of the value classes. A typed run of bytes with a 32-byte
// inline area, so that short texts and single numbers need no heap memory.
//
// The bytes live in one of three places:
//   inline   capacity == 0 and size <= 32: in the inline area itself;
//   owned    capacity != 0: in a heap buffer this Blob allocated and frees;
//   borrowed capacity == 0 and size > 32: someone else's bytes, never freed.
// Every storage operation that changes the size or replaces the content stops
// referring to borrowed bytes, copying what it keeps.
#ifndef DVL_CORE_BLOB_H
#define DVL_CORE_BLOB_H

#include <cstddef>
#include <cstdint>

namespace dvl {

// Kinds of content. Pointer and FuncRef are only produced by callers that
// build them by hand; the conversions recognise them.
enum Tag : int32_t {
  Raw = 0,      // bytes without interpretation
  Boolean = 1,  // one byte, 0 false
  Real = 2,     // one or more native doubles, 8 bytes each
  Text = 3,     // characters, not terminated
  Pointer = 4,  // an address at the start of the storage
  FuncRef = 5,  // an address, a 32-bit number, a flag byte
};

class Blob {
public:
  static constexpr uint32_t InlineSize = 32;
  // Sizes and positions are 32-bit signed in the text operations, so no
  // content may grow past this; growing further raises the memory error.
  static constexpr uint32_t MaxSize = 0x7FFFFFF0u;

  int32_t tag = Raw;
  uint32_t size = 0;
  union Storage {
    unsigned char bytes[InlineSize];
    unsigned char *pointer;
  } storage;
  uint32_t capacity = 0;

  Blob() noexcept;
  explicit Blob(char c);
  explicit Blob(int n);
  explicit Blob(double x);
  explicit Blob(const char *s);
  // Copies up to 32 bytes inline and refers to longer runs (borrowed).
  Blob(const void *bytes, uint32_t length, int32_t tag);
  Blob(const Blob &other);
  Blob &operator=(const Blob &other) {
    assign(other);
    return *this;
  }

  // --- Virtual operations, in table order. --------------------------------
  virtual ~Blob();
  // The pieces protocol: a value that delivers its content one piece at a
  // time (a file stream) answers true from startReading and hands out the
  // following pieces through nextPiece.
  virtual bool loadPieceAt(uint32_t offset);
  virtual bool startReading();
  virtual bool nextPiece(bool append);
  virtual void changed();
  // length() turns a number into its text in place; byteSize() does not.
  virtual int32_t length();
  virtual int32_t byteSize();
  virtual int32_t totalLength();
  virtual bool isReadable();
  virtual bool isWritable();
  virtual bool isEmpty();
  virtual void clear();
  virtual void swap(Blob &other);
  virtual int compare(Blob &other);
  virtual void toText();
  virtual int compareText(Blob &other);

  // --- Assignments. -------------------------------------------------------
  Blob &operator=(bool b);
  Blob &operator=(int n);
  Blob &operator=(double x);
  Blob &operator=(const char *s);
  // Copies content and tag, reading a piecewise value completely.
  void assign(const Blob &other);
  void assignNotify(const Blob &other);
  // Moves the content out of other, leaving it with size 0.
  void takeFrom(Blob &other);

  // --- Storage operations. ------------------------------------------------
  unsigned char *data() noexcept {
    return (capacity != 0 || size > InlineSize) ? storage.pointer : storage.bytes;
  }
  const unsigned char *data() const noexcept {
    return (capacity != 0 || size > InlineSize) ? storage.pointer : storage.bytes;
  }
  unsigned char *textData();
  unsigned char *textEnd();
  // A zero-terminated copy of the whole content, for handing names to the OS.
  const char *cString();
  // Room for n bytes; the previous content is discarded, size untouched.
  unsigned char *reserve(uint32_t n);
  // Room for n more bytes after the content; the caller adds to size.
  unsigned char *extend(uint32_t n);
  // Replaces bytes [begin, end) by n bytes the caller fills in.
  unsigned char *splice(uint32_t begin, uint32_t end, uint32_t n);
  void setRealAt(double x, uint32_t i);
  void setText(const void *src, uint32_t n);
  void referBytes(const void *src, uint32_t n);
  void reset() noexcept;
  void release() noexcept;

  bool isInline() const noexcept { return capacity == 0 && size <= InlineSize; }
  bool isBorrowed() const noexcept { return capacity == 0 && size > InlineSize; }

  // --- Conversions. -------------------------------------------------------
  // Appends the text of x (at most 23 characters); digits clamps to 1..15.
  void formatReal(double x, int digits, bool forceExponent);
  // Reads the numbers of the value into out (a Real list); converts an
  // entirely numeric text, or a boolean, into a Real in place.
  void parseReals(Blob &out);
  double asReal();
  // Element i of a Real value (no conversion; the caller checks the tag).
  double realAt(uint32_t i) const noexcept;
  uint32_t realCount() const noexcept { return size / 8; }

  // --- Comparisons with plain C values. -----------------------------------
  bool operator==(char c);
  bool operator==(const char *s);
  bool operator!=(char c) { return !(*this == c); }
  bool operator!=(const char *s) { return !(*this == s); }
  // An empty value is less than every integer; a non-numeric text is greater.
  bool operator<(int n);
  bool operator>(int n);

  // The capacity rule: a buffer for n bytes gets n rounded up to a multiple
  // of 8, and always at least one byte more than n.
  static uint32_t capacityFor(uint32_t n) noexcept { return n - (n % 8) + 8; }

private:
  void copyFromPieces(Blob &source);
  // An owned buffer larger than the capacity rule gives for the content is
  // replaced by one of the rule's size.
  void fitCapacity() noexcept;
};

// Appends the bytes [src, src + n) at the end of b; b becomes Text.
void appendBytes(Blob &b, const void *src, uint32_t n);

} // namespace dvl

#endif
