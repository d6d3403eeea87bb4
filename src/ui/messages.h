// Message boxes and questions: every notice, error and question of the
// program goes through these three operations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit.h"

namespace tiplux {

// How a message box ends.
enum MessageMode : int {
    kMessageStays = 0,         // drawn and flushed, and the call returns; the box stays on screen
    kMessageWaits = 1,         // waits for a key or click, restores the screen
    kMessageWaitsCleared = 2,  // as kMessageWaits, with LastKey emptied
};

// What answered a waiting message box: the key typed, the letter of the box
// that was clicked (a click on it acts like typing it), or Esc for the
// right button; empty for an extended key and for a box that stays.
struct MessageAnswer {
    std::string key;
    bool escaped() const;
};

// A framed box with one line, or two lines split at the first "|". A text
// beginning with "[" and a position code places the box elsewhere.
MessageAnswer showMessage(Toolkit& tk, std::string_view text, MessageMode mode);
// The same box with up to five lines, each centred (more are not shown),
// in the middle of the screen.
MessageAnswer showMessageLines(Toolkit& tk, const std::vector<std::string>& lines, MessageMode mode);
// "[line|line][ &Ja | &Nein ]": up to five lines and three buttons. Returns
// the chosen button (1-based) or 0 for Esc; selected holds the button that
// was selected last. A malformed text beeps and returns 0 without touching
// selected.
int askButtons(Toolkit& tk, std::string_view boxText, int& selected);
// The answers of askYesNo.
enum YesNoAnswer : int { kAnswerEsc = 0, kAnswerYes = 1, kAnswerNo = 2 };
// The question with the buttons Ja and Nein; kAnswerEsc for Esc.
int askYesNo(Toolkit& tk, std::string_view question, int preselected = kAnswerYes);

}  // namespace tiplux
