// The working copy that the encoders and the number layouts rewrite: the
// selected text taken out as a plain byte string, edited freely, and put back
// with one replaceAndSelect, so that only the finished result is observable.
// Growth is checked against Blob::MaxSize and an exhausted heap is reported
// as the library's memory error, like every other text operation.
#ifndef DVL_TEXT_WORKING_TEXT_H
#define DVL_TEXT_WORKING_TEXT_H

#include "dvl/core/value.h"
#include "dvl/errors/except_msg.h"

#include <cstdint>
#include <new>
#include <string>

namespace dvl::detail {

// Raises the memory error unless a text of n bytes may exist.
inline void checkTextSize(uint64_t n) {
  if (n > Blob::MaxSize)
    throwOutOfMemory();
}

// Runs work, turning std::bad_alloc from the working copy into the library's
// memory error.
template <typename Work> void withMemoryError(Work &&work) {
  try {
    work();
  } catch (const std::bad_alloc &) {
    throwOutOfMemory();
  }
}

// The text of b (converted to text in place) as a byte string.
inline std::string textOf(Blob &b) {
  int32_t n = b.length();
  if (n <= 0)
    return std::string();
  return std::string(reinterpret_cast<const char *>(b.data()), static_cast<size_t>(n));
}

inline std::string selectedText(Value &v) {
  Value selected = v.copySelection();
  return textOf(selected);
}

// Replaces v's selection (the whole text when there is none) by w and leaves
// it selected.
inline void writeBack(Value &v, const std::string &w) {
  Value result(w.data(), static_cast<uint32_t>(w.size()), Text);
  v.replaceAndSelect(result);
}

} // namespace dvl::detail

#endif
