/*
 * Converts text between UTF-8, code page 437 and plain ASCII, and supplies the number, cutting,
 * padding and case helpers that work on one-byte text. The lookup tables are fixed at compile
 * time, so the functions share no changing state and can be called in any order. cp and
 * asciiSpelled take their code points from decodeUtf8; toUtf8 goes the other way through kCp437
 * and appendUtf8. Reading a number runs from textValue through roundHalfEven to the clamp in
 * textNumber. Functions with Utf8 in their name count characters, while the padding and cutting
 * helpers count bytes, so UTF-8 text passed to the latter could be split inside a character.
 */
#include "base/text_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace tiplux {

namespace {

// Code page 437 glyphs, codes 0..255. Code 0 shows as a blank.
constexpr std::array<char32_t, 256> kCp437 = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Counts the tab as blank, unlike trimLeft and trimRight, which take off spaces only.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The plain ASCII stand-ins of the characters of code page 437 (and of the
// few others the messages use): one character that keeps the column on the
// screen, and the spelling for messages (nullptr: the same character).
// Characters not listed stand as "?".
struct StandIn {
    char32_t codePoint;
    // Exactly one character, so that a screen row keeps its columns; asciiSpelled also falls back
    // on it when spelled is null.
    char cell;
    // May be longer than one character, so it suits running messages and not the screen: ½ has the
    // cell "?" but is spelled "1/2".
    const char* spelled;
};
constexpr StandIn kStandIns[] = {
    {0x263A, 'o', nullptr}, {0x263B, 'o', nullptr}, {0x2665, '*', nullptr}, {0x2666, '*', nullptr},
    {0x2663, '*', nullptr}, {0x2660, '*', nullptr}, {0x2022, '*', nullptr}, {0x25D8, '#', nullptr},
    {0x25CB, 'o', nullptr}, {0x25D9, '#', nullptr}, {0x263C, '*', nullptr}, {0x25BA, '>', nullptr},
    {0x25C4, '<', nullptr}, {0x2195, '|', nullptr}, {0x203C, '!', nullptr}, {0x25AC, '-', nullptr},
    {0x21A8, '|', nullptr}, {0x2191, '^', nullptr}, {0x2193, 'v', nullptr}, {0x2192, '>', nullptr},
    {0x2190, '<', nullptr}, {0x221F, '+', nullptr}, {0x2194, '-', nullptr}, {0x25B2, '^', nullptr},
    {0x25BC, 'v', nullptr}, {0x00C7, 'C', nullptr}, {0x00FC, 'u', "ue"}, {0x00E9, 'e', nullptr},
    {0x00E2, 'a', nullptr}, {0x00E4, 'a', "ae"}, {0x00E0, 'a', nullptr}, {0x00E5, 'a', nullptr},
    {0x00E7, 'c', nullptr}, {0x00EA, 'e', nullptr}, {0x00EB, 'e', nullptr}, {0x00E8, 'e', nullptr},
    {0x00EF, 'i', nullptr}, {0x00EE, 'i', nullptr}, {0x00EC, 'i', nullptr}, {0x00C4, 'A', "Ae"},
    {0x00C5, 'A', nullptr}, {0x00C9, 'E', nullptr}, {0x00E6, 'a', "ae"}, {0x00C6, 'A', "Ae"},
    {0x00F4, 'o', nullptr}, {0x00F6, 'o', "oe"}, {0x00F2, 'o', nullptr}, {0x00FB, 'u', nullptr},
    {0x00F9, 'u', nullptr}, {0x00FF, 'y', nullptr}, {0x00D6, 'O', "Oe"}, {0x00DC, 'U', "Ue"},
    {0x00A2, 'c', nullptr}, {0x00A3, 'L', nullptr}, {0x00A5, 'Y', nullptr}, {0x20A7, 'P', nullptr},
    {0x0192, 'f', nullptr}, {0x00E1, 'a', nullptr}, {0x00ED, 'i', nullptr}, {0x00F3, 'o', nullptr},
    {0x00FA, 'u', nullptr}, {0x00F1, 'n', nullptr}, {0x00D1, 'N', nullptr}, {0x00AA, 'a', nullptr},
    {0x00BA, 'o', nullptr}, {0x2310, '-', nullptr}, {0x00AC, '-', nullptr}, {0x00BD, '?', "1/2"},
    {0x00BC, '?', "1/4"}, {0x00A1, '!', nullptr}, {0x00AB, '<', "<<"}, {0x00BB, '>', ">>"},
    {0x2591, '.', nullptr}, {0x2592, ':', nullptr}, {0x2593, '#', nullptr}, {0x2502, '|', nullptr},
    {0x2524, '+', nullptr}, {0x2561, '+', nullptr}, {0x2562, '+', nullptr}, {0x2556, '+', nullptr},
    {0x2555, '+', nullptr}, {0x2563, '+', nullptr}, {0x2551, '|', nullptr}, {0x2557, '+', nullptr},
    {0x255D, '+', nullptr}, {0x255C, '+', nullptr}, {0x255B, '+', nullptr}, {0x2510, '+', nullptr},
    {0x2514, '+', nullptr}, {0x2534, '+', nullptr}, {0x252C, '+', nullptr}, {0x251C, '+', nullptr},
    {0x2500, '-', nullptr}, {0x253C, '+', nullptr}, {0x255E, '+', nullptr}, {0x255F, '+', nullptr},
    {0x255A, '+', nullptr}, {0x2554, '+', nullptr}, {0x2569, '+', nullptr}, {0x2566, '+', nullptr},
    {0x2560, '+', nullptr}, {0x2550, '=', nullptr}, {0x256C, '+', nullptr}, {0x2567, '+', nullptr},
    {0x2568, '+', nullptr}, {0x2564, '+', nullptr}, {0x2565, '+', nullptr}, {0x2559, '+', nullptr},
    {0x2558, '+', nullptr}, {0x2552, '+', nullptr}, {0x2553, '+', nullptr}, {0x256B, '+', nullptr},
    {0x256A, '+', nullptr}, {0x2518, '+', nullptr}, {0x250C, '+', nullptr}, {0x2588, '#', nullptr},
    {0x2584, '#', nullptr}, {0x258C, '#', nullptr}, {0x2590, '#', nullptr}, {0x2580, '#', nullptr},
    {0x00DF, 's', "ss"}, {0x00B5, 'u', nullptr}, {0x00B1, '?', "+/-"}, {0x2265, '?', ">="},
    {0x2264, '?', "<="}, {0x00F7, '?', "/"}, {0x00B0, 'o', nullptr}, {0x2219, '.', nullptr},
    {0x00B7, '.', nullptr}, {0x00B2, '?', "2"}, {0x25A0, '#', nullptr}, {0x00A0, ' ', nullptr},
    {0x00D7, 'x', "x"}, {0x2013, '-', "-"}, {0x2014, '-', "-"}, {0x201E, '"', "\""},
    {0x201C, '"', "\""}, {0x201D, '"', "\""}, {0x201A, '\'', "'"}, {0x2018, '\'', "'"},
    {0x2019, '\'', "'"}, {0x2026, '.', "..."},
};

// A linear search, so the table needs no order. kAsciiCells runs it at compile time; at run time
// only the non-ASCII characters of asciiSpelled pay for it.
constexpr const StandIn* findStandIn(char32_t c) {
    for (const StandIn& s : kStandIns)
        if (s.codePoint == c) return &s;
    return nullptr;
}

// The screen column of every code, looked up once.
constexpr std::array<char, 256> kAsciiCells = [] {
    std::array<char, 256> cells{};
    for (int code = 0; code < 256; ++code) {
        const StandIn* s = findStandIn(kCp437[static_cast<std::size_t>(code)]);
        cells[static_cast<std::size_t>(code)] = code == 0 ? ' '
                                                : code >= 32 && code < 127 ? static_cast<char>(code)
                                                : s ? s->cell
                                                    : '?';
    }
    return cells;
}();

// A code point that no valid UTF-8 sequence gave.
constexpr char32_t kNoCodePoint = 0xFFFFFFFF;

// Calls f with every code point of UTF-8 text; a byte that starts no valid
// sequence gives kNoCodePoint, and so does a sequence cut off at the end,
// which ends the text.
template <typename F>
void decodeUtf8(std::string_view s, F&& f) {
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        char32_t c;
        int len;
        // The high bits of the first byte give the length, and the mask keeps its payload bits.
        // For ä (C3 A4), C3 & 1F = 3 with len 2; the loop below then makes (3 << 6) | 24 hex = E4
        // hex.
        if (b < 0x80) { c = b; len = 1; }
        else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; len = 2; }
        else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; len = 3; }
        else if ((b & 0xF8) == 0xF0) { c = b & 0x07; len = 4; }
        else { f(kNoCodePoint); ++i; continue; }
        // Must come before the loop over the continuation bytes, which reads up to s[i + len - 1]
        // without a test of its own.
        if (i + len > s.size()) { f(kNoCodePoint); break; }
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (n & 0x3F);
        }
        // Steps over the first byte only, so the byte that broke the sequence is read again as a
        // possible start: C3 followed by "A" gives kNoCodePoint and then "A".
        if (!ok) { f(kNoCodePoint); ++i; continue; }
        i += len;
        f(c);
    }
}

}  // namespace

// The caller must pass a real code point, as the value is not checked. Each branch puts the top
// bits behind a length mark and the rest into bytes of six bits: E4 hex (ä) becomes C0 | 3 = C3
// and 80 | 24 = A4.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The 8-bit argument cannot index past the 256 entries.
char32_t cp437ToUnicode(std::uint8_t code) { return kCp437[code]; }

namespace {

// Every glyph's code, sorted by code point, for the way back from a
// character to its code. Where two codes show the same glyph, the upper half
// of the page comes before the control range; beta shares the sharp s and
// the house is code 127.
struct GlyphCode {
    char32_t glyph;
    std::uint8_t code;
};
// One place for each possible add call in makeGlyphCodes: 128 for the upper half, 31 for codes
// 1..31, and one each for beta and the house. Another add there needs a larger count.
constexpr std::size_t kGlyphCodeCount = 128 + 31 + 2;
// Builds the table by insertion sort, since unicodeToCp437 searches it by bisection. A glyph
// already present is skipped, so the first code added for it wins and the order of the add calls
// sets the preference.
constexpr std::array<GlyphCode, kGlyphCodeCount> makeGlyphCodes() {
    std::array<GlyphCode, kGlyphCodeCount> t{};
    std::size_t n = 0;
    const auto add = [&](char32_t glyph, int code) {
        for (std::size_t i = 0; i < n; ++i)
            if (t[i].glyph == glyph) return;
        std::size_t i = n++;
        // Shifts the larger glyphs up by one to open the gap for the new entry.
        for (; i > 0 && t[i - 1].glyph > glyph; --i) t[i] = t[i - 1];
        t[i] = {glyph, static_cast<std::uint8_t>(code)};
    };
    add(0x03B2, 0xE1);
    for (int i = 128; i < 256; ++i) add(kCp437[static_cast<std::size_t>(i)], i);
    for (int i = 1; i < 32; ++i) add(kCp437[static_cast<std::size_t>(i)], i);
    add(0x2302, 127);
    // Places left over by skipped duplicates would hold glyph 0 behind larger ones and break the
    // sort order; a value above the last Unicode code point, 10FFFF, keeps them at the end.
    for (std::size_t i = n; i < kGlyphCodeCount; ++i) t[i] = {0x110000, 0};  // past every code point
    return t;
}
constexpr std::array<GlyphCode, kGlyphCodeCount> kGlyphCodes = makeGlyphCodes();

}  // namespace

int unicodeToCp437(char32_t c) {
    // ASCII maps to itself and is not in kGlyphCodes, so it has to be answered before the search.
    // Control characters therefore keep their codes.
    if (c < 0x80) return static_cast<int>(c);
    const auto it = std::lower_bound(kGlyphCodes.begin(), kGlyphCodes.end(), c,
                                     [](const GlyphCode& g, char32_t x) { return g.glyph < x; });
    // lower_bound gives the first glyph not below c, which may be the end or a different glyph.
    // The euro sign (20AC) lands on the next larger entry, fails the comparison and gives -1.
    return it != kGlyphCodes.end() && it->glyph == c ? it->code : -1;
}

std::string cp(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    decodeUtf8(s, [&](char32_t c) {
        const int code = c == kNoCodePoint ? -1 : c < 0x80 ? static_cast<int>(c) : unicodeToCp437(c);
        // The sign is tested before the cast, because -1 as a char would be the byte FF, which is
        // a code of the page in its own right.
        out += code < 0 ? '?' : static_cast<char>(code);
    });
    return out;
}

char asciiCell(std::uint8_t code) { return kAsciiCells[code]; }

// Needs no decoding, as continuation bytes all have the form 10xxxxxx: "Größe" has 7 bytes, two of
// them continuations, and so 5 columns.
std::size_t utf8Columns(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;  // every byte that does not continue a character
    return n;
}

// A text already as wide as width comes back whole; unlike padRight, nothing is cut.
std::string padUtf8Right(const std::string& utf8, std::size_t width) {
    const std::size_t w = utf8Columns(utf8);
    return w >= width ? utf8 : utf8 + std::string(width - w, ' ');
}

std::string padUtf8Left(const std::string& utf8, std::size_t width) {
    const std::size_t w = utf8Columns(utf8);
    return w >= width ? utf8 : std::string(width - w, ' ') + utf8;
}

std::string asciiSpelled(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    decodeUtf8(utf8, [&](char32_t c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (const StandIn* s = c == kNoCodePoint ? nullptr : findStandIn(c)) {
            if (s->spelled) out += s->spelled;
            else out += s->cell;
        } else {
            out += '?';
        }
    });
    return out;
}

std::string toUtf8(std::string_view s, bool glyphs) {
    std::string out;
    // A starting size only; a code can need up to three bytes, as frame characters do, and the
    // string then grows by itself.
    out.reserve(s.size() + s.size() / 2);
    for (char ch : s) {
        auto b = static_cast<unsigned char>(ch);
        // Without glyphs, tabs and line ends pass through as they are. Code 127 always becomes the
        // house glyph, whatever glyphs says, because the next test excludes it from plain ASCII.
        if (b < 32 && !glyphs) out += ch;
        else if (b < 128 && b >= 32 && b != 127) out += ch;
        else appendUtf8(out, kCp437[b]);
    }
    return out;
}

std::string numText(long long n) {
    // Negating the smallest long long would overflow, so n + 1 is negated and the 1 added back
    // unsigned. For -5 that is -(-4) + 1 = 5.
    std::string digits = std::to_string(n < 0 ? -(n + 1) + 1ULL : static_cast<unsigned long long>(n));
    return (n < 0 ? "-" : " ") + digits;
}

std::string numTextReal(double v) {
    // Whole numbers below 1e15 keep all their digits; through the format below, 12345678 would be
    // rounded to seven digits and shown with an exponent.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return numText(static_cast<long long>(v));
    char buf[40];
    // The sign is left off here and added at the end, so that the removal of the leading zero
    // finds "0." at the start of the text: -0.25 gives "0.25", then ".25", then "-.25".
    std::snprintf(buf, sizeof buf, "%.7g", std::fabs(v));
    std::string t = buf;
    if (t.find('e') == std::string::npos && t.find('.') != std::string::npos) {
        while (!t.empty() && t.back() == '0') t.pop_back();
        if (!t.empty() && t.back() == '.') t.pop_back();
    }
    if (t.size() > 1 && t[0] == '0' && t[1] == '.') t.erase(0, 1);
    return (v < 0 ? "-" : " ") + t;
}

// Collects the accepted characters in num and leaves the conversion to strtod, so blanks inside a
// number vanish: "1 234" gives 1234. A second point ends the number, so "12.5.3" gives 12.5.
double textValue(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') { num += c; digits = true; }
        else if (c == '.' && !point) { num += c; point = true; }
        else if (isBlank(c)) continue;
        else break;
    }
    // A lone sign or point is not a number; at least one digit must have been seen.
    if (!digits) return 0.0;
    // exponent, only when digits follow it
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        // strtod does not know the exponent letter d, so it is always replaced by e: "5d2" gives
        // 500. Without digits behind the letter nothing is appended, and "5e" stays 5.
        std::string ex = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ex += s[j++];
        bool exDigits = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') { ex += s[j++]; exDigits = true; }
        if (exDigits) num += ex;
    }
    double v = std::strtod(num.c_str(), nullptr);
    // A number too large for a double, such as "1e999", comes back from strtod as infinity and is
    // read as 0.
    if (!std::isfinite(v)) return 0.0;
    return v;
}

long long roundHalfEven(double v) {
    // Must stand first: NaN fails both range comparisons below and would reach the cast, which is
    // undefined for it. Infinities give 0 too, not the limits.
    if (!std::isfinite(v)) return 0;
    // The bound lies a little below 2^63, about 9.223e18, so that the value reaching the cast is
    // sure to fit. Then 2.5 gives 2 and 3.5 gives 4.
    if (v > 9.2e18) return std::numeric_limits<long long>::max();
    if (v < -9.2e18) return std::numeric_limits<long long>::min();
    return static_cast<long long>(std::nearbyint(v));  // default mode: to nearest, ties to even
}

// The clamp is done in long long, before the cast, because long has only 32 bits on some
// platforms. "99999999999" gives 2147483647.
long textNumber(std::string_view s) {
    long long n = roundHalfEven(textValue(s));
    if (n > std::numeric_limits<int>::max()) n = std::numeric_limits<int>::max();
    if (n < std::numeric_limits<int>::min()) n = std::numeric_limits<int>::min();
    return static_cast<long>(n);
}

std::string leftChars(std::string_view s, long n) {
    // A negative n cast to size_t would be huge and return the whole text instead of none.
    if (n <= 0) return {};
    return std::string(s.substr(0, static_cast<std::size_t>(n)));
}

std::string rightChars(std::string_view s, long n) {
    if (n <= 0) return {};
    auto k = static_cast<std::size_t>(n);
    // Also keeps s.size() - k from wrapping below zero. For lastTwo, " 5" stays " 5" and " 12"
    // gives "12".
    if (k >= s.size()) return std::string(s);
    return std::string(s.substr(s.size() - k));
}

std::string midChars(std::string_view s, long start, long len) {
    // A start below 1 moves to the first character without shortening len: start 0 and len 2 on
    // "ABCDE" give "AB".
    if (start < 1) start = 1;
    auto from = static_cast<std::size_t>(start - 1);
    // substr throws when its start lies past the end of the text, so such a start gives an empty
    // text here.
    if (from >= s.size() || len == 0) return {};
    if (len < 0) return std::string(s.substr(from));
    return std::string(s.substr(from, static_cast<std::size_t>(len)));
}

std::string padLeft(std::string_view s, std::size_t width) {
    // Keeps the end of the text, where the low digits of a number stand: " 123" at width 2 gives
    // "23".
    if (s.size() >= width) return std::string(s.substr(s.size() - width));
    return std::string(width - s.size(), ' ') + std::string(s);
}

std::string padRight(std::string_view s, std::size_t width) {
    if (s.size() >= width) return std::string(s.substr(0, width));
    return std::string(s) + std::string(width - s.size(), ' ');
}

std::string trimLeft(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return std::string(s.substr(i));
}

std::string trimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return std::string(s.substr(0, n));
}

// The second loop stops at a, so a text of nothing but white space gives an empty one. Line feeds
// are not taken off.
std::string trimWhiteSpace(std::string_view s) {
    auto white = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::size_t a = 0, b = s.size();
    while (a < b && white(s[a])) ++a;
    while (b > a && white(s[b - 1])) --b;
    return std::string(s.substr(a, b - a));
}

std::string repeatChar(char c, long n) { return n > 0 ? std::string(static_cast<std::size_t>(n), c) : std::string(); }

// Works on a..z by value, independent of the locale, and changes byte for byte, so the length and
// all positions stay the same.
std::string upperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string lowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

namespace {

// The umlauts of code page 437 as lower and upper case pairs.
constexpr std::pair<char, char> kUmlauts[] = {
    {static_cast<char>(0x84), static_cast<char>(0x8E)},  // ä Ä
    {static_cast<char>(0x94), static_cast<char>(0x99)},  // ö Ö
    {static_cast<char>(0x81), static_cast<char>(0x9A)},  // ü Ü
};

}  // namespace

// Bytes outside a..z and the three pairs come back unchanged, among them ß, which has no one-byte
// capital in the page.
char upperCaseGerman(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    for (const auto& [lower, upper] : kUmlauts)
        if (c == lower) return upper;
    return c;
}

std::string upperCaseGerman(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upperCaseGerman(c);
    return out;
}

std::string lowerCaseGerman(std::string_view s) {
    std::string out = lowerCase(s);
    for (char& c : out)
        for (const auto& [lower, upper] : kUmlauts)
            if (c == upper) c = lower;
    return out;
}

// The position found in the upper-cased copy holds for hay itself, because upperCase keeps the
// length. Umlauts must match in their exact case, and an empty needle is found at 0.
std::size_t findNoCase(std::string_view hay, std::string_view needle) {
    return upperCase(hay).find(upperCase(needle));
}

std::string fixedField(std::string_view s, std::size_t width) { return padRight(s, width); }

// Undoes fixedField, except that blanks which ended the original text are lost with the filling.
// When there is a NUL, blanks in front of it are kept, and a field starting with NUL is empty.
std::string trimField(std::string_view field) {
    auto nul = field.find('\0');
    if (nul != std::string_view::npos) return std::string(field.substr(0, nul));
    return trimRight(field);
}

// Uses to_string because numText would put a blank before the count. Only exactly 1 takes the
// singular, so 0 and negative counts take the plural.
std::string countOf(long long n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace tiplux
