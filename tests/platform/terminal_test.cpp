// The terminal platform: decoding of key and mouse bytes, the look of
// cells, and the platform itself on a pseudo terminal.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cwchar>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <locale.h>
#include <mutex>
#include <poll.h>
#include <pty.h>
#include <random>
#include <set>
#include <sys/mman.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "base/text_rules.h"
#include "platform/terminal.h"
#include "platform/terminal_cells.h"
#include "platform/terminal_input.h"
#include "platform/terminal_output.h"
#include "testing/scripted.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

namespace tiplux {
namespace {

// Two bytes, NUL and then the scan code, so ext(72) is {0, 72}. The initializer list gives the
// string its length; built from a C string, it would end at the NUL and be empty.
std::string ext(int code) { return std::string{'\0', static_cast<char>(code)}; }

// A key as the bytes these tables write it: one character, or NUL and the
// scan code; "" for none.
std::string keyBytes(const std::optional<Key>& key) {
    // An absent key becomes the empty string, which no real key yields, since those have one or
    // two bytes. nextKey and the tests that read once rely on that to tell "nothing yet" from a
    // key.
    if (!key) return {};
    return key->extended() ? ext(key->scanCode) : std::string(1, key->character);
}

// Everything the decoder makes of the bytes, keys as they are and mouse
// states as "mouse b c r" (and "up" or "down" for a wheel notch); with
// timedOut the trailing prefix is resolved.
std::vector<std::string> decodeAll(TerminalInputDecoder& d, bool timedOut) {
    // The loop takes events until the decoder has none left, so a single call can return several.
    // The decoder is passed by reference and keeps an unfinished prefix between calls; with
    // timedOut false that prefix stays inside and is not in the result.
    std::vector<std::string> out;
    while (auto ev = d.next(timedOut)) {
        if (ev->kind == TerminalEvent::Kind::Key) {
            out.push_back(keyBytes(ev->key));
            continue;
        }
        std::string m = "mouse " + std::to_string(ev->buttons) + " " + std::to_string(ev->column) + " " +
                        std::to_string(ev->row);
        // The sign carries the direction: a negative wheel value is a notch up, a positive one a
        // notch down. Zero adds nothing, so plain button and motion reports keep the short form.
        if (ev->wheel) m += ev->wheel < 0 ? " up" : " down";
        out.push_back(m);
    }
    return out;
}

// Uses a fresh decoder for each call, so no case can inherit a held button or a half sequence from
// the one before. The first pass returns what is complete at once, the second resolves the rest as
// if the delay had run out: for a lone ESC the first pass gives nothing and the second gives the
// ESC key.
std::vector<std::string> decode(std::string_view bytes) {
    TerminalInputDecoder d;
    d.feed(bytes);
    std::vector<std::string> out = decodeAll(d, false);
    for (auto& k : decodeAll(d, true)) out.push_back(k);
    return out;
}

// Byte values in brackets, one bracket per key, so that a failed comparison shows control codes
// legibly: {"a", ext(72)} becomes "[97][0 72]". An empty list gives "", a list holding one empty
// string gives "[]". The cast to unsigned char makes 0x84 print as 132 and not as -124.
std::string show(const std::vector<std::string>& keys) {
    std::ostringstream s;
    for (const auto& k : keys) {
        s << "[";
        for (std::size_t i = 0; i < k.size(); ++i) s << (i ? " " : "") << static_cast<int>(static_cast<unsigned char>(k[i]));
        s << "]";
    }
    return s.str();
}

// The bytes are a std::string because one case feeds a NUL. The expected keys are listed in order
// over both passes of decode, so they include what appears only once the delay is over.
struct KeyCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> keys;
};

// Each row goes through a complete decode and is compared as text from show. An empty expected
// list means that the bytes must vanish without leaving stray characters: the unknown ESC [99~
// must not come out as "99~", and an x right after it must still arrive.
TEST(TerminalInput, KeysOfTheTerminalBecomePcKeys) {
    // In the xterm form the number after the semicolon is one plus the modifier bits (Shift 1, Alt
    // 2, Ctrl 4, Meta 8): 3 is Alt, 5 is Ctrl, 9 is Meta. So ESC [1;3P and ESC ESC O P both have
    // to give 104 for Alt+F1. Literals such as "\x1b" "a" are split because a hexadecimal escape
    // would otherwise take the a as a further digit.
    const KeyCase cases[] = {
        {"letter", "a", {"a"}},
        {"several in one read", "ab\x1b[A", {"a", "b", ext(72)}},
        {"Enter", "\r", {"\r"}},
        {"Tab", "\t", {"\t"}},
        {"Backspace as DEL", "\x7f", {"\b"}},
        {"Backspace as BS", "\x08", {"\b"}},
        {"Ctrl+A", "\x01", {"\x01"}},
        {"Ctrl+Z", "\x1a", {"\x1a"}},
        {"Ctrl+Space is no key", std::string(1, '\0'), {}},
        {"umlaut in UTF-8", "\xc3\xa4", {"\x84"}},
        {"sharp s", "\xc3\x9f", {"\xe1"}},
        {"character outside code page 437", "\xe2\x82\xac", {}},
        {"smiley would be a control code", "\xe2\x98\xba", {}},
        {"stray continuation byte", "\x80x", {"x"}},
        {"Esc alone", "\x1b", {"\x1b"}},
        {"Esc twice", "\x1b\x1b", {"\x1b", "\x1b"}},
        {"Up (normal mode)", "\x1b[A", {ext(72)}},
        {"Down (application mode)", "\x1bOB", {ext(80)}},
        {"Right", "\x1b[C", {ext(77)}},
        {"Left", "\x1bOD", {ext(75)}},
        {"Home", "\x1b[H", {ext(71)}},
        {"Home as 1~", "\x1b[1~", {ext(71)}},
        {"Home as 7~", "\x1b[7~", {ext(71)}},
        {"End", "\x1bOF", {ext(79)}},
        {"End as 4~", "\x1b[4~", {ext(79)}},
        {"Page Up", "\x1b[5~", {ext(73)}},
        {"Page Down", "\x1b[6~", {ext(81)}},
        {"Insert", "\x1b[2~", {ext(82)}},
        {"Delete", "\x1b[3~", {ext(83)}},
        {"F1", "\x1bOP", {ext(59)}},
        {"F4", "\x1bOS", {ext(62)}},
        {"F1 as 11~", "\x1b[11~", {ext(59)}},
        {"F5", "\x1b[15~", {ext(63)}},
        {"F6", "\x1b[17~", {ext(64)}},
        {"F10", "\x1b[21~", {ext(68)}},
        {"F1 of the Linux console", "\x1b[[A", {ext(59)}},
        {"F5 of the Linux console", "\x1b[[E", {ext(63)}},
        {"Shift+Tab", "\x1b[Z", {ext(15)}},
        {"Ctrl+Left", "\x1b[1;5D", {ext(115)}},
        {"Ctrl+Right", "\x1b[1;5C", {ext(116)}},
        {"Shift+Left is Left", "\x1b[1;2D", {ext(75)}},
        {"Alt+F1", "\x1b[1;3P", {ext(104)}},
        {"Alt+F4", "\x1b[1;3S", {ext(107)}},
        {"Alt+F5", "\x1b[15;3~", {ext(108)}},
        {"Alt+F10", "\x1b[21;3~", {ext(113)}},
        {"Meta+F10", "\x1b[21;9~", {ext(113)}},
        {"Alt+F1 as Esc prefix", "\x1b\x1bOP", {ext(104)}},
        {"Alt+F10 as Esc prefix", "\x1b\x1b[21~", {ext(113)}},
        {"Shift+F1", "\x1b[1;2P", {ext(84)}},
        {"Ctrl+F2", "\x1b[1;5Q", {ext(95)}},
        {"Alt+a", "\x1b" "a", {ext(30)}},
        {"Alt+Shift+A", "\x1b" "A", {ext(30)}},
        {"Alt+q", "\x1bq", {ext(16)}},
        {"Alt+m", "\x1bm", {ext(50)}},
        {"Alt+o", "\x1bo", {ext(24)}},
        {"Alt+Shift+O waits out its delay", "\x1bO", {ext(24)}},
        {"Alt+1", "\x1b" "1", {ext(120)}},
        {"Alt+0", "\x1b" "0", {ext(129)}},
        {"Alt+-", "\x1b-", {ext(130)}},
        {"Alt+Backspace", "\x1b\x7f", {ext(14)}},
        {"Alt+Backspace as BS", "\x1b\x08", {ext(14)}},
        {"Alt+#", "\x1b#", {ext(43)}},
        {"Alt+ü", "\x1b\xc3\xbc", {ext(26)}},
        {"Alt+comma has no code", "\x1b,", {}},
        {"keypad digit in application mode", "\x1bOq", {"1"}},
        {"keypad Enter", "\x1bOM", {"\r"}},
        {"unknown tilde key", "\x1b[99~", {}},
        {"unknown sequence then a key", "\x1b[99~x", {"x"}},
        {"terminal answer", "\x1b[?1;2c", {}},
        {"focus report", "\x1b[I", {}},
        {"paste bracket", "\x1b[200~hi\x1b[201~", {"h", "i"}},
        {"unfinished sequence is dropped", "\x1b[1;", {}},
        {"control byte cuts a sequence", "\x1b[1\rx", {"\r", "x"}},
        {"wheel is no key but a mouse event", "\x1b[<64;3;3M", {"mouse 0 3 3 up"}},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(show(decode(c.bytes)), show(c.keys)) << c.what;
}

// One decoder goes through all three parts, so each part also checks that the one before left
// nothing behind. False means that more bytes may still come, true that the waiting time is over.
TEST(TerminalInput, PrefixesWaitForTheirRestUntilTheDelayIsOver) {
    TerminalInputDecoder d;
    d.feed("\x1b");
    EXPECT_TRUE(decodeAll(d, false).empty());
    EXPECT_TRUE(d.hasPartial());
    d.feed("[");
    EXPECT_TRUE(decodeAll(d, false).empty());
    d.feed("A");
    EXPECT_EQ(show(decodeAll(d, false)), show({ext(72)})) << "the sequence, not Esc and text";
    EXPECT_FALSE(d.hasPartial());

    // The two bytes C3 B6 are one umlaut, 0x94 in code page 437. After the first byte alone
    // nothing may come out, because a read from the terminal can end in the middle of a character.
    d.feed("\xc3");
    EXPECT_TRUE(decodeAll(d, false).empty());
    d.feed("\xb6");
    EXPECT_EQ(show(decodeAll(d, false)), show({"\x94"})) << "UTF-8 split between two reads";

    // Dropping the prefix must also bring the decoder back to its starting state. If it still
    // believed itself inside the sequence, the x fed next would be taken as its final byte and
    // lost.
    d.feed("\x1b[1;");
    EXPECT_TRUE(decodeAll(d, false).empty());
    EXPECT_TRUE(decodeAll(d, true).empty()) << "an unfinished sequence is dropped, never shown as text";
    EXPECT_FALSE(d.hasPartial());
    d.feed("x");
    EXPECT_EQ(show(decodeAll(d, false)), show({"x"}));
}

// The constructor argument false turns UTF-8 decoding off, so each high byte is a character by
// itself: E4 gives 0x84, DF gives 0xE1, and FC after an ESC is Alt with the umlaut, scan code 26.
TEST(TerminalInput, WithoutUtf8HighBytesAreLatin1) {
    TerminalInputDecoder d(false);
    d.feed("\xe4\xdf\x1b\xfc");
    EXPECT_EQ(show(decodeAll(d, true)), show({"\x84", "\xe1", ext(26)}));
}

TEST(TerminalInput, Latin1SignsWithoutAGlyphAreNoKeys) {
    // Currency sign, a C1 control and the soft hyphen have no code page 437
    // glyph; they once came out as the character 255 (a blank).
    TerminalInputDecoder d(false);
    // Of these bytes a, b and A0 survive. A0 is the no-break space, which does have a code page
    // 437 position, 255, so the last expected key is a real one and not the substitute for a
    // missing glyph. The literal is split before the b because b is a hexadecimal digit.
    d.feed("a\xa4\x80\xad\x85" "b\xa0");
    EXPECT_EQ(show(decodeAll(d, true)), show({"a", "b", "\xff"}));
}

TEST(TerminalInput, EveryAltCombinationTranslatesBackToTheTypedCharacter) {
    // The program turns the scan code back into a character; for every
    // character a user can type with Alt that must give the character again.
    ScriptedPlatform p;
    // The toolkit is used here without any input: the loop puts a scan code into LastScanCode by
    // hand, altKeyChar reads it and leaves its answer in AltChar.
    Toolkit tk(p);
    const std::string typed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-#";
    for (char c : typed) {
        std::vector<std::string> keys = decode(std::string("\x1b") + c);
        // These two checks must be assertions that stop the test, because the next line reads the
        // second byte of the first key and would go out of range for an empty list or a one-byte
        // key.
        ASSERT_EQ(keys.size(), 1u) << c;
        ASSERT_EQ(keys[0].size(), 2u) << c;
        tk.LastScanCode = static_cast<unsigned char>(keys[0][1]);
        EXPECT_TRUE(Platform::isAltScanCode(tk.LastScanCode)) << c;
        altKeyChar(tk);
        // The comparison is with the capital because Alt+a and Alt+Shift+A share the scan code 30:
        // the case is lost in the decoder and the way back can give one letter only.
        EXPECT_EQ(tk.AltChar, upperCase(std::string(1, c))) << c;
    }
    // Umlauts upper-case to their capitals, which upperCase leaves alone.
    for (auto [typedChar, upper] : {std::pair{"ä", "Ä"}, {"ö", "Ö"}, {"ü", "Ü"}, {"Ä", "Ä"}, {"Ö", "Ö"}, {"Ü", "Ü"}}) {
        // The umlaut is typed as its UTF-8 bytes after ESC, so this also covers a prefix followed
        // by a character of two bytes. The expected side goes through cp, since AltChar holds the
        // code page byte and the literal in the source does not.
        std::vector<std::string> keys = decode(std::string("\x1b") + typedChar);
        ASSERT_EQ(keys.size(), 1u) << typedChar;
        tk.LastScanCode = static_cast<unsigned char>(keys[0][1]);
        altKeyChar(tk);
        EXPECT_EQ(tk.AltChar, cp(upper)) << typedChar;
    }
    // Alt+Backspace is decoded to scan code 14, and that code has to turn back into a backspace
    // character rather than into a letter.
    tk.LastScanCode = static_cast<unsigned char>(decode("\x1b\x7f")[0][1]);
    altKeyChar(tk);
    EXPECT_EQ(tk.AltChar, "\b");
}

// The states are the texts of decodeAll: buttons, column, row. The buttons are bits, 1 for the
// left and 2 for the right, so 3 means that both are down; columns and rows count from 1.
struct MouseCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> states;
};

// The old report is ESC [ M and three raw bytes, each raised by 32 to keep it out of the control
// range. x10(0, 10, 5) ends in the bytes 32, 42 and 37. Its release code 3 does not say which
// button went up.
std::string x10(int code, int column, int row) {
    return std::string("\x1b[M") + static_cast<char>(code + 32) + static_cast<char>(column + 32) +
           static_cast<char>(row + 32);
}

// A button state is remembered from report to report, so the order inside a row matters. A key
// that arrives while a button is down is preceded by a state with no buttons: the release may have
// been lost, and the press must not stay for ever.
TEST(TerminalInput, MouseReportsBecomeButtonStatesAtCells) {
    // The first number of a report is a sum: 0 left, 1 middle, 2 right, plus 4 for Shift, 8 for
    // Alt, 16 for Ctrl, 32 for motion and 64 for the wheel. So 73 is 64+8+1, a notch down with Alt
    // held. A final M is a press or a motion, a final m a release. Presses outside 80 by 25 are
    // dropped, while a drag that began inside is clamped to the edge.
    const MouseCase cases[] = {
        {"left click", "\x1b[<0;10;5M\x1b[<0;10;5m", {"mouse 1 10 5", "mouse 0 10 5"}},
        {"right click", "\x1b[<2;3;4M\x1b[<2;3;4m", {"mouse 2 3 4", "mouse 0 3 4"}},
        {"drag with the left button",
         "\x1b[<0;10;5M\x1b[<32;11;5M\x1b[<32;12;6M\x1b[<0;12;6m",
         {"mouse 1 10 5", "mouse 1 11 5", "mouse 1 12 6", "mouse 0 12 6"}},
        {"motion within the same cell is no news", "\x1b[<0;10;5M\x1b[<32;10;5M", {"mouse 1 10 5"}},
        {"both buttons", "\x1b[<0;1;1M\x1b[<2;1;1M\x1b[<0;1;1m\x1b[<2;1;1m",
         {"mouse 1 1 1", "mouse 3 1 1", "mouse 2 1 1", "mouse 0 1 1"}},
        {"with Ctrl or Shift held", "\x1b[<16;2;2M\x1b[<4;2;2m", {"mouse 1 2 2", "mouse 0 2 2"}},
        {"middle button is ignored", "\x1b[<1;5;5M\x1b[<1;5;5m", {"mouse 0 5 5"}},
        {"wheel notches up and down", "\x1b[<64;5;5M\x1b[<65;6;7M", {"mouse 0 5 5 up", "mouse 0 6 7 down"}},
        {"wheel with Shift, Alt or Ctrl held", "\x1b[<68;5;5M\x1b[<73;5;5M\x1b[<81;5;5M",
         {"mouse 0 5 5 up", "mouse 0 5 5 down", "mouse 0 5 5 down"}},
        {"wheel in the old report form", x10(64, 3, 4) + x10(65, 3, 4), {"mouse 0 3 4 up", "mouse 0 3 4 down"}},
        {"wheel while the left button is held", "\x1b[<0;2;2M\x1b[<65;2;3M\x1b[<0;2;3m",
         {"mouse 1 2 2", "mouse 1 2 3 down", "mouse 0 2 3"}},
        {"sideways wheel, further buttons and notches outside the screen are ignored",
         "\x1b[<66;5;5M\x1b[<67;5;5M\x1b[<128;5;5M\x1b[<64;81;5M\x1b[<65;5;26M", {}},
        {"a key ends a press whose release was lost", "\x1b[<0;10;10Mx\x1b[<32;11;10M",
         {"mouse 1 10 10", "mouse 0 10 10", "x", "mouse 0 11 10"}},
        {"a late release after it changes nothing", "\x1b[<2;4;4M\x1b[A\x1b[<2;4;4m",
         {"mouse 2 4 4", "mouse 0 4 4", ext(72), "mouse 0 4 4"}},
        {"press right of the screen is ignored", "\x1b[<0;81;5M", {}},
        {"press below the screen is ignored", "\x1b[<0;5;26M", {}},
        {"dragging out of the screen stays at its edge", "\x1b[<0;79;24M\x1b[<32;90;30M\x1b[<0;95;40m",
         {"mouse 1 79 24", "mouse 1 80 25", "mouse 0 80 25"}},
        {"old report form", x10(0, 10, 5) + x10(32, 11, 5) + x10(3, 11, 5),
         {"mouse 1 10 5", "mouse 1 11 5", "mouse 0 11 5"}},
        {"key between mouse reports", "\x1b[<0;4;4Mq\x1b[<0;4;4m", {"mouse 1 4 4", "mouse 0 4 4", "q", "mouse 0 4 4"}},
    };
    for (const MouseCase& c : cases) EXPECT_EQ(decode(c.bytes), c.states) << c.what;
}

// --- the look of cells ---------------------------------------------------

TEST(TerminalCells, EveryCodeHasAOneColumnGlyph) {
    // wcwidth answers according to the character type locale, and in the plain C locale it does
    // not know the box and shade characters. Without this locale the width check would say nothing
    // about the glyphs, hence the skip.
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (!utf8) GTEST_SKIP() << "no C.UTF-8 locale";
    // uselocale changes the locale of this thread only and returns the previous one, which is kept
    // to be put back at the end.
    locale_t before = uselocale(utf8);
    for (int c = 0; c < 256; ++c) {
        char32_t u = displayChar(static_cast<std::uint8_t>(c), true);
        // Code 0 is the one exception to the plain table lookup: it is shown as a blank, because a
        // NUL has no width of its own and would move the following cells to the left.
        EXPECT_EQ(u, c == 0 ? U' ' : cp437ToUnicode(static_cast<std::uint8_t>(c))) << c;
        EXPECT_EQ(wcwidth(static_cast<wchar_t>(u)), 1) << "code " << c << " would shift the rest of the row";
    }
    // The old locale goes back in before the new one is freed; freeing a locale that is still in
    // use by the thread is undefined.
    uselocale(before);
    freelocale(utf8);
}

TEST(TerminalCells, WithoutUnicodeEveryCodeIsPrintableAscii) {
    for (int c = 0; c < 256; ++c) {
        char32_t a = displayChar(static_cast<std::uint8_t>(c), false);
        // The range ends before 0x7F because DEL is a control character and takes no column. Codes
        // that are printable ASCII already must come through unchanged, which the next check asks
        // for.
        EXPECT_TRUE(a >= 0x20 && a < 0x7F) << c;
        if (c >= 0x20 && c < 0x7F) {
            EXPECT_EQ(a, static_cast<char32_t>(c));
        }
    }
    // The glyphs are written as UTF-8 for legibility and turned into code page bytes by cp, so
    // that each byte of the result is one cell.
    struct Case { const char* glyphs; const char* ascii; };
    const Case cases[] = {
        {"┌─┐│┘└┼├┤┬┴", "+-+|+++++++"},
        {"╔═╗║╝╚╬╟╢", "+=+|+++++"},
        {"░▒▓█▄▀■", ".:######"},
        {"äöüÄÖÜßé", "aouAOUse"},
        {"↑↓→←", "^v><"},
        {"≡±", "??"},
    };
    for (const Case& c : cases) {
        std::string in = cp(c.glyphs), out;
        for (unsigned char b : in) out += static_cast<char>(displayChar(b, false));
        // The expected text is cut to the number of glyphs, so a row may give more ASCII
        // characters than it has glyphs; the comparison covers the positions that exist in both.
        EXPECT_EQ(out, std::string(c.ascii).substr(0, out.size())) << c.glyphs;
    }
}

TEST(TerminalCells, ColourPairsReproduceForegroundAndBackground) {
    for (ColorMode mode : {ColorMode::Colors16, ColorMode::Colors8}) {
        // Holds the colours of every pair seen so far in this mode. Two pair numbers with the same
        // two colours would fail the insertion, so the numbering has to be free of duplicates from
        // 1 to colorPairCount.
        std::set<std::pair<int, int>> seen;
        for (int p = 1; p <= colorPairCount(mode); ++p) {
            PairColors c = pairColors(p, mode);
            EXPECT_TRUE(seen.insert({c.foreground, c.background}).second) << "pair " << p << " twice";
        }
        for (int attr = 0; attr < 256; ++attr) {
            CellLook look = cellLook(static_cast<std::uint8_t>(attr), mode);
            ASSERT_GE(look.pair, 1);
            ASSERT_LE(look.pair, colorPairCount(mode));
            PairColors c = pairColors(look.pair, mode);
            // A PC attribute keeps the foreground in the low four bits, the background in the next
            // three and blinking in the top bit. 0x9F is therefore foreground 15 on background 1,
            // blinking. The background has three bits only, so it is never one of the bright
            // colours.
            int fg = attr & 15, bg = (attr >> 4) & 7;
            EXPECT_EQ(c.background, terminalColor(bg)) << attr;
            // With 16 colours the bright foregrounds are colours of their own and bold must stay
            // off. With 8 they are the dark colour plus bold, which fails where the dark colour
            // equals the background: 0x19 would be blue on blue, so white is wanted instead, and
            // for 0x7F, where the background is white itself, black.
            if (mode == ColorMode::Colors16) {
                EXPECT_EQ(c.foreground, terminalColor(fg)) << attr;
                EXPECT_FALSE(look.bold) << attr;
            } else if (fg >= 8 && (fg & 7) == bg) {
                // Bright on its own dark colour: a colour that shows there.
                EXPECT_EQ(c.foreground, terminalColor(bg == 7 ? 0 : 7)) << attr;
                EXPECT_TRUE(look.bold) << attr;
            } else {
                EXPECT_EQ(c.foreground, terminalColor(fg & 7)) << attr;
                EXPECT_EQ(look.bold, fg >= 8) << attr;
            }
            EXPECT_EQ(look.blink, (attr & 0x80) != 0) << attr;
        }
    }
    // PC colour numbers against the terminal's order.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    // PC numbers have blue in the lowest bit and red in the third, terminals the other way round,
    // so the two bits change places: 1 becomes 4, 3 becomes 6, and 11, which is 8+3, becomes 14.
    // The bright bit stays where it is.
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(terminalColor(pc), expected[pc]) << pc;
}

TEST(TerminalCells, MonochromeShowsNormalBrightUnderlinedInverseAndHidden) {
    struct Case { int attr; CellLook look; };
    // Builds the expected look from its five flags and leaves the colour pair at its default,
    // since a monochrome cell is described by attributes alone.
    auto look = [](bool bold, bool blink, bool reverse, bool underline, bool hidden) {
        CellLook l;
        l.bold = bold, l.blink = blink, l.reverse = reverse, l.underline = underline, l.hidden = hidden;
        return l;
    };
    // The rows fix an order of decisions. Equal foreground and background, as in 0x00, 0x33 and
    // 0x77, is hidden text; a background other than 0 gives inverse; foreground 1 on black gives
    // an underline; the bright bit adds bold. In 0x08 the bright bit keeps grey on black visible,
    // although its dark colour equals the background.
    const Case cases[] = {
        {0x07, look(false, false, false, false, false)},
        {0x0F, look(true, false, false, false, false)},
        {0x01, look(false, false, false, true, false)},
        {0x70, look(false, false, true, false, false)},
        {0x78, look(true, false, true, false, false)},
        {0x00, look(false, false, false, false, true)},
        {0x77, look(false, false, true, false, true)},
        {0x87, look(false, true, false, false, false)},
        // A bright foreground over its own dark colour is bright text.
        {0x7F, look(true, false, true, false, false)},
        {0x08, look(true, false, false, false, false)},
        {0x09, look(true, false, false, true, false)},
        {0x3B, look(true, false, true, false, false)},
        {0xF8, look(true, true, true, false, false)},
        {0x33, look(false, false, true, false, true)},
    };
    for (const Case& c : cases) EXPECT_EQ(cellLook(static_cast<std::uint8_t>(c.attr), ColorMode::Monochrome), c.look) << c.attr;
}

TEST(TerminalCells, TooSmallNoticeFitsEveryWidth) {
    // Runs down to a width of one column, where the notice has to break inside words and numbers
    // and still must not produce an empty or overlong line.
    for (bool unicode : {true, false}) {
        for (int width = 1; width <= 80; ++width) {
            std::vector<std::string> lines = tooSmallNotice(60, 20, width, unicode);
            std::string all;
            for (const auto& l : lines) {
                int n = 0;
                for (unsigned char c : l) {
                    // Counts characters, not bytes: a UTF-8 continuation byte has the form
                    // 10xxxxxx and is passed over, so the multiplication sign, C3 97, counts once.
                    n += (c & 0xC0) != 0x80;
                    if (!unicode) {
                        EXPECT_LT(c, 0x80);
                    }
                }
                EXPECT_LE(n, width) << l;
                EXPECT_GT(n, 0);
                // The pieces are joined before the search because a narrow width cuts the numbers
                // apart: with one column the 8 and the 0 of "80" stand on different lines.
                all += l;
            }
            EXPECT_NE(all.find("80"), std::string::npos);
            EXPECT_NE(all.find("60"), std::string::npos) << "the present size";
        }
    }
    std::vector<std::string> wide = tooSmallNotice(70, 25, 200, true);
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_NE(wide[0].find("mindestens 80 \u00d7 25 Zeichen"), std::string::npos);
    EXPECT_NE(wide[0].find("vergr\u00f6\u00dfern"), std::string::npos);
}

// --- the bytes for cells ---------------------------------------------------

// The strings of xterm-256color, as terminfo has them.
TerminalStrings xtermStrings() {
    // In these strings %i adds one to the row and column, which the caller counts from zero: cup
    // with 3 and 5 gives ESC [4;6H.
    TerminalStrings s;
    s.cup = "\x1b[%i%p1%d;%p2%dH";
    s.hpa = "\x1b[%i%p1%dG";
    s.cuf = "\x1b[%p1%dC";
    s.sgr0 = "\x1b(B\x1b[m";
    s.bold = "\x1b[1m";
    s.blink = "\x1b[5m";
    s.rev = "\x1b[7m";
    s.smul = "\x1b[4m";
    // The conditions choose the shortest form by colour number: below 8 it is 3n, below 16 it is 9
    // and n-8, above that the indexed form. Colour 15 becomes ESC [97m, colour 4 becomes ESC [34m.
    // setab does the same with 4, 10 and 48.
    s.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    s.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    s.clear = "\x1b[H\x1b[2J";
    s.smam = "\x1b[?7h";
    s.rmam = "\x1b[?7l";
    // Both flags together mean that the cursor stays in the last column after writing there and
    // wraps only with the next character. That is what allows the bottom right cell to be written
    // without scrolling.
    s.autoMargins = s.eatsNewline = true;
    return s;
}

// Rows and columns count from zero. The character is already Unicode, while the attribute is still
// the PC byte, which render turns into a look for the colour mode under test.
struct Put { int row, column; char32_t ch; int attribute; };

// The screen is cleared first and those bytes are thrown away, so that every case starts from a
// known state, cursor at the top left and normal attributes. What remains is the cost of the cells
// alone: the first cell at 0, 0 needs no move at all.
std::string render(const TerminalStrings& strings, ColorMode mode, const std::vector<Put>& puts, int columns = 80) {
    CellOutput o(strings, mode);
    o.setSize(columns, 25);
    std::string out;
    o.clearScreen(out);
    out.clear();
    for (const Put& p : puts) o.put(out, p.row, p.column, p.ch, cellLook(static_cast<std::uint8_t>(p.attribute), mode));
    return out;
}

TEST(TerminalOutput, WritesOnlyTheAttributeChangesAndTheMovesNeeded) {
    TerminalStrings xterm = xtermStrings();
    // The marks such as $<5> are terminfo delays in milliseconds. They are instructions to the
    // sender and would show up as text on the screen if they were passed on.
    TerminalStrings vt100;  // padded strings, no colours
    vt100.cup = "\x1b[%i%p1%d;%p2%dH$<5>";
    vt100.sgr0 = "\x1b[m\x0f$<2>";
    vt100.bold = "\x1b[1m$<2>";
    vt100.blink = "\x1b[5m$<2>";
    vt100.rev = "\x1b[7m$<2>";
    vt100.smul = "\x1b[4m$<2>";
    // For ordinary strings a reset and colours can be merged into one sequence, as in ESC
    // [0;97;44m. That works only if each is a simple SGR sequence ending in m, so here every
    // string has to be sent separately and unchanged.
    TerminalStrings odd = xterm;  // a reset and a colour string that are no plain SGR
    odd.sgr0 = "\x1b[0;10m";
    odd.setab = "\x1b]bg%p1%d\x07";
    // setf and setb take the colours in the PC order, so no exchange of red and blue is wanted:
    // attribute 0x14, foreground 4 on background 1, has to give 34 and 41.
    TerminalStrings pcOrder = xterm;  // only the old colour strings
    pcOrder.setaf = pcOrder.setab = "";
    pcOrder.setf = "\x1b[3%p1%dm";
    pcOrder.setb = "\x1b[4%p1%dm";
    // Without eatsNewline the last cell can be written only with automatic margins switched off
    // around it. The next variant takes away those two strings as well, and then the cell has to
    // be left alone, since a scroll would spoil the whole screen.
    TerminalStrings scrolls = xterm;  // writing the last cell scrolls
    scrolls.eatsNewline = false;
    TerminalStrings scrollsAlways = scrolls;
    scrollsAlways.smam = scrollsAlways.rmam = "";

    struct Case {
        const char* what;
        const TerminalStrings* strings;
        ColorMode mode;
        std::vector<Put> puts;
        std::string bytes;
        // Eighty columns are the default because a saving depends on it: after column 80 the
        // terminal itself goes on in the next row. On 100 columns the cursor would go to column
        // 81, so that case expects an explicit move.
        int columns = 80;
    };
    // Attributes can be added one by one but not taken away one by one, so switching blink off
    // costs a reset with both colours given again: 0;97;44. After a cell in the last column the
    // cursor may be waiting to wrap, so the next move must be an absolute one with row and column,
    // even within the same row.
    const Case cases[] = {
        {"next cell: no move, no colours", &xterm, ColorMode::Colors16, {{0, 0, 'a', 0x1F}, {0, 1, 'b', 0x1F}},
         "\x1b[97;44ma" "b"},
        {"foreground alone", &xterm, ColorMode::Colors16, {{3, 5, 'a', 0x1F}, {3, 6, 'b', 0x1E}},
         "\x1b[4;6H\x1b[97;44ma\x1b[93mb"},
        {"background alone", &xterm, ColorMode::Colors16, {{0, 0, 'a', 0x1F}, {0, 1, 'b', 0x4F}},
         "\x1b[97;44ma\x1b[41mb"},
        {"blink on, then off again resets", &xterm, ColorMode::Colors16,
         {{0, 0, 'a', 0x1F}, {0, 1, 'b', 0x9F}, {0, 2, 'c', 0x1F}},
         "\x1b[97;44ma\x1b[5mb\x1b[0;97;44mc"},
        {"bright colours as bold on 8 colours", &xterm, ColorMode::Colors8,
         {{0, 0, 'a', 0x1F}, {0, 1, 'b', 0x17}},
         "\x1b[1;37;44ma\x1b[0;37;44mb"},
        {"farther in the row", &xterm, ColorMode::Colors16, {{2, 0, 'a', 0x07}, {2, 40, 'b', 0x07}},
         "\x1b[3;1H\x1b[37;40ma\x1b[41Gb"},
        {"a little farther in the row", &xterm, ColorMode::Colors16, {{2, 0, 'a', 0x07}, {2, 3, 'b', 0x07}},
         "\x1b[3;1H\x1b[37;40ma\x1b[4Gb"},
        {"another row", &xterm, ColorMode::Colors16, {{2, 0, 'a', 0x07}, {9, 10, 'b', 0x07}},
         "\x1b[3;1H\x1b[37;40ma\x1b[10;11Hb"},
        {"Unicode as UTF-8", &xterm, ColorMode::Colors16, {{0, 0, U'\u2592', 0x07}}, "\x1b[37;40m\xe2\x96\x92"},
        {"past the last column into the next row", &xterm, ColorMode::Colors16,
         {{0, 79, 'a', 0x07}, {1, 0, 'b', 0x07}}, "\x1b[80G\x1b[37;40mab"},
        {"on a wider terminal the next row is addressed", &xterm, ColorMode::Colors16,
         {{0, 79, 'a', 0x07}, {1, 0, 'b', 0x07}}, "\x1b[80G\x1b[37;40ma\x1b[2;1Hb", 100},
        {"after the last column the cursor is addressed", &xterm, ColorMode::Colors16,
         {{0, 79, 'a', 0x07}, {0, 10, 'b', 0x07}}, "\x1b[80G\x1b[37;40ma\x1b[1;11Hb"},
        {"monochrome: underline, bright, inverse, hidden", &xterm, ColorMode::Monochrome,
         {{0, 0, 'a', 0x01}, {0, 1, 'b', 0x09}, {0, 2, 'c', 0x70}, {0, 3, 'd', 0x00}},
         "\x1b[4ma\x1b[1mb\x1b[0;7mc\x1b[0m "},
        {"padding is left out", &vt100, ColorMode::Monochrome, {{1, 1, 'a', 0x0F}, {1, 2, 'b', 0x07}},
         "\x1b[2;2H\x1b[1ma\x1b[0mb"},
        {"a reset that is no plain SGR is written as it is", &odd, ColorMode::Colors16,
         {{0, 0, 'a', 0x9F}, {0, 1, 'b', 0x1F}},
         "\x1b[5m\x1b[97m\x1b]bg4\x07" "a\x1b[0;10m\x1b[97m\x1b]bg4\x07" "b"},
        {"old colour strings in PC order", &pcOrder, ColorMode::Colors16, {{0, 0, 'a', 0x14}}, "\x1b[34;41ma"},
        {"bottom right with the margins off", &scrolls, ColorMode::Colors16, {{24, 79, 'a', 0x07}},
         "\x1b[25;80H\x1b[37;40m\x1b[?7la\x1b[?7h"},
        {"bottom right left alone where the margins stay on", &scrollsAlways, ColorMode::Colors16,
         {{24, 79, 'a', 0x07}, {24, 78, 'b', 0x07}}, "\x1b[25;79H\x1b[37;40mb"},
    };
    // Both sides go through show, so a difference appears as byte values and no escape sequence
    // reaches the terminal on which the tests run.
    for (const Case& c : cases)
        EXPECT_EQ(show({render(*c.strings, c.mode, c.puts, c.columns)}), show({c.bytes})) << c.what;
}

TEST(TerminalOutput, AnUnknownAttributeStartsWithTheFullResetAndNormalIsKeptSilent) {
    // In contrast to render nothing is cleared here, so the object does not know the cursor or the
    // attributes and has to write an absolute move and the whole reset before the first cell.
    CellOutput o(xtermStrings(), ColorMode::Colors16);
    std::string out;
    o.put(out, 0, 0, 'a', cellLook(0x1F, ColorMode::Colors16));
    EXPECT_EQ(show({out}), show({"\x1b[1;1H\x1b(B\x1b[m\x1b[97;44ma"})) << "nothing known at first";
    out.clear();
    // forget must drop both the position and the attributes. The next cell is the direct neighbour
    // with the same look, so without it only the letter b would be written.
    o.forget();
    o.put(out, 0, 1, 'b', cellLook(0x1F, ColorMode::Colors16));
    EXPECT_EQ(show({out}), show({"\x1b[1;2H\x1b(B\x1b[m\x1b[97;44mb"})) << "somebody else wrote meanwhile";
    out.clear();
    EXPECT_FALSE(o.attributesNormal());
    // The first call writes the full reset string, the second nothing, because the state is
    // tracked. That lets every way out of the screen call it without checking first.
    o.resetAttributes(out);
    EXPECT_EQ(show({out}), show({"\x1b(B\x1b[m"}));
    out.clear();
    o.resetAttributes(out);
    EXPECT_EQ(out, "") << "already normal";
}

// Just enough of a terminal to replay what the platform writes: cursor
// addressing, clearing, SGR colours and attributes, UTF-8, and the delayed
// wrap of the last column; everything else is skipped.
struct MiniTerminal {
    // The comparison covers the character and the rendition, and a new cell is a blank in default
    // colours, the same as a cleared terminal shows.
    struct Cell {
        char32_t ch = U' ';
        Rendition r;
        bool operator==(const Cell&) const = default;
    };
    int columns, rows;
    std::vector<Cell> cells;
    int row = 0, col = 0;
    // Set after a character in the last column: the cursor stays there and the wrap happens only
    // when another character follows. Any cursor move in between cancels it.
    bool pendingWrap = false;
    // Set when a wrapped character would need a row below the last one. The cells are not moved;
    // the flag is enough for a test to see that the drawing has gone wrong.
    bool scrolled = false;
    Rendition current;

    MiniTerminal(int c, int r) : columns(c), rows(r), cells(static_cast<std::size_t>(c * r)) {}
    Cell& at(int r, int c) { return cells[static_cast<std::size_t>(r * columns + c)]; }

    // Every branch moves i forward itself, so the loop header has no step. Nothing is remembered
    // about a sequence or character cut at the end of the input, so callers have to pass whole
    // flushes.
    void feed(std::string_view s) {
        for (std::size_t i = 0; i < s.size();) {
            unsigned char b = static_cast<unsigned char>(s[i]);
            if (b == 0x1b) {
                i = escape(s, i + 1);
            } else if (b == '\r') {
                col = 0, pendingWrap = false, ++i;
            } else if (b == '\n') {
                row = std::min(row + 1, rows - 1), pendingWrap = false, ++i;
            } else if (b < 0x20 || b == 0x7f) {
                ++i;
            } else {
                // The lead byte gives the length, and the mask keeps its payload bits: for three
                // bytes 0x3F >> 2 is 0x0F. E2 96 92 gives 2, then 0x96, then 0x2592. Continuation
                // bytes add six bits each.
                int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
                char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
                for (int k = 1; k < n && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
                i += static_cast<std::size_t>(n);
                print(c);
            }
        }
    }
    // The wrap is carried out before the character is stored, so a full row leaves the cursor on
    // that row until something follows. On the last row the cursor is held and the scroll noted.
    void print(char32_t c) {
        if (pendingWrap) {
            pendingWrap = false;
            col = 0;
            if (++row >= rows) scrolled = true, row = rows - 1;
        }
        at(row, col) = {c, current};
        if (col == columns - 1) pendingWrap = true;
        else ++col;
    }
    // Gets the index just after ESC and returns the index of the first byte after the sequence,
    // which may lie beyond the end if the input stops early; the loop in feed ends in that case.
    // Whatever is not understood is skipped as a whole, so its bytes are not printed.
    std::size_t escape(std::string_view s, std::size_t i) {
        if (i >= s.size()) return i;
        // Character set selection is ESC, a parenthesis and one letter, as the ESC ( B in the
        // reset string of xterm. Without this branch the B would land on the screen.
        if (s[i] == '(' || s[i] == ')') return i + 2;
        if (s[i] == ']') {  // up to BEL or ST
            while (i < s.size() && s[i] != '\x07' && !(s[i] == '\x1b' && i + 1 < s.size() && s[i + 1] == '\\')) ++i;
            // The end mark is one byte for BEL and two for ESC with a backslash.
            return i + (i < s.size() && s[i] == '\x07' ? 1 : 2);
        }
        if (s[i] != '[') return i + 1;
        ++i;
        bool priv = i < s.size() && (s[i] == '?' || s[i] == '>');
        std::string params;
        while (i < s.size() && !(s[i] >= 0x40 && s[i] <= 0x7e)) params += s[i++];
        if (i >= s.size()) return i;
        char final = s[i++];
        // Private modes such as ESC [?25l and sequences with a space, such as the cursor shape ESC
        // [1 q, change no cell. They have to leave before the numbers are read, because std::stoi
        // throws on "?25".
        if (priv || params.find(' ') != std::string::npos) return i;
        std::vector<int> p;
        std::stringstream in(params);
        for (std::string item; std::getline(in, item, ';');) p.push_back(item.empty() ? 0 : std::stoi(item));
        // A missing parameter and a zero both mean the default, so ESC [H is row 1, column 1,
        // which is stored as 0, 0.
        auto arg = [&](std::size_t k, int def) { return k < p.size() && p[k] > 0 ? p[k] : def; };
        switch (final) {
            case 'H': row = std::min(arg(0, 1), rows) - 1, col = std::min(arg(1, 1), columns) - 1, pendingWrap = false; break;
            case 'G': col = std::min(arg(0, 1), columns) - 1, pendingWrap = false; break;
            case 'C': col = std::min(col + arg(0, 1), columns - 1), pendingWrap = false; break;
            case 'J':
                // Without a parameter or with 0 the clearing starts at the cursor, otherwise at
                // the first cell. The cleared cells take the current rendition, so a screen
                // cleared under a left-over attribute is noticed.
                for (int k = (p.empty() || p[0] == 0) ? row * columns + col : 0; k < rows * columns; ++k)
                    cells[static_cast<std::size_t>(k)] = Cell{U' ', current};
                break;
            case 'm': sgr(p); break;
            default: break;
        }
        return i;
    }
    // Takes a copy because an empty list gets a 0 added: ESC [m is the same as ESC [0m.
    void sgr(std::vector<int> p) {
        if (p.empty()) p.push_back(0);
        // The parameters act from left to right, so 0;97;44 first resets and then sets colour 15
        // on 4. The bright ranges from 90 and from 100 are stored as 8 to 15. The form 38;5;n uses
        // up three parameters, hence the additional step of two; -1 stands for the default colour.
        for (std::size_t k = 0; k < p.size(); ++k) {
            int v = p[k];
            if (v == 0) current = {};
            else if (v == 1) current.bold = true;
            else if (v == 4) current.underline = true;
            else if (v == 5) current.blink = true;
            else if (v == 7) current.reverse = true;
            else if (v >= 30 && v <= 37) current.foreground = v - 30;
            else if (v >= 40 && v <= 47) current.background = v - 40;
            else if (v >= 90 && v <= 97) current.foreground = v - 90 + 8;
            else if (v >= 100 && v <= 107) current.background = v - 100 + 8;
            else if (v == 39) current.foreground = -1;
            else if (v == 49) current.background = -1;
            else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5)
                (v == 38 ? current.foreground : current.background) = p[k + 2], k += 2;
        }
    }
};

// A terminal that draws into a memory file, so that everything written can
// be replayed.
struct MemoryTerminal {
    // A memory file takes every byte unchanged and without a reader, so nothing can block and no
    // thread is needed, unlike on a pseudo terminal.
    int out = ::memfd_create("tiplux-test-terminal", MFD_CLOEXEC);
    int in[2] = {-1, -1};
    // How far the output has been handed out by fresh. Everything from here to the file position
    // is new.
    long replayed = 0;
    std::unique_ptr<TerminalPlatform> t;

    MemoryTerminal(const char* term, int columns, int rows) {
        if (out < 0 || ::pipe(in) != 0) throw std::runtime_error("memfd");
        TerminalOptions o;
        o.inputFd = in[0];
        o.outputFd = out;
        o.term = term;
        o.columns = columns;
        o.rows = rows;
        o.handleSignals = false;
        o.forceAscii = false;
        t = std::make_unique<TerminalPlatform>(o);
    }
    ~MemoryTerminal() {
        // The platform goes first, while its descriptors are still open: giving the terminal back
        // writes to the output.
        t.reset();
        ::close(out);
        ::close(in[0]);
        ::close(in[1]);
    }
    // What was written since the last call.
    std::string fresh() {
        // The platform writes through this same descriptor, so the file position is the end of
        // what it wrote. Reading is done with pread, which leaves the position alone; an ordinary
        // read would move it and disturb where the next write goes.
        long end = static_cast<long>(::lseek(out, 0, SEEK_CUR));
        std::string s(static_cast<std::size_t>(end - replayed), '\0');
        if (::pread(out, s.data(), s.size(), replayed) != static_cast<ssize_t>(s.size())) throw std::runtime_error("pread");
        replayed = end;
        return s;
    }
};

TEST(TerminalPlatformReplay, TheTerminalShowsTheVideoMemoryAfterEveryFlush) {
    // The 100 by 30 terminal has cells outside the 80 by 25 screen, which have to stay blank; the
    // others cover sixteen colours, eight colours and none.
    struct Case { const char* term; ColorMode mode; int columns, rows; };
    const Case cases[] = {
        {"xterm-256color", ColorMode::Colors16, 80, 25},
        {"xterm-256color", ColorMode::Colors16, 100, 30},
        {"tmux-256color", ColorMode::Colors16, 80, 25},
        {"xterm", ColorMode::Colors8, 80, 25},
        {"vt100", ColorMode::Monochrome, 80, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.term) + " " + std::to_string(c.columns) + "x" + std::to_string(c.rows));
        MemoryTerminal mt(c.term, c.columns, c.rows);
        TerminalPlatform& t = *mt.t;
        ASSERT_EQ(t.monochrome(), c.mode == ColorMode::Monochrome);
        MiniTerminal term(c.columns, c.rows);
        // The fixed seed makes every run draw the same changes, so a round number in a failure
        // message leads back to the same picture.
        std::mt19937 rng(7);
        std::uint8_t* v = t.video();
        // Each cell of the video memory takes two bytes, the character first and then its
        // attribute, row after row.
        for (int i = 0; i < kColumns * kRows; ++i) v[i * 2] = 0xB1, v[i * 2 + 1] = 0x07;
        for (int round = 0; round < 60; ++round) {
            // Now a few cells, now runs across row ends, now everything.
            int changes = round % 10 == 9 ? kColumns * kRows : 1 + static_cast<int>(rng() % 200);
            int at = static_cast<int>(rng() % (kColumns * kRows));
            for (int k = 0; k < changes; ++k) {
                // About a third of the changes hit any cell, the others continue a run from the
                // starting cell and wrap at the end of the memory. Runs test the saved moves
                // across row ends, single cells the addressed ones.
                int i = rng() % 3 == 0 ? static_cast<int>(rng() % (kColumns * kRows)) : (at + k) % (kColumns * kRows);
                v[i * 2] = static_cast<std::uint8_t>(rng());
                v[i * 2 + 1] = static_cast<std::uint8_t>(rng());
            }
            // Once in the middle a complete repaint is forced. The replayed terminal still holds
            // the old picture, so the result must be right without help from a blank screen.
            if (round == 30) t.invalidate();
            bool visible = rng() % 2 == 0;
            t.setCursorVisible(visible);
            t.setCursorPosition(static_cast<int>(rng() % kRows), static_cast<int>(rng() % kColumns));
            t.flush();
            // The replay terminal lives through all the rounds and gets only the bytes written
            // since the last flush. A changed cell that the platform left out would therefore keep
            // its old content here and be found.
            term.feed(mt.fresh());
            ASSERT_FALSE(term.scrolled);
            for (int r = 0; r < c.rows; ++r)
                for (int col = 0; col < c.columns; ++col) {
                    // Starts as a blank in default colours, which is what holds outside the screen
                    // on a larger terminal. Inside it is replaced by what the video memory asks
                    // for, with hidden text expected as a blank.
                    MiniTerminal::Cell expected;
                    if (r < kRows && col < kColumns) {
                        std::uint8_t ch = v[(r * kColumns + col) * 2], attr = v[(r * kColumns + col) * 2 + 1];
                        CellLook look = cellLook(attr, c.mode);
                        expected = {look.hidden ? U' ' : displayChar(ch, t.unicode()), renditionOf(look, c.mode)};
                    }
                    MiniTerminal::Cell got = term.at(r, col);
                    if (r >= kRows || col >= kColumns) got.r = {};  // outside only the blank matters
                    ASSERT_EQ(static_cast<std::uint32_t>(got.ch), static_cast<std::uint32_t>(expected.ch))
                        << "round " << round << " row " << r << " column " << col;
                    ASSERT_TRUE(got.r == expected.r) << "round " << round << " row " << r << " column " << col;
                }
            // The position matters to the user only while the cursor shows. A hidden one may be
            // left wherever the last cell was written.
            if (visible) {
                EXPECT_EQ(term.row, t.cursorRow()) << round;
                EXPECT_EQ(term.col, t.cursorColumn()) << round;
            }
        }
    }
}

// Texts as the dialogs, message boxes and menus draw them, in the colours of
// a monochrome screen: every character that shows in colour shows, and the
// hot letters and highlighted brackets stand out in bold.
TEST(TerminalPlatformReplay, MonochromeTerminalsShowHotLettersAndHighlightedButtonParts) {
    for (const char* termName : {"xterm-mono", "vt100"}) {
        SCOPED_TRACE(termName);
        MemoryTerminal mt(termName, 80, 25);
        TerminalPlatform& t = *mt.t;
        ASSERT_TRUE(t.monochrome());
        // initColours has to run before the table is built, because the cases take their colours
        // from the scheme it fills in.
        Toolkit tk(t);
        initColours(tk);
        const ColorScheme& c = tk.colors;
        struct Case { const char* what; int fg, bg; const char* text; };
        const Case cases[] = {
            {"default button", c.screenBack, c.textColor, "&< &OK &>"},
            {"button", c.textColor, c.windowBack, "< &Nein >"},
            {"focused button of a question", c.textColor, c.windowBack, "&<&Ja&>"},
            {"button of a question", c.screenBack, c.textColor, "<&Nein>"},
            {"highlighted menu entry", c.screenBack, c.frameBack, "Datei &laden ..."},
            {"menu entry", c.textColor, c.windowBack, "Datei &speichern"},
            {"menu bar", c.textColor, c.screenBack, "&Datei  &Ziehung"},
            {"message box", c.screenBack, c.textColor, "Druck &abbrechen"},
        };
        int row = 3;
        // The arguments are column and then row, both counted from 1, so column 5 of row 3 is read
        // back below as at(2, 4).
        for (const Case& k : cases) printHot(tk, 5, row++, k.fg, k.bg, k.text);
        t.setCursorVisible(false);
        t.flush();
        MiniTerminal term(80, 25);
        term.feed(mt.fresh());
        row = 3;
        for (const Case& k : cases) {
            std::string shown, expected;
            std::vector<bool> hot;
            // Works out the expected picture from the marked text: an & is not shown and makes the
            // next character hot. "&< &OK &>" gives "< OK >" with the first, third and last
            // characters hot. An & must always have a character after it, because the pointer
            // steps over both.
            for (const char* p = k.text; *p; ++p) {
                hot.push_back(*p == '&');
                if (*p == '&') ++p;
                expected += *p;
            }
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const MiniTerminal::Cell& cell = term.at(row - 1, 4 + static_cast<int>(i));
                shown += static_cast<char>(cell.ch);
                // Checked in both directions: a hot character that is not bold fails, and so does
                // an ordinary one that is, since then nothing would stand out.
                EXPECT_EQ(cell.r.bold, static_cast<bool>(hot[i])) << k.what << ", character " << i;
            }
            EXPECT_EQ(shown, expected) << k.what;
            ++row;
        }
    }
}

// With eight colours a bright foreground is bold in its dark colour; over
// that same colour (a hot letter in a highlighted menu entry or default
// button) it must still differ from the background.
TEST(TerminalPlatformReplay, EightColourTerminalsKeepHotLettersOffTheirBackground) {
    MemoryTerminal mt("xterm", 80, 25);
    TerminalPlatform& t = *mt.t;
    ASSERT_FALSE(t.monochrome());
    Toolkit tk(t);
    initColours(tk);
    const ColorScheme& c = tk.colors;
    printHot(tk, 5, 3, c.screenBack, c.frameBack, "Datei &laden ...");
    printHot(tk, 5, 4, c.screenBack, c.textColor, "&< &OK &>");
    t.setCursorVisible(false);
    t.flush();
    MiniTerminal term(80, 25);
    term.feed(mt.fresh());
    // Screen positions of the hot characters, counted from 1. The texts start in column 5, so the
    // l of "laden" after six characters is in column 11, and "< OK >" has its hot characters in
    // columns 5, 7 and 10.
    for (auto [row, column] : {std::pair{3, 11}, {4, 5}, {4, 7}, {4, 10}}) {
        const MiniTerminal::Cell& cell = term.at(row - 1, column - 1);
        EXPECT_TRUE(cell.r.bold) << row << "," << column;
        EXPECT_NE(cell.r.foreground, cell.r.background) << row << "," << column;
    }
}

// --- the platform on a pseudo terminal ------------------------------------

// A pseudo terminal whose output is collected by a thread, as a terminal
// emulator would read it.
class Pty {
public:
    explicit Pty(int columns = 80, int rows = 25) {
        // The size is given to openpty itself, so the platform finds it when it starts and needs
        // no resize first.
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(columns);
        ws.ws_row = static_cast<unsigned short>(rows);
        if (::openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty");
        // Tests fork children while the reader runs. Under the address
        // sanitizer a fork while another thread is inside the allocator
        // leaves the child waiting for ever on the allocator's lock, so the
        // reader is started completely before the constructor returns and
        // appends into room taken beforehand.
        out_.reserve(std::size_t{4} << 20);
        reader_ = std::thread([this] {
            char buf[4096];
            running_ = true;
            for (;;) {
                pollfd p{master_, POLLIN, 0};
                // The wait is limited to 20 milliseconds so that a stop request is noticed even
                // when no output comes. An interrupted poll is no reason to end, because the tests
                // raise signals in this process.
                if (::poll(&p, 1, 20) < 0 && errno != EINTR) break;
                if (stop_) break;
                if (!(p.revents & POLLIN)) continue;
                ssize_t n = ::read(master_, buf, sizeof buf);
                if (n <= 0) break;
                // The lock is taken after the read, so a thread asking for the output is held up
                // only for the copy and not while this one waits for bytes.
                std::lock_guard<std::mutex> lock(mutex_);
                out_.append(buf, static_cast<std::size_t>(n));
            }
        });
        while (!running_) std::this_thread::yield();
    }
    ~Pty() {
        // The reader is stopped and joined before the descriptors are closed, as it still polls
        // the master. After hangUp it is already joined and the master is -1, so both steps are
        // left out.
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        if (master_ >= 0) ::close(master_);
        ::close(slave_);
    }
    int slave() const { return slave_; }
    // Bytes written to the master side arrive as typed input on the slave. A failed assertion
    // leaves only this function, not the test that called it.
    void type(std::string_view bytes) { ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    void resize(int columns, int rows) {
        // Changes the size stored with the terminal. It is not the controlling terminal of the
        // test process, so no SIGWINCH comes by itself, and the tests raise it after calling this.
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(columns);
        ws.ws_row = static_cast<unsigned short>(rows);
        ::ioctl(master_, TIOCSWINSZ, &ws);
    }
    // All output so far, once it has gone quiet for a moment (or after two
    // seconds of steady output), so that the reader has caught up with what
    // the program wrote.
    std::string output() {
        waitQuiet();
        std::lock_guard<std::mutex> lock(mutex_);
        return out_;
    }
    void clearOutput() {
        // Fetches the output first, only for its waiting: bytes still under way from an earlier
        // step would otherwise arrive after the clearing and be taken for the result of the next
        // one.
        output();
        std::lock_guard<std::mutex> lock(mutex_);
        out_.clear();
    }
    void hangUp() {
        // Closing the master is what the program sees as a vanished terminal. The thread has to
        // end first, and -1 keeps the destructor from closing the number again.
        stop_ = true;
        reader_.join();
        ::close(master_);
        master_ = -1;
    }
    // Typed bytes not yet read on the program's side of the terminal.
    int unreadInput() const {
        int n = 0;
        return ::ioctl(slave_, FIONREAD, &n) == 0 ? n : -1;
    }
    // Waits (at most two seconds) until at least n typed bytes wait to be
    // read, or until the program has read all of them.
    void waitInputArrived(int n) { waitInput([&](int unread) { return unread >= n; }); }
    // Zero or less ends the wait, so a failed query, which counts as -1, does not use up the two
    // seconds.
    void waitInputTaken() { waitInput([](int unread) { return unread <= 0; }); }

private:
    void waitInput(const std::function<bool(int)>& done) const {
        // Returns nothing, whether the condition came true or the time ran out; a test notices a
        // timeout only through its own later checks. The steady clock keeps the limit independent
        // of changes to the system time.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done(unreadInput()) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::size_t outputSize() {
        std::lock_guard<std::mutex> lock(mutex_);
        return out_.size();
    }
    void waitQuiet() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        std::size_t last = outputSize();
        // Quiet means three samples in a row of the same size, 10 milliseconds apart, so even with
        // no output a call takes about 30 milliseconds. Any growth starts the count again, and the
        // deadline ends the wait under steady output.
        for (int quiet = 0; quiet < 3 && std::chrono::steady_clock::now() < until;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const std::size_t now = outputSize();
            quiet = now == last ? quiet + 1 : 0;
            last = now;
        }
    }

    int master_ = -1, slave_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
    std::thread reader_;
    // Guards out_, which the reader thread appends to and the test reads. The two flags are atomic
    // and need no lock.
    std::mutex mutex_;
    std::string out_;
};

// Input and output are the same slave side, and the terminal type is fixed so that the expected
// bytes do not depend on the environment of the test run. Signal handling is off unless a test
// asks for it.
TerminalOptions onPty(const Pty& pty, bool signals = false) {
    TerminalOptions o;
    o.inputFd = o.outputFd = pty.slave();
    o.term = "xterm-256color";
    o.handleSignals = signals;
    return o;
}

// The next key, waiting for it at most a second.
std::string nextKey(TerminalPlatform& t) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < until) {
        t.pump();
        std::string k = keyBytes(t.readKey());
        if (!k.empty()) return k;
        // An Alt combination takes two reads: the first returns nothing and only shows Alt as
        // held, the second returns the code. The key is already there, so waiting for more input
        // would only lose time.
        if (t.shiftFlags() & kAlt) continue;  // announced Alt, the key follows
        t.waitForInput(50);
    }
    return {};
}

bool contains(const std::string& hay, std::string_view needle) { return hay.find(needle) != std::string::npos; }

// Polls the condition with short sleeps for at most ms milliseconds.
bool within(int ms, const std::function<bool()>& done) {
    // The condition is tried before the clock is looked at, so it runs at least once, even with 0
    // milliseconds.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TEST(TerminalPlatformPty, TakesAndGivesBackTheTerminal) {
    Pty pty;
    termios before{};
    ::tcgetattr(pty.slave(), &before);
    {
        TerminalPlatform t(onPty(pty));
        std::string start = pty.output();
        EXPECT_TRUE(contains(start, "\x1b[?1002h")) << "drag reports on";
        EXPECT_TRUE(contains(start, "\x1b[?1006h")) << "SGR mouse form on";
        termios during{};
        ::tcgetattr(pty.slave(), &during);
        // All three bits have to be off: no waiting for a whole line, no echo over the screen, and
        // Ctrl+C as a byte instead of a signal.
        EXPECT_EQ(during.c_lflag & (ICANON | ECHO | ISIG), 0u) << "raw input while the program runs";
        EXPECT_FALSE(t.monochrome());
        pty.clearOutput();
        // Called by hand so that the closing bytes can be looked at. The destructor at the end of
        // the block comes on top of that and must not disturb the modes compared below.
        t.shutdown();
        std::string end = pty.output();
        EXPECT_TRUE(contains(end, "\x1b[?1002l")) << "mouse reports off again";
        EXPECT_TRUE(contains(end, "\x1b[?1049l")) << "back from the alternate screen";
        t.shutdown();  // a second time does nothing
    }
    termios after{};
    ::tcgetattr(pty.slave(), &after);
    // Compared after the platform is destroyed: the input and local modes must be exactly those
    // from before, not merely some usable ones.
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
}

TEST(TerminalPlatformPty, KeysAndMouseArriveAsOnAPc) {
    Pty pty;
    TerminalPlatform t(onPty(pty));
    const std::pair<std::string, std::string> keys[] = {
        {"x", "x"}, {"\x1b[A", ext(72)}, {"\r", "\r"}, {"\x1b[21~", ext(68)}, {"\x1bz", ext(44)}, {"\x1b", "\x1b"},
    };
    for (const auto& [bytes, key] : keys) {
        pty.type(bytes);
        EXPECT_EQ(show({nextKey(t)}), show({key}));
    }
    // An Alt combination is announced as Alt held before it is read.
    pty.type("\x1bq");
    // Up to 20 rounds of 50 milliseconds. The loop stops as soon as Alt is shown and does not call
    // readKey, which would already use up the announcement.
    for (int i = 0; i < 20 && !(t.shiftFlags() & kAlt); ++i) {
        t.waitForInput(50);
        t.pump();
    }
    EXPECT_EQ(t.shiftFlags() & kAlt, kAlt);
    // The fixed order of an Alt combination: first an empty read while Alt is held, then the scan
    // code, then Alt released again. nextKey relies on the same order.
    EXPECT_EQ(keyBytes(t.readKey()), "");
    EXPECT_EQ(keyBytes(t.readKey()), ext(16));
    EXPECT_EQ(t.shiftFlags(), 0);

    pty.type("\x1b[<0;10;5M");
    for (int i = 0; i < 20 && t.mouse().buttons == 0; ++i) {
        t.waitForInput(50);
        t.pump();
    }
    EXPECT_EQ(t.mouse().buttons, 1);
    EXPECT_EQ(t.mouse().column, 10);
    EXPECT_EQ(t.mouse().row, 5);
    pty.type("\x1b[<0;10;5m");
    for (int i = 0; i < 20 && t.mouse().buttons != 0; ++i) {
        t.waitForInput(50);
        t.pump();
    }
    EXPECT_EQ(t.mouse().buttons, 0);
}

TEST(TerminalPlatformPty, FlushWritesOnlyWhatChanged) {
    Pty pty;
    TerminalPlatform t(onPty(pty));
    for (int i = 0; i < kColumns * kRows; ++i) {
        t.video()[i * 2] = 0xB1;
        t.video()[i * 2 + 1] = 0x07;
    }
    t.setCursorVisible(false);
    t.flush();
    std::string full = pty.output();
    // The character 0xB1 of the fill is a medium shade, or a colon on a terminal without Unicode.
    // No other cell contains it by chance, so its presence in the output shows that unchanged
    // cells were written.
    std::string shade = t.unicode() ? "\u2592" : ":";
    EXPECT_TRUE(contains(full, shade));

    pty.clearOutput();
    t.flush();
    EXPECT_EQ(pty.output(), "") << "nothing changed, nothing written";

    // Two bytes per cell: row 3, column 7 is cell 247, so the character is byte 494 and its
    // attribute byte 495.
    t.video()[(3 * kColumns + 7) * 2] = 'Q';
    t.video()[(3 * kColumns + 7) * 2 + 1] = 0x1E;
    t.flush();
    std::string one = pty.output();
    EXPECT_TRUE(contains(one, "Q"));
    EXPECT_FALSE(contains(one, shade)) << "only the changed cell";

    pty.clearOutput();
    t.invalidate();
    t.flush();
    EXPECT_TRUE(contains(pty.output(), shade)) << "a repaint writes everything again";
}

TEST(TerminalPlatformPty, OneChangedCellWithTheCursorElsewhereStaysSmall) {
    for (const char* term : {"xterm-256color", "tmux-256color"}) {
        SCOPED_TRACE(term);
        Pty pty;
        TerminalOptions o = onPty(pty);
        o.term = term;
        TerminalPlatform t(o);
        for (int i = 0; i < kColumns * kRows; ++i) {
            t.video()[i * 2] = 0xB1;
            t.video()[i * 2 + 1] = 0x07;
        }
        t.setCursorVisible(true);
        // Row and column count from zero, so the cursor belongs at ESC [13;31H. The changed cell
        // in row 5 is far away, and each flush has to go there and come back.
        t.setCursorPosition(12, 30);
        t.flush();
        pty.clearOutput();
        // Characters and colours of every kind in turn: bright, blinking,
        // other background, back to the shade.
        const std::pair<std::uint8_t, std::uint8_t> cells[] = {{'X', 0x1E}, {0xDB, 0x1F}, {'y', 0x9F}, {0xC4, 0x4E}, {0xB1, 0x07}};
        for (auto [ch, attr] : cells) {
            t.video()[(5 * kColumns + 40) * 2] = ch;
            t.video()[(5 * kColumns + 40) * 2 + 1] = attr;
            t.flush();
            std::string bytes = pty.output();
            pty.clearOutput();
            // Forty bytes leave room for two moves, the colours, one character and little more.
            // Redrawing even one whole row of 80 cells would break the limit.
            EXPECT_LT(bytes.size(), 40u) << show({bytes});
            EXPECT_TRUE(contains(bytes, "\x1b[13;31H")) << "the cursor goes back to its field";
        }
    }
}

TEST(TerminalPlatformPty, CursorVisibilityAndShape) {
    Pty pty;
    TerminalPlatform t(onPty(pty));
    // Settles the initial state, so that the cases below see only what their own change causes.
    t.flush();
    struct Case { bool visible; CursorShape shape; const char* bytes; };
    const Case cases[] = {
        {false, CursorShape::Block, "\x1b[?25l"},
        {true, CursorShape::Block, "\x1b[1 q"},
        {true, CursorShape::Underline, "\x1b[3 q"},
        {false, CursorShape::Underline, "\x1b[?25l"},
        {true, CursorShape::Underline, "\x1b[?25h"},
    };
    // The cases build on each other: each one expects the bytes for the difference from the one
    // before. In the last only the visibility changes, so the sequence that shows the cursor is
    // looked for and not a shape.
    for (const Case& c : cases) {
        pty.clearOutput();
        t.setCursorVisible(c.visible);
        t.setCursorShape(c.shape);
        t.flush();
        EXPECT_TRUE(contains(pty.output(), c.bytes)) << show({c.bytes});
    }
}

// The attribute of the last cell drawn stays set between flushes; whatever
// writes to the terminal afterwards must find it normal again.
TEST(TerminalPlatformPty, AttributesAreNormalWheneverTheTerminalIsGivenBack) {
    const std::string reset = "\x1b(B\x1b[m";
    // Uses the bottom right cell because it is drawn last, so its attribute is the one left set.
    // 0xCE has the blink bit, which would be plain to see in whatever is written next.
    auto lastCellBlinks = [](TerminalPlatform& t) {
        t.video()[(kRows * kColumns - 1) * 2] = 'B';
        t.video()[(kRows * kColumns - 1) * 2 + 1] = 0xCE;
        t.flush();
    };
    Pty pty;
    TerminalPlatform t(onPty(pty, true));
    t.setCursorVisible(false);
    lastCellBlinks(t);
    pty.clearOutput();
    t.suspend();
    std::string out = pty.output();
    ASSERT_TRUE(contains(out, "\x1b[?1049l"));
    // Compares first positions. If the reset is missing, find returns npos, the largest value, and
    // the check fails as well.
    EXPECT_LT(out.find(reset), out.find("\x1b[?1049l")) << "reset before the screen is left: " << show({out});

    pty.clearOutput();
    t.resume();
    out = pty.output();
    EXPECT_TRUE(contains(out, "\x1b[?1049h")) << "back on the alternate screen";
    EXPECT_TRUE(contains(out, "B")) << "and everything drawn again";

    lastCellBlinks(t);
    // After the resume the cell is already on the screen with 0xCE, and the same value again would
    // write nothing. The different attribute makes sure that this flush really leaves a blinking
    // one set.
    t.video()[(kRows * kColumns - 1) * 2 + 1] = 0x9F;
    t.flush();
    pty.clearOutput();
    pty.resize(70, 20);
    ::raise(SIGWINCH);
    // The signal only announces the change; the wait is where the new size is taken over, and the
    // flush then draws the notice.
    t.waitForInput(50);
    t.flush();
    out = pty.output();
    ASSERT_TRUE(t.tooSmall());
    ASSERT_TRUE(contains(out, "mindestens"));
    EXPECT_LT(out.find(reset), out.find("mindestens")) << "the notice is not written blinking";

    pty.resize(80, 25);
    ::raise(SIGWINCH);
    t.waitForInput(50);
    lastCellBlinks(t);
    pty.clearOutput();
    t.shutdown();
    out = pty.output();
    ASSERT_TRUE(contains(out, "\x1b[?1049l"));
    EXPECT_LT(out.find(reset), out.find("\x1b[?1049l")) << show({out});
}

TEST(TerminalPlatformPty, SmallTerminalShowsTheNoticeAndComesBack) {
    Pty pty(60, 20);
    TerminalPlatform t(onPty(pty, true));
    t.flush();
    EXPECT_TRUE(t.tooSmall());
    EXPECT_TRUE(contains(pty.output(), "mindestens 80"));
    pty.type("k");
    t.waitForInput(100);
    t.pump();
    EXPECT_EQ(keyBytes(t.readKey()), "") << "keys are not acted on while nothing can be seen";

    // The video memory can be filled while only the notice is visible. It has to appear once the
    // terminal is large enough, without being written again.
    for (int i = 0; i < kColumns * kRows; ++i) t.video()[i * 2] = 'w';
    pty.clearOutput();
    pty.resize(100, 30);
    ::raise(SIGWINCH);
    t.waitForInput(100);
    t.flush();
    EXPECT_FALSE(t.tooSmall());
    EXPECT_TRUE(contains(pty.output(), std::string(40, 'w').substr(0, 10))) << "screen drawn again";

    // One column short of 80 is already too small, and the platform has to know it after the wait,
    // before any flush.
    pty.resize(79, 25);
    ::raise(SIGWINCH);
    t.waitForInput(100);
    EXPECT_TRUE(t.tooSmall());
    t.shutdown();
}

TEST(TerminalPlatformPty, WaitingBlocksEvenWhenTheTerminalIsGone) {
    Pty pty;
    TerminalPlatform t(onPty(pty));
    auto timed = [&](int ms) {
        auto start = std::chrono::steady_clock::now();
        t.waitForInput(ms);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    // The limits lie below the 80 milliseconds asked for, to allow for coarse timers. What matters
    // is the distance from an immediate return.
    EXPECT_GE(timed(80), 60.0) << "no input: the wait lasts";
    pty.hangUp();
    // This wait may end early, since the end of the input is news the first time. From then on the
    // waits have to last their time, or the idle loop of the program would use a whole processor.
    timed(80);  // sees the end of the input
    int shortWaits = 0;
    for (int i = 0; i < 3; ++i) shortWaits += timed(80) < 60.0;
    EXPECT_EQ(shortWaits, 0) << "a vanished terminal must not turn waiting into spinning";
}

TEST(TerminalPlatformPty, ALoneEscIsReadWithoutWaitingAfterItsShortDelay) {
    Pty pty;
    TerminalPlatform t(onPty(pty));
    auto pumpOnce = [&] {
        auto start = std::chrono::steady_clock::now();
        t.pump();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    EXPECT_LT(pumpOnce(), 40.0) << "without input a read does not wait";
    EXPECT_EQ(keyBytes(t.readKey()), "");
    // The bytes are there before the read, as while a list is printing.
    struct Case { const char* what; std::string bytes; std::string key; };
    const Case cases[] = {
        {"lone Esc", "\x1b", "\x1b"},
        {"a whole sequence", "\x1b[B", ext(80)},
        {"Esc and a letter", "\x1bx", ""},  // Alt+X: announced first
        {"Esc twice", "\x1b\x1b", "\x1b"},
    };
    for (const Case& c : cases) {
        pty.type(c.bytes);
        // Makes sure that the bytes are in the terminal before the read, so that the time measured
        // is the decision about the prefix and not the arrival of the input.
        pty.waitInputArrived(static_cast<int>(c.bytes.size()));
        // And typed a moment after the last read that found nothing: the
        // platform asks a quiet input again only after a fraction of a
        // millisecond.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // A lone ESC may wait for a possible rest, but one pump has to settle it within this time.
        // For Alt and x the one read shows only the announcement, hence the empty expected key.
        EXPECT_LT(pumpOnce(), 200.0) << c.what;
        EXPECT_EQ(show({keyBytes(t.readKey())}), show({c.key})) << c.what << ": one non-waiting read";
        // The platform is shared by all the cases, so the second ESC or the scan code after an
        // announcement must be taken out before the next one starts.
        for (int i = 0; i < 4; ++i) {  // whatever the case left
            t.waitForInput(30);
            t.pump();
            t.readKey();
        }
    }
}

TEST(TerminalPlatformPty, WheelNotchesReachTheMouseStateForOneRead) {
    Pty pty;
    TerminalPlatform t(onPty(pty));
    // Both notches arrive in one write, yet each has to be seen by a read of its own. Merged they
    // would cancel out, as down counts 1 and up counts -1.
    pty.type("\x1b[<65;20;8M\x1b[<64;21;9M");
    std::vector<int> notches;
    for (int i = 0; i < 40 && notches.size() < 2; ++i) {
        t.waitForInput(50);
        t.pump();
        if (t.mouse().wheel != 0) notches.push_back(t.mouse().wheel);
    }
    EXPECT_EQ(notches, (std::vector<int>{1, -1}));
    EXPECT_EQ(t.mouse().column, 21);
    EXPECT_EQ(t.mouse().row, 9);
    EXPECT_EQ(t.mouse().buttons, 0);
    // The wheel is an event and not a state: a read without new input sets it back to 0, so that
    // one notch cannot scroll twice.
    t.pump();
    EXPECT_EQ(t.mouse().wheel, 0) << "cleared by the next read";
}

// A test body in a process of its own: in a process group of its own, so
// that the job-control signals stop it, and killed at the end if it is
// still there.
class Child {
public:
    explicit Child(const std::function<int()>& body) {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);
            // The child leaves through _exit, so it neither runs the remaining tests nor flushes
            // buffers copied from the parent. An exception in the body becomes status 91, which
            // keeps it apart from the small numbers the bodies return.
            int rc = 90;
            try {
                rc = body();
            } catch (...) {
                rc = 91;
            }
            ::_exit(rc);
        }
    }
    ~Child() {
        // Only a child that has not been waited for is killed. Once its status has been collected
        // the number may belong to another process.
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }
    // The state letter of /proc/pid/stat (R, S, T, ...) and the processor
    // time used so far, in clock ticks.
    char state() const { return stat().first; }
    long ticks() const { return stat().second; }
    // The exit status, waiting for it at most limit; -1 when it did not end.
    int exitStatus(std::chrono::milliseconds limit) {
        auto until = std::chrono::steady_clock::now() + limit;
        // The status is kept after the first success, because a process can be waited for only
        // once; later calls return the stored value.
        while (status_ < 0) {
            int st = 0;
            if (::waitpid(pid_, &st, WNOHANG) == pid_) {
                // An end by a signal is reported as a shell does it: 128 plus the number, so
                // SIGKILL gives 137 and cannot be mistaken for a returned 9.
                status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
                break;
            }
            if (std::chrono::steady_clock::now() >= until) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return status_;
    }

private:
    std::pair<char, long> stat() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The program name stands in parentheses and may itself contain blanks and parentheses, so
        // the fields are counted from the last closing one.
        std::size_t close = all.rfind(')');
        if (close == std::string::npos) return {'?', 0};
        std::istringstream fields(all.substr(close + 2));
        std::vector<std::string> f;
        for (std::string s; fields >> s;) f.push_back(s);
        // After the name: state (field 3), ..., utime (14), stime (15).
        if (f.size() < 13) return {'?', 0};
        // The state is field 3 and has index 0 here, so fields 14 and 15 are at 11 and 12. The
        // check above makes sure that they exist; a process already gone gives '?' and 0.
        return {f[0][0], std::stol(f[11]) + std::stol(f[12])};
    }
    pid_t pid_ = -1;
    int status_ = -1;
};

// The modes belong to the terminal and not to a process, so the test can see through its own
// descriptor what the child has set.
bool rawModes(int fd) {
    termios m{};
    ::tcgetattr(fd, &m);
    return (m.c_lflag & (ICANON | ECHO)) == 0;
}

// The program's idle loop on the pty: a screen full of 'w', waiting for
// keys until 'q'.
int idleUntilQ(const Pty& pty) {
    // Runs inside the child, with signal handling on. The long wait of one second is intended: the
    // processor time measured by the test shows whether it really sleeps.
    TerminalPlatform t(onPty(pty, true));
    for (int i = 0; i < kColumns * kRows; ++i) t.video()[i * 2] = 'w';
    t.setCursorVisible(false);
    t.flush();
    for (;;) {
        t.waitForInput(1000);
        t.pump();
        if (keyBytes(t.readKey()) == "q") break;
    }
    t.shutdown();
    return 0;
}

TEST(TerminalPlatformPty, StopHandsTheTerminalBackAndContinueTakesItAgain) {
    Pty pty;
    Child child([&] { return idleUntilQ(pty); });
    const std::string screen(40, 'w');
    // Forty w in a row appear only when the screen itself is drawn, so finding them means that the
    // child has taken the terminal and flushed.
    ASSERT_TRUE(within(2000, [&] { return contains(pty.output(), screen); }));
    ASSERT_TRUE(rawModes(pty.slave()));

    pty.clearOutput();
    ::kill(child.pid(), SIGTSTP);
    EXPECT_TRUE(within(2000, [&] { return child.state() == 'T'; })) << "state " << child.state();
    // Looked at only after the child is in state T: it has to give the modes back before it stops,
    // as it can do nothing afterwards.
    EXPECT_FALSE(rawModes(pty.slave())) << "the shell gets its modes back";
    std::string out = pty.output();
    EXPECT_TRUE(contains(out, "\x1b[?1049l")) << "the alternate screen left";
    EXPECT_TRUE(contains(out, "\x1b[?1002l")) << "mouse reports off " << show({out});

    pty.clearOutput();
    ::kill(child.pid(), SIGCONT);
    EXPECT_TRUE(within(2000, [&] { return contains(pty.output(), screen); })) << "the whole screen repainted";
    EXPECT_TRUE(contains(pty.output(), "\x1b[?1049h"));
    EXPECT_TRUE(rawModes(pty.slave()));
    const long before = child.ticks();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // At the usual 100 ticks a second, 400 milliseconds of spinning would cost about 40 ticks, so
    // 10 leaves room for the repaint but not for a loop without a wait.
    EXPECT_LE(child.ticks() - before, 10) << "waiting, not spinning";
    EXPECT_NE(child.state(), 'R');

    // Stopped from outside without warning (SIGSTOP), while the shell sets
    // its modes: continuing takes the terminal again all the same.
    ::kill(child.pid(), SIGSTOP);
    // SIGSTOP cannot be caught, so the child had no chance to restore anything. The cooked modes
    // set next stand for what a shell does meanwhile, and the child has to notice on SIGCONT that
    // it must start over.
    ASSERT_TRUE(within(2000, [&] { return child.state() == 'T'; }));
    termios cooked{};
    ::tcgetattr(pty.slave(), &cooked);
    cooked.c_lflag |= ICANON | ECHO;
    ::tcsetattr(pty.slave(), TCSANOW, &cooked);
    pty.clearOutput();
    ::kill(child.pid(), SIGCONT);
    EXPECT_TRUE(within(2000, [&] { return contains(pty.output(), screen); })) << "repainted";
    EXPECT_TRUE(within(2000, [&] { return rawModes(pty.slave()); }));

    pty.type("q");
    EXPECT_EQ(child.exitStatus(std::chrono::seconds(3)), 0);
}

// A signal that ends a process is only noted by its handler: it wakes a
// long wait, and the wait (or the next read) throws EndRequest with the
// signal, so that the program ends in its normal flow. Once the program
// holds the end signals, a further one waits: here it never comes through
// before the exit (whose status is then the noted signal).
int endOnSignal(const Pty& pty) {
    TerminalPlatform t(onPty(pty, true));
    t.flush();
    try {
        for (;;) {
            // The timeout is much longer than the five seconds that the test allows, so an exit in
            // time proves that the signal ended the wait.
            t.waitForInput(30000);
            t.pump();
        }
    } catch (const EndRequest& end) {
        // From here a further end signal is held back, so that it cannot break off the shutdown
        // half way. The SIGTERM raised next would otherwise change the exit status from the first
        // signal to another.
        t.holdEndSignals();
        ::raise(SIGTERM);
        t.shutdown();
        return end.signal;
    }
}

TEST(TerminalPlatformPty, EndSignalsWakeTheWaitAndEndInTheNormalFlow) {
    for (int sig : {SIGHUP, SIGINT, SIGUSR1, SIGALRM, SIGXCPU, SIGRTMIN + 1}) {
        SCOPED_TRACE(sig);
        Pty pty;
        Child child([&] { return endOnSignal(pty); });
        ASSERT_TRUE(within(2000, [&] { return contains(pty.output(), "\x1b[?1049h"); }));
        // Waits until the child sleeps, so that the signal meets the long wait and not the start
        // of the program.
        ASSERT_TRUE(within(2000, [&] { return child.state() == 'S'; }));
        pty.clearOutput();
        ::kill(child.pid(), sig);
        // The plain number shows that the handler noted the signal and the body returned it:
        // SIGINT gives 2, while a child killed by it would give 130.
        EXPECT_EQ(child.exitStatus(std::chrono::seconds(5)), sig) << "woken, ended with the signal noted";
        EXPECT_TRUE(contains(pty.output(), "\x1b[?1049l")) << "the terminal given back";
        EXPECT_TRUE(contains(pty.output(), "\x1b[?1002l")) << "mouse reports off";
    }
}

// A press whose release the terminal never sends, then a key: the release
// wait ends, and the key is read as a key.
TEST(TerminalPlatformPty, AKeyEndsTheWaitForALostMouseRelease) {
    Pty pty;
    // Runs in a child because a release wait that does not end would hang the test; here it is
    // killed after three seconds. Status 2 means that the press never arrived, 3 that the key or
    // the buttons were wrong afterwards.
    Child child([&] {
        TerminalPlatform t(onPty(pty));
        Toolkit tk(t);
        mouseInit(tk);
        for (int i = 0; i < 200 && tk.MouseButtons == 0; ++i) {
            t.waitForInput(20);
            pollInput(tk);
        }
        if (tk.MouseButtons != 1) return 2;
        waitMouseRelease(tk);
        waitEvent(tk, kInWindow);
        return tk.LastKey == "x" && tk.MouseButtons == 0 ? 0 : 3;
    });
    pty.type("\x1b[<0;10;10M");
    // If the key were typed together with the press it could be read before the release wait
    // begins, and the case meant here would not be tested.
    pty.waitInputTaken();  // the press is read; the key comes while the release is awaited
    pty.type("x");
    EXPECT_EQ(child.exitStatus(std::chrono::seconds(3)), 0) << "state " << child.state();
}

// While a button stays down with nothing else happening, the event wait
// reports it again only after blocking a little, as a held key repeats.
TEST(TerminalPlatformPty, AHeldButtonRepeatsAfterBlockingNotBySpinning) {
    Pty pty;
    TerminalPlatform t(onPty(pty));
    Toolkit tk(t);
    mouseInit(tk);
    pty.type("\x1b[<0;10;10M");
    // Polls without blocking in the toolkit and sleeps in the platform instead, until the press
    // has reached the toolkit or about a second has passed.
    for (int i = 0; i < 50 && tk.MouseButtons == 0; ++i) waitEvent(tk, kPollOnce), t.waitForInput(20);
    ASSERT_EQ(tk.MouseButtons, 1);
    for (int i = 0; i < 3; ++i) {
        auto start = std::chrono::steady_clock::now();
        waitEvent(tk, kInWindow);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(tk.MouseButtons, 1);
        // Each report must have blocked for a while. Three in a row are measured, so that a first
        // one which waits and later ones which return at once do not pass.
        EXPECT_GE(ms, 40.0) << "report " << i;
    }
    pty.type("\x1b[<0;10;10m");
    for (int i = 0; i < 50 && tk.MouseButtons != 0; ++i) waitEvent(tk, kPollOnce), t.waitForInput(20);
    EXPECT_EQ(tk.MouseButtons, 0);
}

TEST(TerminalPlatformPty, AWriteToAClosedPipeIsAnErrorNotTheEnd) {
    // Records how the process handles SIGPIPE before the platform exists, for the comparison after
    // shutdown.
    struct sigaction before{};
    ::sigaction(SIGPIPE, nullptr, &before);
    Pty pty;
    auto t = std::make_unique<TerminalPlatform>(onPty(pty, true));
    struct sigaction during{};
    ::sigaction(SIGPIPE, nullptr, &during);
    ASSERT_EQ(during.sa_handler, SIG_IGN) << "a write to a closed pipe would end the program";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    errno = 0;
    EXPECT_EQ(::write(fds[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(fds[1]);
    t->shutdown();
    struct sigaction after{};
    ::sigaction(SIGPIPE, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler) << "restored when the terminal is given back";
}

TEST(TerminalPlatformPty, AStartedProgramGetsSigpipeAsItWas) {
    ScriptedPlatform folderOwner;
    const std::filesystem::path script = folderOwner.folder() / "SHOWSIG";
    // The script writes the mask of ignored signals of its own shell, which it inherits from
    // whoever started it. An ignored signal stays ignored across exec, so the platform has to undo
    // its own setting first.
    std::ofstream(script) << "#!/bin/sh\ngrep SigIgn /proc/$$/status > " << (folderOwner.folder() / "sigign.txt").string() << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    Pty pty;
    // A successful start takes the place of the child, so its exit status is that of the script.
    // If startProgram returns, ten is added to the error number, which keeps the status away from
    // 0.
    Child child([&] {
        ::signal(SIGPIPE, SIG_DFL);
        TerminalPlatform t(onPty(pty, true));
        t.setFolder(folderOwner.folder());
        return t.startProgram("SHOWSIG") + 10;  // only when it could not start
    });
    ASSERT_EQ(child.exitStatus(std::chrono::seconds(5)), 0);
    std::ifstream in(folderOwner.folder() / "sigign.txt");
    std::string label, mask;
    in >> label >> mask;
    ASSERT_EQ(label, "SigIgn:");
    // The mask is hexadecimal, with signal n at bit n-1: SIGPIPE is 13, so its bit is 0x1000, and
    // it has to be clear.
    const unsigned long long ignored = std::stoull(mask, nullptr, 16);
    EXPECT_EQ(ignored & (1ULL << (SIGPIPE - 1)), 0u) << mask;
}

TEST(TerminalPlatformPty, PrinterAndProgramStart) {
    Pty pty;
    TerminalPlatform t(onPty(pty));
    ScriptedPlatform folderOwner;  // a temporary folder, removed afterwards
    t.setFolder(folderOwner.folder());
    t.printLine(cp("Gewinnübersicht"));
    t.printLine("2. Zeile");
    // The file is read while the platform still exists and without ending the print job, so each
    // line has to be in the file as soon as printLine returns.
    std::ifstream in(folderOwner.folder() / "TIPLUX.PRN");
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "Gewinn\u00fcbersicht\n2. Zeile\n");

    // Three different reasons get three numbers: 53 for a program that is not there, 64 for a name
    // that leaves the folder, and 70 for a file that may not be executed. The last is asked for in
    // capitals although the file is in small letters, so the name is matched without regard to
    // case.
    EXPECT_EQ(t.startProgram("REIHMAX.EXE"), 53);
    EXPECT_EQ(t.startProgram("../x"), 64);
    std::ofstream(folderOwner.folder() / "notexec.exe") << "data";
    std::filesystem::permissions(folderOwner.folder() / "notexec.exe", std::filesystem::perms::owner_read);
    EXPECT_EQ(t.startProgram("NOTEXEC.EXE"), 70);
    // Still in charge of the terminal afterwards.
    pty.type("y");
    // A start that fails must leave the terminal in raw mode and the input working, which a key
    // typed afterwards shows.
    EXPECT_EQ(nextKey(t), "y");
}

}  // namespace
}  // namespace tiplux
