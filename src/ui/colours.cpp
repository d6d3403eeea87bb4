#include "ui/colours.h"

#include "base/text_rules.h"
#include "platform/platform.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace tiplux {

namespace {

constexpr std::array<UserColours, 10> kSchemes{{
    {7, 0, 3, 1},  // 0: the colour default
    {7, 0, 2, 4},
    {7, 0, 3, 5},
    {7, 0, 7, 0},
    {7, 0, 4, 5},
    {0, 2, 0, 3},
    {0, 3, 4, 6},
    {7, 1, 2, 0},
    {0, 3, 1, 4},
    {0, 5, 0, 7},
}};

void apply(Toolkit& tk, const UserColours& c) {
    tk.colors.textColor = c.textColor;
    tk.colors.screenBack = c.screenBack;
    tk.colors.frameBack = c.frameBack;
    tk.colors.windowBack = c.windowBack;
}

// An integer token: optional sign and digits only.
std::optional<int> integerToken(const std::string& t) {
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i >= t.size() || t.size() > 6) return std::nullopt;
    for (std::size_t k = i; k < t.size(); ++k)
        if (t[k] < '0' || t[k] > '9') return std::nullopt;
    return static_cast<int>(textNumber(t));
}

// Every colour pair the program draws with must show its text: text on the
// screen and on windows, the frame texts (screen background on the frame
// background) and the inverse texts (screen background on the text colour).
bool readable(const UserColours& c) {
    return c.textColor != c.screenBack && c.textColor != c.windowBack && c.screenBack != c.frameBack &&
           c.screenBack != (c.textColor & 7);
}

// The ini file holds one line; more than this is not looked at.
constexpr std::size_t kIniMostLines = 16;
constexpr std::size_t kIniMostLineBytes = 256;

// A failed save of the ini file without an explainer of the application:
// the help topic of the error, or the whole sentence.
void explainIniFailure(Toolkit& tk, int code) {
    if (showErrorHelpTopic(tk, code)) return;
    showMessage(tk, "Es ist leider Fehler Nr." + numText(code) + cp(" aufgetreten!|Die Farbeinstellung wurde nicht gespeichert."),
                kMessageWaitsCleared);
}

}  // namespace

UserColours colourScheme(int digit) { return kSchemes.at(static_cast<std::size_t>(digit)); }

std::optional<UserColours> parseIniColours(const std::vector<std::string>& lines) {
    std::vector<int> values;
    std::string token;
    auto endToken = [&]() -> bool {
        if (token.empty()) return true;
        auto v = integerToken(token);
        token.clear();
        if (!v) return false;
        values.push_back(*v);
        return true;
    };
    for (const std::string& line : lines) {
        for (char ch : line) {
            if (ch == ' ' || ch == ',' || ch == '\t' || ch == '\r') {
                if (!endToken()) return std::nullopt;
            } else {
                token += ch;
            }
            if (values.size() == 4) break;
        }
        if (values.size() < 4 && !endToken()) return std::nullopt;
        if (values.size() >= 4) break;
    }
    if (values.size() < 4) return std::nullopt;
    UserColours c{values[0], values[1], values[2], values[3]};
    auto inRange = [](int v, int top) { return v >= 0 && v <= top; };
    if (!inRange(c.textColor, 15) || !inRange(c.screenBack, 7) || !inRange(c.frameBack, 7) ||
        !inRange(c.windowBack, 7) || !readable(c))
        return std::nullopt;
    return c;
}

std::string iniLine(const Toolkit& tk) {
    std::string line;
    for (int v : {tk.colors.textColor, tk.colors.screenBack, tk.colors.frameBack, tk.colors.windowBack})
        line += numText(v) + " ";
    return line;
}

void initColours(Toolkit& tk) {
    tk.ScreenLines = 25;
    tk.colors.textColor = 7;
    tk.colors.screenBack = 0;
    if (!colourAdapter(tk)) {
        tk.colors.windowBack = 0;
        tk.colors.frameBack = 7;
        tk.colors.shadowFore = 0;
        tk.colors.shadowBack = 0;
        return;
    }
    tk.colors.windowBack = 1;
    tk.colors.frameBack = 3;
    tk.colors.shadowFore = 8;
    tk.colors.shadowBack = 0;
    if (!fileExists(tk, kIniFile)) return;
    // An ini file that cannot be read or holds no usable colours leaves the
    // defaults: the program must come up readable.
    try {
        // One line is all the file has; a few are looked at, each cut, so a
        // huge file under the name costs nothing.
        std::vector<std::string> lines;
        tk.platform.readLinesUntil(kIniFile, kIniMostLineBytes, [&](const std::string& line) {
            lines.push_back(line);
            return lines.size() < kIniMostLines;
        });
        if (auto c = parseIniColours(lines)) apply(tk, *c);
    } catch (const ProgramError&) {
    }
}

void chooseColours(Toolkit& tk, const std::function<void()>& redrawMainScreen,
                   const std::function<void(int)>& explainFailure) {
    if (!colourAdapter(tk)) {
        showMessage(tk, cp("Diese Grafikkarte gestattet keine Farbeinstellungen"), kMessageWaitsCleared);
        return;
    }
    for (;;) {
        const int w = newWindowNumber(tk);
        if (openWindow(tk, w, "Farbeinstellung", 20, 6, 45, 17, Modal) == 0) break;
        showWindow(tk, w);
        printAt(tk, w, 9, 7, cp("Mit Taste 0-9 Farbe auswählen"));
        printAt(tk, w, 10, 9, cp("und Eingabetaste betätigen."));
        // One key straight from the keyboard; mouse input is passed over.
        waitKey(tk);
        const int key = lastKeyCode(tk);
        const bool digit = key >= '0' && key <= '9';
        if (digit) {
            tk.LastKey.clear();
            apply(tk, colourScheme(key - '0'));
        }
        closeWindow(tk, w);
        if (!digit) break;
    }
    if (redrawMainScreen) redrawMainScreen();
    else redrawDesktop(tk);
    if (askYesNo(tk, "Farbeinstellung speichern?") != kAnswerYes) return;
    try {
        tk.platform.writeLines(kIniFile, {iniLine(tk)});
    } catch (const ProgramError& e) {
        // The colours stay in effect; the program goes on without them saved.
        if (explainFailure) explainFailure(e.code);
        else explainIniFailure(tk, e.code);
    }
}

}  // namespace tiplux
