// Value: a Blob with a selection, the byte range [selBegin, selEnd) of its
// text on which the editing, searching and typed read/write operations act.
// -1 marks an unset end; each kind of operation decides what an unset end
// stands for (see the selection defaults in text/selection_range.h).
#ifndef DVL_CORE_VALUE_H
#define DVL_CORE_VALUE_H

#include "dvl/core/blob.h"

namespace dvl {

class Value;
class Stream;

// Tests one byte, passed unmasked as 0..255.
using Predicate = bool (*)(unsigned char);
// Moves the selection of a value; the field operations call them with their
// separator argument.
using PredicateFinder = void (*)(Value &, Predicate);
using SetFinder = void (*)(Value &, Blob &);

class Value : public Blob {
public:
  int32_t selBegin = -1;
  int32_t selEnd = -1;

  Value() noexcept = default;
  explicit Value(char c) : Blob(c) {}
  explicit Value(int n) : Blob(n) {}
  explicit Value(double x) : Blob(x) {}
  explicit Value(const char *s) : Blob(s) {}
  Value(const void *bytes, uint32_t length, int32_t tag) : Blob(bytes, length, tag) {}
  // A copy has the content only; its selection starts unset.
  Value(const Value &other) : Blob(other) {}
  explicit Value(const Blob &other) : Blob(other) {}
  Value &operator=(const Value &other) {
    assign(other);
    return *this;
  }

  ~Value() override;

  // --- Blob entries that the selection changes. ----------------------------
  void clear() override;
  void swap(Blob &other) override;

  // --- Assignments (return the value so that calls chain). ---------------
  Value &operator=(bool b) {
    Blob::operator=(b);
    return *this;
  }
  Value &operator=(int n) {
    Blob::operator=(n);
    return *this;
  }
  Value &operator=(double x) {
    Blob::operator=(x);
    return *this;
  }
  Value &operator=(const char *s) {
    Blob::operator=(s);
    return *this;
  }
  // Unset the selection, then store the number.
  Value &assignResetting(int n);
  Value &assignResetting(double x);

  // --- Virtual operations of Value, in table order. -----------------------
  virtual void selectionMoved();

  // Typed put and get: native byte order, no conversion of the bytes.
  // Widths: double 8; float, int, unsigned, long, unsigned long 4; short,
  // unsigned short 2; the char types and bool 1. long is written as 4 bytes
  // on every platform so that the byte layout does not change with the ABI.
  virtual void replaceAndSelect(Blob &source);
  virtual void putBytes(const void *src, int32_t n);
  virtual void putBytes(const double *src, int32_t n);
  virtual void putRaw(double v);
  virtual void putBytes(const float *src, int32_t n);
  virtual void putRaw(float v);
  virtual void putBytes(const int *src, int32_t n);
  virtual void putRaw(int v);
  virtual void putBytes(const unsigned *src, int32_t n);
  virtual void putRaw(unsigned v);
  virtual void putBytes(const long *src, int32_t n);
  virtual void putRaw(long v);
  virtual void putBytes(const unsigned long *src, int32_t n);
  virtual void putRaw(unsigned long v);
  virtual void putBytes(const short *src, int32_t n);
  virtual void putRaw(short v);
  virtual void putBytes(const unsigned short *src, int32_t n);
  virtual void putRaw(unsigned short v);
  virtual void putBytes(const char *src, int32_t n);
  virtual void putRaw(char v);
  virtual void putBytes(const signed char *src, int32_t n);
  virtual void putRaw(signed char v);
  virtual void putBytes(const unsigned char *src, int32_t n);
  virtual void putRaw(unsigned char v);
  virtual void putBytes(const bool *src, int32_t n);
  virtual void putRaw(bool v);
  virtual void getBytes(void *dst);
  virtual void getBytes(double *dst);
  virtual void getBytes(float *dst);
  virtual void getBytes(int *dst);
  virtual void getBytes(unsigned *dst);
  virtual void getBytes(long *dst);
  virtual void getBytes(unsigned long *dst);
  virtual void getBytes(short *dst);
  virtual void getBytes(unsigned short *dst);
  virtual void getBytes(char *dst);
  virtual void getBytes(signed char *dst);
  virtual void getBytes(unsigned char *dst);
  virtual void getBytes(bool *dst);
  virtual void getRaw(double &out);
  virtual void getRaw(float &out);
  virtual void getRaw(int &out);
  virtual void getRaw(unsigned &out);
  virtual void getRaw(long &out);
  virtual void getRaw(unsigned long &out);
  virtual void getRaw(short &out);
  virtual void getRaw(unsigned short &out);
  virtual void getRaw(char &out);
  virtual void getRaw(signed char &out);
  virtual void getRaw(unsigned char &out);
  virtual void getRaw(bool &out);

  // Placing the selection.
  virtual void selectAll();
  virtual void caretToStart();
  virtual void caretToEnd();
  virtual void collapseToEnd();
  virtual void collapseToBegin();
  virtual void extendToEnd();
  virtual void extendToStart();
  virtual void unselect();

  // Line breaks: CR, LF, or a CR LF / LF CR pair.
  virtual void selectNextLineBreak();
  virtual void selectToLineBreak();
  virtual void caretToNextLine();
  virtual void selectPreviousLineBreak();
  virtual void selectFromLineBreak();
  virtual void caretToPreviousLineBreak();

  // Characters, words and lines.
  virtual void selectFirstChar();
  virtual void selectLastChar();
  virtual void selectNextChar();
  virtual void selectPreviousChar();
  virtual void selectFirstWord();
  virtual void selectLastWord();
  virtual void selectNextWord();
  virtual void selectPreviousWord();
  virtual void selectFirstLine();
  virtual void selectLastLine();
  virtual void selectNextLine();
  virtual void selectPreviousLine();

  // Editing the selected text.
  virtual void deleteSelection();
  virtual void reverseSelection();
  virtual void trimLeading();
  virtual void trimTrailing();
  virtual void trimBoth();
  virtual void collapseWhiteSpace();
  virtual void toLowerCase();
  virtual void toUpperCase();
  virtual void capitalizeWords();

  // Encoders and the path form.
  virtual void urlDecode();
  virtual void urlEncode();
  virtual void ensureTrailingSlash();
  virtual void normalizePath();
  virtual void appendLineBreak();
  virtual void flush();

  // Placing the selection by position.
  virtual void setCaret(int32_t n);
  virtual void extendTo(int32_t n);
  virtual void extendToInclude(int32_t n);
  virtual void moveCaret(int32_t n);
  virtual void moveEnd(int32_t n);
  virtual void moveBegin(int32_t n);
  virtual void selectFromBegin(int32_t n);
  virtual void selectFromEnd(int32_t n);

  // Character searches: a predicate form, then a character-set form.
  virtual void selectNextMatch(Predicate p);
  virtual void selectNextMatch(Blob &set);
  virtual void extendEndWhile(Predicate p);
  virtual void extendEndWhile(Blob &set);
  virtual void extendEndUntil(Predicate p);
  virtual void extendEndUntil(Blob &set);
  virtual void extendEndThrough(Predicate p);
  virtual void extendEndThrough(Blob &set);
  virtual void selectPreviousMatch(Predicate p);
  virtual void selectPreviousMatch(Blob &set);
  virtual void extendBeginWhile(Predicate p);
  virtual void extendBeginWhile(Blob &set);
  virtual void extendBeginUntil(Predicate p);
  virtual void extendBeginUntil(Blob &set);
  virtual void extendBeginThrough(Predicate p);
  virtual void extendBeginThrough(Blob &set);

  // Text searches and differences. The Blob& overloads of the difference
  // operations read the other value through the pieces protocol (its raw
  // bytes); the Value& overloads compare against its text.
  virtual void findNext(Blob &text);
  virtual void findNextNoCase(Blob &text);
  virtual void extendEndUntilText(Blob &text);
  virtual void extendEndUntilTextNoCase(Blob &text);
  virtual void extendEndThroughText(Blob &text);
  virtual void extendEndThroughTextNoCase(Blob &text);
  virtual void caretToFirstDifference(Blob &other);
  virtual void caretToFirstDifference(Value &other);
  virtual void caretToFirstDifferenceNoCase(Blob &other);
  virtual void caretToFirstDifferenceNoCase(Value &other);
  virtual void findPrevious(Blob &text);
  virtual void findPreviousNoCase(Blob &text);
  virtual void extendBeginUntilText(Blob &text);
  virtual void extendBeginUntilTextNoCase(Blob &text);
  virtual void extendBeginThroughText(Blob &text);
  virtual void extendBeginThroughTextNoCase(Blob &text);
  // The Stream& overloads read the stream backward from its end, one window
  // of about a piece at a time, instead of its text in memory.
  virtual void caretToLastDifference(Stream &other);
  virtual void caretToLastDifference(Value &other);
  virtual void caretToLastDifferenceNoCase(Stream &other);
  virtual void caretToLastDifferenceNoCase(Value &other);
  virtual void selectFirstDifference(Blob &other);
  virtual void selectFirstDifference(Value &other);
  virtual void selectFirstDifferenceNoCase(Blob &other);
  virtual void selectFirstDifferenceNoCase(Value &other);
  virtual void selectLastDifference(Stream &other);
  virtual void selectLastDifference(Value &other);
  virtual void selectLastDifferenceNoCase(Stream &other);
  virtual void selectLastDifferenceNoCase(Value &other);

  // Padding, repeating and translating.
  virtual void fill(Blob &pattern);
  virtual void repeat(int32_t n);
  virtual void alignRight(int32_t width);
  virtual void alignLeft(int32_t width);
  virtual void center(int32_t width);
  virtual void translate(Blob &from, Blob &to);
  virtual void zeroFill(int32_t width);

  // Number layout.
  virtual void formatFixed(int32_t decimals);
  virtual void formatScientific(int32_t digits);
  virtual void groupDigits(int32_t n, Blob &separator);

  // Fields: the text between separators.
  virtual void selectBetween(Predicate sep, PredicateFinder beginFinder,
                             PredicateFinder endFinder);
  virtual void selectToField(Predicate sep, PredicateFinder finder, int32_t n);
  virtual void selectFieldTo(Predicate sep, int32_t n, PredicateFinder finder);
  virtual void selectFields(Predicate sep, int32_t first, int32_t last);
  virtual void selectBetween(Blob &sep, SetFinder beginFinder, SetFinder endFinder);
  virtual void selectToField(Blob &sep, SetFinder finder, int32_t n);
  virtual void selectFieldTo(Blob &sep, int32_t n, SetFinder finder);
  virtual void selectFields(Blob &sep, int32_t first, int32_t last);
  virtual void selectFieldOrApply(Predicate sep, PredicateFinder finder);
  virtual void selectFieldOrApply(Blob &sep, SetFinder finder);
  virtual void selectField(Predicate sep, int32_t n);
  virtual void selectField(Blob &sep, int32_t n);

  // Copying in and out of the selection.
  virtual Value copySelection();
  virtual void replaceSelection(Blob &source);
  virtual void copySelectionTo(Blob &target);
  virtual int32_t selectionBegin();
  virtual int32_t selectionEnd();
  virtual int32_t selectionLength();
  virtual unsigned char *beginPointer();
  virtual unsigned char *endPointer();

  // --- Chaining forms: one operation, then the value itself. -------------
  Value &setCaretChained(int32_t n) {
    setCaret(n);
    return *this;
  }
  Value &extendToChained(int32_t n) {
    extendTo(n);
    return *this;
  }
  Value &repeatChained(int32_t n) {
    repeat(n);
    return *this;
  }
  Value &zeroFillChained(int32_t width) {
    zeroFill(width);
    return *this;
  }
  Value &moveEndChained(int32_t n) {
    moveEnd(n);
    return *this;
  }
  Value &selectFromBeginChained(int32_t n) {
    selectFromBegin(n);
    return *this;
  }
  Value &replaceSelectionChained(Blob &source) {
    replaceSelection(source);
    return *this;
  }
  Value &copySelectionToChained(Blob &target) {
    copySelectionTo(target);
    return *this;
  }
  // The target ends up holding exactly the selected text, with no selection.
  Value &copySelectionInto(Value &target);
  Value &selectNextMatchChained(Predicate p) {
    selectNextMatch(p);
    return *this;
  }
  Value &extendEndWhileChained(Predicate p) {
    extendEndWhile(p);
    return *this;
  }
  Value &selectPreviousMatchChained(Predicate p) {
    selectPreviousMatch(p);
    return *this;
  }
  Value &extendBeginWhileChained(Predicate p) {
    extendBeginWhile(p);
    return *this;
  }
  Value &insertChar(char c);
  Value &insertText(const char *s);

  // Forms that take a temporary holding a character or a string.
  void replaceAndSelect(const char *s);
  void fill(const char *pattern);
  void translate(const char *from, const char *to);
  void selectNextMatch(const char *set);
  void extendEndWhile(const char *set);
  void extendEndUntil(const char *set);
  void extendEndThrough(const char *set);
  void selectPreviousMatch(const char *set);
  void extendBeginWhile(const char *set);
  void extendBeginUntil(const char *set);
  void extendBeginThrough(const char *set);
  void selectField(const char *sep, int32_t n);
  void selectFieldOrApply(const char *sep, SetFinder finder);

  // True when the whole value compares equal to c or s.
  bool equals(char c);
  bool equals(const char *s);

  // --- Arithmetic (operands read with asReal). ----------------------------
  Value &operator++();
  Value &operator+=(Blob &other);
  Value operator+() { return Value(asReal()); }
  Value operator-() { return Value(-asReal()); }
  Value operator+(int n) { return Value(asReal() + n); }
  Value operator/(int n) { return Value(asReal() / n); }
};

// --- Free functions over values. -----------------------------------------
bool isWordChar(unsigned char b);
bool isAtEnd(Value &v);
bool reachesEnd(Value &v);
bool isAtStart(Value &v);
bool selectionEquals(Value &v, Blob &w);
bool selectionEquals(Value &v, const char *s);
bool firstCharIn(Value &v, Blob &set);
bool startsWithPunctuation(Value &v);

Value &collapseToEnd(Value &v);
Value &extendToEnd(Value &v);
Value &extendToStart(Value &v);
Value &deleteSelection(Value &v);
Value &ensureTrailingSlash(Value &v);
Value &caretToStart(Value &v);
Value &caretToEnd(Value &v);
Value &collapseToBegin(Value &v);
Value &selectNextLineBreak(Value &v);
Value &selectToLineBreak(Value &v);
Value &caretToNextLine(Value &v);
Value &selectPreviousLineBreak(Value &v);
Value &selectFromLineBreak(Value &v);
Value &caretToPreviousLineBreak(Value &v);
Value &selectFirstChar(Value &v);
Value &selectLastChar(Value &v);
Value &selectNextChar(Value &v);
Value &selectPreviousChar(Value &v);
Value &selectFirstWord(Value &v);
Value &selectLastWord(Value &v);
Value &selectNextWord(Value &v);
Value &selectPreviousWord(Value &v);
Value &selectFirstLine(Value &v);
Value &selectLastLine(Value &v);
Value &selectNextLine(Value &v);
Value &selectPreviousLine(Value &v);

// The current working directory, and the current directory of a drive, with
// every '\' as '/'; empty when it cannot be determined.
Value currentDirectory();
Value driveDirectory(Blob &drive);
// Two upper-case hexadecimal digits for each byte of v's text.
Value toHex(Blob &v);

} // namespace dvl

#endif
