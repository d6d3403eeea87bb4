/*
 * Converts 10-byte slots to and from records and keeps two lazily derived parts in step with the
 * bytes. Writable access marks the slot bits stale until slotBits() rebuilds them; deferred class
 * bytes are written before data() hands out the buffer.
 */
#include "lottery/draw_image.h"

#include "lottery/slot_bits.h"
#include "lottery/year_window.h"

namespace tiplux {

DrawRecord DrawImage::record(int offset) const {
    DrawRecord r;
    const std::uint8_t* s = data() + offset;
    r.changed = (s[0] & kChangedFlag) != 0;
    r.yearOrRowHigh = static_cast<std::uint8_t>(s[0] & 0x7F);
    r.weekOrRowLow = s[1];
    for (int i = 0; i < 6; ++i) r.numbers[i] = s[2 + i];
    r.bonus = s[8];
    r.hitClass = s[9];
    return r;
}

// data() first writes any pending classes, so they cannot later overwrite the hit class stored
// here.
void DrawImage::setRecord(int offset, const DrawRecord& r) {
    std::uint8_t* s = data() + offset;
    s[0] = static_cast<std::uint8_t>((r.yearOrRowHigh & 0x7F) | (r.changed ? kChangedFlag : 0));
    s[1] = r.weekOrRowLow;
    for (int i = 0; i < 6; ++i) s[2 + i] = r.numbers[i];
    s[8] = r.bonus;
    s[9] = r.hitClass;
}

const SlotBits& DrawImage::slotBits() const {
    if (bitsStale_) {
        detail::rebuildSlotBits(bytes_.data(), bits_);
        bitsStale_ = false;
    }
    return bits_;
}

// Const because plain reads trigger it; the members it changes are mutable.
void DrawImage::writePending() const {
    pending_.active = false;
    detail::writeClasses(bytes_.data(), pending_);
}

// A kind byte of 49 decodes to -1, hence the test below 0.
ParameterFaults fileParameterFaults(const DrawImage& im, int lowestN) {
    ParameterFaults f;
    const int kind = im.kindCode();
    const int firstYear = im.firstYear();
    const int n = im.highestNumber();
    f.kind = kind < 0 || kind > 2;
    f.firstYear = firstYear < kFirstFileYear || firstYear > kLastFileYear;
    f.highestNumber = n < lowestN || n > 49;
    f.windowStart = refusedWindowStart(im).has_value();
    return f;
}

// Without an end slot the result is 29998, since 29998 + 10 exceeds 30002.
int slotAreaEnd(const DrawImage& im) {
    int off = kSlotAreaOffset;
    while (slotInBuffer(off) && !slotEndsArea(im, off)) off += kSlotSize;
    return off;
}

// Covers 2430 slots, (25068 - 768) / 10; the end slot stays untouched.
void clearChangedFlags(std::uint8_t* imageBytes) {
    for (int off = kSlotAreaOffset; off < kSaveScanEnd; off += kSlotSize)
        imageBytes[off] = static_cast<std::uint8_t>(imageBytes[off] & ~kChangedFlag);
}

void clearChangedFlags(DrawImage& im) { clearChangedFlags(im.data()); }

}  // namespace tiplux
