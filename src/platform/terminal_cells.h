// How the cells of the video memory look on a terminal: the character shown
// for a code page 437 byte, with or without Unicode, and the colours and
// attributes for an attribute byte. Kept apart from the terminal itself so
// that it can be checked without one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tiplux {

// The character shown for a code page 437 byte. With unicode, the glyph of
// the code (every code has one, those below 32 included); without, the
// one-column ASCII stand-in of the text rules (asciiCell): frames as
// + - = |, shades and blocks as . : #, accented letters as their base
// letter, anything else as '?'.
char32_t displayChar(std::uint8_t code, bool unicode);

enum class ColorMode { Monochrome, Colors8, Colors16 };

// The appearance of an attribute byte (background * 16 + foreground, bit 7
// blink). pair is a colour pair number 1..128 (0 on a monochrome terminal).
struct CellLook {
    int pair = 0;
    bool bold = false, blink = false, reverse = false, underline = false;
    // Foreground and background the same colour (bright included): the
    // character is not shown.
    bool hidden = false;
    bool operator==(const CellLook&) const = default;
};
CellLook cellLook(std::uint8_t attribute, ColorMode mode);

// Number of colour pairs cellLook uses in a mode, and the terminal colours
// (0..15 in the usual curses order: black, red, green, yellow, blue,
// magenta, cyan, white, then the bright ones) of one pair.
int colorPairCount(ColorMode mode);
struct PairColors { int foreground, background; };
PairColors pairColors(int pair, ColorMode mode);
// The terminal colour of a PC colour (0 black, 1 blue, 2 green, 3 cyan,
// 4 red, 5 magenta, 6 brown, 7 light grey, +8 bright).
int terminalColor(int pcColor);

// The lines of the notice shown while the terminal is smaller than the
// screen, broken into lines of at most width characters (UTF-8 text; plain
// ASCII, umlauts spelled out, without unicode).
std::vector<std::string> tooSmallNotice(int columns, int rows, int width, bool unicode);

}  // namespace tiplux
