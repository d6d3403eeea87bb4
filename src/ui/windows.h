// The window manager: up to eight overlapping framed windows with titles,
// their stacking order, text output clipped against covering windows,
// scrolling and the mouse hit test. Windows do not remember their contents;
// a feature saves the whole screen before it opens its windows and restores
// it after closing them.
#pragma once

#include <string>
#include <string_view>

#include "ui/toolkit.h"

namespace tiplux {

enum HitParts : int {
    kHitTopLeft = 1,
    kHitBottomRight = 2,
    kHitTopLine = 4,
    kHitTopRight = 8,
    kHitScrollLeft = 16,
    kHitScrollRight = 32,
    kHitHBar = 48,
    kHitScrollUp = 64,
    kHitScrollDown = 128,
    kHitVBar = 192,
    kHitInterior = 256,
};

// The frame pattern of a window: "┌─┐│", NUL, "│└─┘" changed by its flags.
std::string frameChars(int flags);

int newWindowNumber(Toolkit& tk);
int openWindow(Toolkit& tk, int window, std::string_view title, int x, int y, int width, int height, int flags);
void showWindow(Toolkit& tk, int window);
void drawWindow(Toolkit& tk, int window, bool titleOnly);
void hideWindow(Toolkit& tk, int window);
void closeWindow(Toolkit& tk, int window);

struct WindowGeometry { int x, y, width, height, flags; };
WindowGeometry windowGeometry(const Toolkit& tk, int window);

void gotoWindowXY(Toolkit& tk, int window, int column, int row);
void windowPrint(Toolkit& tk, int window, std::string_view text, bool lineEnd);
void printAt(Toolkit& tk, int window, int column, int row, std::string_view text);
void scrollWindow(Toolkit& tk, int window, int lines);

bool windowsOverlap(const Toolkit& tk, int a, int b);
bool pointInRect(int column, int row, int x, int y, int width, int height);
void eraseWindowArea(Toolkit& tk, int window);
void hitTestWindows(Toolkit& tk);
void drawVScrollBar(Toolkit& tk, int window, int column, int row, int length, float position);
void redrawDesktop(Toolkit& tk);

// True when the window is modal (flags Modal or more).
inline bool isModal(const WindowRecord& w) { return w.flags >= Modal; }

}  // namespace tiplux
