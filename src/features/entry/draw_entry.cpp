#include "features/entry/draw_entry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/text_rules.h"
#include "features/common/dialog_tables.h"
#include "features/common/file_status.h"
#include "features/common/year_text.h"
#include "features/entry/dialog_tables.h"
#include "lottery/data_status.h"
#include "lottery/draw_calendar.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/windows.h"

namespace tiplux {

namespace {

// Controls of the week and year table (the two-number input).
constexpr int kWeekField = kPairFirstField;
constexpr int kYearField = kPairSecondField;
constexpr int kBonusFocus = 7;  // position of the bonus field among the focusable controls

const char* const kWrongInput = "Fehlerhafte Eingabe";
const char* const kWrongNumbers = "Eingabe ist fehlerhaft!";
const char* const kNoChanges = "Keine Änderungen durchgeführt!";
const char* const kTooManyRows = "Es sind höchstens 2024 Systemreihen möglich!";
const char* const kTakeOver = "Sollen die Zahlen|übernommen werden?";
const char* const kDeleteQuestion = "Sollen die Zahlen wirklich|gelöscht werden?";


void message(AppState& app, const char* utf8) { showMessage(app.tk, cp(utf8), kMessageWaitsCleared); }
bool askedYes(AppState& app, const char* utf8) { return askYesNo(app.tk, cp(utf8)) == kAnswerYes; }

// A number field as the entry reads it: the number, reduced to the last
// two characters of its text (149 gives 49, 7.5 gives .5, empty gives 0).
double fieldValue(const DialogControl& c) { return textValue(lastTwo(numTextReal(textValue(c.str())))); }
// The two-character form the program fills fields with (" 7", "50").
std::string twoCharText(double v) { return lastTwo(numTextReal(v)); }

// True when a slot lies inside the slot area of the loaded image, so that a
// store can neither overwrite the end slot nor land behind it (a row file
// ends after its last row, before the later year blocks).
bool slotInsideArea(const AppState& app, int offset) {
    return offset >= kSlotAreaOffset && offset < slotAreaEnd(app.image);
}

// Writes six numbers and the bonus byte into a slot and marks it changed.
void storeSlot(AppState& app, int offset, const std::array<int, 7>& values) {
    app.file.dataChanged = 1;
    DrawRecord slot = app.image.record(offset);
    slot.changed = true;
    for (int k = 0; k < 6; ++k) slot.numbers[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(values[k]);
    slot.bonus = static_cast<std::uint8_t>(values[6]);
    app.image.setRecord(offset, slot);
    refreshDataStatus(app);
}

// The six numbers (and the bonus number) of the number dialog: read,
// sorted as their two-character texts, written back into the fields and
// checked. values[6] is the bonus number, or 50 without a bonus field.
bool checkNumbers(AppState& app, int window, std::vector<DialogControl>& c, bool withBonus,
                  std::array<int, 7>& values) {
    std::array<double, 6> v{};
    for (int k = 0; k < 6; ++k) v[k] = fieldValue(c[2 + 2 * k]);
    std::stable_sort(v.begin(), v.end(), [](double a, double b) { return twoCharText(a) < twoCharText(b); });
    for (int k = 0; k < 6; ++k) {
        c[2 + 2 * k].setText(twoCharText(v[k]));
        drawControl(app.tk, window, c[2 + 2 * k]);
    }
    const double bonus = withBonus ? fieldValue(c[kBonusField]) : kNoNumber;

    const int n = app.file.highestNumber;
    // 50 stands for "no number" and may take the place of any number but
    // the smallest; everything else has to be a number of the lottery.
    auto number = [n](double x) { return x == std::floor(x) && x >= 1 && x <= n; };
    auto numberOrNone = [&](double x) { return number(x) || x == kNoNumber; };
    bool right = number(v[0]);
    for (int k = 1; k < 6; ++k) right = right && numberOrNone(v[k]);
    right = right && numberOrNone(bonus);
    for (int a = 0; a < 6; ++a) {
        for (int b = a + 1; b < 6; ++b) right = right && v[a] != v[b];
        // A row has no bonus number, so its missing sixth number (50) has
        // nothing to clash with.
        if (withBonus) right = right && v[a] != bonus;
    }
    if (!right) return false;
    for (int k = 0; k < 6; ++k) values[k] = static_cast<int>(v[k]);
    values[6] = static_cast<int>(bonus);
    return true;
}

// The years a window file holds, as the refusal and the roll-over question
// name them (UTF-8).
std::string fileYearsText(const LoadedFileState& file) {
    return "Die Datei hält die Jahre " + std::to_string(calendarYear(file.firstYear, file.windowStart)) + "-" +
           std::to_string(windowEndYear(file.windowStart)) + ".";
}

// The second line a window file gives "Fehlerhafte Eingabe" for a year or
// week it has no slot for; none for a 5.01 file, whose message stays as it
// always was, nor for a wrong week of a year the file holds.
std::string yearRefusal(const LoadedFileState& file, int week, int year) {
    const int start = file.windowStart;
    if (start == kClassicWindowStart) return kWrongInput;
    // A year of the file with a week no year has: the years are not what
    // is wrong.
    const bool yearOfFile = year >= file.firstYear && year <= file.lastYear && year >= kFirstFileYear;
    if (yearOfFile && (week < 1 || week > 53)) return kWrongInput;
    if (year == kFirstFileYear && week >= 1 && week < kFirstWeekOfFirstBlock)
        return cp(kWrongInput) + "|" +
               cp("Im Jahr " + std::to_string(start) + " hält die Datei erst ab Woche 41 Ziehungen.");
    return cp(kWrongInput) + "|" + cp(fileYearsText(file));
}

// A draw of the year right after the window: asks whether the window is to
// move on by one year, naming the new window and the draws that fall out
// with it ("Nein" selected). "Ja" moves it in memory, the same move as the
// data tool's shift with dropping, and marks the file changed.
enum class YearAfterWindow { Moved, Declined, NoLaterWindow };
YearAfterWindow offerYearAfterWindow(AppState& app) {
    LoadedFileState& f = app.file;
    const int start = f.windowStart;
    const WindowShift plan = previewWindowShift(app.image, start + 1, true);
    if (plan.outcome != WindowShift::Outcome::Shifted) return YearAfterWindow::NoLaterWindow;
    std::string question =
        fileYearsText(f) + "|Soll das Fenster auf " + windowScreenText(start + 1) + " weiterrücken?|";
    // Those of the oldest year and, as the first year of every window takes
    // draws from week 41 on, those of weeks 1..40 of the next.
    if (plan.dropped == 0)
        question += "Dabei fällt keine Ziehung heraus.";
    else
        question += std::string(plan.dropped == 1 ? "Dabei fällt " : "Dabei fallen ") +
                    countOf(plan.dropped, "Ziehung", "Ziehungen") + " heraus:|die von " + std::to_string(start) +
                    " und die der Wochen 1-40 von " + std::to_string(start + 1) + ".";
    if (askYesNo(app.tk, cp(question), kAnswerNo) != kAnswerYes) return YearAfterWindow::Declined;
    shiftWindow(app.image, start + 1, true);
    // The state follows at once, the screen when the command ends: the week
    // and year window stays open over the main screen until then.
    readLoadedFileState(app.image, f);
    f.dataChanged = 1;
    f.windowMoved = true;
    return YearAfterWindow::Moved;
}

// The week and year a window file proposes after its latest draw: the next
// week, or week 1 of the next year after the last drawing week of a year
// (its two digits also for the year after the window).
void proposeAfterLatest(const LoadedFileState& file, std::string& weekText, std::string& yearText) {
    const int start = file.windowStart;
    const LatestDraw latest = *file.latestDraw;
    const int year = calendarYear(latest.year, start);
    const DrawWeek next = latest.week < 1 ? DrawWeek{year, latest.week + 1}
                                          : nextDrawWeek({year, latest.week}, drawWeekday(file.fileName, year));
    weekText = next.year > year ? "01" : twoCharText(next.week);
    yearText = shownTwoDigitYear(latest.year + next.year - year, start);
}

// True when the bonus field of a draw of this week and year starts with 50:
// a window file of a 6 aus 49 lottery, a draw from 4 May 2013 on.
bool presetNoBonus(const LoadedFileState& file, int week, int year) {
    if (file.windowStart == kClassicWindowStart || file.highestNumber != 49) return false;
    const int calendar = calendarYear(year, file.windowStart);
    return drawnWithoutBonus({calendar, week}, drawWeekday(file.fileName, calendar));
}

// Asks week and year in an open window. Returns the slot offset, or 0 when
// the user cancelled or the input was wrong (the window is then closed).
// The year comes back as its year code.
int askWeekAndYear(AppState& app, const std::string& title, int& window, int& week, int& year) {
    Toolkit& tk = app.tk;
    const int start = app.file.windowStart;
    std::vector<DialogControl> c;
    const DialogHeader h = loadDialog(kPairInputTable, c);
    c[1].setText(cp("Bitte eingeben"));
    c[2].setText(cp("Woche"));

    const LatestDraw latest = app.file.latestDraw.value_or(LatestDraw{});
    std::string weekText = twoCharText(latest.week + 1);
    std::string yearText = lastTwo(dataStatusText(app.file));  // blank for the row files
    if (weekText == "54") {
        weekText = "01";
        yearText = twoCharText(textValue(yearText) + 1);
    }
    // A later window proposes the calendar year's two digits ("07").
    if (start != kClassicWindowStart && app.file.latestDraw) proposeAfterLatest(app.file, weekText, yearText);
    c[4].setText(entryYearLabel(start));
    c[kWeekField].setText(weekText);
    c[kYearField].setText(yearText);

    window = newWindowNumber(tk);
    openWindow(tk, window, title, 8, 6, h.width, h.height, Modal);
    showWindow(tk, window);
    if (runDialogUntil(tk, window, c, 1, {kPairOk}).cancelled()) {
        closeWindow(tk, window);
        return 0;
    }

    week = static_cast<int>(roundHalfEven(fieldValue(c[kWeekField])));
    // A field without a digit reads as 0, which a later window would take
    // for the year ending in 00.
    const bool typed = holdsDigit(c[kYearField].str());
    const long digits = typed ? roundHalfEven(fieldValue(c[kYearField])) : -1;
    year = typed ? enteredYearCode(digits, start) : -1;
    // The two digits of the year after the window belong to no year of it
    // (a window spans 45 years): a draw of that year may move it on.
    const bool weekRight = week >= 1 && week <= 53;
    if (weekRight && digits == (windowEndYear(start) + 1) % 100) {
        const YearAfterWindow moved = offerYearAfterWindow(app);
        if (moved != YearAfterWindow::Moved) {
            showMessage(tk, moved == YearAfterWindow::Declined ? cp(kNoChanges) : yearRefusal(app.file, week, year),
                        kMessageWaitsCleared);
            closeWindow(tk, window);
            return 0;
        }
        year = kLastFileYear;
        // The label beside the year follows the moved window, which may
        // span two centuries now: it never names one the digits do not mean.
        const std::size_t shown = c[4].str().size();
        std::string label = entryYearLabel(app.file.windowStart);
        if (label.size() < shown) label.resize(shown, ' ');
        c[4].setText(label);
        drawControl(tk, window, c[4]);
    }
    bool right = weekRight && year >= app.file.firstYear && year <= app.file.lastYear &&
                 year >= kFirstFileYear && !(year == kFirstFileYear && week <= 40);
    const int offset = right ? drawSlotOffset(year, week) : 0;
    if (!right || !slotInsideArea(app, offset)) {
        showMessage(tk, right ? cp(kWrongInput) : yearRefusal(app.file, week, year), kMessageWaitsCleared);
        closeWindow(tk, window);
        return 0;
    }
    return offset;
}

// Asks a row number in an open window, preset with the given text. Returns
// the slot offset, or 0 when the user cancelled or the input was wrong (the
// window is then closed).
int askRowNumber(AppState& app, const std::string& preset, int& window, int& row) {
    Toolkit& tk = app.tk;
    std::vector<DialogControl> c;
    const DialogHeader h = loadDialog(kRowNumberTable, c);
    c[kRowField].setText(preset);
    window = newWindowNumber(tk);
    openWindow(tk, window, cp("Eingabe"), 8, 6, h.width, h.height, Modal);
    showWindow(tk, window);
    if (runDialogUntil(tk, window, c, 1, {kRowOk}).cancelled()) {
        closeWindow(tk, window);
        return 0;
    }
    const long long r = roundHalfEven(textValue(c[kRowField].str()));
    const char* wrong = r < 1 ? kWrongInput : r > kMaxRows ? kTooManyRows : nullptr;
    row = static_cast<int>(std::clamp<long long>(r, 0, kMaxRows + 1));
    if (wrong == nullptr && !slotInsideArea(app, tipRowOffset(row))) wrong = kWrongInput;
    if (wrong != nullptr) {
        message(app, wrong);
        closeWindow(tk, window);
        return 0;
    }
    return tipRowOffset(row);
}

// "Ziehung", a blank, then the week and the year as number texts, each with
// its own leading blank: "Ziehung  41 / 95"; a later window shows the
// calendar year's two digits ("Ziehung  30 / 26").
std::string drawTitle(const LoadedFileState& file, int week, int year) {
    return "Ziehung " + numText(week) + " /" + shortYearText(year, file.windowStart);
}

// Fills fields 1..6 (and the bonus field) from a slot that holds a draw.
void showSlot(const AppState& app, int offset, std::vector<DialogControl>& c, bool withBonus) {
    const SlotView slot(app.image, offset);
    if (!slot.holdsDraw()) return;
    for (int k = 0; k < 6; ++k) c[2 + 2 * k].setText(twoCharText(slot.number(k + 1)));
    if (withBonus) c[kBonusField].setText(twoCharText(slot.bonus()));
}

// The number dialog of editDraw and editTipRow, run in its window at column
// 6, row 6, and what follows from its ending.
// An empty slot of a draw without bonus number starts with 50 in the bonus
// field (noBonus).
void editNumbers(AppState& app, int offset, DialogTable table, const std::string& title, bool withBonus,
                 bool noBonus = false) {
    Toolkit& tk = app.tk;
    const int ok = withBonus ? int{kDrawOk} : int{kRowTableOk};
    const int cancel = withBonus ? int{kDrawCancel} : int{kRowTableCancel};
    const int erase = withBonus ? int{kDrawDelete} : int{kRowTableDelete};
    std::vector<DialogControl> c;
    const DialogHeader h = loadDialog(table, c);
    showSlot(app, offset, c, withBonus);
    if (withBonus && noBonus && !slotHoldsDraw(app.image, offset)) c[kBonusField].setText("50");
    const int w = newWindowNumber(tk);
    openWindow(tk, w, title, 6, 6, h.width, h.height, Modal);
    showWindow(tk, w);
    const DialogResult run = runDialogUntil(tk, w, c, 1, {ok, cancel, erase});
    const int r = run.control;

    if (run.ending == Ending::RightButton) {
        // Cancelled with the mouse: nothing changes, nothing to say.
    } else if (run.ending == Ending::Esc || r == cancel) {
        message(app, kNoChanges);
    } else if (r == ok || run.byEnter()) {
        std::array<int, 7> values{};
        if (!checkNumbers(app, w, c, withBonus, values))
            message(app, kWrongNumbers);
        else if (askedYes(app, kTakeOver))
            storeSlot(app, offset, values);
        else
            message(app, kNoChanges);
    } else if (r == erase) {
        for (int k = 0; k < (withBonus ? 7 : 6); ++k) {
            c[2 + 2 * k].setText("50");
            drawControl(tk, w, c[2 + 2 * k]);
        }
        if (askedYes(app, kDeleteQuestion))
            storeSlot(app, offset, {kNoNumber, kNoNumber, kNoNumber, kNoNumber, kNoNumber, kNoNumber, kNoNumber});
        else
            message(app, kNoChanges);
    }
    closeWindow(tk, w);
}

}  // namespace

void recordDraw(AppState& app) {
    Toolkit& tk = app.tk;
    if (app.tip.markedCount != 6) {
        showMessage(tk, cp("Erst müssen genau sechs Zahlen markiert werden!"), kMessageWaits);
        return;
    }
    std::array<int, 7> tipped{};
    for (int k = 0; k < 6; ++k) tipped[k] = app.tip.tipList[k];
    tipped[6] = kNoNumber;

    if (app.file.kind == LotteryKind::PersonalRows) {
        int window = 0, row = 0;
        const int offset = askRowNumber(app, trimLeft(numText(app.file.drawCount + 1)), window, row);
        if (offset == 0) return;
        storeSlot(app, offset, tipped);
        closeWindow(tk, window);
        return;
    }

    int pairWindow = 0, week = 0, year = 0;
    const int offset = askWeekAndYear(app, cp("Ziehung aufnehmen"), pairWindow, week, year);
    if (offset == 0) return;
    std::vector<DialogControl> c;
    const DialogHeader h = loadDialog(kDrawEntryTable, c);
    for (int k = 0; k < 6; ++k) c[2 + 2 * k].setText(twoCharText(tipped[k]));
    if (presetNoBonus(app.file, week, year)) c[kBonusField].setText("50");
    const int w = newWindowNumber(tk);
    openWindow(tk, w, drawTitle(app.file, week, year), 48, 6, h.width, h.height, Modal);
    showWindow(tk, w);
    const DialogResult r = runDialogUntil(tk, w, c, kBonusFocus, {kDrawOk, kDrawCancel, kDrawDelete});
    if (!r.cancelled() && (r.control == kDrawOk || r.byEnter())) {
        std::array<int, 7> values{};
        if (checkNumbers(app, w, c, true, values))
            storeSlot(app, offset, values);
        else
            message(app, kWrongNumbers);
    }
    closeWindow(tk, w);
    closeWindow(tk, pairWindow);
}

void editDraw(AppState& app) {
    int pairWindow = 0, week = 0, year = 0;
    const int offset = askWeekAndYear(app, cp("Ziehung Hinzufügen"), pairWindow, week, year);
    if (offset == 0) return;
    editNumbers(app, offset, kDrawEntryTable, drawTitle(app.file, week, year), true,
                presetNoBonus(app.file, week, year));
    closeWindow(app.tk, pairWindow);
}

void editTipRow(AppState& app) {
    int rowWindow = 0, row = 0;
    const int offset = askRowNumber(app, "", rowWindow, row);
    if (offset == 0) return;
    editNumbers(app, offset, kRowEntryTable, "Tippreihe" + numText(row), false);
    closeWindow(app.tk, rowWindow);
}

void addOrChangeEntries(AppState& app) {
    if (app.file.kind == LotteryKind::PersonalRows)
        editTipRow(app);
    else
        editDraw(app);
}

}  // namespace tiplux
