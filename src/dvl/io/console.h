// Values on the console: insertion writes a value's whole text (every piece
// of a piecewise value), extraction reads one whole line of any length.
#ifndef DVL_IO_CONSOLE_H
#define DVL_IO_CONSOLE_H

#include "dvl/core/value.h"

#include <iosfwd>

namespace dvl {

std::ostream &operator<<(std::ostream &out, Blob &value);
std::ostream &operator<<(std::ostream &out, Blob &&value);
std::istream &operator>>(std::istream &in, Blob &value);

} // namespace dvl

#endif
