/*
 * Derives the date of the last draw and the number of filled and empty slots from a loaded image,
 * and words the status text. Loading goes through readLoadedFileState, which stores the results in
 * the file state; the status text and slot lookup can then work from that state without the image.
 * Counting is done by evaluations that write into the image.
 */
#include "lottery/data_status.h"

#include <algorithm>

#include "base/text_rules.h"
#include "lottery/win_overview.h"

namespace tiplux {

int findLastDrawSlot(const DrawImage& image) {
    const int end = slotAreaEnd(image);
    for (int off = drawSlotOffset(kLastFileYear, 53); off > kSlotAreaOffset; off -= kSlotSize) {
        // The bound is tested first, so slots behind the area are passed over unread. The first
        // slot is not tested at all, so callers must check the returned one themselves.
        if (off < end && slotHoldsDraw(image, off)) return off;
    }
    return kSlotAreaOffset;
}

std::string dataStatusText(const DrawImage& image, LotteryKind kind) {
    if (kind != LotteryKind::DrawHistory) return std::string(14, ' ');
    const int off = findLastDrawSlot(image);
    const int start = windowStartYear(image);
    const int year = slotYear(image, off);
    return "Stand:" + numText(slotWeek(image, off)) + " /" + shortYearText(year, start);
}

int latestDrawSlot(const LoadedFileState& file) {
    if (!file.latestDraw) return -1;
    const LatestDraw& d = *file.latestDraw;
    if (d.year < kFirstFileYear || d.year > kLastFileYear || d.week < 0 || d.week >= kSlotsPerYear) return -1;
    return drawSlotOffset(d.year, d.week);
}

std::optional<LatestDraw> latestDrawOf(const DrawImage& image, LotteryKind kind, int firstYear) {
    if (kind != LotteryKind::DrawHistory) return std::nullopt;
    const int last = findLastDrawSlot(image);
    if (slotHoldsDraw(image, last)) return LatestDraw{slotWeek(image, last), slotYear(image, last)};
    // A history without draws gets the week before its first possible one: if that is week 41, the
    // state says week 40.
    return LatestDraw{firstDrawWeek(firstYear) - 1, firstYear};
}

std::string dataStatusText(const LoadedFileState& file) {
    if (!file.latestDraw) return std::string(14, ' ');
    const LatestDraw& d = *file.latestDraw;
    return "Stand:" + numText(d.week) + " /" + shortYearText(d.year, file.windowStart);
}

DrawCounts countDrawsAndEmptySlots(DrawImage& image, int highestNumber) {
    TipSet all;
    const int top = std::clamp(highestNumber, 0, 49);
    for (int i = 1; i <= top; ++i) all.tipList[i - 1] = i;
    // The 0 ends the list; with top at 49 it sits at index 49.
    all.tipList[top] = 0;
    WinOverview overview;
    evaluateList(all, image, overview);
    DrawCounts counts;
    counts.drawCount = static_cast<int>(overview.hitCounters[5] + overview.hitCounters[6] + overview.hitCounters[7]);
    TipSet none;
    evaluateList(none, image, counts.emptyList);
    // No slot can score against an empty list, so counter 0 holds all scanned slots: 2000 scanned
    // with 1500 draws leaves 500 empty.
    counts.emptySlotCount = static_cast<int>(counts.emptyList.hitCounters[0]) - counts.drawCount;
    return counts;
}

void readLoadedFileState(DrawImage& image, LoadedFileState& state) {
    // Has to come first, as it sets the kind, first year and highest number used below.
    readFileParameters(image, state);
    state.latestDraw = latestDrawOf(image, state.kind, state.firstYear);
    const DrawCounts counts = countDrawsAndEmptySlots(image, state.highestNumber);
    state.drawCount = counts.drawCount;
    state.emptySlotCount = counts.emptySlotCount;
}

}  // namespace tiplux
