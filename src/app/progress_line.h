// The console line echoed after each data frame:
//   Snd002:  5 146.5200 D          a channel entry
//   Snd004:S01 144.0000 148.0000   a search range
// Padding only ever adds characters in front: a longer text is shown whole.
#ifndef SCANFILL_APP_PROGRESS_LINE_H
#define SCANFILL_APP_PROGRESS_LINE_H

#include "dvl/core/value.h"

namespace scanfill {

// counter is the frame counter as already zero-filled; the frequencies are
// the rounded texts that went into the frame. The flags are shown in the
// order D, L, P. None of the arguments is changed.
dvl::Value channelProgressLine(dvl::Blob &counter, dvl::Blob &channel, dvl::Blob &frequency, bool p,
                               bool d, bool l);
dvl::Value searchProgressLine(dvl::Blob &counter, dvl::Blob &bank, dvl::Blob &first,
                              dvl::Blob &second);

} // namespace scanfill

#endif
