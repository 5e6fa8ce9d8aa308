// Reading a stream's logical content for the operations built on it: a
// forward cursor that walks it piece by piece, a backward cursor that walks
// it in windows of about one piece, a span that copies out the few bytes a
// substring search looks at, and the argument texts those operations hold
// apart from the stream's buffer. Everything here goes through the stream's
// documented primitives (window, loadPiece, bufferStart, readPosition).
#ifndef DVL_IO_STREAM_READING_H
#define DVL_IO_STREAM_READING_H

#include "dvl/io/stream.h"

#include <cstdint>

namespace dvl::detail {

// The logical length, with stored selection ends beyond it (the file shrank
// under the stream) brought back to it, as a plain value's searches clamp
// theirs to the text.
int32_t settledLength(Stream &s);

// Whether reading v reads through s's buffer: v is s itself or a view of
// s's selection. Such a value must be copied before s loads anything else.
bool readsThrough(Blob &v, Stream &s);

// The bytes of s's buffer from index i on are the logical bytes from
// s.bufferStart() + i on.
class ForwardCursor {
public:
  ForwardCursor(Stream &s, int32_t from) : s_(s), i_(s.window(from)) {}

  // The part of the current piece not taken yet.
  const unsigned char *piece() const noexcept { return s_.data() + i_; }
  int32_t available() const noexcept { return int32_t(s_.size) - i_; }
  // The logical offset of piece()[0].
  int32_t offset() const noexcept { return s_.bufferStart() + i_; }
  void skip(int32_t k) noexcept { i_ += k; }

  // Loads the next piece; false at the logical end.
  bool advance() {
    do {
      if (!s_.loadPiece(false))
        return false;
    } while (s_.size == 0);
    i_ = 0;
    return true;
  }

  // The next byte in c; false at the logical end.
  bool next(unsigned char &c) {
    if (i_ >= int32_t(s_.size) && !advance())
      return false;
    c = s_.data()[i_++];
    return true;
  }

private:
  Stream &s_;
  int32_t i_;
};

// The bytes before an offset, nearest first. Each window starts one piece
// size before its end (not below 0) and ends where the previous one
// started, so at most about one piece is held at a time.
class BackwardCursor {
public:
  BackwardCursor(Stream &s, int32_t before) : s_(s), start_(before), pos_(before) {}

  // The byte before the last one given, in c; false at offset 0.
  bool previous(unsigned char &c) {
    if (pos_ == start_ && !loadWindow())
      return false;
    --pos_;
    c = s_.data()[pos_ - s_.bufferStart()];
    return true;
  }
  // The logical offset of the byte previous gave last.
  int32_t offset() const noexcept { return pos_; }

private:
  bool loadWindow();

  Stream &s_;
  int32_t start_; // the current window is [start_, the previous start_)
  int32_t pos_;
};

// A copy of the logical bytes [start(), end()) of a stream, grown at either
// end as a search moves and trimmed behind it, so that a pattern that spans
// pieces or windows is seen whole.
class LogicalSpan {
public:
  LogicalSpan(Stream &s, int32_t at) : s_(s), start_(at), end_(at) {}

  int32_t start() const noexcept { return start_; }
  int32_t end() const noexcept { return end_; }
  const unsigned char *at(int32_t offset) const noexcept {
    return bytes_.data() + (offset - start_);
  }

  // Adds the pieces that follow until the span reaches until (or the
  // logical end).
  void growTo(int32_t until);
  // Adds the windows before the span until it starts at from.
  void growBackTo(int32_t from);
  // Drops the bytes before from (after until) once they are more than a
  // piece, so that what is held stays about one piece plus the pattern.
  void dropBefore(int32_t from);
  void dropAfter(int32_t until);

private:
  Stream &s_;
  Value bytes_;
  int32_t start_;
  int32_t end_;
};

// The text of an argument of a stream's operation (a set, a pattern, the
// other side of a comparison), converted in place as a plain value's
// operation converts it. A value read in pieces (a stream, a view) is copied
// whole first, so that its bytes stay put while the stream loads its own.
class HeldText {
public:
  explicit HeldText(Blob &arg);
  const unsigned char *data() const noexcept { return bytes_; }
  int32_t length() const noexcept { return length_; }

private:
  Value copy_;
  const unsigned char *bytes_ = nullptr;
  int32_t length_ = 0;
};

} // namespace dvl::detail

#endif
