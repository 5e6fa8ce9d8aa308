#include "app/progress_line.h"

namespace scanfill {
namespace {

// Appends text right-justified with blanks to width.
void appendAligned(dvl::Value &line, dvl::Blob &text, int32_t width) {
  dvl::Value shown(text);
  shown.alignRight(width);
  line.replaceSelection(shown);
}

void appendZeroFilled(dvl::Value &line, dvl::Blob &text, int32_t width) {
  dvl::Value shown(text);
  shown.zeroFill(width);
  line.replaceSelection(shown);
}

// The start both layouts share; the line's selection stays unset, so every
// piece after it is appended at the end.
dvl::Value lineStart(dvl::Blob &counter) {
  dvl::Value line("Snd");
  dvl::Value count(counter);
  line.replaceSelection(count);
  return line;
}

} // namespace

dvl::Value channelProgressLine(dvl::Blob &counter, dvl::Blob &channel, dvl::Blob &frequency, bool p,
                               bool d, bool l) {
  dvl::Value line = lineStart(counter);
  line.insertText(":");
  appendAligned(line, channel, 3);
  appendAligned(line, frequency, 9);
  if (d)
    line.insertText(" D");
  if (l)
    line.insertText(" L");
  if (p)
    line.insertText(" P");
  return line;
}

dvl::Value searchProgressLine(dvl::Blob &counter, dvl::Blob &bank, dvl::Blob &first,
                              dvl::Blob &second) {
  dvl::Value line = lineStart(counter);
  line.insertText(":S");
  appendZeroFilled(line, bank, 2);
  appendAligned(line, first, 9);
  appendAligned(line, second, 9);
  return line;
}

} // namespace scanfill
