// StreamEdit: one pending replacement of a file stream, kept in memory
// beside the unchanged file until the stream commits it. Its Value text is
// the replacement; [fileStart, fileEnd) is the range of disk bytes that the
// text replaces (an empty range for a pure insertion).
//
// A stream keeps its edits in a singly linked list in ascending file order,
// without overlap, so that its logical content is the disk content with each
// edit's range replaced by its text.
#ifndef DVL_IO_STREAM_EDIT_H
#define DVL_IO_STREAM_EDIT_H

#include "dvl/core/value.h"

#include <cstring>

namespace dvl {

class StreamEdit : public Value {
public:
  StreamEdit *next = nullptr;
  int32_t fileStart;
  int32_t fileEnd;

  // Holds a copy of text (read through the pieces protocol if need be), as
  // text.
  StreamEdit(const Blob &text, int32_t start, int32_t end)
      : Value(text), fileStart(start), fileEnd(end) {
    if (tag != Text)
      toText();
  }

  int32_t textLength() const noexcept { return int32_t(size); }

  // The bytes [from, to) of the text become the n bytes at src, followed by
  // the tail bytes at tail (which must not lie in this edit's storage).
  void replaceText(int32_t from, int32_t to, const unsigned char *src, uint32_t n,
                   const unsigned char *tail = nullptr, uint32_t tailLength = 0) {
    unsigned char *room = splice(uint32_t(from), uint32_t(to), n + tailLength);
    if (n != 0)
      std::memcpy(room, src, n);
    if (tailLength != 0)
      std::memcpy(room + n, tail, tailLength);
  }
};

} // namespace dvl

#endif
