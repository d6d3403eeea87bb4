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

struct DrawImage {
    // Zero-filled; only the first kImageSize bytes belong to the file.
    std::array<std::uint8_t, kImageBufferSize> bytes{};

    std::uint8_t& operator[](std::size_t offset) { return bytes[offset]; }
    std::uint8_t operator[](std::size_t offset) const { return bytes[offset]; }
    std::uint8_t* data() { return bytes.data(); }
    const std::uint8_t* data() const { return bytes.data(); }
    void clear() { bytes.fill(0); }

    // Result counter k (0..7), unsigned 16 bit.
    unsigned counter(int k) const {
        return static_cast<unsigned>(bytes[kCounterHighOffset + k]) * 256u + bytes[kCounterLowOffset + k];
    }
    void setCounter(int k, unsigned value) {
        bytes[kCounterLowOffset + k] = static_cast<std::uint8_t>(value & 0xFF);
        bytes[kCounterHighOffset + k] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    }

    // The file parameters, read the way every load reads them. A damaged
    // file may give values outside the usual ranges; callers that depend on
    // them check.
    int firstYear() const { return bytes[kFirstYearOffset]; }
    int highestNumber() const { return static_cast<int>(bytes[kHighestNumberOffset]) - kPlusFifty; }
    int kindCode() const { return static_cast<int>(bytes[kKindOffset]) - kPlusFifty; }
    LotteryKind kind() const { return static_cast<LotteryKind>(kindCode()); }

    DrawRecord record(int offset) const;
    // Writes the whole slot, changed flag and hit class included.
    void setRecord(int offset, const DrawRecord& r);
};

// --- one slot, read in place -------------------------------------------------

// The place of the bonus number among a slot's number positions.
inline constexpr int kBonusPosition = 7;

// A view of one slot of an image that owns nothing: the bytes by their
// names. The slot must lie inside the buffer (slotInBuffer) and the image
// outlive the view.
class SlotView {
public:
    SlotView(const DrawImage& im, int offset) : bytes_(im.data() + offset) {}

    // Position 1..6: the numbers, ascending in a stored draw; position 7
    // (kBonusPosition): the bonus number. The bytes as they stand, 50 or
    // more for none.
    int number(int position) const { return bytes_[1 + position]; }
    int bonus() const { return bytes_[8]; }
    // The win class the last evaluation gave the slot.
    int hitClass() const { return bytes_[9]; }
    int year() const { return bytes_[0] & 0x7F; }
    int week() const { return bytes_[1]; }
    bool changed() const { return (bytes_[0] & kChangedFlag) != 0; }
    bool holdsDraw() const { return bytes_[2] >= 1 && bytes_[2] <= 49; }
    bool isEmpty() const { return bytes_[2] >= kNoNumber; }

private:
    const std::uint8_t* bytes_;
};

// --- the valid-file rule ------------------------------------------------

// The smallest highest number N a loaded file may have. The program opens
// any file whose N lies in 1..49, as it always has; the data tool is
// stricter on purpose: it makes and passes only files of N 6..49, since a
// lottery of fewer than six numbers cannot hold a draw of six different ones.
inline constexpr int kLowestHighestNumber = 1;
inline constexpr int kToolLowestHighestNumber = 6;

// Which file parameters of an image no lottery file can have: a kind
// outside 0..2, a first year outside 55..99, N outside lowestN..49.
struct ParameterFaults {
    bool kind = false;
    bool firstYear = false;
    bool highestNumber = false;
    bool any() const { return kind || firstYear || highestNumber; }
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

// Offset of the first slot whose byte 2 is 0 (the end of the slot area as
// every scan of draws sees it), or the first slot offset that no longer fits
// into the buffer when there is none.
int slotAreaEnd(const DrawImage& im);
// The list of changed slots of a save and the clearing of the changed flags
// cover every slot from the start of the slot area up to the end slot,
// whatever bytes a slot holds: a changed draw behind a damaged or unusual
// slot is saved like any other.
inline constexpr int kSaveScanEnd = kEndSlotOffset;
// Clears the changed flag of every slot of the save scan.
void clearChangedFlags(DrawImage& im);

}  // namespace tiplux
