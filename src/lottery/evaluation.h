// The one way hits are counted: the number list at image offset 32 scored
// against every slot of the loaded image.
//
// What the callers rely on:
// - scanned are all slots from offset 768 up to, not including, the first
//   slot whose byte 2 is 0 (empty slots and the parameter slot included);
//   the scan also never leaves the image buffer;
// - the hits of a slot are how many of its bytes 2..7 occur in the list;
//   the no-number value 50 never matches;
// - the class (byte 9 of the slot) is the number of hits, 0..6, except that
//   five hits whose bonus number (byte 8) is in the list give class 7;
// - counter k (image byte k low, byte 16 + k high, unsigned 16 bit) is the
//   number of scanned slots of class k.
// The region of the routine the file carries (248..767) is never touched,
// so a file written back keeps it as it was read.
#pragma once

#include "lottery/draw_image.h"

namespace tiplux {

void runEvaluation(DrawImage& image);

namespace detail {
// The plain byte-by-byte evaluation; runEvaluation uses it where no vector
// unit is available or the list holds unusual values. Exposed so that both
// ways can be checked against each other.
void runEvaluationPlain(DrawImage& image);
}  // namespace detail

}  // namespace tiplux
