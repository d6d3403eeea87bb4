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
#include <locale.h>
#include <mutex>
#include <poll.h>
#include <pty.h>
#include <set>
#include <sstream>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

#include "core/text_rules.h"
#include "platform/scripted.h"
#include "platform/terminal.h"
#include "platform/terminal_cells.h"
#include "platform/terminal_input.h"
#include "ui/input.h"
#include "ui/toolkit.h"

namespace tiplux {
namespace {

std::string ext(int code) { return std::string{'\0', static_cast<char>(code)}; }

// Everything the decoder makes of the bytes, keys as they are and mouse
// states as "mouse b c r"; with timedOut the trailing prefix is resolved.
std::vector<std::string> decodeAll(TerminalInputDecoder& d, bool timedOut) {
    std::vector<std::string> out;
    while (auto ev = d.next(timedOut)) {
        if (ev->kind == TerminalEvent::Kind::Key) out.push_back(ev->key);
        else
            out.push_back("mouse " + std::to_string(ev->buttons) + " " + std::to_string(ev->column) + " " +
                          std::to_string(ev->row));
    }
    return out;
}

std::vector<std::string> decode(std::string_view bytes) {
    TerminalInputDecoder d;
    d.feed(bytes);
    std::vector<std::string> out = decodeAll(d, false);
    for (auto& k : decodeAll(d, true)) out.push_back(k);
    return out;
}

std::string show(const std::vector<std::string>& keys) {
    std::ostringstream s;
    for (const auto& k : keys) {
        s << "[";
        for (std::size_t i = 0; i < k.size(); ++i) s << (i ? " " : "") << static_cast<int>(static_cast<unsigned char>(k[i]));
        s << "]";
    }
    return s.str();
}

struct KeyCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> keys;
};

TEST(TerminalInput, KeysOfTheTerminalBecomePcKeys) {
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
        {"wheel is no key", "\x1b[<64;3;3M", {}},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(show(decode(c.bytes)), show(c.keys)) << c.what;
}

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

    d.feed("\xc3");
    EXPECT_TRUE(decodeAll(d, false).empty());
    d.feed("\xb6");
    EXPECT_EQ(show(decodeAll(d, false)), show({"\x94"})) << "UTF-8 split between two reads";

    d.feed("\x1b[1;");
    EXPECT_TRUE(decodeAll(d, false).empty());
    EXPECT_TRUE(decodeAll(d, true).empty()) << "an unfinished sequence is dropped, never shown as text";
    EXPECT_FALSE(d.hasPartial());
    d.feed("x");
    EXPECT_EQ(show(decodeAll(d, false)), show({"x"}));
}

TEST(TerminalInput, WithoutUtf8HighBytesAreLatin1) {
    TerminalInputDecoder d(false);
    d.feed("\xe4\xdf\x1b\xfc");
    EXPECT_EQ(show(decodeAll(d, true)), show({"\x84", "\xe1", ext(26)}));
}

TEST(TerminalInput, EveryAltCombinationTranslatesBackToTheTypedCharacter) {
    // The program turns the scan code back into a character; for every
    // character a user can type with Alt that must give the character again.
    ScriptedPlatform p;
    Toolkit tk(p);
    const std::string typed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-#";
    for (char c : typed) {
        std::vector<std::string> keys = decode(std::string("\x1b") + c);
        ASSERT_EQ(keys.size(), 1u) << c;
        ASSERT_EQ(keys[0].size(), 2u) << c;
        tk.LastScanCode = static_cast<unsigned char>(keys[0][1]);
        EXPECT_TRUE(Platform::isAltScanCode(tk.LastScanCode)) << c;
        altKeyChar(tk);
        EXPECT_EQ(tk.AltChar, upperCase(std::string(1, c))) << c;
    }
    // Umlauts upper-case to their capitals, which upperCase leaves alone.
    for (auto [typedChar, upper] : {std::pair{"ä", "Ä"}, {"ö", "Ö"}, {"ü", "Ü"}, {"Ä", "Ä"}, {"Ö", "Ö"}, {"Ü", "Ü"}}) {
        std::vector<std::string> keys = decode(std::string("\x1b") + typedChar);
        ASSERT_EQ(keys.size(), 1u) << typedChar;
        tk.LastScanCode = static_cast<unsigned char>(keys[0][1]);
        altKeyChar(tk);
        EXPECT_EQ(tk.AltChar, cp(upper)) << typedChar;
    }
    tk.LastScanCode = static_cast<unsigned char>(decode("\x1b\x7f")[0][1]);
    altKeyChar(tk);
    EXPECT_EQ(tk.AltChar, "\b");
}

struct MouseCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> states;
};

std::string x10(int code, int column, int row) {
    return std::string("\x1b[M") + static_cast<char>(code + 32) + static_cast<char>(column + 32) +
           static_cast<char>(row + 32);
}

TEST(TerminalInput, MouseReportsBecomeButtonStatesAtCells) {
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
        {"wheel is ignored", "\x1b[<64;5;5M\x1b[<65;5;5M", {}},
        {"press right of the screen is ignored", "\x1b[<0;81;5M", {}},
        {"press below the screen is ignored", "\x1b[<0;5;26M", {}},
        {"dragging out of the screen stays at its edge", "\x1b[<0;79;24M\x1b[<32;90;30M\x1b[<0;95;40m",
         {"mouse 1 79 24", "mouse 1 80 25", "mouse 0 80 25"}},
        {"old report form", x10(0, 10, 5) + x10(32, 11, 5) + x10(3, 11, 5),
         {"mouse 1 10 5", "mouse 1 11 5", "mouse 0 11 5"}},
        {"key between mouse reports", "\x1b[<0;4;4Mq\x1b[<0;4;4m", {"mouse 1 4 4", "q", "mouse 0 4 4"}},
    };
    for (const MouseCase& c : cases) EXPECT_EQ(decode(c.bytes), c.states) << c.what;
}

// --- the look of cells ---------------------------------------------------

TEST(TerminalCells, EveryCodeHasAOneColumnGlyph) {
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (!utf8) GTEST_SKIP() << "no C.UTF-8 locale";
    locale_t before = uselocale(utf8);
    for (int c = 0; c < 256; ++c) {
        char32_t u = displayChar(static_cast<std::uint8_t>(c), true);
        EXPECT_EQ(u, c == 0 ? U' ' : cp437ToUnicode(static_cast<std::uint8_t>(c))) << c;
        EXPECT_EQ(wcwidth(static_cast<wchar_t>(u)), 1) << "code " << c << " would shift the rest of the row";
    }
    uselocale(before);
    freelocale(utf8);
}

TEST(TerminalCells, WithoutUnicodeEveryCodeIsPrintableAscii) {
    for (int c = 0; c < 256; ++c) {
        char32_t a = displayChar(static_cast<std::uint8_t>(c), false);
        EXPECT_TRUE(a >= 0x20 && a < 0x7F) << c;
        if (c >= 0x20 && c < 0x7F) {
            EXPECT_EQ(a, static_cast<char32_t>(c));
        }
    }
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
        EXPECT_EQ(out, std::string(c.ascii).substr(0, out.size())) << c.glyphs;
    }
}

TEST(TerminalCells, ColourPairsReproduceForegroundAndBackground) {
    for (ColorMode mode : {ColorMode::Colors16, ColorMode::Colors8}) {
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
            int fg = attr & 15, bg = (attr >> 4) & 7;
            EXPECT_EQ(c.background, terminalColor(bg)) << attr;
            if (mode == ColorMode::Colors16) {
                EXPECT_EQ(c.foreground, terminalColor(fg)) << attr;
                EXPECT_FALSE(look.bold) << attr;
            } else {
                EXPECT_EQ(c.foreground, terminalColor(fg & 7)) << attr;
                EXPECT_EQ(look.bold, fg >= 8) << attr;
            }
            EXPECT_EQ(look.blink, (attr & 0x80) != 0) << attr;
        }
    }
    // PC colour numbers against the terminal's order.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(terminalColor(pc), expected[pc]) << pc;
}

TEST(TerminalCells, MonochromeShowsNormalBrightUnderlinedInverseAndHidden) {
    struct Case { int attr; CellLook look; };
    auto look = [](bool bold, bool blink, bool reverse, bool underline, bool hidden) {
        CellLook l;
        l.bold = bold, l.blink = blink, l.reverse = reverse, l.underline = underline, l.hidden = hidden;
        return l;
    };
    const Case cases[] = {
        {0x07, look(false, false, false, false, false)},
        {0x0F, look(true, false, false, false, false)},
        {0x01, look(false, false, false, true, false)},
        {0x70, look(false, false, true, false, false)},
        {0x78, look(true, false, true, false, false)},
        {0x00, look(false, false, false, false, true)},
        {0x77, look(false, false, true, false, true)},
        {0x87, look(false, true, false, false, false)},
    };
    for (const Case& c : cases) EXPECT_EQ(cellLook(static_cast<std::uint8_t>(c.attr), ColorMode::Monochrome), c.look) << c.attr;
}

TEST(TerminalCells, TooSmallNoticeFitsEveryWidth) {
    for (bool unicode : {true, false}) {
        for (int width = 1; width <= 80; ++width) {
            std::vector<std::string> lines = tooSmallNotice(60, 20, width, unicode);
            std::string all;
            for (const auto& l : lines) {
                int n = 0;
                for (unsigned char c : l) {
                    n += (c & 0xC0) != 0x80;
                    if (!unicode) {
                        EXPECT_LT(c, 0x80);
                    }
                }
                EXPECT_LE(n, width) << l;
                EXPECT_GT(n, 0);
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

// --- the platform on a pseudo terminal ------------------------------------

// A pseudo terminal whose output is collected by a thread, as a terminal
// emulator would read it.
class Pty {
public:
    explicit Pty(int columns = 80, int rows = 25) {
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(columns);
        ws.ws_row = static_cast<unsigned short>(rows);
        if (::openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty");
        reader_ = std::thread([this] {
            char buf[4096];
            for (;;) {
                pollfd p{master_, POLLIN, 0};
                if (::poll(&p, 1, 20) < 0 && errno != EINTR) break;
                if (stop_) break;
                if (!(p.revents & POLLIN)) continue;
                ssize_t n = ::read(master_, buf, sizeof buf);
                if (n <= 0) break;
                std::lock_guard<std::mutex> lock(mutex_);
                out_.append(buf, static_cast<std::size_t>(n));
            }
        });
    }
    ~Pty() {
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        if (master_ >= 0) ::close(master_);
        ::close(slave_);
    }
    int slave() const { return slave_; }
    void type(std::string_view bytes) { ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    void resize(int columns, int rows) {
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(columns);
        ws.ws_row = static_cast<unsigned short>(rows);
        ::ioctl(master_, TIOCSWINSZ, &ws);
    }
    // All output so far (after a moment for the reader to catch up).
    std::string output() {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        std::lock_guard<std::mutex> lock(mutex_);
        return out_;
    }
    void clearOutput() {
        output();
        std::lock_guard<std::mutex> lock(mutex_);
        out_.clear();
    }
    void hangUp() {
        stop_ = true;
        reader_.join();
        ::close(master_);
        master_ = -1;
    }

private:
    int master_ = -1, slave_ = -1;
    std::atomic<bool> stop_{false};
    std::thread reader_;
    std::mutex mutex_;
    std::string out_;
};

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
        std::string k = t.readKey();
        if (!k.empty()) return k;
        if (t.shiftFlags() & kAlt) continue;  // announced Alt, the key follows
        t.waitForInput(50);
    }
    return {};
}

bool contains(const std::string& hay, std::string_view needle) { return hay.find(needle) != std::string::npos; }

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
        EXPECT_EQ(during.c_lflag & (ICANON | ECHO | ISIG), 0u) << "raw input while the program runs";
        EXPECT_FALSE(t.monochrome());
        pty.clearOutput();
        t.shutdown();
        std::string end = pty.output();
        EXPECT_TRUE(contains(end, "\x1b[?1002l")) << "mouse reports off again";
        EXPECT_TRUE(contains(end, "\x1b[?1049l")) << "back from the alternate screen";
        t.shutdown();  // a second time does nothing
    }
    termios after{};
    ::tcgetattr(pty.slave(), &after);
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
    for (int i = 0; i < 20 && !(t.shiftFlags() & kAlt); ++i) {
        t.waitForInput(50);
        t.pump();
    }
    EXPECT_EQ(t.shiftFlags() & kAlt, kAlt);
    EXPECT_EQ(t.readKey(), "");
    EXPECT_EQ(t.readKey(), ext(16));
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
    std::string shade = t.unicode() ? "\u2592" : ":";
    EXPECT_TRUE(contains(full, shade));

    pty.clearOutput();
    t.flush();
    EXPECT_EQ(pty.output(), "") << "nothing changed, nothing written";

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

TEST(TerminalPlatformPty, SmallTerminalShowsTheNoticeAndComesBack) {
    Pty pty(60, 20);
    TerminalPlatform t(onPty(pty, true));
    t.flush();
    EXPECT_TRUE(t.tooSmall());
    EXPECT_TRUE(contains(pty.output(), "mindestens 80"));
    pty.type("k");
    t.waitForInput(100);
    t.pump();
    EXPECT_EQ(t.readKey(), "") << "keys are not acted on while nothing can be seen";

    for (int i = 0; i < kColumns * kRows; ++i) t.video()[i * 2] = 'w';
    pty.clearOutput();
    pty.resize(100, 30);
    ::raise(SIGWINCH);
    t.waitForInput(100);
    t.flush();
    EXPECT_FALSE(t.tooSmall());
    EXPECT_TRUE(contains(pty.output(), std::string(40, 'w').substr(0, 10))) << "screen drawn again";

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
    EXPECT_GE(timed(80), 60.0) << "no input: the wait lasts";
    pty.hangUp();
    timed(80);  // sees the end of the input
    int shortWaits = 0;
    for (int i = 0; i < 3; ++i) shortWaits += timed(80) < 60.0;
    EXPECT_EQ(shortWaits, 0) << "a vanished terminal must not turn waiting into spinning";
}

TEST(TerminalPlatformPty, PrinterAndProgramStart) {
    Pty pty;
    TerminalPlatform t(onPty(pty));
    ScriptedPlatform folderOwner;  // a temporary folder, removed afterwards
    t.setFolder(folderOwner.folder());
    t.printLine(cp("Gewinnübersicht"));
    t.printLine("2. Zeile");
    std::ifstream in(folderOwner.folder() / "TIPLUX.PRN");
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "Gewinn\u00fcbersicht\n2. Zeile\n");

    EXPECT_EQ(t.startProgram("REIHMAX.EXE"), 53);
    EXPECT_EQ(t.startProgram("../x"), 64);
    std::ofstream(folderOwner.folder() / "notexec.exe") << "data";
    std::filesystem::permissions(folderOwner.folder() / "notexec.exe", std::filesystem::perms::owner_read);
    EXPECT_EQ(t.startProgram("NOTEXEC.EXE"), 70);
    // Still in charge of the terminal afterwards.
    pty.type("y");
    EXPECT_EQ(nextKey(t), "y");
}

}  // namespace
}  // namespace tiplux
