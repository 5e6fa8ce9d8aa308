// The library's constant texts, built before main and destroyed at exit.
#ifndef DVL_CORE_CONSTANTS_H
#define DVL_CORE_CONSTANTS_H

#include "dvl/core/blob.h"

namespace dvl {

const Blob &trueText();       // "<true>"
const Blob &falseText();      // "<false>"
const Blob &infinityText();   // "<Infinity>"
const Blob &notANumberText(); // "<Not-a-Number>"
const Blob &funcPtrText();    // "<FuncPtr>"
const Blob &voidPtrText();    // "<VoidPtr>"
const Blob &lineEnd();        // CR LF

} // namespace dvl

#endif
