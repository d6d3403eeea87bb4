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
//
// The counters come from the slot bits of the image, with the widest vector
// unit the processor has; the class bytes are written when the slot area
// is next looked at (see DrawImage), so what anybody reads is what the
// byte-by-byte evaluation writes.
#pragma once

#include "lottery/draw_image.h"

namespace tiplux {

void runEvaluation(DrawImage& image);
// runEvaluation followed by the Saturday rule from the slot at offset
// bonusFrom on (0: none): a slot of class 3 whose bonus number (byte 8) is
// one of the list's numbers 1..49 gets class 8. Returns how many did. The
// counters in the image stay those of the evaluation.
unsigned runEvaluationWithBonusRule(DrawImage& image, int bonusFrom);

namespace detail {
// The plain byte-by-byte evaluation: the reference the counting from the
// slot bits is checked against; runEvaluation uses it for lists with
// values above 50.
void runEvaluationPlain(DrawImage& image);
}  // namespace detail

}  // namespace tiplux
