#include "lottery/year_window.h"

#include <algorithm>

#include "base/text_rules.h"

namespace tiplux {

void setWindowStartYear(DrawImage& image, int start) {
    if (!validWindowStart(start)) return;
    const int mark = kPlusFifty + start - kClassicWindowStart;
    image[kWindowStartOffset] = static_cast<std::uint8_t>(mark);
    image[kWindowCheckOffset] = static_cast<std::uint8_t>(255 - mark);
}

std::string twoDigitCalendarYear(int code, int windowStart) {
    const int v = (calendarYear(code, windowStart) % 100 + 100) % 100;
    return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

std::string shortYearText(int code, int windowStart) {
    if (windowStart == kClassicWindowStart) return numText(code);
    return " " + twoDigitCalendarYear(code, windowStart);
}

std::string windowText(int windowStart) {
    return std::to_string(windowStart) + "\u2013" + std::to_string(windowStart + kWindowYears - 1);
}

WindowShift shiftWindow(DrawImage& image, int newStart, bool dropOlder) {
    WindowShift r;
    r.oldStart = windowStartYear(image);
    r.newStart = newStart;
    if (image.kind() != LotteryKind::DrawHistory) {
        r.outcome = WindowShift::Outcome::NotADrawFile;
        return r;
    }
    if (newStart < r.oldStart) {
        r.outcome = WindowShift::Outcome::EarlierStart;
        return r;
    }
    if (newStart > kLatestWindowStart) {
        r.outcome = WindowShift::Outcome::StartTooLate;
        return r;
    }
    if (newStart == r.oldStart) return r;

    const int by = newStart - r.oldStart;  // codes move down by this much
    for (int code = kFirstFileYear; code <= kLastFileYear; ++code)
        for (int week = firstDrawWeek(code); week <= 53; ++week) {
            if (!slotHoldsDraw(image, drawSlotOffset(code, week))) continue;
            if (slotTakesDraws(code - by, week)) ++r.moved;
            else ++r.dropped;
        }
    if (r.dropped > 0 && !dropOlder) {
        r.outcome = WindowShift::Outcome::DrawsFallOut;
        return r;
    }

    // Bytes 0 and 1 of every slot (year code and week) and slot 0 of every
    // block stay as they are: only what a slot holds moves.
    const DrawImage old = image;
    for (int code = kFirstFileYear; code <= kLastFileYear; ++code)
        for (int week = firstDrawWeek(code); week <= 53; ++week) {
            const int to = drawSlotOffset(code, week);
            const int fromCode = code + by;
            image[to] &= static_cast<std::uint8_t>(~kChangedFlag);
            if (slotTakesDraws(fromCode, week)) {
                const int from = drawSlotOffset(fromCode, week);
                image[to] |= static_cast<std::uint8_t>(old[from] & kChangedFlag);
                std::copy(old.data() + from + 2, old.data() + from + kSlotSize, image.data() + to + 2);
            } else {
                std::fill(image.data() + to + 2, image.data() + to + 9, kNoNumber);
                image[to + 9] = 0;
            }
        }
    const int firstYear = image.firstYear();
    if (firstYear >= kFirstFileYear && firstYear <= kLastFileYear)
        image[kFirstYearOffset] = static_cast<std::uint8_t>(std::max(kFirstFileYear, firstYear - by));
    setWindowStartYear(image, newStart);
    r.outcome = WindowShift::Outcome::Shifted;
    return r;
}

}  // namespace tiplux
