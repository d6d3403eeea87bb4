// The bytes that bring cells onto a terminal: cursor addressing and
// attributes from the terminal's terminfo strings, written only where they
// differ from what the terminal is in already. The attribute of the last
// cell stays set between flushes; whoever writes to the terminal next (curses,
// another program, the shell) gets it back in normal attributes through
// resetAttributes() first.
//
// Kept apart from the terminal itself so that it can be checked without one.
#pragma once

#include <string>

#include "platform/terminal_cells.h"

namespace tiplux {

// The terminfo strings used, unexpanded, as tigetstr gives them (empty
// where the terminal lacks one).
struct TerminalStrings {
    std::string cup, hpa, cuf;          // cursor addressing
    std::string sgr0, bold, blink, rev, smul;
    std::string setaf, setab;           // colours in ANSI order
    std::string setf, setb;             // colours in PC order (old terminals)
    std::string clear;
    std::string smam, rmam;             // automatic margins on, off
    bool autoMargins = false;           // am
    bool eatsNewline = false;           // xenl: writing the last column does not wrap yet
};

// Expands a parameterised terminfo string (without padding).
std::string expandCapability(const std::string& cap, int p1 = 0, int p2 = 0);
// A terminfo string without its padding ("$<5>").
std::string withoutPadding(const std::string& cap);

// What the terminal should show a cell in.
struct Rendition {
    int foreground = -1, background = -1;  // terminal colours, -1 = the terminal's own
    bool bold = false, blink = false, reverse = false, underline = false;
    bool operator==(const Rendition&) const = default;
};
Rendition renditionOf(const CellLook& look, ColorMode mode);

class CellOutput {
public:
    CellOutput() = default;
    CellOutput(const TerminalStrings& strings, ColorMode mode);

    void setSize(int columns, int rows) { columns_ = columns, rows_ = rows; }

    // Somebody else wrote to the terminal: its attribute and the cursor
    // position are no longer known.
    void forget() { attrKnown_ = false, posKnown_ = false, wrapRow_ = -1; }

    // Appends the bytes that clear the screen (in normal attributes).
    void clearScreen(std::string& out);
    // Appends the bytes for one cell (0-based row and column).
    void put(std::string& out, int row, int column, char32_t ch, const CellLook& look);
    // Appends the bytes that put the cursor at the cell, if it is elsewhere.
    void moveTo(std::string& out, int row, int column);
    // Appends what gives the terminal normal attributes, if it may have
    // others.
    void resetAttributes(std::string& out);
    bool attributesNormal() const { return attrKnown_ && current_ == Rendition{}; }

private:
    void setRendition(std::string& out, const Rendition& r);
    std::string colorString(bool background, int color) const;

    TerminalStrings s_;
    ColorMode mode_ = ColorMode::Monochrome;
    int columns_ = 80, rows_ = 25;
    bool attrKnown_ = false;
    Rendition current_;
    bool posKnown_ = false;
    int row_ = 0, col_ = 0;
    int wrapRow_ = -1;  // the last column of this row was just written
};

}  // namespace tiplux
