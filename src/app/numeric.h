// Tests on the text of a value that the command line and the list-file rules
// ask: is it a number, does it consist only of given characters.
#ifndef SCANFILL_APP_NUMERIC_H
#define SCANFILL_APP_NUMERIC_H

#include "dvl/core/value.h"

namespace scanfill {

// True when v's selected text (its whole text when no selection is set) is
// not empty and reads completely as a number: 5, 007, 146.52, but not
// 146.52MHz, 146..5 or 5a. Works on a copy: v is neither converted to a
// number nor to text.
bool isNumeric(dvl::Value &v);

// True when v's selected text is not empty and every one of its bytes occurs
// in the text of set. Bytes compare exactly, so case matters. v is not
// changed.
bool consistsOf(dvl::Value &v, dvl::Blob &set);
bool consistsOf(dvl::Value &v, const char *set);

} // namespace scanfill

#endif
