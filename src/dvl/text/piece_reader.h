// A value read byte by byte from its start, following its pieces when it
// delivers its content in pieces (a file stream, a view of one): its text,
// or its raw bytes as they are stored.
#ifndef DVL_TEXT_PIECE_READER_H
#define DVL_TEXT_PIECE_READER_H

#include "dvl/core/blob.h"

namespace dvl::text {

class PieceReader {
public:
  PieceReader(Blob &value, bool asText) : value_(value), pieces_(value.startReading()) {
    // A value in pieces delivers text already; converting it would restart
    // its reading.
    if (!pieces_ && asText && value.tag != Text)
      value.toText();
    point();
  }

  // The next byte in c; false when the value is used up.
  bool next(unsigned char &c) {
    while (at_ == end_) {
      if (!pieces_ || !value_.nextPiece(false))
        return false;
      point();
    }
    c = *at_++;
    return true;
  }

private:
  void point() noexcept {
    at_ = value_.data();
    end_ = at_ + value_.size;
  }

  Blob &value_;
  bool pieces_;
  const unsigned char *at_ = nullptr;
  const unsigned char *end_ = nullptr;
};

} // namespace dvl::text

#endif
