// The replacements that a stream's writes and transforms make.
#ifndef DVL_IO_STREAM_WRITING_H
#define DVL_IO_STREAM_WRITING_H

#include "dvl/io/stream.h"

namespace dvl::detail {

// replaceSelection with a value held in memory, except that replacing
// nothing by nothing touches no file: a missing file is not created and a
// read-only one is not reopened for writing. The caret lands where
// replaceSelection would put it.
void replaceUnlessNothing(Stream &s, Blob &text);

// Writes the editing defaults back (an unset begin is 0, an unset end the
// logical length) and returns the range.
struct EditRange {
  int32_t begin;
  int32_t end;
};
EditRange editRange(Stream &s);

} // namespace dvl::detail

#endif
