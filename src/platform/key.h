// One key as the keyboard hands it over, from the terminal's decoder through
// the platform's key buffer to the toolkit's events: an ordinary key is its
// character (code page 437), an extended key its scan code (the arrows,
// F1..F10, and every Alt combination, which a PC keyboard reports by scan
// code).
#pragma once

namespace tiplux {

struct Key {
    char character = '\0';
    int scanCode = 0;  // nonzero for an extended key

    static constexpr Key of(char c) { return {c, 0}; }
    static constexpr Key scan(int code) { return {'\0', code}; }
    constexpr bool extended() const { return scanCode != 0; }
    // Alt with a letter, a digit, Backspace or F1..F10.
    bool alt() const;
    constexpr bool operator==(const Key&) const = default;
};

}  // namespace tiplux
