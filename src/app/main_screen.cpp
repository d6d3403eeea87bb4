/*
 * Turns keys and mouse clicks on the main screen into marks on the number grid, hit listings,
 * menus and program commands. Both handlers work on the same cursor and tip in AppState: a change
 * of single marks is followed by evaluateTip, while clearing them all is followed by a full
 * redraw. A digit goes to enterNumber, which waits for a second key itself, and a menu letter
 * opens a menu whose choice goes on to dispatchCommand.
 */
#include "app/main_screen.h"

#include <string>
#include <string_view>

#include "app/dispatcher.h"
#include "app/startup.h"
#include "base/text_rules.h"
#include "features/common/main_view.h"
#include "features/common/win_panel.h"
#include "features/hits/hit_listing.h"
#include "features/printing/printing_commands.h"
#include "lottery/win_overview.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/screen.h"

namespace tiplux {

namespace {

// Where a typed number is echoed; enterNumber writes it here and wipes the same place once the
// second key has come.
constexpr int kTypedNumberRow = 18;
constexpr int kTypedNumberColumn = 40;
constexpr std::string_view kNewNumbersQuestion = "Sollen wirklich neue Zahlen ausgewählt werden ?";

void showShortHelp(AppState& app) {
    showHelp(app.tk, "Kurzhilfe");
}

void openMenu(AppState& app, int menu) {
    int m = menu;
    runMenu(app.tk, m);
    // Empty when the menu was left without a choice; then nothing is dispatched.
    const std::string command = chosenCommand(app.tk);
    if (!command.empty()) dispatchCommand(app, command);
}

}  // namespace

// Builds a number from the digit already typed and one more key: "4" and "9" give 49, "0" and "5"
// give 5, and "7" followed by Enter gives 7. A valid number is marked and the tip evaluated; any
// other is dropped without a message.
void enterNumber(AppState& app, const std::string& typedDigit) {
    Toolkit& tk = app.tk;
    // A copy: the caller may hand in LastKey itself, which the wait replaces.
    const std::string firstDigit = typedDigit;
    setColours(tk, tk.colors.textColor + 16, tk.colors.screenBack);
    printTextAt(tk, kTypedNumberRow, kTypedNumberColumn, firstDigit);
    setScreenColours(tk);

    // The second key, from the keyboard only.
    for (;;) {
        // Loops until a character or a scan code is there; waking up for anything else, such as
        // the mouse, just polls again.
        pollInput(tk);
        if (!tk.LastKey.empty() || tk.LastScanCode != 0) break;
        tk.platform.waitForInput(1000);
    }
    std::string digits = firstDigit;
    // Read before LastKey is cleared below. A key that is no digit ends the number after one digit
    // and is used up by that: a cursor key pressed here does not move the cursor.
    const int second = lastKeyCode(tk);
    if (second >= '0' && second <= '9') digits += static_cast<char>(second);
    tk.LastKey.clear();
    tk.LastScanCode = 0;

    setScreenColours(tk);
    printTextAt(tk, kTypedNumberRow, kTypedNumberColumn, "   ");

    const long v = textNumber(digits);
    // Both limits count: with a file of 6 out of 45 the number 46 is refused, and 49 stays the
    // upper bound whatever the file holds.
    if (v < 1 || v > app.file.highestNumber || v > 49) return;
    const int number = static_cast<int>(v);
    setNumberMarked(app, number, 1);
    // Draws the old cell without the cursor while the position still points to it; after the move
    // its highlight would be left behind.
    drawCursorCell(app, false);
    placeGridCursorOn(app, number);
    markAndAdvance(app);
    evaluateTip(app);
}

// --- mouse ----------------------------------------------------------------------

void handleMainScreenClick(AppState& app, const Event& event) {
    Toolkit& tk = app.tk;
    const int column = event.column, row = event.row;

    const auto [gridRow, gridColumn] = gridCellAtScreen(app, column, row);
    // Row 0 means that the click was outside the grid.
    if (gridRow != 0) {
        const int v = gridNumberAt(gridRow, gridColumn);
        // Remembered before the mark is flipped, because it also decides below which of the two
        // advance functions runs.
        const bool wasMarked = numberMarked(app, v);
        setNumberMarked(app, v, wasMarked ? 0 : 1);
        drawCursorCell(app, false);
        app.cursorRow = gridRow;
        app.cursorColumn = gridColumn;
        if (wasMarked) unmarkAndAdvance(app);
        else markAndAdvance(app);
        evaluateTip(app);
    }
    // The listing and the buttons below act only after the release, so the same press cannot be
    // taken again by the screen they open.
    waitMouseRelease(tk);

    if (column > 46 && row >= 11 && row <= 19) {
        // The nine rows 11 to 19 give the indexes 0 to 8, so row 13 takes the third class of the
        // table. A change to the rows must keep to the table's size.
        int hitClass = kOverviewOrder[row - 11];
        showHitListing(app, hitClass);
        drawMainScreen(app);
    }
    // The button is known to be up by now; asking the device again would
    // take the press of a quick next click and swallow it.
    if (tk.MouseButtons != 0) waitMouseRelease(tk);

    if (row != kMainButtonRow) return;
    if (column >= 4 && column <= 11) {
        markAndAdvance(app);
        evaluateTip(app);
    } else if (column >= 14 && column <= 22) {
        unmarkAndAdvance(app);
        evaluateTip(app);
    } else if (column >= 25 && column <= 37) {
        clearMarks(app.tip);
        drawMainScreen(app);
    } else if (column >= 52 && column <= 60) {
        printResult(app);
    } else if (column >= 63 && column <= 68) {
        // No redraw needed here: quitProgram draws the main screen itself whenever it returns.
        quitProgram(app);
    } else if (column >= 71 && column <= 77) {
        showShortHelp(app);
        drawMainScreen(app);
    }
}

// --- keys -----------------------------------------------------------------------

void handleMainScreenKey(AppState& app, const Event& event) {
    Toolkit& tk = app.tk;
    const int code = event.keyCode();
    // A negative code means a key without a character; those are told apart by scan code in the
    // second switch.
    if (code >= 0) {
        switch (code) {
            case kEnterKey:
                markAndAdvance(app);
                evaluateTip(app);
                return;
            case kBackspaceKey:
                // The number left of the cursor is unmarked; the cursor stays on it.
                moveCursorLeft(app);
                unmarkAndAdvance(app);
                evaluateTip(app);
                // unmarkAndAdvance has moved the cursor on, so this second step left brings it
                // back to the number just unmarked.
                moveCursorLeft(app);
                return;
            case kEscKey:
                // With nothing marked there is nothing to lose, so no question is asked.
                if (app.tip.markedCount == 0) return;
                if (askYesNo(tk, cp(kNewNumbersQuestion)) == kAnswerYes)
                    clearMarks(app.tip);
                // Redrawn after either answer, since the question has covered part of the screen
                // and the marks may be gone.
                drawMainScreen(app);
                return;
            default:
                break;
        }
        if (code >= '0' && code <= '9') {
            enterNumber(app, std::string(1, static_cast<char>(code)));
            return;
        }
        static constexpr std::string_view kMenuLetters = "DZISEH";
        // The place of the letter plus one is the menu number. Small letters are raised by taking
        // off 32: "z" is 122, becomes 90 or "Z", is found at place 1 and opens menu 2. Any other
        // character does nothing.
        const auto at = kMenuLetters.find(static_cast<char>(code >= 'a' && code <= 'z' ? code - 32 : code));
        if (at != std::string_view::npos) openMenu(app, static_cast<int>(at) + 1);
        return;
    }
    switch (event.scanCode()) {
        case kDown: moveCursorDown(app); break;
        case kUp: moveCursorUp(app); break;
        case kLeft: moveCursorLeft(app); break;
        case kRight: moveCursorRight(app); break;
        case kInsert:
            markAndAdvance(app);
            evaluateTip(app);
            break;
        case kDelete:
            unmarkAndAdvance(app);
            evaluateTip(app);
            break;
        case kF1:
            showShortHelp(app);
            drawMainScreen(app);
            break;
        case kF2:
            printResult(app);
            drawMainScreen(app);
            break;
        default: break;
    }
}

}  // namespace tiplux
