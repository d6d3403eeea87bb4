// The line editor of the dialog input fields.
#include <algorithm>

#include "base/text_rules.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace tiplux {

namespace {

// Tab stops of the tab-stop mode.
constexpr int kTabWidth = 8;

}  // namespace

EditEnding editField(Toolkit& tk, std::string& text, int width, int column, int row, int mode, int& cursor,
                      int fore, int back, int waitMode) {
    if (column == 0) column = tk.cursorColumn;
    if (row == 0) row = tk.cursorRow;
    if (width < 1) width = 1;
    const auto length = [&] { return static_cast<int>(text.size()); };
    cursor = std::clamp(cursor, 0, length());
    const std::string undo = text;
    const char fill = mode == kEditTabStops ? ' ' : '_';
    bool insert = true;
    bool firstKey = true;
    tk.WindowClicked = kNoWindowClick;
    EditEnding ending = EditEnding::Key;

    for (;;) {
        // Show the field and the cursor.
        if (cursor >= width) cursor = width - 1;
        setCursorInsertShape(tk, insert);
        std::string shown = text.substr(0, static_cast<std::size_t>(width));
        shown.resize(static_cast<std::size_t>(width), fill);
        setColours(tk, fore, back);
        printTextAt(tk, row, column, shown);
        locate(tk, row, column + cursor);
        showTextCursor(tk, true);

        // The next event; a menu choice or a click on another window ends the editing.
        waitEvent(tk, waitMode);
        if (!tk.MenuChoice.empty() || tk.WindowClicked >= kAltKeyUsed) {
            ending = EditEnding::MenuOrWindow;
            break;
        }

        // The right button cancels like Esc.
        if (tk.MouseButtons >= kRightButton) {
            ending = EditEnding::RightButton;
            break;
        }
        bool clickUsed = false;
        if (tk.MouseButtons == kLeftButton) {
            firstKey = false;
            if (tk.MouseRow != row || tk.MouseColumn < column || tk.MouseColumn > column + width - 1) {
                ending = EditEnding::ClickOutside;
                break;
            }
            cursor = tk.MouseColumn - column;
            if (mode != kEditTabStops && cursor > length()) cursor = length();
            if (cursor > length()) text.append(static_cast<std::size_t>(cursor - length()), ' ');
            // The click only placed the cursor: it is used up here and must
            // not end the dialog afterwards as a click on the window would.
            clickUsed = true;
            tk.HitWindow = 0;
            tk.WindowClicked = kNoWindowClick;
        }

        bool stop = false;
        if (clickUsed) {
            // Nothing more to do with this event.
        } else if (tk.LastKey.empty() && tk.LastScanCode != 0) {
            // Cursor and editing keys.
            firstKey = false;
            switch (tk.LastScanCode) {
                case kShiftTab:
                    if (mode == kEditTabStops) cursor -= kTabWidth;
                    else stop = true;
                    break;
                case kLeft:
                    if (cursor > 0) --cursor;
                    break;
                case kRight:
                    if (cursor < length()) ++cursor;
                    break;
                case kInsert:
                    insert = !insert;
                    break;
                case kDelete:
                    if (cursor < length()) text.erase(static_cast<std::size_t>(cursor), 1);
                    break;
                case kHome:
                case kCtrlLeft:
                    cursor = 0;
                    break;
                case kEnd:
                case kCtrlRight:
                    cursor = length();
                    break;
                default:
                    stop = true;
                    break;
            }
        } else if (!tk.LastKey.empty()) {
            // Characters, Backspace and the keys that end the editing.
            const int key = static_cast<unsigned char>(tk.LastKey[0]);
            switch (key) {
                case kBackspaceKey:
                    firstKey = false;
                    if (cursor > 0 && cursor <= length()) {
                        text.erase(static_cast<std::size_t>(cursor - 1), 1);
                        --cursor;
                    }
                    break;
                case kTabKey:
                    firstKey = false;
                    if (mode == kEditTabStops) cursor += kTabWidth;
                    else stop = true;
                    break;
                case kNulKey:
                case kEnterKey:
                case kEscKey:
                case kCtrlC:
                case kCtrlJ:
                case kCtrlP:
                    stop = true;
                    break;
                case kCtrlU:
                    text = undo;
                    cursor = 0;
                    break;
                case kCtrlY:
                    text.clear();
                    cursor = 0;
                    break;
                case kCtrlK:
                case kCtrlL:
                    break;
                default: {
                    if (firstKey) {
                        text.clear();
                        cursor = 0;
                        firstKey = false;
                    }
                    const char ch = tk.LastKey[0];
                    if (mode == kEditNumber && std::string_view("-0123456789.").find(ch) == std::string_view::npos) {
                        tk.platform.beep();
                        break;
                    }
                    if (cursor > length()) text.append(static_cast<std::size_t>(cursor - length()), ' ');
                    if (insert || cursor >= length()) text.insert(static_cast<std::size_t>(cursor), 1, ch);
                    else text[static_cast<std::size_t>(cursor)] = ch;
                    ++cursor;
                    break;
                }
            }
        }
        if (stop) break;

        // Keep cursor and text within the field.
        if (cursor < 0) cursor = 0;
        if (cursor > length()) text.append(static_cast<std::size_t>(cursor - length()), ' ');
        if (length() > width) text.resize(static_cast<std::size_t>(width));
    }

    text = trimRight(text);
    if (length() > width) text.resize(static_cast<std::size_t>(width));
    showTextCursor(tk, false);
    setCursorInsertShape(tk, true);
    return ending;
}

}  // namespace tiplux
