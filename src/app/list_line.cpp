#include "app/list_line.h"

#include "app/numeric.h"

namespace scanfill {
namespace {

// The next word after the line's selection, copied out.
void takeNextWord(dvl::Value &line, dvl::Value &word) {
  line.selectNextWord();
  line.copySelectionInto(word);
}

// The next number item after the line's selection: a word, any run of
// points directly after it, and any word characters directly after those,
// so that 146.52 and 146. are one item each.
void takeNumberItem(dvl::Value &line, dvl::Value &item) {
  line.selectNextWord();
  line.extendEndWhile(".");
  line.extendEndWhile(dvl::isWordChar);
  line.copySelectionInto(item);
}

// Applies a flag word such as PDL or n. Only a word made entirely of the
// letters D, N, L and P (in either case) counts; anything else leaves the
// defaults. N clears the delay that D sets, and the later letter wins.
void applyFlagWord(dvl::Value &word, LineRecord &record) {
  word.toUpperCase();
  word.selectAll();
  if (!consistsOf(word, "DNLP"))
    return;
  dvl::Value letter;
  word.selectFirstChar();
  while (!dvl::isAtEnd(word)) {
    word.copySelectionInto(letter);
    if (letter.equals("P"))
      record.pFlag = true;
    else if (letter.equals("D"))
      record.dFlag = true;
    else if (letter.equals("L"))
      record.lFlag = true;
    else if (letter.equals("N"))
      record.dFlag = false;
    word.selectNextChar();
  }
}

bool readChannel(dvl::Value &line, dvl::Value &first, LineRecord &record) {
  record.channel = first;
  takeNumberItem(line, record.frequency);
  if (!isNumeric(record.frequency))
    return false;
  dvl::Value flags;
  takeNextWord(line, flags);
  applyFlagWord(flags, record);
  return true;
}

// first is the line's first word; a search line's begins with S (either
// case) directly followed by the bank number.
bool readSearch(dvl::Value &line, dvl::Value &first, LineRecord &record) {
  first.selectFirstChar();
  first.toUpperCase();
  if (!dvl::selectionEquals(first, "S"))
    return false;
  first.deleteSelection();
  first.selectAll();
  if (!isNumeric(first))
    return false;
  first.copySelectionInto(record.bank);
  takeNumberItem(line, record.firstFrequency);
  takeNumberItem(line, record.secondFrequency);
  return true;
}

} // namespace

LineRecord classifyLine(dvl::Value &line) {
  LineRecord record;
  dvl::Value first;
  line.selectFirstWord();
  line.copySelectionInto(first);
  if (isNumeric(first)) {
    if (readChannel(line, first, record))
      record.kind = RecordKind::Channel;
  } else if (readSearch(line, first, record)) {
    record.kind = RecordKind::Search;
  }
  return record;
}

} // namespace scanfill
