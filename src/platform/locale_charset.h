// The character set of the user's locale, as far as the program's texts
// outside code page 437 depend on it.
#pragma once

namespace tiplux {

// True when the character type of the current locale (as setlocale has
// set it) is UTF-8; otherwise texts are shown and written in plain ASCII.
bool localeUsesUtf8();

}  // namespace tiplux
