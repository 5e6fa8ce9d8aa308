// The library's process-wide objects, defined in one place so that their
// order is fixed: built in this order before main, destroyed in reverse at
// exit. The error record installs the terminate handler when it is built.
#include "dvl/containers/data.h"
#include "dvl/core/constants.h"
#include "dvl/errors/except_msg.h"
#include "dvl/io/clock_value.h"

namespace dvl {
namespace {

const Blob trueConstant("<true>");
const Blob falseConstant("<false>");
const Blob infinityConstant("<Infinity>");
const Blob notANumberConstant("<Not-a-Number>");
const Blob funcPtrConstant("<FuncPtr>");
const Blob voidPtrConstant("<VoidPtr>");
const Blob lineEndConstant("\r\n");

DATA nullNodeObject;
ExceptMsg errorRecordObject;
ClockValue clockValueObject;

} // namespace

const Blob &trueText() { return trueConstant; }
const Blob &falseText() { return falseConstant; }
const Blob &infinityText() { return infinityConstant; }
const Blob &notANumberText() { return notANumberConstant; }
const Blob &funcPtrText() { return funcPtrConstant; }
const Blob &voidPtrText() { return voidPtrConstant; }
const Blob &lineEnd() { return lineEndConstant; }

DATA &nullNode() { return nullNodeObject; }
ExceptMsg &errorRecord() { return errorRecordObject; }
ClockValue &clockValue() { return clockValueObject; }

} // namespace dvl
