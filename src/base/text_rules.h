// The text rules every part of TIPLUX shares.
//
// Internal text is code page 437: one byte per character and per screen
// column, so lengths, cuts and sorting work on what the user sees. UTF-8
// appears only at the edges (source literals, terminal, printer file, CSV).
//
// Number texts follow the old BASIC conventions the program was designed
// around: a non-negative number is written with one leading blank, columns are
// built by padding on the left or by taking the last two characters, reading a
// number takes the leading numeric part of a text (empty text = 0), and
// rounding goes half to even.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tiplux {

// --- code page 437 <-> Unicode -------------------------------------------

// Unicode code point of a code page 437 byte; codes below 32 are their
// display glyphs (4 = diamond, 24 = up arrow, ...), code 0 a blank.
char32_t cp437ToUnicode(std::uint8_t code);
// Code page 437 byte of a code point, or -1 when the page has none.
int unicodeToCp437(char32_t cp);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t codePoint);

// UTF-8 text (a source literal) to code page 437; characters the page lacks
// become "?". ASCII control characters pass through unchanged.
std::string cp(std::string_view utf8);
// Code page 437 text to UTF-8, for the edges of the program. Control codes
// below 32 stay control codes (tab, line end) unless glyphs is true, when they
// become their screen glyphs.
std::string toUtf8(std::string_view cp437, bool glyphs = false);

inline std::string operator""_cp(const char* s, std::size_t n) { return cp(std::string_view(s, n)); }

// --- plain ASCII, where UTF-8 cannot be shown ---------------------------
//
// One table of stand-ins serves every output that cannot show a character
// (a terminal in a locale without UTF-8, LANG=C): on the screen each
// character keeps its one column ("a" for ä, "s" for ß, "+" for a frame
// corner); in messages outside the 80 x 25 screen (standard error, the
// size notice, --help) letters are spelled as German does without them
// ("ae", "oe", "ue", "ss") and quotes, dashes and the times sign become
// their ASCII forms.

// The printable ASCII character shown for a code page 437 byte ("?" where
// the table has none; 32..126 stand for themselves, 0 is a blank).
char asciiCell(std::uint8_t code);
// UTF-8 text as plain ASCII for a message: "Größe – 80 × 25" gives
// "Groesse - 80 x 25". ASCII control characters pass through.
std::string asciiSpelled(std::string_view utf8);
// Screen columns of UTF-8 text, one for every character (the program's
// texts hold no wide or combining ones); and the text padded with blanks
// to a width, on the right or on the left.
std::size_t utf8Columns(std::string_view utf8);
std::string padUtf8Right(const std::string& utf8, std::size_t width);
std::string padUtf8Left(const std::string& utf8, std::size_t width);

// --- number texts ----------------------------------------------------------

// The number as digits with one leading blank, or with a minus sign.
std::string numText(long long n);
// The same for a real number, with up to seven significant digits and no
// trailing zeros (0.5 gives " .5", 2.25 gives " 2.25").
std::string numTextReal(double v);
// The number of a text: leading blanks skipped, then sign, digits (blanks
// between digits are ignored), decimal point and exponent as far as they
// form a number. Empty text or text without a leading number gives 0.
double textValue(std::string_view s);
// textValue, rounded half to even and clamped to the 32-bit range.
long textNumber(std::string_view s);
// Rounding to the nearest integer, halves to the even neighbour.
long long roundHalfEven(double v);

// --- cutting and padding ---------------------------------------------------

std::string leftChars(std::string_view s, long n);
std::string rightChars(std::string_view s, long n);
// Characters from the 1-based position start, at most len of them (len < 0:
// to the end).
std::string midChars(std::string_view s, long start, long len = -1);
// The last two characters: the usual way to make a two-column number.
inline std::string lastTwo(std::string_view s) { return rightChars(s, 2); }
// Blanks on the left up to width; a longer text keeps its last width characters.
std::string padLeft(std::string_view s, std::size_t width);
// Blanks on the right up to width; a longer text is cut to width.
std::string padRight(std::string_view s, std::size_t width);
std::string trimLeft(std::string_view s);
std::string trimRight(std::string_view s);
inline std::string trimBoth(std::string_view s) { return trimLeft(trimRight(s)); }
// Blanks, tabs and carriage returns taken off both ends: a field of a text
// file, whichever editor or system wrote it.
std::string trimWhiteSpace(std::string_view s);
std::string repeatChar(char c, long n);

// Upper case of the letters a..z only; umlauts and other bytes stay, so
// sorting by upper-cased text orders exactly as the program always has.
std::string upperCase(std::string_view s);
// Lower case of the letters A..Z only.
std::string lowerCase(std::string_view s);
// The same with the umlauts ä ö ü / Ä Ö Ü (code page 437), for texts that
// are matched without regard to case: menu commands, help topics, keys.
char upperCaseGerman(char c);
std::string upperCaseGerman(std::string_view s);
std::string lowerCaseGerman(std::string_view s);
// Case-insensitive search of needle in hay (a..z only); npos when absent.
std::size_t findNoCase(std::string_view hay, std::string_view needle);

// --- fixed-width fields ----------------------------------------------------

inline constexpr std::size_t kFieldWidth = 32;
// Assignment into a fixed-width field: cut to width or filled with blanks.
std::string fixedField(std::string_view s, std::size_t width = kFieldWidth);
// Contents of a fixed-width field: the text up to the first NUL; without a
// NUL, the text with trailing blanks removed.
std::string trimField(std::string_view field);

// --- counts in words -------------------------------------------------------

// A count with its noun, singular for exactly one: "1 Ziehung",
// "0 Ziehungen", "37 Ziehungen".
std::string countOf(long long n, std::string_view one, std::string_view many);

}  // namespace tiplux
