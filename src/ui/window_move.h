// Closing, zooming, moving and resizing windows with the mouse or with
// Alt+F4, Alt+F10, Alt+F7 and Alt+F8, and dragging the thumb of a vertical
// scroll bar.
#pragma once

#include "ui/toolkit.h"

namespace tiplux {

// The action of the frame part HitPart on window HitWindow, run by the
// dialogs and the Alt window keys of the menu bar. A mouse action (MouseButtons 1) lasts
// while the left button is held, a keyboard action until Enter or Esc.
// Parts it does not handle are left in HitPart for the caller; HitWindow
// ends as 0.
void runWindowAction(Toolkit& tk);

// Freezes the display on a copy of the screen in video page 2 (true) or
// shows the live screen again (false); nothing on a monochrome adapter.
void pageSnapshot(Toolkit& tk, bool freeze);

}  // namespace tiplux
