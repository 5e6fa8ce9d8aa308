// Stream: a disk file presented as a Value. The file's bytes are the value's
// text and the selection is a byte range of the file, so the Value
// operations move through the file, copy parts of it out and replace them.
//
// A stream never holds the whole file. It delivers its content in pieces
// (the pieces protocol of Blob), reading at most pieceSize() file bytes per
// load into its own Value storage, the buffer. Replacements are kept in
// memory as pending edits (StreamEdit) beside the unchanged file, as in the
// piece table of a text editor; once they have changed the length by more
// than the commit threshold, the stream writes the whole content into the
// file "<name>(new)" and puts that file in the place of the old one in one
// step. Opening is lazy: construction only records the file name.
//
// Coordinates. Every offset of the interface is a logical offset: a byte
// position in the content with the pending edits applied. The selection is
// kept in the Value's own fields selBegin and selEnd, in logical offsets (-1
// unset), so that the free functions over values (isAtEnd and its kind) see
// the stream's selection. Files are measured with 64-bit positions and
// refused ("STREAM open", EFBIG) when longer than the largest 32-bit signed
// offset.
//
// The storage is only the buffer: an operation inherited from Value that
// edited the storage and then ran the changed hook would store the buffer as
// the whole file, so every such operation is overridden to act on the file.
// The operations a stream inherits are compositions of overridden ones (the
// character, word and line selections, the caret forms of the difference
// operations, the field operations) or act on the storage alone (swap,
// toText).
//
// Failures are raised through throwError with the full file name as the
// object and one of "STREAM open", "STREAM read", "STREAM write",
// "STREAM flush", "STREAM exists"; a missing file (errno 2) or refused
// access (13) is no failure for reading or for the existence tests.
#ifndef DVL_IO_STREAM_H
#define DVL_IO_STREAM_H

#include "dvl/core/value.h"
#include "dvl/io/stream_edit.h"

#include <cstdio>
#include <string>

namespace dvl {

class Stream : public Value {
public:
  // The name is copied and, unless empty, made absolute with normalizePath.
  // An empty name makes the stream work on a temporary file that vanishes
  // when the stream closes it. pieceSize is the most file bytes one load
  // reads (at least 1); commitThreshold is how far the pending edits may
  // move the length away from the file's before they are written out.
  Stream(Blob &name, int32_t pieceSize, int32_t commitThreshold);
  Stream(const char *name, int32_t pieceSize, int32_t commitThreshold);
  Stream(const Stream &) = delete;
  // Writes the pending edits of a named file out (flush), then closes the
  // file. A failure there cannot be returned: it ends the program with the
  // failure report.
  ~Stream() override;

  // Assigning a value replaces the file's whole content with its text.
  Stream &operator=(const Stream &other);
  Stream &operator=(const Blob &other);
  Stream &operator=(bool b);
  Stream &operator=(int n);
  Stream &operator=(double x);
  Stream &operator=(const char *s);

  // Flushes and closes an open file, then names another one.
  Stream &reopen(Blob &newName);
  Stream &reopen(const char *newName);
  Value fileName();
  // Drops the pending edits, closes the file and resets the state (the
  // selection too); the piece size, the threshold and the name stay.
  void close();

  // --- Blob entries. -------------------------------------------------------
  bool loadPieceAt(uint32_t offset) override;
  bool startReading() override;
  bool nextPiece(bool append) override;
  // Store: the storage's bytes (as text) become the file's whole content.
  void changed() override;
  // From position 0, loads the whole logical content into the buffer.
  int32_t length() override;
  int32_t byteSize() override;
  int32_t totalLength() override;
  bool isReadable() override;
  bool isWritable() override;
  bool isEmpty() override;
  // Closes (dropping pending edits) and deletes the file.
  void clear() override;
  // Letter by letter with the plain value's order, both sides read piece by
  // piece.
  int compareText(Blob &other) override;

  // --- Value entries. ------------------------------------------------------
  // The typed puts write through replaceSelection: the caret follows the
  // bytes, so successive puts lay them one after the other. Every typed
  // form of Value comes to the untyped one.
  void replaceAndSelect(Blob &source) override;
  using Value::replaceAndSelect;
  void putBytes(const void *src, int32_t n) override;
  using Value::putBytes;
  // Copies the selection (the whole content when unset) into dst; the
  // selection stays as it was.
  void getBytes(void *dst) override;
  using Value::getBytes;
  // Read at the begin (0 when unset) and move it forward, not past the end
  // (the logical length when unset); at the end, or with fewer bytes left
  // in the file than the type has, out is zero.
  void getRaw(double &out) override;
  void getRaw(float &out) override;
  void getRaw(int &out) override;
  void getRaw(unsigned &out) override;
  void getRaw(long &out) override;
  void getRaw(unsigned long &out) override;
  void getRaw(short &out) override;
  void getRaw(unsigned short &out) override;
  void getRaw(char &out) override;
  void getRaw(signed char &out) override;
  void getRaw(unsigned char &out) override;
  void getRaw(bool &out) override;

  void selectAll() override;
  void caretToStart() override;
  void caretToEnd() override;
  void collapseToEnd() override;
  void collapseToBegin() override;
  void extendToEnd() override;
  void extendToStart() override;
  void unselect() override;
  void selectNextLineBreak() override;
  void selectToLineBreak() override;
  // The Value's composition (selectNextLineBreak, collapseToEnd,
  // selectToLineBreak), with the steps called directly when the stream is a
  // Stream and nothing derived from it, so none of them is overridden.
  void selectNextLine() override;
  void selectPreviousLineBreak() override;
  void selectFromLineBreak() override;
  // With no selection nothing is deleted.
  void deleteSelection() override;
  // Through a temporary unnamed stream.
  void reverseSelection() override;
  // The transforms copy the selection into a plain value, apply the plain
  // value's operation to all of it and put the result in the selection's
  // place, selected.
  void trimLeading() override;
  void trimTrailing() override;
  void trimBoth() override;
  void collapseWhiteSpace() override;
  void toLowerCase() override;
  void toUpperCase() override;
  void capitalizeWords() override;
  void urlDecode() override;
  void urlEncode() override;
  void ensureTrailingSlash() override;
  void normalizePath() override;
  void appendLineBreak() override;
  void flush() override;
  void setCaret(int32_t n) override;
  // Only grows the selection: a position above the end becomes the end, one
  // below the begin makes the begin n + 1.
  void extendTo(int32_t n) override;
  // Only grows the selection: a position at or above the end makes the end
  // n + 1, one below the begin becomes the begin.
  void extendToInclude(int32_t n) override;
  void moveCaret(int32_t n) override;
  void moveEnd(int32_t n) override;
  void moveBegin(int32_t n) override;
  // For a negative n an unset begin counts as 0.
  void selectFromBegin(int32_t n) override;
  void selectFromEnd(int32_t n) override;

  // Character searches, forward piece by piece and backward in windows. A
  // null predicate stands for the set "0", as for a plain value.
  void selectNextMatch(Predicate p) override;
  void selectNextMatch(Blob &set) override;
  void extendEndWhile(Predicate p) override;
  void extendEndWhile(Blob &set) override;
  void extendEndUntil(Predicate p) override;
  void extendEndUntil(Blob &set) override;
  void extendEndThrough(Predicate p) override;
  void extendEndThrough(Blob &set) override;
  void selectPreviousMatch(Predicate p) override;
  void selectPreviousMatch(Blob &set) override;
  void extendBeginWhile(Predicate p) override;
  void extendBeginWhile(Blob &set) override;
  void extendBeginUntil(Predicate p) override;
  void extendBeginUntil(Blob &set) override;
  void extendBeginThrough(Predicate p) override;
  void extendBeginThrough(Blob &set) override;
  using Value::extendBeginThrough;
  using Value::extendBeginUntil;
  using Value::extendBeginWhile;
  using Value::extendEndThrough;
  using Value::extendEndUntil;
  using Value::extendEndWhile;
  using Value::selectNextMatch;
  using Value::selectPreviousMatch;

  // Text searches and differences. Occurrences and differences that span
  // pieces or windows are found like any other.
  void findNext(Blob &text) override;
  void findNextNoCase(Blob &text) override;
  void extendEndUntilText(Blob &text) override;
  void extendEndUntilTextNoCase(Blob &text) override;
  void extendEndThroughText(Blob &text) override;
  void extendEndThroughTextNoCase(Blob &text) override;
  void findPrevious(Blob &text) override;
  void findPreviousNoCase(Blob &text) override;
  void extendBeginUntilText(Blob &text) override;
  void extendBeginUntilTextNoCase(Blob &text) override;
  void extendBeginThroughText(Blob &text) override;
  void extendBeginThroughTextNoCase(Blob &text) override;
  void selectFirstDifference(Blob &other) override;
  void selectFirstDifference(Value &other) override;
  void selectFirstDifferenceNoCase(Blob &other) override;
  void selectFirstDifferenceNoCase(Value &other) override;
  void selectLastDifference(Stream &other) override;
  void selectLastDifference(Value &other) override;
  void selectLastDifferenceNoCase(Stream &other) override;
  void selectLastDifferenceNoCase(Value &other) override;

  // Padding, repeating, translating and the number layouts: transforms, as
  // above. fill does not read the selection: the pattern overwrites it all.
  void fill(Blob &pattern) override;
  using Value::fill;
  void repeat(int32_t n) override;
  void alignRight(int32_t width) override;
  void alignLeft(int32_t width) override;
  void center(int32_t width) override;
  void translate(Blob &from, Blob &to) override;
  using Value::translate;
  void zeroFill(int32_t width) override;
  void formatFixed(int32_t decimals) override;
  void formatScientific(int32_t digits) override;
  void groupDigits(int32_t n, Blob &separator) override;

  Value copySelection() override;
  void replaceSelection(Blob &source) override;
  void copySelectionTo(Blob &target) override;
  int32_t selectionBegin() override;
  int32_t selectionEnd() override;
  int32_t selectionLength() override;
  // The selection is not in the storage: both are null.
  unsigned char *beginPointer() override;
  unsigned char *endPointer() override;

  // --- Stream's own virtual operations. ------------------------------------
  // Opens the file for reading and writing, creating it (and its
  // directories) when it does not exist. An open read-only file is reopened
  // for update; a file open for update is left as it is.
  virtual void openForUpdate();
  // Reopens a file that is open for reading only for update; the lengths
  // stay. On failure the file stays open for reading.
  virtual void reopenForUpdate();
  // Closes (dropping pending edits) and starts a new empty file.
  virtual void recreate();

  // --- Primitives for the operations built on the stream. ------------------
  // The buffer is the stream's own storage (data(), size): after a load it
  // holds the logical bytes [bufferStart(), readPosition()). A change of the
  // content or of the file forgets the reading: the next load without a
  // positioning starts again at 0.
  //
  // Positions the stream at a logical offset (negative counts as 0, beyond
  // the end as the end), opening the file for reading if no file is open.
  // The next loadPiece starts there.
  void positionAt(int32_t offset);
  // Loads the next piece: at most pieceSize() file bytes, or the rest of a
  // pending edit's text. It replaces the buffer, or is added to it when
  // append is true. Adds at least one byte unless at the logical end, where
  // it returns false. A read error raises "STREAM read".
  bool loadPiece(bool append);
  // Makes the buffer hold the byte at offset and returns its index there.
  // Bytes already loaded are used again without reading the file; otherwise
  // the stream is positioned at offset and a piece is loaded (index 0). At
  // the logical end the buffer is empty and the index 0.
  int32_t window(int32_t offset);
  // The length of the content with the pending edits applied, opening the
  // file for reading if no file is open.
  int32_t logicalLength() {
    if (file == nullptr)
      openForReading();
    return logicalLen;
  }
  int32_t pieceSize() const noexcept { return piece; }
  int32_t commitThreshold() const noexcept { return threshold; }
  int32_t readPosition() const noexcept { return readPos; }
  int32_t bufferStart() const noexcept { return readPos - int32_t(size); }
  int32_t diskLength() const noexcept { return diskLen; }
  int32_t pendingEditCount() const noexcept { return editCount; }
  bool isOpen() const noexcept { return file != nullptr; }
  bool isReadOnly() const noexcept { return readOnly; }
  // Raises operation for this stream with errno as it stands.
  [[noreturn]] void fail(const char *operation);
  [[noreturn]] void fail(const char *operation, int errorNumber);

private:
  Value fullName;
  std::FILE *file = nullptr;
  int32_t diskLen = 0;
  int32_t logicalLen = 0;
  int32_t readPos = 0;
  int32_t editOffset = 0;
  StreamEdit *currentEdit = nullptr;
  StreamEdit *firstEdit = nullptr;
  StreamEdit *lastEdit = nullptr;
  int32_t editCount = 0;
  int32_t threshold;
  int32_t piece;
  bool readOnly = false;
  // Where the file's position is, so that a read going on from the last
  // one needs no seek; seekNeeded after a write (the C runtime requires a
  // seek between writing and reading).
  int64_t filePos = 0;
  bool seekNeeded = true;
  // positioned: the edit walk state (currentEdit, editOffset, filePos)
  // matches readPos. bufferLoaded: the buffer holds [bufferStart, readPos).
  bool positioned = false;
  bool bufferLoaded = false;
  // The line break found last (stream_lines.cpp): from any origin in
  // [from, begin] the next line break is [begin, end). Used only while
  // positioned, and forgotten with the reading, since a change of the
  // content or of the file may move it.
  struct KnownBreak {
    int32_t from = -1;
    int32_t begin = 0;
    int32_t end = 0;
  } knownBreak;

  std::string path() const;
  std::string replacementPath() const;
  void resetState() noexcept;
  void deleteEdits() noexcept;
  void forgetReading() noexcept;
  void openForReading();
  void ensureOpen();
  void adopt(std::FILE *f, bool measure);
  void seekForRead(int64_t position);
  void seekForWrite(int64_t position, const char *operation);
  void writeBytes(std::FILE *to, const unsigned char *bytes, uint32_t n, const char *operation);
  void measureAfterWrite();
  // Selects the next line break from origin when it is known or lies in the
  // buffer with the byte after it; false (nothing changed) otherwise.
  // Inline in stream_lines.cpp, its only user.
  inline bool selectKnownLineBreak(int32_t origin);

  // Replacement paths.
  void writeInPlace(Blob &source, int32_t begin);
  void rewriteWith(Blob &source, int32_t begin, int32_t end);
  void replaceWithText(Blob &source, int32_t begin, int32_t end);
  void addEdit(Blob &text, int32_t begin, int32_t end);
  void mergeEdits(StreamEdit *previous, StreamEdit *first, int32_t firstLogicalStart, Blob &text,
                  int32_t begin, int32_t end);
  void unlinkEdit(StreamEdit *previous, StreamEdit *edit) noexcept;
  bool readsThisFile(Blob &source);

  // Writing the content into a new file and putting it in the old one's
  // place (flush and rewrite).
  std::FILE *openReplacement();
  // Writes the logical bytes [from, until) to the file; returns the count.
  int64_t copyLogical(std::FILE *to, int32_t from, int32_t until, const char *operation);
  // Takes over the complete, synchronised replacement: a temporary file
  // becomes the stream's file, a named one takes the file's place (the
  // stream is then left closed and opens the new file when next used).
  void commitReplacement(std::FILE *replacement, const char *operation);
  // Closes an unfinished replacement and deletes a named one.
  void discardReplacement(std::FILE *replacement) noexcept;
};

// Creates the directories on the way to the file that path names, walking
// it with '/' and '\' as separators; the drive (C:), the root, or the server
// and share of a network path (\\server\share or //server/share) are taken
// as they are, and the last component, the file name, is not created. A
// directory that exists already is fine; any other failure gives false.
bool makeDirectories(Blob &path);

} // namespace dvl

#endif
