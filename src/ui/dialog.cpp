// Loading dialog tables, drawing controls and running a dialog.
#include "ui/dialog.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "base/text_rules.h"
#include "platform/platform.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/window_move.h"
#include "ui/windows.h"

namespace tiplux {

namespace {

// The hot character of a text: the upper-cased character after the first
// "&", or NUL.
char hotChar(const std::string& text) {
    auto amp = text.find('&');
    if (amp == std::string::npos || amp + 1 >= text.size()) return '\0';
    return upperCase(text.substr(amp + 1, 1))[0];
}

// Length on the screen: the "&" marks of hot letters take no cell, so "&Ton" counts 3.
int visibleLength(const std::string& text) {
    return static_cast<int>(text.size() - std::count(text.begin(), text.end(), '&'));
}

}  // namespace

std::string DialogControl::str() const { return trimField(text); }

void DialogControl::setText(std::string_view cp437) {
    std::string s(cp437);
    // The NUL goes in before the text is brought to kFieldWidth, so the end of the text is marked
    // inside the fixed-width field that str() reads back.
    s += '\0';
    text = fixedField(s, kFieldWidth);
}

DialogHeader loadDialog(const DialogTable& table, std::vector<DialogControl>& controls) {
    DialogHeader h;
    h.title = cp(table.title);
    h.controlCount = static_cast<int>(table.rows.size());
    h.width = table.width;
    h.height = table.height;
    controls.assign(table.rows.size() + 1, DialogControl{});
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const DialogRow& r = table.rows[i];
        DialogControl& c = controls[i + 1];
        c.setText(cp(r.text));
        c.type = r.type;
        c.flag = r.flag;
        c.x = r.x;
        c.y = r.y;
        c.width = r.width;
        c.height = r.height;
    }
    return h;
}

void drawDialogHelpLine(Toolkit& tk) {
    drawMouseBar(tk);
    setScreenColours(tk);
    printTextAt(tk, 25, 1,
                padRight("ENTER=Auswählen │ TAB/PFEIL auf/ab=Nächstes Feld │ ESC=Abbrechen"_cp, 80));
}

void drawControl(Toolkit& tk, int window, DialogControl& c) {
    if (window < 1 || window > 8) return;
    const WindowRecord& w = tk.WindowTable[window];
    const int fg = tk.colors.textColor, bg = tk.colors.windowBack;
    const std::string text = c.str();
    const int length = static_cast<int>(text.size());
    switch (c.type) {
        case Label:
            if (c.flag == kLabelCentred) c.x = static_cast<int>(roundHalfEven((w.width - length - 1) / 2.0));
            else if (c.flag == kLabelRightAligned) c.x = w.width - length - 1;
            printHot(tk, w.x + c.x, w.y + c.y, fg, bg, text);
            break;
        case Button:
            printHot(tk, w.x + c.x, w.y + c.y, fg, bg, "< " + text + " >");
            break;
        case DefaultButton:
            printHot(tk, w.x + c.x, w.y + c.y, tk.colors.screenBack, tk.colors.textColor, "&< " + text + " &>");
            break;
        case InputField:
            setColours(tk, fg, bg);
            printTextAt(tk, w.y + c.y, w.x + c.x, "[" + padRight(text, static_cast<std::size_t>(std::max(0, c.width - 2))) + "]");
            break;
        case CheckBox:
            printHot(tk, w.x + c.x, w.y + c.y, fg, bg, text + " [" + (c.flag != kSwitchOff ? "X" : " ") + "]");
            break;
        case OptionButton:
            printHot(tk, w.x + c.x, w.y + c.y, fg, bg, text + " (" + (c.flag != kSwitchOff ? "X" : " ") + ")");
            break;
        case ListBox:
            drawFrame(tk, w.x + c.x - 1, w.y + c.y - 1, c.width - 2, c.height - 2, attribute(fg, bg),
                      std::abs(c.flag) - 1, "");
            printHot(tk, w.x + c.x + 1, w.y + c.y, fg, bg, text);
            break;
        case Separator:
            printAt(tk, window, c.x, c.y, std::string(static_cast<std::size_t>(std::max(0, c.width)),
                                                      text.empty() ? ' ' : text[0]));
            break;
        default:
            break;
    }
    setWindowColours(tk);
}

namespace {

// One run of a dialog, in the steps runDialog takes: the focusable controls
// and their hot letters, then per event the key pass (hot letters, the
// focused control, F1, Tab and the arrows), a wheel notch over a list, the
// mouse pass (frame actions, the control clicked), and at the end how the
// run ended.
class DialogRun {
public:
    DialogRun(Toolkit& tk, int window, std::vector<DialogControl>& controls)
        : tk_(tk), window_(window), w_(tk.WindowTable[window]), controls_(controls),
          n_(static_cast<int>(controls.size()) - 1) {}

    DialogResult run(int& focus) {
        // The key help on the status line, and the controls that take the focus.
        drawDialogHelpLine(tk_);
        clearHitState(tk_);
        // A button still held (a click that ended the list box before this run)
        // goes to the mouse pass below; its window and frame part are looked up
        // again.
        mousePoll(tk_);
        if (tk_.MouseButtons == kLeftButton) hitTestWindows(tk_);
        collectFocusable();
        tk_.LastKey.clear();
        collectHotKeys();

        if (focus != 0 && count_ == 0) focus = 0;
        if (focus < 0) focus = 1;
        if (focus > count_) focus = count_;

        bool finished = false;
        while (!finished) {
            // Draw the controls when the window was drawn afresh.
            if (w_.state == kWindowDrawn || focus == 0) {
                if (focus == 0) drawWindow(tk_, window_, false);
                setWindowColours(tk_);
                for (int i = 1; i <= n_; ++i) drawControl(tk_, window_, ctl(i));
                w_.state = kWindowShown;
                tk_.WindowClicked = kNoWindowClick;
            }
            // Focus 0 asks only for the drawing.
            if (focus == 0) return {};
            pressed_ = false;
            listBox_ = false;

            if (tk_.MouseButtons == 0 && keyPass(focus)) break;
            wheelOverList(focus);
            const int buttons = tk_.MouseButtons;
            if (buttons == kLeftButton) mousePass(focus);
            if (buttons != 0) waitMouseRelease(tk_);

            // A pressed button, Esc, Enter, the right button or a click elsewhere ends the run.
            const int key = lastKeyCode(tk_);
            finished = pressed_ || closedByFrame_ || key == kEscKey || key == kEnterKey || buttons >= 2 ||
                       (buttons == 1 && tk_.HitWindow != window_) || tk_.WindowClicked != kNoWindowClick;
            if (finished) tk_.MouseButtons = buttons;
        }
        return result(focus);
    }

private:
    DialogControl& ctl(int index) { return controls_[static_cast<std::size_t>(index)]; }
    DialogControl& focusable(int k) { return ctl(focusList_[static_cast<std::size_t>(k)]); }

    void collectFocusable() {
        focusList_.assign(1, 0);
        for (int i = 1; i <= n_; ++i) {
            const DialogControl& c = ctl(i);
            if ((c.type >= Button && c.type <= OptionButton) || (c.type == ListBox && listTakesFocus(c.flag)))
                focusList_.push_back(i);
        }
        count_ = static_cast<int>(focusList_.size()) - 1;
    }

    // Each focusable control's hot letter, and the one default button.
    void collectHotKeys() {
        for (int i = 1; i <= n_; ++i)
            if (ctl(i).type == DefaultButton) {
                if (defaultButton_ != 0) ctl(defaultButton_).type = Button;
                defaultButton_ = i;
                ctl(i).type = Button;
            }
        hotKeys_.assign(static_cast<std::size_t>(count_) + 1, '\0');
        for (int k = 1; k <= count_; ++k) {
            const int i = focusList_[static_cast<std::size_t>(k)];
            std::string source = ctl(i).str();
            if (ctl(i).type == InputField && i > 1 && ctl(i - 1).type == Label) source = ctl(i - 1).str();
            hotKeys_[static_cast<std::size_t>(k)] = hotChar(source);
        }
        if (defaultButton_ != 0) ctl(defaultButton_).type = DefaultButton;
        highlighted_ = defaultButton_;
    }

    void setHighlight(int button) {
        if (button == highlighted_) return;
        const int previous = highlighted_;
        if (previous != 0) ctl(previous).type = Button;
        if (button != 0) ctl(button).type = DefaultButton;
        highlighted_ = button;
        if (windowOnScreen(w_.state)) {
            if (previous != 0) drawControl(tk_, window_, ctl(previous));
            if (button != 0) drawControl(tk_, window_, ctl(button));
        }
    }

    // Waits for the next event with the text cursor at a column of the
    // focused control's row.
    void waitAt(const DialogControl& c, int column) {
        locate(tk_, w_.y + c.y, column);
        showTextCursor(tk_, true);
        waitEvent(tk_, kInWindow);
        showTextCursor(tk_, false);
    }

    // The key pass; true when a pressed button or a list box with the focus
    // ends the run at once.
    bool keyPass(int& focus) {
        // The default button gets its highlight back.
        setHighlight(defaultButton_);
        // Alt+letter acts like the letter. The terminal reports the
        // combination as a key, with Alt no longer held once it is read.
        if (shiftState(tk_, kAlt) != 0 || Platform::isAltScanCode(tk_.LastScanCode)) {
            altKeyChar(tk_);
            tk_.LastScanCode = 0;
            clearHitState(tk_);
        }
        // A hot letter moves the focus to its control and presses it.
        if (lastKeyCode(tk_) > kNulKey) {
            const char key = upperCase(tk_.LastKey)[0];
            for (int k = 1; k <= count_; ++k)
                if (hotKeys_[static_cast<std::size_t>(k)] == key) {
                    focus = k;
                    press_ = true;
                    break;
                }
        }
        // The focused control takes the key.
        const int index = focusList_[static_cast<std::size_t>(focus)];
        DialogControl& c = ctl(index);
        switch (c.type) {
            case Button:
            case DefaultButton:
                if (c.type == Button) setHighlight(index);
                if (!press_) waitAt(c, w_.x + c.x + 2);
                if (press_ || tk_.LastKey == " " || lastKeyCode(tk_) == kEnterKey) {
                    c.flag = c.flag == kSwitchOff ? kSwitchOn : kSwitchOff;
                    tk_.LastKey.clear();
                    pressed_ = true;
                }
                break;
            case InputField: {
                std::string text = c.str();
                int cursor = 0;
                editField(tk_, text, c.width - 2, w_.x + c.x + 1, w_.y + c.y, c.flag, cursor, tk_.colors.screenBack,
                          tk_.colors.textColor, kInWindow);
                c.setText(text);
                drawControl(tk_, window_, c);
                break;
            }
            case CheckBox:
            case OptionButton:
                if (!press_) waitAt(c, w_.x + c.x + visibleLength(c.str()) + 2);
                if (press_ || tk_.LastKey == " ") {
                    toggle(c, focus);
                    tk_.LastKey.clear();
                }
                break;
            case ListBox:
                listBox_ = true;
                break;
            default:
                break;
        }
        press_ = false;
        if (listBox_ || pressed_) return true;
        // F1 shows help; Tab and the arrows move the focus.
        if (tk_.LastScanCode == kF1) {
            showHelpOverScreen(tk_, tk_.HelpTopic);
        } else if (lastKeyCode(tk_) == kTabKey || tk_.LastScanCode == kDown || tk_.LastScanCode == kRight) {
            focus = focus >= count_ ? 1 : focus + 1;
            tk_.LastKey.clear();
        } else if (tk_.LastScanCode == kShiftTab || tk_.LastScanCode == kUp || tk_.LastScanCode == kLeft) {
            focus = focus <= 1 ? count_ : focus - 1;
        }
        return false;
    }

    // A check box changes its state; an option goes on, and the other
    // options of its group go off.
    void toggle(DialogControl& c, int focus) {
        if (c.type == CheckBox) {
            c.flag = c.flag == kSwitchOff ? kSwitchOn : kSwitchOff;
            drawControl(tk_, window_, c);
        } else if (c.flag == kSwitchOff) {
            c.flag = kSwitchOn;
            auto isOption = [&](int k) { return k >= 1 && k <= count_ && focusable(k).type == OptionButton; };
            for (int k = focus - 1; isOption(k); --k) focusable(k).flag = kSwitchOff;
            for (int k = focus + 1; isOption(k); ++k) focusable(k).flag = kSwitchOff;
            w_.state = kWindowDrawn;
        }
    }

    // A wheel notch over a list box that takes the focus hands the list
    // the focus; the notch stays in MouseWheel for runListBox to apply.
    void wheelOverList(int& focus) {
        if (tk_.MouseWheel == 0 || tk_.MouseButtons != 0) return;
        for (int k = 1; k <= count_; ++k) {
            const DialogControl& c = focusable(k);
            if (c.type == ListBox &&
                pointInRect(tk_.MouseColumn, tk_.MouseRow, w_.x + c.x + 1, w_.y + c.y + 1, c.width - 1, c.height - 1)) {
                focus = k;
                return;
            }
        }
    }

    // A left click: a window frame action, or the control under the mouse.
    void mousePass(int& focus) {
        if (tk_.HitPart > 0 && tk_.HitPart != kHitInterior) {
            runWindowAction(tk_);
            if (tk_.ActiveWindow != window_) closedByFrame_ = true;
            return;
        }
        tk_.WindowClicked = kNoWindowClick;
        const int mc = tk_.MouseColumn, mr = tk_.MouseRow;
        for (int k = 1; k <= count_; ++k) {
            const DialogControl& c = focusable(k);
            const int cx = w_.x + c.x, cy = w_.y + c.y;
            bool hit = false;
            switch (c.type) {
                case Button:
                case DefaultButton:
                case InputField:
                    hit = mr == cy && cx < mc && mc < cx + c.width - 1;
                    if (hit && c.type != InputField) pressed_ = true;
                    break;
                case CheckBox:
                case OptionButton:
                    hit = mr == cy && mc == cx + static_cast<int>(c.str().size()) + 1;
                    if (hit) press_ = true;
                    break;
                case ListBox:
                    hit = pointInRect(mc, mr, cx + 1, cy + 1, c.width - 1, c.height - 1);
                    if (hit) press_ = true;
                    break;
                default:
                    break;
            }
            if (hit) {
                focus = k;
                return;
            }
        }
    }

    // Waits for the release and reports which control ended the run, and how.
    DialogResult result(int focus) {
        const int buttonsAtEnd = tk_.MouseButtons;
        waitMouseRelease(tk_);
        tk_.MouseButtons = buttonsAtEnd;  // a click that ended the run, for what follows
        DialogResult r;
        if (tk_.WindowClicked == kNoWindowClick) r.control = focusList_[static_cast<std::size_t>(focus)];
        const int key = lastKeyCode(tk_);
        if (buttonsAtEnd >= kRightButton) r.ending = Ending::RightButton;
        else if (closedByFrame_ || key == kEscKey) r.ending = Ending::Esc;
        else if (tk_.WindowClicked != kNoWindowClick) r.ending = Ending::Frame;
        else if (pressed_ || listBox_) r.ending = Ending::Control;
        else if (key == kEnterKey) r.ending = Ending::Enter;
        else if (buttonsAtEnd == kLeftButton && tk_.HitWindow != window_) r.ending = Ending::ClickOutside;
        setHighlight(defaultButton_);
        return r;
    }

    Toolkit& tk_;
    const int window_;
    WindowRecord& w_;
    std::vector<DialogControl>& controls_;
    const int n_;
    std::vector<int> focusList_{0};
    int count_ = 0;
    std::vector<char> hotKeys_;
    int defaultButton_ = 0;
    int highlighted_ = 0;
    // The focused control is to be pressed (its hot letter, or a click on a
    // check box, option or list box); the window was closed by a frame
    // action; a button was pressed or a list box took the focus.
    bool press_ = false;
    bool closedByFrame_ = false;
    bool pressed_ = false;
    bool listBox_ = false;
};

}  // namespace

DialogResult runDialog(Toolkit& tk, int window, std::vector<DialogControl>& controls, int& focus) {
    if (window < 1 || window > 8 || controls.empty()) return {};
    DialogRun run(tk, window, controls);
    return run.run(focus);
}

DialogResult runDialogUntil(Toolkit& tk, int window, std::vector<DialogControl>& controls, int focus,
                            std::initializer_list<int> stops) {
    for (;;) {
        const DialogResult r = runDialog(tk, window, controls, focus);
        if (std::find(stops.begin(), stops.end(), r.control) != stops.end() || r.endedByKeyOrRightButton()) return r;
    }
}

}  // namespace tiplux
