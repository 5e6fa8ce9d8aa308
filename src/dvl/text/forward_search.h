// The forward text search: the first occurrence of a pattern at or after a
// position, exactly or ignoring case. A scan for the pattern's least common
// byte (memchr, or a scan for a letter in both cases) jumps straight to the
// places where the pattern can lie; where that byte turns out to be common
// in the text, the search goes on by Quick search (Sunday's variant of
// Boyer-Moore) from where it is. Either way it finds the same occurrence.
#ifndef DVL_TEXT_FORWARD_SEARCH_H
#define DVL_TEXT_FORWARD_SEARCH_H

#include <cstdint>

namespace dvl::text {

// The index of the first occurrence of pattern[0, n) in text[0, length) at
// or after from; -1 when there is none, or when n <= 0 or n > length. No
// byte outside text[from, length) is read.
int32_t findForward(const unsigned char *text, int32_t length, int32_t from,
                    const unsigned char *pattern, int32_t n, bool noCase);

} // namespace dvl::text

#endif
