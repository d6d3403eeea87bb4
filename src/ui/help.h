// The help viewer: topics of the help file TIPLUX.HLP shown in a window
// with a scrollable text view and an OK button.
//
// The help file is a text file of code page 437 lines. A line beginning
// with ":" starts a topic, the rest of the line is its name; the lines up to
// the next ":" line or the end of the file are its text. Names are compared
// as whole texts ignoring case (a..z and the umlauts); blanks count.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit.h"

namespace tiplux {
class Platform;
}

namespace tiplux {

inline constexpr const char* kHelpFileName = "TIPLUX.HLP";
// At most this many text lines of a topic are shown.
inline constexpr int kHelpMaxLines = 200;
// Lines of the help file are kept up to this length (the view shows 40
// characters of a line; topic names are short).
inline constexpr std::size_t kHelpMaxLineBytes = 1024;

// Looks the topic up in the lines of a help file. On success returns the
// line count to show and fills text[1..] (text[0] unused): at most 200
// lines; when the topic ended at the next ":" line the count includes one
// empty line after the text. Returns -1 when the topic is not in the file.
int findHelpTopic(const std::vector<std::string>& fileLines, std::string_view topic,
                  std::vector<std::string>& text);

// The same, read straight from the help file of the platform's folder: the
// file is read line by line only up to the end of the topic, and lines are
// kept cut to kHelpMaxLineBytes, so a huge file costs no more memory than
// its topic. Throws ProgramError when the file cannot be read.
int readHelpTopic(const Platform& platform, std::string_view topic, std::vector<std::string>& text);

// Shows the help topic of an error ("Fehler" and its number) through
// the help viewer. False when there is no help, no help file, no such topic,
// or the viewer could not show it after all (the file became unreadable
// between the look and the showing): the caller then says it in words.
bool showErrorHelpTopic(Toolkit& tk, int code);

// Shows the help topic (code page 437 name) in the "Tiplux Hilfe" window
// until Enter, Esc, Tab, the OK button or a right click; the window is
// closed again before returning, the screen under it is the caller's to
// restore. A missing help file gives a message, a topic not in the file a
// beep. False when the topic could not be shown (the file missing or
// unreadable, the topic not in it, no window free).
bool showHelp(Toolkit& tk, const std::string& topic);
// F1 over a menu or a dialog: the topic over the whole screen, which is
// given back as it was; the key that closed the help is used up. Entries
// whose text starts with "<" have no topic.
void showHelpOverScreen(Toolkit& tk, const std::string& topic);

}  // namespace tiplux
