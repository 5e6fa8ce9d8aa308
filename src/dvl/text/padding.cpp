// Filling, repeating, padding and translating the selected text. Each
// writes the editing defaults back (an unset selection means the whole text)
// and ends with the changed hook. Widths and counts out of range are no
// error: a width already reached leaves the text as it is, a count below one
// deletes the selection. Growth beyond Blob::MaxSize raises the memory error.
#include "dvl/core/value.h"
#include "dvl/errors/except_msg.h"
#include "dvl/text/selection_range.h"

#include <cstring>

namespace dvl {
namespace {

// The text of an argument value, converted in place. A value that delivers
// its content in pieces is read whole into a copy, and so is the edited value
// itself, whose bytes the operation rewrites while it reads the argument.
class ArgumentText {
public:
  ArgumentText(Blob &arg, const Value &edited) {
    Blob *source = &arg;
    if (&arg == &edited || arg.startReading()) {
      copy.assign(arg);
      source = &copy;
    }
    bytes = source->textData();
    count = int32_t(source->size);
  }

  int32_t size() const noexcept { return count; }
  unsigned char operator[](int32_t i) const noexcept { return bytes[i]; }

private:
  Blob copy;
  const unsigned char *bytes = nullptr;
  int32_t count = 0;
};

// The bytes to add so that r becomes width bytes wide; 0 when it already is
// as wide or wider (a selection is never cut).
int32_t padFor(selection::Range r, int32_t width) noexcept {
  int64_t pad = int64_t(width) - r.length();
  return pad > 0 ? int32_t(pad) : 0;
}

// Inserts `before` bytes at r.begin and `after` bytes at r.end, all set to
// fill, and extends the selection over them. One splice makes room for both
// runs, so a failed allocation leaves the text as it was.
void pad(Value &v, selection::Range r, int32_t before, int32_t after, unsigned char fill) {
  int32_t n = before + after; // the caller's pad: no overflow
  if (n > 0) {
    v.splice(uint32_t(r.end), uint32_t(r.end), uint32_t(n));
    unsigned char *p = v.data();
    std::memmove(p + r.begin + before, p + r.begin, size_t(r.length()));
    std::memset(p + r.begin, fill, size_t(before));
    std::memset(p + r.end + before, fill, size_t(after));
    v.selEnd = r.end + n;
  }
  v.changed();
}

} // namespace

void Value::fill(Blob &pattern) {
  ArgumentText text(pattern, *this);
  if (text.size() == 0) {
    deleteSelection();
    return;
  }
  selection::Range r = selection::edit(*this);
  unsigned char *p = selection::writableText(*this);
  if (text.size() == 1) {
    std::memset(p + r.begin, text[0], size_t(r.length()));
  } else {
    for (int32_t i = 0; i < r.length(); ++i)
      p[r.begin + i] = text[i % text.size()];
  }
  changed();
}

void Value::repeat(int32_t n) {
  if (n <= 0) {
    deleteSelection();
    return;
  }
  selection::Range r = selection::edit(*this);
  int64_t extra = int64_t(n - 1) * r.length();
  if (extra > int64_t(MaxSize) - int64_t(size))
    throwOutOfMemory();
  if (extra > 0) {
    splice(uint32_t(r.end), uint32_t(r.end), uint32_t(extra));
    unsigned char *first = data() + r.begin;
    // Double the copied run each time: the copies already made are the
    // source of the next ones, so the bytes move in O(log n) block copies.
    int64_t total = extra + r.length();
    int64_t done = r.length();
    while (done < total) {
      int64_t chunk = done < total - done ? done : total - done;
      std::memcpy(first + done, first, size_t(chunk));
      done += chunk;
    }
    selEnd = r.end + int32_t(extra);
  }
  changed();
}

void Value::alignRight(int32_t width) {
  selection::Range r = selection::edit(*this);
  pad(*this, r, padFor(r, width), 0, ' ');
}

void Value::alignLeft(int32_t width) {
  selection::Range r = selection::edit(*this);
  pad(*this, r, 0, padFor(r, width), ' ');
}

void Value::center(int32_t width) {
  selection::Range r = selection::edit(*this);
  int32_t n = padFor(r, width);
  // An odd extra space goes in front.
  pad(*this, r, n - n / 2, n / 2, ' ');
}

void Value::zeroFill(int32_t width) {
  selection::Range r = selection::edit(*this);
  pad(*this, r, padFor(r, width), 0, '0');
}

void Value::translate(Blob &from, Blob &to) {
  ArgumentText source(from, *this);
  ArgumentText target(to, *this);
  selection::Range r = selection::copy(*this);
  if (r.length() == 0 || source.size() == 0)
    return;
  selBegin = r.begin;
  selEnd = r.end;

  enum Action : unsigned char { Keep, Replace, Delete };
  Action action[256] = {};
  unsigned char replacement[256] = {};
  // Walked backwards so that the first occurrence of a byte in `from` wins.
  for (int32_t i = source.size() - 1; i >= 0; --i) {
    unsigned char c = source[i];
    if (i < target.size()) {
      action[c] = Replace;
      replacement[c] = target[i];
    } else {
      action[c] = Delete;
    }
  }

  // Mapped and compacted in one pass; the deleted bytes leave a gap before
  // the selection's end that one splice closes.
  unsigned char *p = selection::writableText(*this);
  int32_t out = r.begin;
  for (int32_t in = r.begin; in < r.end; ++in) {
    unsigned char c = p[in];
    if (action[c] == Delete)
      continue;
    p[out++] = action[c] == Replace ? replacement[c] : c;
  }
  if (out < r.end) {
    splice(uint32_t(out), uint32_t(r.end), 0);
    selEnd = out;
  }
  changed();
}

void Value::fill(const char *pattern) {
  Value text(pattern);
  fill(text);
}

void Value::translate(const char *from, const char *to) {
  Value source(from);
  Value target(to);
  translate(source, target);
}

} // namespace dvl
