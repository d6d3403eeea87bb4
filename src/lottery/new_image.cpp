/*
 * Builds the images of empty data files in memory: the slots are filled with the value 50 and,
 * where the layout has one, a date or row number, then the file parameters are written into their
 * own slot. makeWindowImage starts from such a draw history and adds the window start.
 */
#include "lottery/new_image.h"

#include "lottery/year_window.h"

namespace tiplux {

int emptyFileEndSlot(LotteryKind kind) {
    return kind == LotteryKind::DrawHistory ? kEndSlotOffset : tipRowOffset(kMaxRows + 1);
}

DrawImage makeEmptyImage(LotteryKind kind, int firstYear, int highestNumber) {
    DrawImage im;
    const bool dated = kind == LotteryKind::DrawHistory;
    const int end = emptyFileEndSlot(kind);
    for (int off = kSlotAreaOffset; off < end; off += kSlotSize) {
        const int index = (off - kSlotAreaOffset) / kSlotSize;
        if (dated) {
            im[off] = static_cast<std::uint8_t>(kFirstFileYear + index / kSlotsPerYear);
            im[off + 1] = static_cast<std::uint8_t>(index % kSlotsPerYear);
        } else if (off >= kFirstRowOffset) {
            const int row = (off - kFirstRowOffset) / kSlotSize;
            // High byte first: row 300 is stored as 1 and 44.
            im[off] = static_cast<std::uint8_t>(row >> 8);
            im[off + 1] = static_cast<std::uint8_t>(row & 0xFF);
        }
        // Byte 2 must not be 0, or the evaluation would take the slot for the end of the area.
        for (int b = 2; b <= 8; ++b) im[off + b] = kNoNumber;
        // Slot 0 of a year block carries the year of the block.
        if (dated && index % kSlotsPerYear == 0) im[off + 2] = im[off];
    }
    // Has to follow the loop, which fills the parameter slot with 50 like its neighbours. N = 49
    // is stored as 99.
    im[kFirstYearOffset] = static_cast<std::uint8_t>(firstYear);
    im[kHighestNumberOffset] = static_cast<std::uint8_t>(highestNumber + kPlusFifty);
    im[kKindOffset] = static_cast<std::uint8_t>(static_cast<int>(kind) + kPlusFifty);
    // The end slot and everything behind it stay 0.
    return im;
}

DrawImage makeWindowImage(int windowStart, int highestNumber) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, kFirstFileYear, highestNumber);
    // A 5.01 file leaves bytes 923/924 at 50, which reads as 1955 as well.
    if (windowStart != kClassicWindowStart) setWindowStartYear(im, windowStart);
    return im;
}

}  // namespace tiplux
