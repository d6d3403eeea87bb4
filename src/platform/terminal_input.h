// Decoding of the bytes a terminal sends for keys and mouse actions into the
// keys of a PC keyboard (Key: an ordinary code page 437 character, or the
// scan code of an extended key) and into mouse states.
//
// A key that arrives while a mouse button is held ends the press: the
// terminal lost its release (the pointer left the window, the focus went
// elsewhere), and a button that stayed down for good would make every wait
// of the program take it for a click. The decoder then delivers a release
// at the last cell before the key.
//
// The decoder knows nothing about time: a lone Esc and a started escape
// sequence look alike until the next bytes arrive. The caller feeds the bytes
// as they come and asks for events; when a prefix has been waiting for longer
// than a short delay, it asks again with timedOut = true, and the prefix is
// then taken for what it is (Esc, Alt+O, ...) or dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/key.h"

namespace tiplux {

struct TerminalEvent {
    enum class Kind { Key, Mouse };
    Kind kind = Kind::Key;
    // Kind::Key: the key.
    Key key;
    // Kind::Mouse: the buttons held after the event (1 left, 2 right), the
    // 1-based cell, and a wheel notch (-1 up, +1 down, 0 none).
    int buttons = 0;
    int column = 1;
    int row = 1;
    int wheel = 0;
};

// Scan code of Alt together with a code page 437 character (letters in
// either case, German umlauts, digits, '-', '#', Backspace), or 0 when the
// PC keyboard has no such combination.
int altScanCodeFor(std::uint8_t cp437);

class TerminalInputDecoder {
public:
    // utf8: the terminal sends UTF-8; otherwise bytes from 128 up are taken
    // as Latin-1. columns/rows: the screen area; presses outside it are
    // ignored, moves and releases are clamped to it.
    explicit TerminalInputDecoder(bool utf8 = true, int columns = 80, int rows = 25)
        : utf8_(utf8), columns_(columns), rows_(rows) {}

    void feed(std::string_view bytes) { buf_.append(bytes); }
    // The next event, or nothing when the buffered bytes hold none (yet).
    std::optional<TerminalEvent> next(bool timedOut = false);
    // True while bytes are buffered that do not form a whole event yet.
    bool hasPartial() const { return !buf_.empty(); }
    // Forgets everything buffered and the held mouse buttons.
    void reset();
    // Forgets the held mouse buttons only.
    void releaseButtons() { held_ = 0; }

private:
    enum class Step { Event, Mouse, Dropped, Incomplete };
    // Each decoder looks at the buffer from position at and sets used to
    // the number of bytes (from the start of the buffer) the result covers.
    Step decode(bool timedOut, TerminalEvent& ev, std::size_t& used);
    Step decodeEscape(std::size_t at, bool alt, bool timedOut, TerminalEvent& ev, std::size_t& used);
    Step decodeCsi(std::size_t at, bool alt, bool timedOut, TerminalEvent& ev, std::size_t& used);
    Step decodeSs3(std::size_t at, bool alt, bool timedOut, TerminalEvent& ev, std::size_t& used);
    Step decodeChar(std::size_t at, bool timedOut, int& cp437, std::size_t& used) const;
    bool mouseEvent(TerminalEvent& ev);

    std::string buf_;
    // A key decoded while buttons were held, delivered after the release.
    std::optional<TerminalEvent> keyAfterRelease_;
    bool utf8_;
    int columns_, rows_;
    int held_ = 0;  // mouse buttons held
    int lastColumn_ = 1, lastRow_ = 1;
    // The mouse report decode() found, turned into a state by mouseEvent().
    struct MouseReport { int code = 0, column = 1, row = 1; bool release = false, legacy = false; };
    MouseReport report_;
};

}  // namespace tiplux
