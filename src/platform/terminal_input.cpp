#include "platform/terminal_input.h"

#include <algorithm>
#include <cstring>

#include "base/text_rules.h"

namespace tiplux {

namespace {

constexpr char kEsc = 27;
// A sequence longer than this is not one any terminal sends for a key.
constexpr std::size_t kMaxSequence = 48;

Key scanKey(int code) {
    return Key::scan(code & 0xFF);
}

// Scan codes of the extended keys the decoder produces.
enum Scan : int {
    kShiftTab = 15,
    kF1 = 59,
    kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80, kPgDn = 81,
    kInsert = 82, kDelete = 83,
    kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104,
    kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118, kCtrlHome = 119,
    kCtrlPgUp = 132, kF11 = 133, kF12 = 134,
    kCtrlUp = 141, kCtrlDown = 145, kCtrlInsert = 146, kCtrlDelete = 147,
};

// Modifier bits of the xterm parameter (value - 1).
constexpr int kModShift = 1, kModAlt = 2, kModCtrl = 4, kModMeta = 8;

// The scan code of an extended key with the modifiers held. Combinations the
// PC keyboard has no code for give the plain key.
int withModifiers(int code, int mods) {
    bool shift = mods & kModShift, alt = mods & (kModAlt | kModMeta), ctrl = mods & kModCtrl;
    if (code >= kF1 && code < kF1 + 10) {
        int i = code - kF1;
        if (alt) return kAltF1 + i;
        if (ctrl) return kCtrlF1 + i;
        if (shift) return kShiftF1 + i;
        return code;
    }
    if (code == kF11 || code == kF12) {
        int i = code - kF11;
        if (alt) return 139 + i;
        if (ctrl) return 137 + i;
        if (shift) return 135 + i;
        return code;
    }
    if (ctrl && !alt) {
        switch (code) {
            case kLeft: return kCtrlLeft;
            case kRight: return kCtrlRight;
            case kHome: return kCtrlHome;
            case kEnd: return kCtrlEnd;
            case kPgUp: return kCtrlPgUp;
            case kPgDn: return kCtrlPgDn;
            case kUp: return kCtrlUp;
            case kDown: return kCtrlDown;
            case kInsert: return kCtrlInsert;
            case kDelete: return kCtrlDelete;
            default: break;
        }
    }
    return code;
}

// Final letters shared by CSI and SS3 forms.
int letterKey(char final) {
    switch (final) {
        case 'A': return kUp;
        case 'B': return kDown;
        case 'C': return kRight;
        case 'D': return kLeft;
        case 'H': return kHome;
        case 'F': return kEnd;
        case 'P': return kF1;
        case 'Q': return kF1 + 1;
        case 'R': return kF1 + 2;
        case 'S': return kF1 + 3;
        default: return 0;
    }
}

// The number of "CSI n ~" keys.
int tildeKey(int n) {
    switch (n) {
        case 1: case 7: return kHome;
        case 2: return kInsert;
        case 3: return kDelete;
        case 4: case 8: return kEnd;
        case 5: return kPgUp;
        case 6: return kPgDn;
        case 11: case 12: case 13: case 14: case 15: return kF1 + (n - 11);
        case 17: case 18: case 19: case 20: case 21: return kF1 + 5 + (n - 17);
        case 23: return kF11;
        case 24: return kF12;
        default: return 0;
    }
}

}  // namespace

int altScanCodeFor(std::uint8_t c) {
    if (c == 8 || c == 127) return 14;
    // The rows of the keyboard as the program translates them back.
    struct Row { int first; const char* chars; };
    static const Row rows[] = {
        {16, "QWERTYUIOP\x9A"},
        {30, "ASDFGHJKL\x99\x8E"},
        {43, "#ZXCVBNM"},
        {120, "1234567890-"},
    };
    const auto u = static_cast<std::uint8_t>(upperCaseGerman(static_cast<char>(c)));
    for (const Row& r : rows)
        for (int i = 0; r.chars[i]; ++i)
            if (static_cast<std::uint8_t>(r.chars[i]) == u) return r.first + i;
    return 0;
}

void TerminalInputDecoder::reset() {
    buf_.clear();
    held_ = 0;
    keyAfterRelease_.reset();
}

std::optional<TerminalEvent> TerminalInputDecoder::next(bool timedOut) {
    if (keyAfterRelease_) {
        std::optional<TerminalEvent> key = std::move(keyAfterRelease_);
        keyAfterRelease_.reset();
        return key;
    }
    while (!buf_.empty()) {
        TerminalEvent ev;
        std::size_t used = 0;
        Step s = decode(timedOut, ev, used);
        if (s == Step::Incomplete) return std::nullopt;
        buf_.erase(0, std::max<std::size_t>(used, 1));
        if (s == Step::Event) {
            if (held_ == 0) return ev;
            // The release of the held buttons got lost: it comes first.
            held_ = 0;
            keyAfterRelease_ = std::move(ev);
            TerminalEvent release;
            release.kind = TerminalEvent::Kind::Mouse;
            release.column = lastColumn_;
            release.row = lastRow_;
            return release;
        }
        if (s == Step::Mouse && mouseEvent(ev)) return ev;
    }
    return std::nullopt;
}

TerminalInputDecoder::Step TerminalInputDecoder::decodeChar(std::size_t at, bool timedOut, int& out,
                                                            std::size_t& used) const {
    auto b = static_cast<unsigned char>(buf_[at]);
    out = -1;
    if (b < 0x80) {
        used = at + 1;
        out = b;
        return Step::Event;
    }
    if (!utf8_) {
        // Latin-1: the C1 controls and the signs code page 437 has no glyph
        // for (currency, copyright, ...) are no keys of the PC keyboard.
        used = at + 1;
        out = unicodeToCp437(b);
        if (out >= 0 && out < 32) out = -1;
        return out < 0 ? Step::Dropped : Step::Event;
    }
    int len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0) {  // a stray continuation byte
        used = at + 1;
        return Step::Dropped;
    }
    char32_t c = b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        if (at + k >= buf_.size()) {
            used = buf_.size();
            return timedOut ? Step::Dropped : Step::Incomplete;
        }
        auto n = static_cast<unsigned char>(buf_[at + k]);
        if ((n & 0xC0) != 0x80) {
            used = at + k;
            return Step::Dropped;
        }
        c = (c << 6) | (n & 0x3F);
    }
    used = at + len;
    out = unicodeToCp437(c);
    // Code page 437 has glyphs below 32, but a terminal never sends them as
    // characters; they would be mistaken for control keys.
    if (out >= 0 && out < 32) out = -1;
    return out < 0 ? Step::Dropped : Step::Event;
}

TerminalInputDecoder::Step TerminalInputDecoder::decode(bool timedOut, TerminalEvent& ev, std::size_t& used) {
    if (buf_[0] == kEsc) return decodeEscape(0, false, timedOut, ev, used);
    int c;
    Step s = decodeChar(0, timedOut, c, used);
    if (s != Step::Event) return s;
    switch (c) {
        case 0: return Step::Dropped;  // Ctrl+Space: NUL would start an extended key
        case 127: c = 8; break;        // the Backspace key of most terminals
        default: break;
    }
    ev.key = Key::of(static_cast<char>(c));
    return Step::Event;
}

TerminalInputDecoder::Step TerminalInputDecoder::decodeEscape(std::size_t esc, bool alt, bool timedOut,
                                                              TerminalEvent& ev, std::size_t& used) {
    std::size_t at = esc + 1;
    if (at >= buf_.size()) {
        if (!timedOut) return Step::Incomplete;
        used = at;
        if (alt) return Step::Dropped;
        ev.key = Key::of(27);
        return Step::Event;
    }
    char c = buf_[at];
    if (c == '[') {
        Step s = decodeCsi(at + 1, alt, timedOut, ev, used);
        // "Esc [" alone is Alt+[, which has no code.
        return s;
    }
    if (c == 'O') {
        if (at + 1 >= buf_.size() && timedOut && !alt) {
            // Nothing followed: it was Alt+O.
            used = at + 1;
            ev.key = scanKey(altScanCodeFor('O'));
            return Step::Event;
        }
        return decodeSs3(at + 1, alt, timedOut, ev, used);
    }
    if (c == kEsc) {
        if (!alt && at + 1 < buf_.size() && (buf_[at + 1] == '[' || buf_[at + 1] == 'O'))
            return decodeEscape(at, true, timedOut, ev, used);  // Alt with an escape sequence
        if (!alt && at + 1 >= buf_.size() && !timedOut) return Step::Incomplete;
        // Esc pressed twice (or Alt+Esc): the first one is an Esc of its own.
        used = at;
        if (alt) return Step::Dropped;
        ev.key = Key::of(27);
        return Step::Event;
    }
    if (alt) {  // Esc Esc followed by something else than a sequence
        used = at;
        return Step::Dropped;
    }
    // Esc and a character: the terminal's way of sending Alt+character.
    int ch;
    Step s = decodeChar(at, timedOut, ch, used);
    if (s != Step::Event) return s;
    int code = ch >= 0 && ch < 256 ? altScanCodeFor(static_cast<std::uint8_t>(ch)) : 0;
    if (code == 0) return Step::Dropped;
    ev.key = scanKey(code);
    return Step::Event;
}

TerminalInputDecoder::Step TerminalInputDecoder::decodeSs3(std::size_t at, bool alt, bool timedOut,
                                                           TerminalEvent& ev, std::size_t& used) {
    // "Esc O" [modifier digits] final; some terminals put a modifier here.
    int mods = 0;
    std::size_t i = at;
    while (i < buf_.size() && buf_[i] >= '0' && buf_[i] <= '9') {
        mods = mods * 10 + (buf_[i] - '0');
        if (++i - at > 3) break;
    }
    if (i >= buf_.size()) {
        if (!timedOut) return Step::Incomplete;
        used = buf_.size();
        return Step::Dropped;
    }
    used = i + 1;
    char f = buf_[i];
    mods = mods > 0 ? mods - 1 : 0;
    if (alt) mods |= kModAlt;
    if (int code = letterKey(f)) {
        ev.key = scanKey(withModifiers(code, mods));
        return Step::Event;
    }
    // The keypad in application mode.
    static const char keypadFinals[] = "jklmnopqrstuvwxyXM";
    static const char keypadChars[] = "*+,-./0123456789=\r";
    if (const char* p = std::strchr(keypadFinals, f); p && f && !alt) {
        ev.key = Key::of(keypadChars[p - keypadFinals]);
        return Step::Event;
    }
    return Step::Dropped;
}

TerminalInputDecoder::Step TerminalInputDecoder::decodeCsi(std::size_t at, bool alt, bool timedOut,
                                                           TerminalEvent& ev, std::size_t& used) {
    auto incomplete = [&] {
        if (!timedOut) return Step::Incomplete;
        used = buf_.size();
        return Step::Dropped;
    };
    if (at >= buf_.size()) return incomplete();
    // The Linux console's F1..F5: "Esc [ [ A".."Esc [ [ E".
    if (buf_[at] == '[') {
        if (at + 1 >= buf_.size()) return incomplete();
        used = at + 2;
        char f = buf_[at + 1];
        if (f >= 'A' && f <= 'E') {
            ev.key = scanKey(withModifiers(kF1 + (f - 'A'), alt ? kModAlt : 0));
            return Step::Event;
        }
        return Step::Dropped;
    }
    // The old mouse report: "Esc [ M" and three bytes, each value + 32.
    if (buf_[at] == 'M') {
        if (at + 3 >= buf_.size()) return incomplete();
        used = at + 4;
        report_.code = static_cast<unsigned char>(buf_[at + 1]) - 32;
        report_.column = static_cast<unsigned char>(buf_[at + 2]) - 32;
        report_.row = static_cast<unsigned char>(buf_[at + 3]) - 32;
        report_.legacy = true;
        report_.release = (report_.code & 3) == 3 && !(report_.code & 32);
        return Step::Mouse;
    }
    // Parameter bytes, intermediate bytes, final byte.
    std::size_t i = at;
    char prefix = 0;
    if (buf_[i] == '<' || buf_[i] == '?' || buf_[i] == '>' || buf_[i] == '=') prefix = buf_[i++];
    int params[4] = {0, 0, 0, 0};
    int count = 0;
    bool haveDigit = false;
    for (;; ++i) {
        if (i >= buf_.size()) return incomplete();
        if (i - at > kMaxSequence) {
            used = i;
            return Step::Dropped;
        }
        auto b = static_cast<unsigned char>(buf_[i]);
        if (b >= '0' && b <= '9') {
            if (count < 4) params[count] = std::min(params[count] * 10 + (b - '0'), 100000);
            haveDigit = true;
        } else if (b == ';' || b == ':') {
            ++count;
            haveDigit = false;
        } else if (b >= 0x20 && b <= 0x3F) {
            // Other parameter or intermediate bytes: not a key we know,
            // read on to the final byte.
            prefix = prefix ? prefix : '!';
        } else if (b >= 0x40 && b <= 0x7E) {
            break;
        } else {
            // A control byte inside a sequence: what came before is garbage.
            used = i;
            return Step::Dropped;
        }
    }
    if (haveDigit || count > 0) ++count;
    used = i + 1;
    char f = buf_[i];
    if (prefix == '<') {
        if ((f != 'M' && f != 'm') || count < 3) return Step::Dropped;
        report_.code = params[0];
        report_.column = params[1];
        report_.row = params[2];
        report_.legacy = false;
        report_.release = f == 'm';
        return Step::Mouse;
    }
    if (prefix) return Step::Dropped;
    int mods = count >= 2 && params[1] > 0 ? params[1] - 1 : 0;
    if (alt) mods |= kModAlt;
    int code = 0;
    if (f == '~') code = tildeKey(params[0]);
    else if (f == 'Z') code = count <= 1 ? kShiftTab : 0;
    else code = letterKey(f);
    if (code == 0) return Step::Dropped;
    if (code != kShiftTab) code = withModifiers(code, mods);
    ev.key = scanKey(code);
    return Step::Event;
}

bool TerminalInputDecoder::mouseEvent(TerminalEvent& ev) {
    const MouseReport& r = report_;
    bool inside = r.column >= 1 && r.column <= columns_ && r.row >= 1 && r.row <= rows_;
    if (r.code & 64) {
        // The wheel: buttons 4 and 5 (up, down) as presses, with or without
        // Shift, Alt or Ctrl; the sideways wheel and further buttons have no
        // use here. Notches outside the screen are ignored like presses.
        if ((r.code & 128) || (r.code & 32) || r.release || !inside) return false;
        int low = r.code & 3;
        if (low > 1) return false;
        lastColumn_ = r.column;
        lastRow_ = r.row;
        ev.kind = TerminalEvent::Kind::Mouse;
        ev.buttons = held_;
        ev.column = r.column;
        ev.row = r.row;
        ev.wheel = low == 0 ? -1 : 1;
        return true;
    }
    if (r.code & 128) return false;  // buttons 8 to 11
    int low = r.code & 3;
    int bit = low == 0 ? 1 : low == 2 ? 2 : 0;
    bool motion = (r.code & 32) != 0;
    int column = std::clamp(r.column, 1, columns_);
    int row = std::clamp(r.row, 1, rows_);
    if (r.release) {
        if (r.legacy) held_ = 0;
        else held_ &= ~bit;
    } else if (motion) {
        if (column == lastColumn_ && row == lastRow_) return false;
    } else {
        if (!inside || bit == 0) return false;
        held_ |= bit;
    }
    lastColumn_ = column;
    lastRow_ = row;
    ev.kind = TerminalEvent::Kind::Mouse;
    ev.buttons = held_;
    ev.column = column;
    ev.row = row;
    return true;
}

}  // namespace tiplux
