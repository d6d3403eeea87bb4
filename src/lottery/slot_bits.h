// Counting over the slot bits of an image (see SlotBits in draw_image.h):
// the hits of a slot are the bit-sliced sum of the sets of the list's
// numbers, so one pass over a few dozen words counts every win class of
// the whole history. Three ways compute the same: AVX-512, AVX2 and plain
// 64-bit words; the widest the processor has is chosen at run time, so one
// binary serves every x86-64 and other processors build with the plain one.
#pragma once

#include <array>
#include <cstdint>

#include "lottery/draw_image.h"

namespace tiplux::detail {

// The slot bits of the bytes: every slot from offset 768 up to the first
// whose byte 2 is 0, and never past the buffer.
void rebuildSlotBits(const std::uint8_t* bytes, SlotBits& bits);

// The path that really runs for a wish: Best is the widest unit the
// processor has; a unit it lacks gives way to the next narrower one.
EvaluationPath resolvePath(EvaluationPath wanted);

struct ClassCounts {
    std::array<unsigned, 8> classes{};  // scanned slots of class 0..7
    unsigned threeWithBonus = 0;        // class 3 from bonusFromSlot on with the bonus in the list
};

// The classes the evaluation of the list (bit v for number v, 1..49) gives
// every scanned slot, counted; with bonusFromSlot >= 0 also the slots from
// that one on with three hits whose bonus number is in the list.
ClassCounts countClasses(const SlotBits& bits, const std::uint8_t* bytes, std::uint64_t list, int bonusFromSlot,
                         EvaluationPath path);

// The scanned slots of class size for a list of size distinct numbers
// 1..49: the slots that hold them all, less those of class 7 for five.
unsigned countHoldingAll(const SlotBits& bits, const std::uint8_t* bytes, std::uint64_t list, int size,
                         EvaluationPath path);

// Hits of the slot at offset for the list: how many of bytes 2..7 are in it.
inline int slotHits(const std::uint8_t* s, std::uint64_t list) {
    int hits = 0;
    for (int p = 2; p <= 7; ++p) hits += s[p] < 64 && ((list >> s[p]) & 1) != 0;
    return hits;
}
inline bool inList(std::uint8_t v, std::uint64_t list) { return v < 64 && ((list >> v) & 1) != 0; }

// Writes the class bytes the pending evaluation stands for (in evaluation.cpp).
void writeClasses(std::uint8_t* bytes, const PendingClasses& pending);

}  // namespace tiplux::detail
