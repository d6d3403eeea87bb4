#include "platform/terminal_output.h"

#include "base/text_rules.h"

#include <optional>
#include <vector>

// Without its function-like macros, so that curses cannot rename anything.
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>
#undef columns
#undef lines

namespace tiplux {

namespace {

// The parameters of a plain "ESC [ params m", or nothing for any other
// string.
std::optional<std::string> sgrParameters(const std::string& s) {
    if (s.size() < 3 || s[0] != '\x1b' || s[1] != '[' || s.back() != 'm') return std::nullopt;
    std::string p = s.substr(2, s.size() - 3);
    for (char c : p)
        if (!(c >= '0' && c <= '9') && c != ';') return std::nullopt;
    return p;
}

// Whether sgr0 is a plain SGR reset, perhaps with a switch back to the
// normal character set, which this program never leaves, so that a "0"
// among other SGR parameters does the same.
bool plainReset(std::string s) {
    if (s.rfind("\x1b(B", 0) == 0) s.erase(0, 3);
    if (!s.empty() && s.back() == '\x0f') s.pop_back();
    return s == "\x1b[m" || s == "\x1b[0m";
}

// PC colour order (blue = 1, red = 4) for an ANSI colour (red = 1, blue = 4).
int pcOrder(int ansi) { return (ansi & 8) | ((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2); }

}  // namespace

std::string withoutPadding(const std::string& cap) {
    std::string out;
    for (std::size_t i = 0; i < cap.size(); ++i) {
        if (cap[i] == '$' && i + 1 < cap.size() && cap[i + 1] == '<') {
            std::size_t end = cap.find('>', i + 2);
            if (end != std::string::npos) {
                i = end;
                continue;
            }
        }
        out += cap[i];
    }
    return out;
}

std::string expandCapability(const std::string& cap, int p1, int p2) {
    if (cap.empty()) return {};
    const char* s = tiparm(cap.c_str(), p1, p2);
    return s ? withoutPadding(s) : std::string();
}

Rendition renditionOf(const CellLook& look, ColorMode mode) {
    Rendition r;
    if (mode != ColorMode::Monochrome && look.pair > 0) {
        PairColors c = pairColors(look.pair, mode);
        r.foreground = c.foreground;
        r.background = c.background;
    }
    r.bold = look.bold;
    r.blink = look.blink;
    r.reverse = look.reverse;
    r.underline = look.underline;
    return r;
}

CellOutput::CellOutput(const TerminalStrings& strings, ColorMode mode) : s_(strings), mode_(mode) {
    for (std::string* cap : {&s_.sgr0, &s_.bold, &s_.blink, &s_.rev, &s_.smul, &s_.clear, &s_.smam, &s_.rmam})
        *cap = withoutPadding(*cap);
}

std::string CellOutput::colorString(bool background, int color) const {
    if (color < 0) return {};
    const std::string& ansi = background ? s_.setab : s_.setaf;
    if (!ansi.empty()) return expandCapability(ansi, color);
    return expandCapability(background ? s_.setb : s_.setf, pcOrder(color));
}

void CellOutput::setRendition(std::string& out, const Rendition& r) {
    if (attrKnown_ && r == current_) return;
    // Attributes can only be switched off all together; then whatever the
    // new one has must be set again.
    bool reset = !attrKnown_ || (current_.bold && !r.bold) || (current_.blink && !r.blink) ||
                 (current_.reverse && !r.reverse) || (current_.underline && !r.underline) ||
                 (current_.foreground >= 0 && r.foreground < 0) || (current_.background >= 0 && r.background < 0);
    const Rendition from = reset ? Rendition{} : current_;
    std::vector<std::string> parts;
    if (r.bold && !from.bold) parts.push_back(s_.bold);
    if (r.blink && !from.blink) parts.push_back(s_.blink);
    if (r.reverse && !from.reverse) parts.push_back(s_.rev);
    if (r.underline && !from.underline) parts.push_back(s_.smul);
    if (r.foreground != from.foreground) parts.push_back(colorString(false, r.foreground));
    if (r.background != from.background) parts.push_back(colorString(true, r.background));

    // One SGR sequence where every piece is one. A reset goes into it as
    // "0" where sgr0 is plain; otherwise (and while the attribute is not
    // known) the terminal's full sgr0 goes first.
    bool zeroParameter = reset && attrKnown_ && plainReset(s_.sgr0);
    std::vector<std::string> params;
    if (zeroParameter) params.push_back("0");
    bool combine = true;
    for (const std::string& p : parts) {
        if (p.empty()) continue;
        std::optional<std::string> q = sgrParameters(p);
        if (!q) {
            combine = false;
            break;
        }
        params.push_back(*q);
    }
    if (combine) {
        if (reset && !zeroParameter) out += s_.sgr0;
        if (!params.empty()) {
            out += "\x1b[";
            for (std::size_t i = 0; i < params.size(); ++i) out += (i ? ";" : "") + params[i];
            out += 'm';
        }
    } else {
        if (reset) out += s_.sgr0;
        for (const std::string& p : parts) out += p;
    }
    current_ = r;
    attrKnown_ = true;
}

void CellOutput::resetAttributes(std::string& out) {
    if (attributesNormal()) return;
    out += s_.sgr0;
    current_ = {};
    attrKnown_ = true;
}

void CellOutput::clearScreen(std::string& out) {
    resetAttributes(out);
    wrapRow_ = -1;
    out += s_.clear;
    posKnown_ = true;
    row_ = col_ = 0;
}

void CellOutput::moveTo(std::string& out, int row, int column) {
    wrapRow_ = -1;
    if (posKnown_ && row == row_ && column == col_) return;
    std::string best = expandCapability(s_.cup, row, column);
    if (posKnown_ && row == row_) {
        // Within the row a shorter way may do.
        for (const std::string& alt : {expandCapability(s_.hpa, column),
                                       column > col_ ? expandCapability(s_.cuf, column - col_) : std::string()})
            if (!alt.empty() && alt.size() < best.size()) best = alt;
    }
    out += best;
    posKnown_ = true;
    row_ = row;
    col_ = column;
}

void CellOutput::put(std::string& out, int row, int column, char32_t ch, const CellLook& look) {
    // Where the terminal would scroll after its bottom right cell, that cell
    // is written with the margins off, or not at all.
    bool corner = row == rows_ - 1 && column == columns_ - 1 && s_.autoMargins && !s_.eatsNewline;
    if (corner && (s_.rmam.empty() || s_.smam.empty())) return;
    // A character after the last column goes on at the start of the next
    // row by itself.
    if (wrapRow_ >= 0 && row == wrapRow_ + 1 && column == 0 && row < rows_) {
        posKnown_ = true;
        row_ = row;
        col_ = 0;
    }
    wrapRow_ = -1;
    moveTo(out, row, column);
    setRendition(out, renditionOf(look, mode_));
    if (corner) out += s_.rmam;
    appendUtf8(out, look.hidden ? U' ' : ch);
    if (corner) out += s_.smam;
    if (++col_ >= columns_) {
        // At the margin: until the next character, where the cursor is
        // depends on the terminal.
        posKnown_ = false;
        if (s_.autoMargins && !corner) wrapRow_ = row;
    }
}

}  // namespace tiplux
