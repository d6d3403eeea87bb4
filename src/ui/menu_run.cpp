// The active menu bar: runMenu with its keys, hot letters,
// mouse, separators, disabled entries, status-line help and F1 help, and
// menuByAlt, the handling of the Alt key.
#include <algorithm>
#include <string>

#include "base/text_rules.h"
#include "ui/input.h"
#include "ui/help.h"
#include "ui/window_move.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace tiplux {

namespace {

// The status line help ends before the clock (columns 69 to 80).
constexpr std::size_t kStatusHelpWidth = 67;
constexpr int kPollWaitMs = 50;
constexpr std::size_t kChoiceWidth = 20;

bool isSeparator(const MenuItem& item) { return item.text == "-"; }

// The number of titles on the bar: at most 8, up to the first empty one.
int titleCount(const Toolkit& tk) {
    int n = 0;
    for (int m = 1; m <= 8 && m <= tk.MenuCount; ++m) {
        if (tk.MenuItems[m][0].text.empty()) break;
        n = m;
    }
    return n;
}

void printStatusHelp(Toolkit& tk, const std::string& help) {
    setScreenColours(tk);
    printTextAt(tk, tk.ScreenLines, 1, padRight(help, kStatusHelpWidth));
}

char upperHot(const MenuItem& item) { return item.hot.empty() ? '\0' : upperCase(item.hot)[0]; }

enum class Event { Key, Mouse, Alt };
enum class Outcome { Open, Enter, Esc };
// What the held mouse button is doing: pressed on the open title (its
// release highlights entry 1), or dragged (its release on an entry counts
// as Enter).
enum class Phase { None, TitleHeld, Drag };

class MenuRun {
public:
    MenuRun(Toolkit& tk, int menu) : tk_(tk), menu_(menu) {}

    void run() {
        drawMenuBar(tk_, 1);
        saveScreen(tk_, true);
        // A private copy of the same screen: the help shown with F1 may use
        // the saveScreen slot for its own message boxes.
        saveWholeScreen(tk_, base_);
        titles_ = titleCount(tk_);
        if (titles_ == 0) {
            finish();
            return;
        }
        menu_ = std::clamp(menu_, 1, titles_);
        entry_ = 1;
        if (tk_.MouseButtons != 0) {
            // Opened by a click: the click is a fresh press.
            prevButtons_ = 0;
            handleMouse();
        } else {
            rememberMouse();
        }
        normalise();
        while (outcome_ == Outcome::Open) {
            draw();
            const Event ev = poll();
            if (ev == Event::Alt) {
                outcome_ = Outcome::Esc;
                break;
            }
            bool enter = false;
            if (ev == Event::Mouse) handleMouse();
            else enter = handleKey();
            if (outcome_ != Outcome::Open) break;
            normalise();
            tk_.HelpTopic = highlighted().text;
            if (tk_.LastScanCode == kF1) showEntryHelp();
            if (enter) outcome_ = Outcome::Enter;
        }
        if (outcome_ == Outcome::Enter) normalise();
        finish();
    }

    int menu() const { return menu_; }

private:
    const MenuItem& item(int e) const { return tk_.MenuItems[menu_][e]; }
    const MenuItem& highlighted() const { return item(entry_); }
    int column() const { return menuTitleColumn(tk_, menu_); }

    int entryCount() const {
        int n = 0;
        for (int e = 1; e <= kMaxMenuEntries && !item(e).text.empty(); ++e) n = e;
        return n;
    }

    int longest() const {
        int w = 0;
        for (int e = 1; e <= entryCount(); ++e) w = std::max(w, static_cast<int>(item(e).text.size()));
        return w;
    }

    // A separator moves the highlight one entry down; the entry stays in
    // 0 .. entry count.
    void normalise() {
        const int count = entryCount();
        if (entry_ >= 1 && entry_ <= count && isSeparator(item(entry_))) ++entry_;
        entry_ = std::clamp(entry_, 0, count);
        while (entry_ >= 1 && isSeparator(item(entry_))) --entry_;
    }

    void step(int direction) {
        const int count = entryCount();
        if (count == 0) return;
        for (int tries = 0; tries < count; ++tries) {
            entry_ += direction;
            if (entry_ < 1) entry_ = count;
            if (entry_ > count) entry_ = 1;
            if (!isSeparator(item(entry_))) return;
        }
    }

    // --- drawing ------------------------------------------------------------

    void draw() {
        if (menu_ == shownMenu_ && entry_ == shownEntry_) return;
        const int col = column();
        const int count = entryCount();
        const int wide = longest();
        if (menu_ != shownMenu_) {
            // Removes the previous pull-down and title highlight.
            restoreWholeScreen(tk_, base_);
            setInverseColours(tk_);
            printTextAt(tk_, 1, col, item(0).text + " ");
            printStatusHelp(tk_, item(0).help);
            drawFrame(tk_, col - 1, 1, wide + 2, count, screenColours(tk_), 0, " ");
            drawShadow(tk_, col - 1, 1, wide + 2, count);
        }
        for (int i = 1; i <= count; ++i) {
            const MenuItem& it = item(i);
            if (isSeparator(it)) {
                setScreenColours(tk_);
                printTextAt(tk_, i + 2, col + 1, repeatChar(cp("─")[0], wide + 2));
                continue;
            }
            const int bg = i == entry_ ? tk_.colors.frameBack : tk_.colors.screenBack;
            const int fg = i == entry_ ? tk_.colors.screenBack : tk_.colors.textColor;
            setColours(tk_, fg, bg);
            printTextAt(tk_, i + 2, col + 1, " " + padRight(it.text, static_cast<std::size_t>(wide + 1)));
            if (!it.hot.empty()) {
                const auto at = it.text.find(it.hot[0]);
                if (at != std::string::npos) {
                    setColours(tk_, tk_.colors.textColor + 8, bg);
                    printTextAt(tk_, i + 2, col + 2 + static_cast<int>(at), it.hot);
                }
            }
        }
        printStatusHelp(tk_, highlighted().help);
        setScreenColours(tk_);
        shownMenu_ = menu_;
        shownEntry_ = entry_;
    }

    // --- input ----------------------------------------------------------------

    void rememberMouse() {
        prevButtons_ = tk_.MouseButtons;
        prevColumn_ = tk_.MouseColumn;
        prevRow_ = tk_.MouseRow;
    }

    // Polls until a key, an extended key, a change of the mouse or Alt
    // arrives. Alt is looked at before the key buffer is read, so that an
    // Alt combination typed while the menu is open closes it and stays in
    // the buffer for the next wait, which opens its menu.
    Event poll() {
        for (;;) {
            beginPoll(tk_);
            if (shiftState(tk_, kAlt) != 0) return Event::Alt;
            if (takeKey(tk_)) return Event::Key;
            const bool moved = tk_.MouseColumn != prevColumn_ || tk_.MouseRow != prevRow_;
            if (tk_.MouseButtons != prevButtons_ || (tk_.MouseButtons != 0 && moved)) return Event::Mouse;
            if (tk_.MouseButtons == 0) rememberMouse();
            tk_.platform.waitForInput(kPollWaitMs);
        }
    }

    // A key in an open menu: Esc, the arrows, Home and End, hot letters;
    // true when the key counts as Enter.
    bool handleKey() {
        const int key = lastKeyCode(tk_);
        const int scan = tk_.LastScanCode;
        if (key == kEscKey) {
            outcome_ = Outcome::Esc;
            return false;
        }
        bool enter = key == kEnterKey;
        if (key > kNulKey && !enter) {
            const char up = upperCase(tk_.LastKey)[0];
            for (int e = 1; e <= entryCount(); ++e)
                if (upperHot(item(e)) == up && up != '\0') {
                    entry_ = e;
                    enter = true;
                    break;
                }
        }
        if (scan == kUp) step(-1);
        if (scan == kDown) step(+1);
        if (scan == kLeft) menu_ = menu_ <= 1 ? titles_ : menu_ - 1;
        if (scan == kRight) menu_ = menu_ >= titles_ ? 1 : menu_ + 1;
        return enter;
    }

    void showEntryHelp() { showHelpOverScreen(tk_, highlighted().text); }

    // The title under a column of row 1 (a title reaches to the next one),
    // 0 beyond the last title.
    int titleAt(int c) const {
        int found = 0;
        for (int m = 1; m <= titles_; ++m)
            if (c >= menuTitleColumn(tk_, m)) found = m;
        if (found == 0) return 0;
        if (found == titles_ &&
            c > menuTitleColumn(tk_, found) + static_cast<int>(tk_.MenuItems[found][0].text.size()))
            return 0;
        return found;
    }

    // Inside the pull-down box (between its frame columns, above its bottom
    // frame): the entry under the mouse, 0 on the top frame or a separator;
    // -1 outside the box.
    int entryAt(int c, int row) const {
        const int col = column();
        const int count = entryCount();
        if (!(c > col && c < col + longest() + 3 && row >= 2 && row < count + 3)) return -1;
        const int e = row - 2;
        if (e < 1 || isSeparator(item(e))) return 0;
        return e;
    }

    // The mouse in an open menu: a press on the bar, in the menu or outside
    // it, a drag along the bar or down the entries, a release that chooses.
    void handleMouse() {
        const int b = tk_.MouseButtons, c = tk_.MouseColumn, row = tk_.MouseRow;
        const bool anew = b != 0 && prevButtons_ == 0;
        const bool released = b == 0 && prevButtons_ != 0;
        rememberMouse();
        if (b & 2) {
            outcome_ = Outcome::Esc;
            return;
        }
        if (released) {
            const Phase was = phase_;
            phase_ = Phase::None;
            if (was == Phase::TitleHeld) {
                entry_ = 1;
            } else if (was == Phase::Drag) {
                const int e = entryAt(c, row);
                if (e > 0) {
                    entry_ = e;
                    outcome_ = Outcome::Enter;
                } else if (row == 1 && titleAt(c) == menu_) {
                    entry_ = 1;
                } else if (e < 0) {
                    outcome_ = Outcome::Esc;
                }
            }
            return;
        }
        if (b == 0) return;
        if (row == 1) {
            const int t = titleAt(c);
            if (t == 0) {
                if (anew) outcome_ = Outcome::Esc;
                return;
            }
            if (t != shownMenu_) {
                menu_ = t;
                entry_ = 0;
            }
            phase_ = Phase::TitleHeld;
            return;
        }
        const int e = entryAt(c, row);
        if (e >= 0) {
            if (e > 0) {
                entry_ = e;
                if (anew) {
                    outcome_ = Outcome::Enter;
                    return;
                }
            }
            phase_ = Phase::Drag;
            return;
        }
        if (anew) outcome_ = Outcome::Esc;
        else if (phase_ == Phase::TitleHeld) phase_ = Phase::Drag;
    }

    // Close the menu; an entry chosen with Enter becomes the menu choice and
    // the help topic.
    void finish() {
        setScreenColours(tk_);
        if (outcome_ == Outcome::Enter) {
            tk_.HelpTopic = highlighted().text;
            tk_.MenuChoice = leftChars(highlighted().text, static_cast<long>(kChoiceWidth));
            tk_.WindowClicked = kMenuChosen;
        }
        if (!base_.empty()) restoreWholeScreen(tk_, base_);
        else restoreScreen(tk_);
        drawMenuBar(tk_, 0);
        tk_.LastKey.clear();
        waitMouseRelease(tk_);
    }

    Toolkit& tk_;
    int menu_;
    int entry_ = 0;
    int titles_ = 0;
    ScreenRect base_;
    int shownMenu_ = 0, shownEntry_ = -1;
    Outcome outcome_ = Outcome::Open;
    Phase phase_ = Phase::None;
    int prevButtons_ = 0, prevColumn_ = 0, prevRow_ = 0;
};

// The window flag an Alt+F key acts on (Alt+F4 close, Alt+F7 move, Alt+F8
// resize, Alt+F10 zoom), 0 for other characters.
int windowFlagOf(char c) {
    switch (c) {
        case 4: return CloseBox;
        case 7: return Movable;
        case 8: return Resizable;
        case 10: return Zoomable;
        default: return 0;
    }
}

}  // namespace

void runMenu(Toolkit& tk, int& menu) {
    tk.MenuChoice.clear();
    MenuRun run(tk, menu);
    run.run();
    menu = run.menu();
}

void menuByAlt(Toolkit& tk) {
    // The polls below must not open a second, nested menu.
    const bool wasBusy = tk.MenuBusy;
    tk.MenuBusy = true;
    drawMenuBar(tk, 1);
    tk.LastScanCode = 0;
    while (shiftState(tk, kAlt) != 0) {
        waitEvent(tk, kPollOnce);
        if (tk.LastScanCode != 0 || shiftState(tk, kAlt) == 0) break;
        tk.platform.waitForInput(kPollWaitMs);
    }
    // The platform announces Alt only while its combination waits behind
    // it, so the loop above has read that combination.
    if (tk.LastScanCode != 0) {
        altKeyChar(tk);
        // The combination is used up here: what it chooses runs from this
        // call, and a scan code left behind would reach the first dialog
        // of the command as a fresh Alt key (Alt+O pressing its "&OK").
        tk.LastScanCode = 0;
        const char up = upperCase(tk.AltChar)[0];
        int title = 0;
        for (int m = 1; m <= titleCount(tk) && title == 0; ++m)
            if (up != '\0' && upperHot(tk.MenuItems[m][0]) == up) title = m;
        if (title != 0) {
            tk.AltChar = " ";
            int menu = title;
            runMenu(tk, menu);
        } else {
            if (const int flag = windowFlagOf(tk.AltChar[0]); flag != 0) {
                const int w = tk.ActiveWindow;
                if (w >= 1 && w <= 8 && (tk.WindowTable[w].flags & flag) != 0) {
                    tk.HitPart = flag;
                    tk.HitWindow = w;
                    runWindowAction(tk);
                    tk.AltChar = " ";
                    tk.LastKey.clear();
                } else {
                    tk.platform.beep();
                }
            }
            tk.WindowClicked = kAltKeyUsed;
            // A character left in AltChar goes to the dispatcher as "?"
            // + the letter; the key itself is spent on that.
            if (tk.AltChar != " ") tk.LastKey.clear();
        }
    }
    drawMenuBar(tk, 0);
    tk.MenuBusy = wasBusy;
}

}  // namespace tiplux
