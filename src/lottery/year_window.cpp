/*
 * Moves a draw history to a later 45-year window and turns its year codes into the text a user
 * sees. A shift is first counted without touching the image, and the same result decides whether
 * anything is written. Draws then move down by the difference of the two starts, and the window
 * mark in the image is rewritten last.
 */
#include "lottery/year_window.h"

#include <algorithm>

#include "base/text_rules.h"

namespace tiplux {

void setWindowStartYear(DrawImage& image, int start) {
    if (!validWindowStart(start)) return;
    // For 1982 the mark is 50 + 27 = 77 and the check byte 255 - 77 = 178; the latest start, 2110,
    // gives 205 and 50, so neither byte falls below 50.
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
    return std::to_string(windowStart) + "\u2013" + std::to_string(windowEndYear(windowStart));
}

std::string windowScreenText(int windowStart) {
    return std::to_string(windowStart) + "-" + std::to_string(windowEndYear(windowStart));
}

WindowShift previewWindowShift(const DrawImage& image, int newStart, bool dropOlder) {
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
    // The outcome keeps its default, Unchanged, with both counts at 0.
    if (newStart == r.oldStart) return r;

    const int by = newStart - r.oldStart;  // codes move down by this much
    for (int code = kFirstFileYear; code <= kLastFileYear; ++code)
        for (int week = firstDrawWeek(code); week <= 53; ++week) {
            if (!slotHoldsDraw(image, drawSlotOffset(code, week))) continue;
            // From 1955 to 1982 the shift is 27: code 90 lands on 63, code 81 would be 54 and
            // drops, and code 82 lands on 55, where only weeks 41 to 53 fit.
            if (slotTakesDraws(code - by, week)) ++r.moved;
            else ++r.dropped;
        }
    r.outcome = r.dropped > 0 && !dropOlder ? WindowShift::Outcome::DrawsFallOut : WindowShift::Outcome::Shifted;
    return r;
}

WindowShift shiftWindow(DrawImage& image, int newStart, bool dropOlder) {
    const WindowShift r = previewWindowShift(image, newStart, dropOlder);
    if (r.outcome != WindowShift::Outcome::Shifted) return r;

    // Year code and week of every slot (bytes 0 and 1, without the changed
    // flag) and slot 0 of every block stay as they are: only what a slot
    // holds moves, slot by slot through the image's own record access.
    const int by = newStart - r.oldStart;
    const DrawImage old = image;
    for (int code = kFirstFileYear; code <= kLastFileYear; ++code)
        for (int week = firstDrawWeek(code); week <= 53; ++week) {
            const int to = drawSlotOffset(code, week);
            const int fromCode = code + by;
            DrawRecord moved = image.record(to);
            // The last blocks have no source and are emptied: with a shift of 27, code 72 still
            // reads from 99, but 73 to 99 would read past it.
            if (slotTakesDraws(fromCode, week)) {
                const DrawRecord from = old.record(drawSlotOffset(fromCode, week));
                moved.changed = from.changed;
                moved.numbers = from.numbers;
                moved.bonus = from.bonus;
                moved.hitClass = from.hitClass;
            } else {
                moved.changed = false;
                moved.numbers.fill(kNoNumber);
                moved.bonus = kNoNumber;
                moved.hitClass = 0;
            }
            image.setRecord(to, moved);
        }
    // A first year outside 55..99 is left as it is; with a shift of 27, 90 becomes 63 and 60 is
    // held at 55.
    const int firstYear = image.firstYear();
    if (firstYear >= kFirstFileYear && firstYear <= kLastFileYear)
        image[kFirstYearOffset] = static_cast<std::uint8_t>(std::max(kFirstFileYear, firstYear - by));
    // The start cannot be refused here, since the preview let through only one later than the old
    // start and no later than 2110.
    setWindowStartYear(image, newStart);
    return r;
}

}  // namespace tiplux
