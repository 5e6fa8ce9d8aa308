// Console input and output of values through the standard streams.
#include "dvl/io/console.h"

#include <istream>
#include <ostream>

namespace dvl {
namespace {

// The first read suits the short replies typed at a prompt; longer lines
// are taken in larger steps.
constexpr uint32_t FirstRoom = 32;
constexpr uint32_t FurtherRoom = 128;

void writeBytes(std::ostream &out, const unsigned char *bytes, int32_t n) {
  // Unformatted: width and fill do not apply, a short write sets badbit.
  out.write(reinterpret_cast<const char *>(bytes), n);
}

} // namespace

std::ostream &operator<<(std::ostream &out, Blob &value) {
  if (value.startReading()) {
    // The storage holds the current piece. Its size is read directly:
    // byteSize() would restart the reading on a value that does not
    // override it, and the loop would never end.
    do
      writeBytes(out, value.data(), static_cast<int32_t>(value.size));
    while (value.nextPiece(false));
    return out;
  }
  int32_t n = value.length(); // turns a number into its text in place
  writeBytes(out, value.textData(), n);
  return out;
}

std::ostream &operator<<(std::ostream &out, Blob &&value) {
  return out << value;
}

std::istream &operator>>(std::istream &in, Blob &value) {
  value.size = 0;
  if (in.eof()) {
    value.changed();
    return in;
  }
  uint32_t room = FirstRoom;
  for (;;) {
    char *dst = reinterpret_cast<char *>(value.extend(room));
    in.clear();
    in.getline(dst, static_cast<std::streamsize>(room), '\n');
    value.size += static_cast<uint32_t>(in.gcount());
    // Read on only when the line did not fit: fail with the room filled and
    // no delimiter reached. A bad stream, or one that gave no character,
    // ends the line; retrying it would never end.
    bool lineDidNotFit = in.fail() && !in.bad() && !in.eof() &&
                         in.gcount() == static_cast<std::streamsize>(room - 1);
    if (!lineDidNotFit)
      break;
    room = FurtherRoom;
  }
  // The delimiter was taken (and counted by gcount) only when the read
  // stopped without any flag.
  if (in.good())
    --value.size;
  value.tag = Text;
  value.changed();
  return in;
}

} // namespace dvl
