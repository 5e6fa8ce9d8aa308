// One line of a frequency list and what it asks the scanner to store: a
// channel entry, a search range, or nothing. The format has no comments and
// no error messages; a line that does not fit is simply not sent.
//
//   5 146.52          channel 5 on 146.52 (delay on by default)
//   12 162.55 pdl     channel 12 with the P, D and L flags
//   S1 144.0 148.0    search bank 1 from 144.0 to 148.0
#ifndef SCANFILL_APP_LIST_LINE_H
#define SCANFILL_APP_LIST_LINE_H

#include "dvl/core/value.h"

namespace scanfill {

enum class RecordKind { Nothing, Channel, Search };

// The texts are the file's bytes as written; frequencies are brought to four
// decimals only when the frame is built.
struct LineRecord {
  RecordKind kind = RecordKind::Nothing;

  // A channel entry: its number, frequency and flags.
  dvl::Value channel;
  dvl::Value frequency;
  bool pFlag = false;
  bool dFlag = true;
  bool lFlag = false;

  // A search range: the bank number and the two ends, which are taken as
  // they stand (a missing one is empty).
  dvl::Value bank;
  dvl::Value firstFrequency;
  dvl::Value secondFrequency;
};

// Classifies one line (without its line end). The line's selection is moved
// over the items taken.
LineRecord classifyLine(dvl::Value &line);

} // namespace scanfill

#endif
