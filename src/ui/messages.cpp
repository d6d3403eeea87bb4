// Message boxes and questions: showMessage in its three modes
// with the position codes, askButtons with its own small event loop, and
// askYesNo on top of it. Both boxes are drawn in inverse colours; neither
// creates a window of the window manager.
#include "ui/messages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/text_rules.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace tiplux {

namespace {

// BASIC's assignment of a real value to an integer: nearest, halves to even.
int rounded(double v) { return static_cast<int>(roundHalfEven(v)); }

int length(std::string_view s) { return static_cast<int>(s.size()); }

// The blanks that centre a text of the given length in r columns.
std::string centringBlanks(int r, int textLength) {
    return std::string(static_cast<std::size_t>(std::max(0, rounded((r - textLength) / 2.0))), ' ');
}

std::vector<std::string> splitAt(std::string_view s, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto at = s.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(s.substr(start));
            return parts;
        }
        parts.emplace_back(s.substr(start, at - start));
        start = at + 1;
    }
}

bool isKey(const Toolkit& tk, int code) { return lastKeyCode(tk) == code; }

// The parsed MessageBox of askButtons and its place on the screen.
struct ButtonBox {
    std::vector<std::string> lines;
    std::vector<std::string> buttons;
    std::vector<char> hotKeys;  // upper-cased hot letter per button, NUL for none
    int r = 0, s = 0;           // inner text width, width of the button row
    int x = 0, y = 0;           // 1-based column and row of the frame corner
    int firstColumn = 0;        // print column of the first button
    int endColumn = 0;          // the column after the last button

    int n() const { return static_cast<int>(lines.size()); }
    int k() const { return static_cast<int>(buttons.size()); }
    int buttonRow() const { return y + n() + 4; }
};

// "[line|line][button|button]": the text between the first "[" and the
// "][" are the lines, the text after the second "[" up to the final "]"
// the buttons, taken exactly as written.
ButtonBox parseBox(std::string_view text) {
    ButtonBox box;
    const std::string_view inner = text.substr(1, text.size() - 1);
    const auto second = inner.find('[');
    if (second == std::string_view::npos) {
        box.lines = splitAt(inner.substr(0, inner.size() - 1), '|');
    } else {
        std::size_t linesEnd = second;
        if (linesEnd > 0 && inner[linesEnd - 1] == ']') --linesEnd;
        box.lines = splitAt(inner.substr(0, linesEnd), '|');
        const std::string_view group = inner.substr(second + 1);
        box.buttons = splitAt(group.substr(0, group.size() - 1), '|');
    }
    for (const auto& line : box.lines) box.r = std::max(box.r, length(line));
    for (const auto& b : box.buttons) {
        const auto amp = b.find('&');
        box.s += length(b) - (amp != std::string::npos ? 1 : 0) + 5;
        char hot = '\0';
        if (amp != std::string::npos && amp + 1 < b.size()) hot = upperCase(b.substr(amp + 1, 1))[0];
        box.hotKeys.push_back(hot);
    }
    if (box.s >= box.r) box.r = box.s + 1;
    return box;
}

void drawButtonRow(Toolkit& tk, ButtonBox& box, int selected) {
    const int row = box.buttonRow();
    int c = rounded(box.x + (box.r - box.s - box.k()) / 2.0 + 1) + 2;
    box.firstColumn = c;
    for (int i = 0; i < box.k(); ++i) {
        const std::string& b = box.buttons[static_cast<std::size_t>(i)];
        if (i + 1 == selected)
            printHot(tk, c, row, tk.colors.textColor, tk.colors.windowBack, "&<" + b + "&>");
        else
            printHot(tk, c, row, tk.colors.screenBack, tk.colors.textColor, "<" + b + ">");
        c += length(b) + 6;
    }
    box.endColumn = c;
}

// The button under a left click on the button row, 0 for none.
int clickedButton(const Toolkit& tk, const ButtonBox& box) {
    if (tk.MouseRow != box.buttonRow()) return 0;
    if (!(tk.MouseColumn > box.x + 3 && tk.MouseColumn < box.endColumn - 4)) return 0;
    int c = box.firstColumn;
    for (int i = 0; i < box.k(); ++i) {
        const int len = length(box.buttons[static_cast<std::size_t>(i)]);
        if (tk.MouseColumn > c && tk.MouseColumn < c + len + 2) return i + 1;
        c += len + 6;
    }
    return 0;
}

bool onButtonRow(const Toolkit& tk, const ButtonBox& box) {
    return tk.MouseRow == box.buttonRow() && tk.MouseColumn > box.x + 3 && tk.MouseColumn < box.endColumn - 4;
}

// The end of a message box: unless it stays, one key or click is awaited
// (a click on a letter of the box acts like typing it, the right button
// like Esc) and the screen restored; kMessageWaitsCleared empties LastKey.
MessageAnswer awaitAnswer(Toolkit& tk, MessageMode mode) {
    const bool waits = mode == kMessageWaits || mode == kMessageWaitsCleared;
    MessageAnswer answer;
    if (waits) {
        // A wheel notch is no answer to the box.
        do {
            waitEvent(tk, kInWindow);
        } while (lastKeyCode(tk) == kNulKey ||
                 onlyWheelNotch(tk));
        answer.key = tk.LastKey;
        if (tk.MouseButtons == kLeftButton) {
            // Clicking a letter of the box acts like typing it.
            answer.key = std::string(1, static_cast<char>(screenChar(tk, tk.MouseRow, tk.MouseColumn)));
        } else if (tk.MouseButtons >= kRightButton) {
            answer.key = keyText(kEscKey);
        }
    }
    if (mode == kMessageWaitsCleared) tk.LastKey.clear();
    waitMouseRelease(tk);
    setScreenColours(tk);
    if (waits) {
        restoreScreen(tk);
    } else {
        // A box that stays announces the work after it: it is on the
        // display before that starts.
        tk.platform.flush();
    }
    return answer;
}

}  // namespace

bool MessageAnswer::escaped() const { return key == keyText(kEscKey); }

MessageAnswer showMessage(Toolkit& tk, std::string_view message, MessageMode mode) {
    std::string text(message);
    saveScreen(tk, true);

    // Size: one line, or two split at the first "|" at 1-based position s.
    const int len = length(text);
    const auto bar = text.find('|');
    int h = 5, r = len, s = 0;
    if (bar != std::string::npos) {
        s = static_cast<int>(bar) + 1;
        h = 6;
        r = 2 * s >= len ? s : len - s;
    }
    int x = rounded(39 - r / 2.0);
    int y = rounded((tk.ScreenLines - h) / 2.0);

    // Position code "[c": measured with the two code characters.
    if (!text.empty() && text[0] == '[') {
        r += 2;
        const char code = text.size() > 1 ? text[1] : '\0';
        if (code == '1') {
            x = 1;
            y = 1;
        } else if (code == '2') {
            x = 76 - r;
            y = 1;
        } else if (code == '4') {
            x = 77 - r;
            y = 25 - h;
        } else if (code >= 'A' && code <= 'V') {
            y = code - 64;
            x = rounded(41 - r / 2.0);
        }
        text.erase(0, std::min<std::size_t>(2, text.size()));
        if (bar != std::string::npos) s -= 2;
        r -= 2;
    }

    drawFrame(tk, x - 1, y - 1, r + 2, h - 2, inverseColours(tk), 0, " ");
    const int fg = tk.colors.screenBack, bg = tk.colors.textColor;
    if (bar == std::string::npos) {
        printHot(tk, x + 2, y + 2, fg, bg, centringBlanks(r, length(text)) + text);
    } else {
        // A "|" lost with the code characters leaves an empty first line.
        const std::string first = s >= 1 ? text.substr(0, static_cast<std::size_t>(s - 1)) : std::string();
        const std::string second = s >= 1 ? text.substr(static_cast<std::size_t>(s)) : text;
        printHot(tk, x + 2, y + 2, fg, bg, centringBlanks(r, length(first)) + first);
        printHot(tk, x + 2, y + 3, fg, bg, centringBlanks(r, length(second)) + second);
    }

    return awaitAnswer(tk, mode);
}

MessageAnswer showMessageLines(Toolkit& tk, const std::vector<std::string>& lines, MessageMode mode) {
    constexpr std::size_t kMaxLines = 5;
    const std::size_t n = std::min(lines.size(), kMaxLines);
    saveScreen(tk, true);
    // As showMessage measures two lines: one column more than the longest.
    int r = 0;
    for (std::size_t i = 0; i < n; ++i) r = std::max(r, length(lines[i]));
    if (n > 1) ++r;
    const int h = static_cast<int>(n) + 4;
    const int x = rounded(39 - r / 2.0);
    const int y = rounded((tk.ScreenLines - h) / 2.0);
    drawFrame(tk, x - 1, y - 1, r + 2, h - 2, inverseColours(tk), 0, " ");
    for (std::size_t i = 0; i < n; ++i)
        printHot(tk, x + 2, y + 2 + static_cast<int>(i), tk.colors.screenBack, tk.colors.textColor,
                 centringBlanks(r, length(lines[i])) + lines[i]);
    return awaitAnswer(tk, mode);
}

int askButtons(Toolkit& tk, std::string_view boxText, int& selected) {
    // The help lines of the two bottom rows.
    drawMouseBar(tk);
    setScreenColours(tk);
    printTextAt(tk, 25, 1, padRight(cp("ENTER=Auswählen │ TAB=Nächstes Feld │ ESC=Abbrechen"), kColumns));

    if (boxText.size() < 2 || boxText.front() != '[' || boxText.back() != ']') {
        tk.platform.beep();
        return 0;
    }
    ButtonBox box = parseBox(boxText);
    box.x = rounded(37 - box.r / 2.0);
    box.y = rounded(tk.ScreenLines / 2.0 - 2 - box.n());
    const int x = box.x, y = box.y, r = box.r, n = box.n(), k = box.k();

    ScreenRect saved;
    saveRect(tk, x - 1, y - 1, r + 4, n + 6, saved);
    setInverseColours(tk);
    drawFrame(tk, x - 1, y - 1, r + 2, n + 4, inverseColours(tk), 0, " ");
    for (int i = 1; i <= n; ++i) {
        const std::string& line = box.lines[static_cast<std::size_t>(i - 1)];
        printTextAt(tk, y + i + 1, rounded(39 - length(line) / 2.0), line);
    }
    printTextAt(tk, y + n + 3, x, cp("├") + repeatChar(cp("─")[0], r + 2) + cp("┤"));

    int sel = selected >= 1 && selected <= k ? selected : 1;
    drawButtonRow(tk, box, sel);

    int result = -1;
    while (result < 0) {
        waitEvent(tk, kInWindow);
        // Alt+letter acts like the letter.
        if (shiftState(tk, kAlt) != 0 || Platform::isAltScanCode(tk.LastScanCode)) {
            altKeyChar(tk);
            clearHitState(tk);
        }
        int hot = 0;
        if (lastKeyCode(tk) > kNulKey) {
            const char up = upperCase(tk.LastKey)[0];
            for (int i = 0; i < k && hot == 0; ++i)
                if (box.hotKeys[static_cast<std::size_t>(i)] == up) hot = i + 1;
        }
        const int scan = tk.LastScanCode;
        if (hot != 0) {
            result = hot;
        } else if (isKey(tk, kTabKey) || scan == kRight || scan == kLeft || scan == kUp || scan == kDown) {
            if (k > 0) {
                sel = sel % k + 1;
                selected = sel;
                drawButtonRow(tk, box, sel);
            }
        } else if (isKey(tk, kEscKey)) {
            result = 0;
        } else if (isKey(tk, kEnterKey)) {
            result = k > 0 ? sel : 0;
        } else if (tk.MouseButtons == kLeftButton && onButtonRow(tk, box)) {
            // A click between two buttons does nothing.
            const int b = clickedButton(tk, box);
            if (b != 0) result = b;
        } else if (onlyWheelNotch(tk)) {
            // A wheel notch is no answer and no mistake either.
        } else {
            tk.platform.beep();
        }
        waitMouseRelease(tk);
    }

    tk.LastKey.clear();
    restoreRect(tk, x - 1, y - 1, r + 4, n + 6, saved);
    setScreenColours(tk);
    return result;
}

int askYesNo(Toolkit& tk, std::string_view question, int preselected) {
    int selected = preselected;
    return askButtons(tk, "[" + std::string(question) + "][ &Ja | &Nein ]", selected);
}

}  // namespace tiplux
