// The colours of the whole program: the defaults of the adapter, the user's
// four colours in the ini file TIPLUX.INI, and the "Farben" command with its
// ten fixed colour schemes.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/toolkit.h"

namespace tiplux {

inline constexpr const char* kIniFile = "TIPLUX.INI";

// The four user colours of a scheme, in the order of the ini file.
struct UserColours {
    int textColor, screenBack, frameBack, windowBack;
    bool operator==(const UserColours&) const = default;
};

// The scheme of a digit key 0..9 of the colour window.
UserColours colourScheme(int digit);

// Screen lines and the default colours of the adapter; on a colour adapter
// then the user's colours from the ini file, when it holds usable ones.
void initColours(Toolkit& tk);

// The four colours of the ini file's text lines: four integers separated by
// blanks, commas or line ends. Nothing when they are missing, not numbers,
// out of range (text 0..15, backgrounds 0..7) or would make text invisible
// on its background.
std::optional<UserColours> parseIniColours(const std::vector<std::string>& lines);
// The ini line of the current colours: " 7  0  3  1 ".
std::string iniLine(const Toolkit& tk);

// The "Farben" command: digits preview the schemes, any other key ends; the
// main screen is then redrawn through redrawMainScreen (the desktop and its
// windows when none is given) and the user is asked whether to save the
// colours into the ini file. A failed save is explained through
// explainFailure (the application's explanation of an error number); without
// one, by the help topic of the error or a message naming it. On a
// monochrome adapter only a notice.
void chooseColours(Toolkit& tk, const std::function<void()>& redrawMainScreen = {},
                   const std::function<void(int)>& explainFailure = {});

}  // namespace tiplux
