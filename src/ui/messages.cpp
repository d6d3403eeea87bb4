// Placeholder until the message boxes are built.
#include "ui/messages.h"

namespace tiplux {

void showMessage(Toolkit& tk, std::string_view text, int mode) {}
int askButtons(Toolkit& tk, std::string_view boxText, int& selected) { return 0; }
int askYesNo(Toolkit& tk, std::string_view question, int preselected) { return 0; }

}  // namespace tiplux
