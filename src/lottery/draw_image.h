// The lottery data file in memory: one image of 25087 bytes that every
// feature reads and writes by byte offset, and the 10-byte slots inside it.
//
// Image layout (offsets into the image, not into the file):
//   0..7     result counters, low bytes (counter k for hit class k)
//   16..23   result counters, high bytes
//   32..81   the number list to evaluate, ascending, ended by 0
//   248..767 region of the evaluation routine the file carries; kept as read
//   768..    slot area: 45 year blocks (1955..1999) of 54 slots of 10 bytes
//   25068    end slot (bytes 2 and 3 are 0)
//
// The buffer is larger than the image (30002 bytes) and zero behind it, so a
// scan of the slot area that finds no end slot inside the image still stops.
// Every scan here also stops at the end of the buffer, whatever a file put
// into it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/lottery_files.h"

namespace tiplux {

inline constexpr int kImageSize = 25087;         // bytes of the image in a file
inline constexpr int kImageBufferSize = 30002;   // bytes of the buffer in memory
inline constexpr int kFileHeaderSize = 7;
inline constexpr int kFileSize = kFileHeaderSize + kImageSize;  // 25094
inline constexpr std::uint8_t kImageSignature = 0xFD;

inline constexpr int kCounterLowOffset = 0;
inline constexpr int kCounterHighOffset = 16;
inline constexpr int kCounterCount = 8;
inline constexpr int kTipListOffset = 32;
inline constexpr int kTipListBytes = 50;  // 49 numbers and the terminating 0
inline constexpr int kRoutineOffset = 248;
inline constexpr int kRoutineEnd = 768;   // first byte after the routine region
inline constexpr int kSlotAreaOffset = 768;
inline constexpr int kSlotSize = 10;
inline constexpr int kSlotsPerYear = 54;
inline constexpr int kYearBlockSize = kSlotsPerYear * kSlotSize;  // 540
inline constexpr int kFirstFileYear = 55;
inline constexpr int kLastFileYear = 99;
inline constexpr int kEndSlotOffset = 25068;
inline constexpr int kParameterSlotOffset = 918;  // slot 15 of the 1955 block
inline constexpr int kFirstYearOffset = 920;
inline constexpr int kHighestNumberOffset = 921;
inline constexpr int kKindOffset = 922;
inline constexpr int kFirstRowOffset = 1308;      // tipRowOffset(0)
inline constexpr int kMaxRows = 2024;
inline constexpr std::uint8_t kNoNumber = 50;      // "no number" in a slot
inline constexpr std::uint8_t kPlusFifty = 50;     // encoding of N and kind
inline constexpr std::uint8_t kChangedFlag = 0x80;


// Image offset of the slot of week 0..53 of a two-digit year 55..99.
constexpr int drawSlotOffset(int year, int week) {
    return kSlotAreaOffset + (year - kFirstFileYear) * kYearBlockSize + week * kSlotSize;
}
// Image offset of row 1..2024 of a row file.
constexpr int tipRowOffset(int row) { return kFirstRowOffset + row * kSlotSize; }

// One slot, decoded.
struct DrawRecord {
    bool changed = false;
    std::uint8_t yearOrRowHigh = 0;  // bits 0..6 of byte 0
    std::uint8_t weekOrRowLow = 0;   // byte 1
    std::array<std::uint8_t, 6> numbers{kNoNumber, kNoNumber, kNoNumber, kNoNumber, kNoNumber, kNoNumber};
    std::uint8_t bonus = kNoNumber;
    std::uint8_t hitClass = 0;

    int year() const { return yearOrRowHigh; }
    int week() const { return weekOrRowLow; }
    int rowNumber() const { return yearOrRowHigh * 256 + weekOrRowLow; }
    bool holdsDraw() const { return numbers[0] >= 1 && numbers[0] <= 49; }
};

// Slots an evaluation can scan: every whole slot of the buffer.
inline constexpr int kScanSlots = (kImageBufferSize - kSlotAreaOffset) / kSlotSize;  // 2923
// 64-bit words of one bit set over them, a whole number of 512-bit vectors.
inline constexpr int kSlotWords = (kScanSlots + 511) / 512 * 8;  // 48

using SlotSet = std::array<std::uint64_t, kSlotWords>;

// The slot bits: bit i of a set stands for the i-th scanned slot (the slot
// at offset 768 + 10 i). A slot that holds a number 1..49 twice among its
// six numbers is irregular: it is left out of the number sets and counted
// slot by slot, since a set cannot say how often it holds a number.
struct SlotBits {
    int slots = 0;        // scanned slots: up to the first whose byte 2 is 0
    int words = 0;        // words that hold them
    bool anyIrregular = false;
    std::array<SlotSet, 50> number{};  // [v]: slots with v among bytes 2..7
    std::array<SlotSet, 50> bonus{};   // [v]: slots whose byte 8 is v
    SlotSet irregular{};
};

// The vector unit the evaluation counts with.
enum class EvaluationPath { Best, Avx512, Avx2, Plain64 };

// What an evaluation left to be written into the class bytes (byte 9 of
// the slots): the evaluation counts from the slot bits and leaves the
// classes to the first look at the slot area; see DrawImage.
struct PendingClasses {
    bool active = false;
    std::uint64_t list = 0;         // bit v for every list number v (1..49)
    int bonusFrom = 0;              // first slot offset of the Saturday bonus rule (its bonus
                                    // numbers are the list's), 0 for none
};

// The loaded data file. Beside its bytes it keeps the slot bits, one bit
// set per number over the slots, from which the evaluation counts. Every
// access to the slot area goes through the accessors below, so the image
// knows when the slot bits may no longer match the bytes (any writable
// access to the slot area) and rebuilds them from the bytes before the next
// count; and it brings the class bytes up to date before anything reads a
// class byte or the whole image or may write the slot area, so every byte
// seen, printed or saved is the one the byte-by-byte evaluation would have
// written.
class DrawImage {
public:
    std::uint8_t& operator[](std::size_t offset) {
        if (offset >= kSlotAreaOffset) touchSlots();
        return bytes_[offset];
    }
    // Reading waits for the class bytes only where it reads one.
    std::uint8_t operator[](std::size_t offset) const {
        if (pending_.active && offset >= kSlotAreaOffset && (offset - kSlotAreaOffset) % kSlotSize == 9)
            writePending();
        return bytes_[offset];
    }
    std::uint8_t* data() {
        touchSlots();
        return bytes_.data();
    }
    const std::uint8_t* data() const {
        settle();
        return bytes_.data();
    }
    // Zero-filled; only the first kImageSize bytes belong to the file.
    const std::array<std::uint8_t, kImageBufferSize>& bytes() const {
        settle();
        return bytes_;
    }
    void fill(std::uint8_t value) {
        touchSlots();
        bytes_.fill(value);
    }
    void clear() { fill(0); }

    // Result counter k (0..7), unsigned 16 bit.
    unsigned counter(int k) const {
        return static_cast<unsigned>(bytes_[kCounterHighOffset + k]) * 256u + bytes_[kCounterLowOffset + k];
    }
    void setCounter(int k, unsigned value) {
        bytes_[kCounterLowOffset + k] = static_cast<std::uint8_t>(value & 0xFF);
        bytes_[kCounterHighOffset + k] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    }

    // The file parameters, read the way every load reads them. A damaged
    // file may give values outside the usual ranges; callers that depend on
    // them check.
    int firstYear() const { return (*this)[kFirstYearOffset]; }
    int highestNumber() const { return static_cast<int>((*this)[kHighestNumberOffset]) - kPlusFifty; }
    int kindCode() const { return static_cast<int>((*this)[kKindOffset]) - kPlusFifty; }
    LotteryKind kind() const { return static_cast<LotteryKind>(kindCode()); }

    DrawRecord record(int offset) const;
    // Writes the whole slot, changed flag and hit class included.
    void setRecord(int offset, const DrawRecord& r);

    // --- for the evaluation ------------------------------------------------
    // The slot bits of the bytes as they stand (rebuilt first when a
    // writable access may have changed the slot area).
    const SlotBits& slotBits() const;
    // The bytes as they stand, class bytes possibly not yet written.
    const std::uint8_t* rawBytes() const { return bytes_.data(); }
    // The class bytes are to be written as the evaluation of pending would
    // write them, at the first look at the slot area.
    void deferClasses(const PendingClasses& pending) { pending_ = pending; }
    // The class bytes written now.
    void settle() const {
        if (pending_.active) [[unlikely]] writePending();
    }
    // Which vector unit counts (Best: the widest the processor has).
    EvaluationPath evaluationPath = EvaluationPath::Best;

private:
    void touchSlots() {
        settle();
        bitsStale_ = true;
    }
    void writePending() const;

    mutable std::array<std::uint8_t, kImageBufferSize> bytes_{};
    mutable PendingClasses pending_;
    mutable bool bitsStale_ = true;
    mutable SlotBits bits_;
};

// --- the valid-file rule ------------------------------------------------

// The smallest highest number N a loaded file may have. The program opens
// any file whose N lies in 1..49, as it always has; the data tool is
// stricter on purpose: it makes and passes only files of N 6..49, since a
// lottery of fewer than six numbers cannot hold a draw of six different ones.
inline constexpr int kLowestHighestNumber = 1;
inline constexpr int kToolLowestHighestNumber = 6;

// Which file parameters of an image no lottery file can have: a kind
// outside 0..2, a first year outside 55..99, N outside lowestN..49, a
// window mark naming a start no window may have (refusedWindowStart).
struct ParameterFaults {
    bool kind = false;
    bool firstYear = false;
    bool highestNumber = false;
    bool windowStart = false;
    bool any() const { return kind || firstYear || highestNumber || windowStart; }
    // The faults that leave nothing else of the file worth checking.
    bool basic() const { return kind || firstYear || highestNumber; }
};
ParameterFaults fileParameterFaults(const DrawImage& im, int lowestN = kLowestHighestNumber);

// True when a whole slot at offset lies inside the buffer.
constexpr bool slotInBuffer(int offset) { return offset >= 0 && offset + kSlotSize <= kImageBufferSize; }

// --- tests on a slot (raw byte values) ------------------------------------

// The slot holds a draw or row: byte 2 in 1..49.
inline bool slotHoldsDraw(const DrawImage& im, int offset) {
    std::uint8_t b = im[offset + 2];
    return b >= 1 && b <= 49;
}
// The slot holds no draw: byte 2 is 50 or more.
inline bool slotIsEmpty(const DrawImage& im, int offset) { return im[offset + 2] >= kNoNumber; }
// The slot area ends here (byte 2 is 0).
inline bool slotEndsArea(const DrawImage& im, int offset) { return im[offset + 2] == 0; }
inline bool slotChanged(const DrawImage& im, int offset) { return (im[offset] & kChangedFlag) != 0; }
// Row number of a slot of a row file; the changed flag is masked off.
inline int slotRowNumber(const DrawImage& im, int offset) { return (im[offset] & 0x7F) * 256 + im[offset + 1]; }
inline int slotYear(const DrawImage& im, int offset) { return im[offset] & 0x7F; }
inline int slotWeek(const DrawImage& im, int offset) { return im[offset + 1]; }

// --- one slot, read in place -------------------------------------------------

// The place of the bonus number among a slot's number positions.
inline constexpr int kBonusPosition = 7;

// A view of one slot of an image that owns nothing: the bytes by their
// names. The slot must lie inside the buffer (slotInBuffer) and the image
// outlive the view.
class SlotView {
public:
    SlotView(const DrawImage& im, int offset) : im_(im), offset_(offset) {}

    // Position 1..6: the numbers, ascending in a stored draw; position 7
    // (kBonusPosition): the bonus number. The bytes as they stand, 50 or
    // more for none.
    int number(int position) const { return at(1 + position); }
    int bonus() const { return at(8); }
    // The win class the last evaluation gave the slot.
    int hitClass() const { return at(9); }
    int year() const { return slotYear(im_, offset_); }
    int week() const { return slotWeek(im_, offset_); }
    bool changed() const { return slotChanged(im_, offset_); }
    bool holdsDraw() const { return slotHoldsDraw(im_, offset_); }
    bool isEmpty() const { return slotIsEmpty(im_, offset_); }

private:
    // Through the image, so that only a read of the class byte waits for
    // the class bytes to be written.
    int at(int byte) const { return im_[static_cast<std::size_t>(offset_ + byte)]; }
    const DrawImage& im_;
    int offset_;
};

// Offset of the first slot whose byte 2 is 0 (the end of the slot area as
// every scan of draws sees it), or the first slot offset that no longer fits
// into the buffer when there is none.
int slotAreaEnd(const DrawImage& im);
// The list of changed slots of a save and the clearing of the changed flags
// cover every slot from the start of the slot area up to the end slot,
// whatever bytes a slot holds: a changed draw behind a damaged or unusual
// slot is saved like any other.
inline constexpr int kSaveScanEnd = kEndSlotOffset;
// Clears the changed flag of every slot of the save scan: in the image, or
// in a copy of its bytes (the first kImageSize bytes).
void clearChangedFlags(DrawImage& im);
void clearChangedFlags(std::uint8_t* imageBytes);

}  // namespace tiplux
