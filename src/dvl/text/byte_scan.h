// Scans for one byte through a run of text, as fast as the machine allows:
// the searches use them to jump to the places where a pattern can start.
#ifndef DVL_TEXT_BYTE_SCAN_H
#define DVL_TEXT_BYTE_SCAN_H

namespace dvl::scan {

// The first byte in [p, end) equal to b, or null.
const unsigned char *findByte(const unsigned char *p, const unsigned char *end,
                              unsigned char b) noexcept;

// The first byte in [p, end) that is the ASCII letter `lower` (a-z) in
// either case, or null.
const unsigned char *findLetterEitherCase(const unsigned char *p, const unsigned char *end,
                                          unsigned char lower) noexcept;

// How often a byte turns up in ordinary text, from 0 (almost never) to 255
// (the blank): a guess that lets a search scan for the pattern byte it
// will meet least often. Only speed depends on it.
unsigned char commonness(unsigned char b) noexcept;

} // namespace dvl::scan

#endif
