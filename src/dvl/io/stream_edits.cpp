// The pending edits of a stream: a replacement of the logical range
// [begin, end) becomes a new edit between the existing ones, or is merged
// into the edits it touches. Every edit's file range stays exactly the disk
// bytes that its text replaces, the edits in ascending order without
// overlap, which is what positioning and loading rely on.
#include "dvl/io/stream.h"

namespace dvl {

void Stream::unlinkEdit(StreamEdit *previous, StreamEdit *edit) noexcept {
  StreamEdit *next = edit->next;
  if (previous != nullptr)
    previous->next = next;
  else
    firstEdit = next;
  if (lastEdit == edit)
    lastEdit = previous;
  delete edit;
  --editCount;
}

void Stream::addEdit(Blob &text, int32_t begin, int32_t end) {
  if (editCount == 0) {
    // Without edits, logical and file offsets are the same.
    firstEdit = lastEdit = new StreamEdit(text, begin, end);
    editCount = 1;
    return;
  }
  // Past the last edit, a logical offset is the file offset plus D.
  int32_t shift = logicalLen - diskLen;
  if (begin > lastEdit->fileEnd + shift) {
    auto *edit = new StreamEdit(text, begin - shift, end - shift);
    lastEdit->next = edit;
    lastEdit = edit;
    ++editCount;
    return;
  }
  int64_t logical = 0; // where the previous edit's text ended
  int64_t fileAt = 0;  // where its file range ended
  StreamEdit *previous = nullptr;
  for (StreamEdit *edit = firstEdit; edit != nullptr; previous = edit, edit = edit->next) {
    int64_t start = logical + edit->fileStart - fileAt;
    if (end < start) {
      // Wholly in the disk bytes before this edit.
      auto *inserted = new StreamEdit(text, int32_t(edit->fileStart - (start - begin)),
                                      int32_t(edit->fileStart - (start - end)));
      inserted->next = edit;
      if (previous != nullptr)
        previous->next = inserted;
      else
        firstEdit = inserted;
      ++editCount;
      return;
    }
    if (begin > start + edit->textLength()) {
      logical = start + edit->textLength();
      fileAt = edit->fileEnd;
      continue;
    }
    mergeEdits(previous, edit, int32_t(start), text, begin, end);
    return;
  }
}

void Stream::mergeEdits(StreamEdit *previous, StreamEdit *first, int32_t firstStart, Blob &text,
                        int32_t begin, int32_t end) {
  // The edits that [begin, end) touches (reaching their text or ending or
  // starting right at it): first to last.
  StreamEdit *last = first;
  int64_t lastStart = firstStart;
  int64_t logical = firstStart + first->textLength();
  int64_t fileAt = first->fileEnd;
  while (last->next != nullptr) {
    int64_t nextStart = logical + last->next->fileStart - fileAt;
    if (nextStart > end)
      break;
    last = last->next;
    lastStart = nextStart;
    logical = nextStart + last->textLength();
    fileAt = last->fileEnd;
  }
  int64_t lastEnd = lastStart + last->textLength();

  // The merged range: the disk bytes selected before the first edit's text,
  // the ranges of the edits, and the disk bytes selected after the last's.
  int64_t fileStart = first->fileStart - (begin < firstStart ? firstStart - begin : 0);
  if (fileStart < 0)
    fileStart = 0;
  int64_t fileEnd = last->fileEnd + (end > lastEnd ? end - lastEnd : 0);

  // The merged text: the first edit's text before begin, the new text, the
  // last edit's text after end.
  int32_t keepBefore = begin > firstStart ? begin - firstStart : 0;
  int32_t tailFrom = end > lastStart ? int32_t(end - lastStart) : 0;
  if (tailFrom > last->textLength())
    tailFrom = last->textLength();
  if (last == first) {
    first->replaceText(keepBefore, tailFrom, text.data(), text.size);
  } else {
    first->replaceText(keepBefore, first->textLength(), text.data(), text.size,
                       last->data() + tailFrom, uint32_t(last->textLength() - tailFrom));
    while (first->next != last)
      unlinkEdit(first, first->next);
    unlinkEdit(first, last);
  }
  first->fileStart = int32_t(fileStart);
  first->fileEnd = int32_t(fileEnd);
  // An edit that no longer changes anything is dropped.
  if (first->textLength() == 0 && first->fileStart == first->fileEnd)
    unlinkEdit(previous, first);
}

} // namespace dvl
