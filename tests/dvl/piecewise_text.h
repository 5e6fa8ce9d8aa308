// A test value that delivers its text in fixed pieces, as a file stream
// does, for the operations that must follow the pieces protocol.
#ifndef DVL_TESTS_PIECEWISE_TEXT_H
#define DVL_TESTS_PIECEWISE_TEXT_H

#include "dvl/core/blob.h"

#include <string>
#include <utility>
#include <vector>

namespace dvl {
namespace {

class PiecewiseText : public Blob {
public:
  explicit PiecewiseText(std::vector<std::string> pieces) : pieces(std::move(pieces)) {}

  bool startReading() override {
    current = 0;
    load(false);
    return true;
  }
  bool nextPiece(bool append) override {
    if (current + 1 >= pieces.size())
      return false;
    ++current;
    load(append);
    return true;
  }

private:
  void load(bool append) {
    if (!append)
      setText(nullptr, 0);
    if (current < pieces.size())
      appendBytes(*this, pieces[current].data(), uint32_t(pieces[current].size()));
  }

  std::vector<std::string> pieces;
  size_t current = 0;
};

} // namespace
} // namespace dvl

#endif
