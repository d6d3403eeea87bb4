#include "lottery/data_status.h"

#include <algorithm>

#include "base/text_rules.h"
#include "lottery/win_overview.h"

namespace tiplux {

int findLastDrawSlot(const DrawImage& image) {
    const int end = slotAreaEnd(image);
    for (int off = drawSlotOffset(kLastFileYear, 53); off > kSlotAreaOffset; off -= kSlotSize) {
        if (off < end && slotHoldsDraw(image, off)) return off;
    }
    return kSlotAreaOffset;
}

std::string dataStatusText(const DrawImage& image, LotteryKind kind) {
    if (kind != LotteryKind::DrawHistory) return std::string(14, ' ');
    const int off = findLastDrawSlot(image);
    return "Stand:" + numText(slotWeek(image, off)) + " /" + numText(slotYear(image, off));
}

int latestDrawSlot(const LoadedFileState& file) {
    const long week = textNumber(midChars(file.dataStatus, 8, 2));
    const long year = textNumber(lastTwo(file.dataStatus));
    if (year < kFirstFileYear || year > kLastFileYear || week < 0 || week >= kSlotsPerYear) return -1;
    return drawSlotOffset(static_cast<int>(year), static_cast<int>(week));
}

DrawCounts countDrawsAndEmptySlots(DrawImage& image, int highestNumber) {
    TipSet all;
    const int top = std::clamp(highestNumber, 0, 49);
    for (int i = 1; i <= top; ++i) all.tipList[i - 1] = i;
    all.tipList[top] = 0;
    WinOverview overview;
    evaluateList(all, image, overview);
    DrawCounts counts;
    counts.drawCount = static_cast<int>(overview.hitCounters[5] + overview.hitCounters[6] + overview.hitCounters[7]);
    TipSet none;
    evaluateList(none, image, overview);
    counts.emptySlotCount = static_cast<int>(overview.hitCounters[0]) - counts.drawCount;
    return counts;
}

}  // namespace tiplux
