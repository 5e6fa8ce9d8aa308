// Characters, words and lines, each composed from the placing and searching
// operations so that a class overriding those (the file stream) gets these
// for free. A word is a maximal run of word characters; a line is the text
// between line breaks, without them.
#include "dvl/core/value.h"

namespace dvl {

void Value::selectFirstChar() {
  caretToStart();
  selectFromBegin(1);
}

void Value::selectLastChar() {
  caretToEnd();
  selectFromBegin(-1);
}

void Value::selectNextChar() {
  collapseToEnd();
  selectFromBegin(1);
}

void Value::selectPreviousChar() {
  collapseToBegin();
  selectFromBegin(-1);
}

void Value::selectFirstWord() {
  caretToStart();
  selectNextWord();
}

void Value::selectLastWord() {
  caretToEnd();
  selectPreviousWord();
}

void Value::selectNextWord() {
  selectNextMatch(isWordChar);
  extendEndWhile(isWordChar);
}

void Value::selectPreviousWord() {
  selectPreviousMatch(isWordChar);
  extendBeginWhile(isWordChar);
}

void Value::selectFirstLine() {
  caretToStart();
  selectToLineBreak();
}

void Value::selectLastLine() {
  caretToEnd();
  selectFromLineBreak();
}

void Value::selectNextLine() {
  selectNextLineBreak();
  collapseToEnd();
  selectToLineBreak();
}

void Value::selectPreviousLine() {
  selectPreviousLineBreak();
  collapseToBegin();
  selectFromLineBreak();
}

Value &selectFirstChar(Value &v) {
  v.selectFirstChar();
  return v;
}

Value &selectLastChar(Value &v) {
  v.selectLastChar();
  return v;
}

Value &selectNextChar(Value &v) {
  v.selectNextChar();
  return v;
}

Value &selectPreviousChar(Value &v) {
  v.selectPreviousChar();
  return v;
}

Value &selectFirstWord(Value &v) {
  v.selectFirstWord();
  return v;
}

Value &selectLastWord(Value &v) {
  v.selectLastWord();
  return v;
}

Value &selectNextWord(Value &v) {
  v.selectNextWord();
  return v;
}

Value &selectPreviousWord(Value &v) {
  v.selectPreviousWord();
  return v;
}

Value &selectFirstLine(Value &v) {
  v.selectFirstLine();
  return v;
}

Value &selectLastLine(Value &v) {
  v.selectLastLine();
  return v;
}

Value &selectNextLine(Value &v) {
  v.selectNextLine();
  return v;
}

Value &selectPreviousLine(Value &v) {
  v.selectPreviousLine();
  return v;
}

} // namespace dvl
