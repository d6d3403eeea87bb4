// Loading dialog tables, drawing controls and running a dialog.
#include "ui/dialog.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "base/text_rules.h"
#include "platform/platform.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace tiplux {

namespace {

// --- table text -------------------------------------------------------------

// Splits one record into its fields; quoted fields keep everything up to the
// closing quote (commas included).
std::vector<std::string> splitRecord(std::string_view line, int lineNumber) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    };
    for (;;) {
        skipBlanks();
        std::string field;
        if (i < line.size() && line[i] == '"') {
            auto close = line.find('"', i + 1);
            if (close == std::string_view::npos)
                throw std::invalid_argument("dialog table line " + std::to_string(lineNumber) +
                                            ": unclosed quote");
            field = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
            skipBlanks();
        } else {
            auto comma = line.find(',', i);
            field = trimRight(line.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
            i = comma == std::string_view::npos ? line.size() : comma;
        }
        fields.push_back(std::move(field));
        if (i >= line.size()) break;
        if (line[i] != ',')
            throw std::invalid_argument("dialog table line " + std::to_string(lineNumber) + ": comma expected");
        ++i;
    }
    return fields;
}

int toInt(const std::string& s, int lineNumber) {
    std::size_t used = 0;
    int v = 0;
    try {
        v = std::stoi(s, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != s.size())
        throw std::invalid_argument("dialog table line " + std::to_string(lineNumber) + ": number expected, got \"" +
                                    s + "\"");
    return v;
}

// The hot character of a text: the upper-cased character after the first
// "&", or NUL.
char hotChar(const std::string& text) {
    auto amp = text.find('&');
    if (amp == std::string::npos || amp + 1 >= text.size()) return '\0';
    return upperCase(text.substr(amp + 1, 1))[0];
}

int visibleLength(const std::string& text) {
    return static_cast<int>(text.size() - std::count(text.begin(), text.end(), '&'));
}

void showHelpTopic(Toolkit& tk) {
    if (!tk.HelpTopic.empty() && tk.HelpTopic[0] == '<') return;
    saveWholeScreen(tk, tk.HelpScreen);
    if (tk.showHelp) tk.showHelp(tk.HelpTopic);
    tk.LastKey.clear();
    restoreWholeScreen(tk, tk.HelpScreen);
}

}  // namespace

std::string DialogControl::str() const { return trimField(text); }

void DialogControl::setText(std::string_view cp437) {
    std::string s(cp437);
    s += '\0';
    text = fixedField(s, kFieldWidth);
}

DialogHeader loadDialog(DialogTable table, std::vector<DialogControl>& controls) {
    std::vector<std::vector<std::string>> records;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= table.size()) {
        auto end = table.find('\n', pos);
        if (end == std::string_view::npos) end = table.size();
        std::string_view line = table.substr(pos, end - pos);
        ++lineNumber;
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (trimBoth(line).empty()) continue;
        records.push_back(splitRecord(line, lineNumber));
        records.back().push_back(std::to_string(lineNumber));  // kept for messages
    }
    if (records.empty()) throw std::invalid_argument("dialog table is empty");
    const auto& head = records[0];
    const int headLine = std::stoi(head.back());
    if (head.size() != 5) throw std::invalid_argument("dialog table header needs title, n, width, height");
    DialogHeader h;
    h.title = cp(head[0]);
    h.controlCount = toInt(head[1], headLine);
    h.width = toInt(head[2], headLine);
    h.height = toInt(head[3], headLine);
    if (h.controlCount < 0 || static_cast<std::size_t>(h.controlCount) != records.size() - 1)
        throw std::invalid_argument("dialog table \"" + head[0] + "\": header gives " + head[1] + " controls, " +
                                    std::to_string(records.size() - 1) + " found");
    controls.assign(static_cast<std::size_t>(h.controlCount) + 1, DialogControl{});
    for (int i = 1; i <= h.controlCount; ++i) {
        const auto& r = records[static_cast<std::size_t>(i)];
        const int ln = std::stoi(r.back());
        if (r.size() != 8)
            throw std::invalid_argument("dialog table line " + std::to_string(ln) +
                                        ": text, type, flag, x, y, width, height expected");
        DialogControl& c = controls[static_cast<std::size_t>(i)];
        c.setText(cp(r[0]));
        c.type = dialogControlType(toInt(r[1], ln));
        c.flag = toInt(r[2], ln);
        c.x = toInt(r[3], ln);
        c.y = toInt(r[4], ln);
        c.width = toInt(r[5], ln);
        c.height = toInt(r[6], ln);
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

DialogResult runDialog(Toolkit& tk, int window, std::vector<DialogControl>& controls, int& focus) {
    if (window < 1 || window > 8 || controls.empty()) return {};
    WindowRecord& w = tk.WindowTable[window];
    const int n = static_cast<int>(controls.size()) - 1;
    auto ctl = [&](int index) -> DialogControl& { return controls[static_cast<std::size_t>(index)]; };

    // The key help on the status line, and the controls that take the focus.
    drawDialogHelpLine(tk);
    clearHitState(tk);
    // A button still held (a click that ended the list box before this run)
    // goes to the mouse pass below; its window and frame part are looked up
    // again.
    mousePoll(tk);
    if (tk.MouseButtons == kLeftButton) hitTestWindows(tk);
    std::vector<int> focusList{0};
    for (int i = 1; i <= n; ++i) {
        const DialogControl& c = ctl(i);
        if ((c.type >= Button && c.type <= OptionButton) || (c.type == ListBox && listTakesFocus(c.flag)))
            focusList.push_back(i);
    }
    const int count = static_cast<int>(focusList.size()) - 1;

    // Each focusable control's hot letter, and the one default button.
    tk.LastKey.clear();
    int defaultButton = 0;
    for (int i = 1; i <= n; ++i)
        if (ctl(i).type == DefaultButton) {
            if (defaultButton != 0) ctl(defaultButton).type = Button;
            defaultButton = i;
            ctl(i).type = Button;
        }
    std::vector<char> hotKeys(static_cast<std::size_t>(count) + 1, '\0');
    for (int k = 1; k <= count; ++k) {
        const int i = focusList[static_cast<std::size_t>(k)];
        std::string source = ctl(i).str();
        if (ctl(i).type == InputField && i > 1 && ctl(i - 1).type == Label) source = ctl(i - 1).str();
        hotKeys[static_cast<std::size_t>(k)] = hotChar(source);
    }
    if (defaultButton != 0) ctl(defaultButton).type = DefaultButton;
    int highlighted = defaultButton;

    auto setHighlight = [&](int button) {
        if (button == highlighted) return;
        const int previous = highlighted;
        if (previous != 0) ctl(previous).type = Button;
        if (button != 0) ctl(button).type = DefaultButton;
        highlighted = button;
        if (windowOnScreen(w.state)) {
            if (previous != 0) drawControl(tk, window, ctl(previous));
            if (button != 0) drawControl(tk, window, ctl(button));
        }
    };

    if (focus != 0 && count == 0) focus = 0;
    if (focus < 0) focus = 1;
    if (focus > count) focus = count;

    // The focused control is to be pressed (its hot letter, or a click on a
    // check box, option or list box); the window was closed by a frame
    // action; a button was pressed or a list box took the focus.
    bool press = false;
    bool closedByFrame = false;
    bool pressed = false;
    bool listBox = false;
    bool finished = false;
    while (!finished) {
        // Draw the controls when the window was drawn afresh.
        if (w.state == kWindowDrawn || focus == 0) {
            if (focus == 0) drawWindow(tk, window, false);
            setWindowColours(tk);
            for (int i = 1; i <= n; ++i) drawControl(tk, window, ctl(i));
            w.state = kWindowShown;
            tk.WindowClicked = kNoWindowClick;
        }
        // Focus 0 asks only for the drawing.
        if (focus == 0) return {};
        pressed = false;
        listBox = false;

        if (tk.MouseButtons == 0) {
            // The default button gets its highlight back.
            setHighlight(defaultButton);
            // Alt+letter acts like the letter. The terminal reports the
            // combination as a key, with Alt no longer held once it is read.
            if (shiftState(tk, kAlt) != 0 || Platform::isAltScanCode(tk.LastScanCode)) {
                altKeyChar(tk);
                tk.LastScanCode = 0;
                clearHitState(tk);
            }
            // A hot letter moves the focus to its control and presses it.
            if (lastKeyCode(tk) > kNulKey) {
                const char key = upperCase(tk.LastKey)[0];
                for (int k = 1; k <= count; ++k)
                    if (hotKeys[static_cast<std::size_t>(k)] == key) {
                        focus = k;
                        press = true;
                        break;
                    }
            }
            // The focused control takes the key.
            const int index = focusList[static_cast<std::size_t>(focus)];
            DialogControl& c = ctl(index);
            switch (c.type) {
                case Button:
                case DefaultButton: {
                    if (c.type == Button) setHighlight(index);
                    if (!press) {
                        locate(tk, w.y + c.y, w.x + c.x + 2);
                        showTextCursor(tk, true);
                        waitEvent(tk, kInWindow);
                        showTextCursor(tk, false);
                    }
                    if (press || tk.LastKey == " " || lastKeyCode(tk) == kEnterKey) {
                        c.flag = c.flag == kSwitchOff ? kSwitchOn : kSwitchOff;
                        tk.LastKey.clear();
                        pressed = true;
                    }
                    break;
                }
                case InputField: {
                    std::string text = c.str();
                    int cursor = 0;
                    editField(tk, text, c.width - 2, w.x + c.x + 1, w.y + c.y, c.flag, cursor, tk.colors.screenBack,
                              tk.colors.textColor, kInWindow);
                    c.setText(text);
                    drawControl(tk, window, c);
                    break;
                }
                case CheckBox:
                case OptionButton: {
                    if (!press) {
                        locate(tk, w.y + c.y, w.x + c.x + visibleLength(c.str()) + 2);
                        showTextCursor(tk, true);
                        waitEvent(tk, kInWindow);
                        showTextCursor(tk, false);
                    }
                    if (press || tk.LastKey == " ") {
                        if (c.type == CheckBox) {
                            c.flag = c.flag == kSwitchOff ? kSwitchOn : kSwitchOff;
                            drawControl(tk, window, c);
                        } else if (c.flag == kSwitchOff) {
                            c.flag = kSwitchOn;
                            // The other options of the group go off.
                            auto focusable = [&](int k) -> DialogControl& {
                                return ctl(focusList[static_cast<std::size_t>(k)]);
                            };
                            auto isOption = [&](int k) {
                                return k >= 1 && k <= count && focusable(k).type == OptionButton;
                            };
                            for (int k = focus - 1; isOption(k); --k) focusable(k).flag = kSwitchOff;
                            for (int k = focus + 1; isOption(k); ++k) focusable(k).flag = kSwitchOff;
                            w.state = kWindowDrawn;
                        }
                        tk.LastKey.clear();
                    }
                    break;
                }
                case ListBox:
                    listBox = true;
                    break;
                default:
                    break;
            }
            press = false;
            if (listBox || pressed) break;
            // F1 shows help; Tab and the arrows move the focus.
            if (tk.LastScanCode == kF1) {
                showHelpTopic(tk);
            } else if (lastKeyCode(tk) == kTabKey || tk.LastScanCode == kDown || tk.LastScanCode == kRight) {
                focus = focus >= count ? 1 : focus + 1;
                tk.LastKey.clear();
            } else if (tk.LastScanCode == kShiftTab || tk.LastScanCode == kUp || tk.LastScanCode == kLeft) {
                focus = focus <= 1 ? count : focus - 1;
            }
        }

        // A wheel notch over a list box that takes the focus hands the list
        // the focus; the notch stays in MouseWheel for runListBox to apply.
        if (tk.MouseWheel != 0 && tk.MouseButtons == 0) {
            for (int k = 1; k <= count; ++k) {
                const DialogControl& c = ctl(focusList[static_cast<std::size_t>(k)]);
                if (c.type == ListBox &&
                    pointInRect(tk.MouseColumn, tk.MouseRow, w.x + c.x + 1, w.y + c.y + 1, c.width - 1, c.height - 1)) {
                    focus = k;
                    break;
                }
            }
        }

        // A click: a window frame action, or the control under the mouse.
        const int buttons = tk.MouseButtons;
        if (buttons == 1) {
            if (tk.HitPart > 0 && tk.HitPart != kHitInterior) {
                if (tk.windowAction) tk.windowAction();
                if (tk.ActiveWindow != window) closedByFrame = true;
            } else {
                tk.WindowClicked = kNoWindowClick;
                const int mc = tk.MouseColumn, mr = tk.MouseRow;
                for (int k = 1; k <= count; ++k) {
                    const DialogControl& c = ctl(focusList[static_cast<std::size_t>(k)]);
                    const int cx = w.x + c.x, cy = w.y + c.y;
                    bool hit = false;
                    switch (c.type) {
                        case Button:
                        case DefaultButton:
                        case InputField:
                            hit = mr == cy && cx < mc && mc < cx + c.width - 1;
                            if (hit && c.type != InputField) pressed = true;
                            break;
                        case CheckBox:
                        case OptionButton:
                            hit = mr == cy && mc == cx + static_cast<int>(c.str().size()) + 1;
                            if (hit) press = true;
                            break;
                        case ListBox:
                            hit = pointInRect(mc, mr, cx + 1, cy + 1, c.width - 1, c.height - 1);
                            if (hit) press = true;
                            break;
                        default:
                            break;
                    }
                    if (hit) {
                        focus = k;
                        break;
                    }
                }
            }
        }
        if (buttons != 0) waitMouseRelease(tk);

        // A pressed button, Esc, Enter, the right button or a click elsewhere ends the run.
        const int key = lastKeyCode(tk);
        finished = pressed || closedByFrame || key == kEscKey || key == kEnterKey || buttons >= 2 ||
                   (buttons == 1 && tk.HitWindow != window) || tk.WindowClicked != kNoWindowClick;
        if (finished) tk.MouseButtons = buttons;
    }

    // Wait for the release and report which control ended the run, and how.
    const int buttonsAtEnd = tk.MouseButtons;
    waitMouseRelease(tk);
    tk.MouseButtons = buttonsAtEnd;  // a click that ended the run, for what follows
    DialogResult result;
    if (tk.WindowClicked == kNoWindowClick) result.control = focusList[static_cast<std::size_t>(focus)];
    const int key = lastKeyCode(tk);
    if (buttonsAtEnd >= kRightButton) result.ending = Ending::RightButton;
    else if (closedByFrame || key == kEscKey) result.ending = Ending::Esc;
    else if (tk.WindowClicked != kNoWindowClick) result.ending = Ending::Frame;
    else if (pressed || listBox) result.ending = Ending::Control;
    else if (key == kEnterKey) result.ending = Ending::Enter;
    else if (buttonsAtEnd == kLeftButton && tk.HitWindow != window) result.ending = Ending::ClickOutside;
    setHighlight(defaultButton);
    return result;
}

}  // namespace tiplux
