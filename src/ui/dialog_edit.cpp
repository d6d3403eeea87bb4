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

namespace {

// One editing of a field, in its steps: the field shown, the next event
// waited for, then a click, an extended key or a character applied.
class FieldEdit {
public:
    FieldEdit(Toolkit& tk, std::string& text, int width, int column, int row, int mode, int& cursor)
        : tk_(tk), text_(text), width_(width), column_(column), row_(row), mode_(mode), cursor_(cursor),
          undo_(text) {}

    EditEnding run(int fore, int back, int waitMode) {
        cursor_ = std::clamp(cursor_, 0, length());
        tk_.WindowClicked = kNoWindowClick;
        for (;;) {
            show(fore, back);
            // The next event; a menu choice or a click on another window ends the editing.
            waitEvent(tk_, waitMode);
            if (!tk_.MenuChoice.empty() || tk_.WindowClicked >= kAltKeyUsed) return EditEnding::MenuOrWindow;
            // The right button cancels like Esc.
            if (tk_.MouseButtons >= kRightButton) return EditEnding::RightButton;
            bool stop = false;
            if (tk_.MouseButtons == kLeftButton) {
                if (!click()) return EditEnding::ClickOutside;
            } else if (tk_.LastKey.empty() && tk_.LastScanCode != 0) {
                stop = extendedKey();
            } else if (!tk_.LastKey.empty()) {
                stop = character();
            }
            if (stop) return EditEnding::Key;
            // Keep cursor and text within the field.
            if (cursor_ < 0) cursor_ = 0;
            if (cursor_ > length()) text_.append(static_cast<std::size_t>(cursor_ - length()), ' ');
            if (length() > width_) text_.resize(static_cast<std::size_t>(width_));
        }
    }

private:
    int length() const { return static_cast<int>(text_.size()); }

    // The field and the cursor.
    void show(int fore, int back) {
        if (cursor_ >= width_) cursor_ = width_ - 1;
        setCursorInsertShape(tk_, insert_);
        std::string shown = text_.substr(0, static_cast<std::size_t>(width_));
        shown.resize(static_cast<std::size_t>(width_), mode_ == kEditTabStops ? ' ' : '_');
        setColours(tk_, fore, back);
        printTextAt(tk_, row_, column_, shown);
        locate(tk_, row_, column_ + cursor_);
        showTextCursor(tk_, true);
    }

    // A click in the field places the cursor; false for a click outside it.
    bool click() {
        firstKey_ = false;
        if (tk_.MouseRow != row_ || tk_.MouseColumn < column_ || tk_.MouseColumn > column_ + width_ - 1) return false;
        cursor_ = tk_.MouseColumn - column_;
        if (mode_ != kEditTabStops && cursor_ > length()) cursor_ = length();
        if (cursor_ > length()) text_.append(static_cast<std::size_t>(cursor_ - length()), ' ');
        // The click only placed the cursor: it is used up here and must
        // not end the dialog afterwards as a click on the window would.
        tk_.HitWindow = 0;
        tk_.WindowClicked = kNoWindowClick;
        return true;
    }

    // Cursor and editing keys; true for a key that ends the editing.
    bool extendedKey() {
        firstKey_ = false;
        switch (tk_.LastScanCode) {
            case kShiftTab:
                if (mode_ != kEditTabStops) return true;
                cursor_ -= kTabWidth;
                break;
            case kLeft:
                if (cursor_ > 0) --cursor_;
                break;
            case kRight:
                if (cursor_ < length()) ++cursor_;
                break;
            case kInsert:
                insert_ = !insert_;
                break;
            case kDelete:
                if (cursor_ < length()) text_.erase(static_cast<std::size_t>(cursor_), 1);
                break;
            case kHome:
            case kCtrlLeft:
                cursor_ = 0;
                break;
            case kEnd:
            case kCtrlRight:
                cursor_ = length();
                break;
            default:
                return true;
        }
        return false;
    }

    // Characters, Backspace and the keys that end the editing; true for one
    // of those.
    bool character() {
        const int key = static_cast<unsigned char>(tk_.LastKey[0]);
        switch (key) {
            case kBackspaceKey:
                firstKey_ = false;
                if (cursor_ > 0 && cursor_ <= length()) {
                    text_.erase(static_cast<std::size_t>(cursor_ - 1), 1);
                    --cursor_;
                }
                return false;
            case kTabKey:
                firstKey_ = false;
                if (mode_ != kEditTabStops) return true;
                cursor_ += kTabWidth;
                return false;
            case kNulKey:
            case kEnterKey:
            case kEscKey:
            case kCtrlC:
            case kCtrlJ:
            case kCtrlP:
                return true;
            case kCtrlU:
                text_ = undo_;
                cursor_ = 0;
                return false;
            case kCtrlY:
                text_.clear();
                cursor_ = 0;
                return false;
            case kCtrlK:
            case kCtrlL:
                return false;
            default:
                type(tk_.LastKey[0]);
                return false;
        }
    }

    // A typed character: the first one replaces the whole text.
    void type(char ch) {
        if (firstKey_) {
            text_.clear();
            cursor_ = 0;
            firstKey_ = false;
        }
        if (mode_ == kEditNumber && std::string_view("-0123456789.").find(ch) == std::string_view::npos) {
            tk_.platform.beep();
            return;
        }
        if (cursor_ > length()) text_.append(static_cast<std::size_t>(cursor_ - length()), ' ');
        if (insert_ || cursor_ >= length()) text_.insert(static_cast<std::size_t>(cursor_), 1, ch);
        else text_[static_cast<std::size_t>(cursor_)] = ch;
        ++cursor_;
    }

    Toolkit& tk_;
    std::string& text_;
    const int width_, column_, row_, mode_;
    int& cursor_;
    const std::string undo_;
    bool insert_ = true;
    bool firstKey_ = true;
};

}  // namespace

EditEnding editField(Toolkit& tk, std::string& text, int width, int column, int row, int mode, int& cursor,
                     int fore, int back, int waitMode) {
    if (column == 0) column = tk.cursorColumn;
    if (row == 0) row = tk.cursorRow;
    if (width < 1) width = 1;
    FieldEdit edit(tk, text, width, column, row, mode, cursor);
    const EditEnding ending = edit.run(fore, back, waitMode);
    text = trimRight(text);
    if (static_cast<int>(text.size()) > width) text.resize(static_cast<std::size_t>(width));
    showTextCursor(tk, false);
    setCursorInsertShape(tk, true);
    return ending;
}

}  // namespace tiplux
