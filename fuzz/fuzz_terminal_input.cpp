// Bytes of any kind from the terminal: keys, escape sequences, SGR and X10
// mouse reports, pasted text.
//
// The first byte picks UTF-8 or Latin-1 and the screen size; the rest is
// what the terminal sends. Properties: every event is a well-formed key or
// mouse state inside the screen; a character key is one that was sent; no
// key arrives while a mouse button is held; the decoder gives the same
// events whether the bytes come all at once or one by one; once the wait for the rest of a sequence has timed
// out nothing stays buffered; and every byte yields at most a few events.
#include <array>
#include <vector>

#include "base/text_rules.h"
#include "fuzz_support.h"
#include "platform/terminal_input.h"

using namespace tiplux;

namespace {

struct Size {
    int columns, rows;
};
constexpr Size kSizes[] = {{80, 25}, {132, 43}, {1, 1}, {223, 60}};

bool sameEvent(const TerminalEvent& a, const TerminalEvent& b) {
    return a.kind == b.kind && a.key == b.key && a.buttons == b.buttons && a.column == b.column && a.row == b.row &&
           a.wheel == b.wheel;
}

// The code page 437 characters the bytes hold: each byte as Latin-1, or
// every well-formed UTF-8 sequence anywhere in them (several code points
// share a glyph: the German sharp s and the Greek beta are one character).
std::array<bool, 256> sentCharacters(bool utf8, std::string_view bytes) {
    std::array<bool, 256> sent{};
    auto take = [&](char32_t c) {
        const int k = unicodeToCp437(c);
        if (k >= 0 && k < 256) sent[static_cast<std::size_t>(k)] = true;
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        if (!utf8) {
            take(b);
            continue;
        }
        const int len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > bytes.size()) continue;
        char32_t c = b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len && ok; ++k) {
            const auto n = static_cast<std::uint8_t>(bytes[i + static_cast<std::size_t>(k)]);
            ok = (n & 0xC0) == 0x80;
            c = (c << 6) | (n & 0x3F);
        }
        if (ok) take(c);
    }
    return sent;
}

struct Collector {
    Collector(Size s, bool utf8, std::string_view bytes) : size(s), sent(sentCharacters(utf8, bytes)) {}
    Size size;
    std::array<bool, 256> sent;
    std::vector<TerminalEvent> events;
    int held = 0;  // the buttons the last mouse event left held

    void check(const TerminalEvent& ev) {
        if (ev.kind == TerminalEvent::Kind::Key) {
            const bool plain = !ev.key.extended() && ev.key.character != 0;
            const bool extended = ev.key.extended() && ev.key.character == 0;
            FUZZ_CHECK(plain || extended);
            // A character beyond ASCII is one the terminal sent.
            if (plain && static_cast<std::uint8_t>(ev.key.character) >= 0x80)
                FUZZ_CHECK(sent[static_cast<std::uint8_t>(ev.key.character)]);
            FUZZ_CHECK(held == 0);
        } else {
            FUZZ_CHECK(ev.kind == TerminalEvent::Kind::Mouse);
            FUZZ_CHECK(ev.buttons >= 0 && ev.buttons <= 3);
            FUZZ_CHECK(ev.column >= 1 && ev.column <= size.columns);
            FUZZ_CHECK(ev.row >= 1 && ev.row <= size.rows);
            FUZZ_CHECK(ev.wheel >= -1 && ev.wheel <= 1);
            held = ev.buttons;
        }
    }

    // Takes every event the decoder has; a decoder that keeps producing
    // events without new bytes is stuck in a loop.
    void drain(TerminalInputDecoder& d, bool timedOut, std::size_t bytesFed) {
        const std::size_t most = events.size() + 2 * bytesFed + 4;
        while (auto ev = d.next(timedOut)) {
            check(*ev);
            events.push_back(std::move(*ev));
            FUZZ_CHECK(events.size() <= most);
        }
        if (timedOut) FUZZ_CHECK(!d.hasPartial());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool utf8 = (data[0] & 1) == 0;
    const Size screen = kSizes[(data[0] >> 1) & 3];
    const std::size_t chunk = 1 + ((data[0] >> 3) & 7);
    const std::string_view bytes = fuzz::asText(data + 1, size - 1);

    // All at once.
    TerminalInputDecoder whole(utf8, screen.columns, screen.rows);
    Collector a(screen, utf8, bytes);
    whole.feed(bytes);
    a.drain(whole, false, bytes.size());
    a.drain(whole, true, bytes.size());

    // One byte at a time, with no wait timing out in between.
    TerminalInputDecoder single(utf8, screen.columns, screen.rows);
    Collector b(screen, utf8, bytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        single.feed(bytes.substr(i, 1));
        b.drain(single, false, i + 1);
    }
    b.drain(single, true, bytes.size());
    FUZZ_CHECK(a.events.size() == b.events.size());
    for (std::size_t i = 0; i < a.events.size(); ++i) FUZZ_CHECK(sameEvent(a.events[i], b.events[i]));

    // In pieces with a pause after each, so that every unfinished sequence
    // times out; then the held buttons forgotten, as after a lost focus.
    TerminalInputDecoder slow(utf8, screen.columns, screen.rows);
    Collector c(screen, utf8, bytes);
    for (std::size_t i = 0; i < bytes.size(); i += chunk) {
        slow.feed(bytes.substr(i, chunk));
        c.drain(slow, false, i + chunk);
        c.drain(slow, true, i + chunk);
    }
    slow.releaseButtons();
    c.held = 0;
    slow.feed(bytes);
    c.drain(slow, true, 2 * bytes.size());
    slow.reset();
    FUZZ_CHECK(!slow.hasPartial() && !slow.next(true));
    return 0;
}
