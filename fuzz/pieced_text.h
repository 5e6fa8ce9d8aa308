// A value that delivers a text in pieces of a fixed size through the pieces
// protocol, as a file stream does, so that a target can check that reading
// in pieces gives what reading in one piece gives.
#ifndef SCANFILL_FUZZ_PIECED_TEXT_H
#define SCANFILL_FUZZ_PIECED_TEXT_H

#include "dvl/core/blob.h"

#include <string>
#include <utility>

namespace fuzz {

class PiecedText : public dvl::Blob {
public:
  PiecedText(std::string text, size_t pieceSize)
      : text(std::move(text)), pieceSize(pieceSize == 0 ? 1 : pieceSize) {}

  bool startReading() override {
    offset = 0;
    load(false);
    return true;
  }
  bool nextPiece(bool append) override {
    if (offset + pieceSize >= text.size())
      return false;
    offset += pieceSize;
    load(append);
    return true;
  }

private:
  void load(bool append) {
    if (!append)
      setText(nullptr, 0);
    size_t n = text.size() - offset < pieceSize ? text.size() - offset : pieceSize;
    dvl::appendBytes(*this, text.data() + offset, static_cast<uint32_t>(n));
  }

  std::string text;
  size_t pieceSize;
  size_t offset = 0;
};

} // namespace fuzz

#endif
