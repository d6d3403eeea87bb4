#include "platform/terminal_cells.h"

#include "base/text_rules.h"

namespace tiplux {

char32_t displayChar(std::uint8_t code, bool unicode) {
    if (code == 0) return U' ';
    if (unicode) return cp437ToUnicode(code);
    return static_cast<unsigned char>(asciiCell(code));
}

CellLook cellLook(std::uint8_t attribute, ColorMode mode) {
    CellLook look;
    int fg = attribute & 15;
    int bg = (attribute >> 4) & 7;
    look.blink = (attribute & 0x80) != 0;
    switch (mode) {
        case ColorMode::Colors16:
            look.pair = 1 + fg * 8 + bg;
            break;
        case ColorMode::Colors8: {
            // Bright foregrounds are bold. A bright foreground over its own
            // dark colour would be that colour on itself where bold is not
            // drawn brighter: it takes the plainest colour that shows on
            // that background instead, still bold.
            int shown = fg & 7;
            if (fg >= 8 && shown == bg) shown = bg == 7 ? 0 : 7;
            look.pair = 1 + shown * 8 + bg;
            look.bold = fg >= 8;
            break;
        }
        case ColorMode::Monochrome:
            // Normal, bright, underlined and inverse text. Only a foreground
            // that is the background itself hides the character; a bright
            // foreground over its own dark colour (a hot letter, the
            // highlighted part of a button) is bright text, as it shows in
            // colour.
            look.bold = fg >= 8;
            look.hidden = fg == bg;
            if (bg == 0) look.underline = (fg & 7) == 1;
            else look.reverse = true;
            if (look.hidden) look.bold = look.underline = false;
            break;
    }
    return look;
}

int colorPairCount(ColorMode mode) {
    switch (mode) {
        case ColorMode::Colors16: return 128;
        case ColorMode::Colors8: return 64;
        default: return 0;
    }
}

int terminalColor(int pc) {
    static const int base[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return base[pc & 7] + (pc & 8);
}

PairColors pairColors(int pair, ColorMode mode) {
    int fg = (pair - 1) / 8, bg = (pair - 1) % 8;
    if (mode != ColorMode::Colors16) fg &= 7;
    return {terminalColor(fg), terminalColor(bg)};
}

std::vector<std::string> tooSmallNotice(int columns, int rows, int width, bool unicode) {
    std::string text = "TIPLUX braucht ein Terminal mit mindestens 80 \u00d7 25 Zeichen. Bitte das Fenster "
                       "vergr\u00f6\u00dfern. (Jetzt: " +
                       std::to_string(columns) + " \u00d7 " + std::to_string(rows) + ") Esc oder q beendet das Programm.";
    if (!unicode) text = asciiSpelled(text);
    auto length = [](std::string_view s) { return static_cast<int>(utf8Columns(s)); };
    if (width < 1) width = 1;
    std::vector<std::string> lines;
    std::string line;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(pos, end - pos);
        pos = end + 1;
        // A word longer than the line is cut into pieces.
        while (length(word) > width) {
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            std::size_t cut = 0;
            for (int n = 0; n < width; ++n) {
                ++cut;
                while (cut < word.size() && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) ++cut;
            }
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        if (word.empty()) continue;
        if (line.empty()) line = word;
        else if (length(line) + 1 + length(word) <= width) line += " " + word;
        else {
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace tiplux
