// The dialog engine: dialogs described as typed tables, loaded into arrays
// of controls, drawn into an open window and run with keyboard and mouse; the
// line editor of the input fields; the list box that features run on their
// own lines.
//
// A feature dialog goes like this:
//
//     std::vector<DialogControl> c;
//     DialogHeader h = loadDialog(kNumberInputTable, c);
//     c[kNumberSecondText].setText(cp("Position (1-6)"));  // replace a caption
//     c[kNumberField].setText(" 3");                      // preset the field
//     int w = newWindowNumber(tk);
//     openWindow(tk, w, cp("Zufallszahlen"), 49, 6, h.width, h.height, Modal);
//     showWindow(tk, w);                        // drawn in full: controls get drawn
//     const DialogResult r = runDialogUntil(tk, w, c, 1, {kNumberOk});
//     bool ok = !r.cancelled();
//     long n = textNumber(c[kNumberField].str());
//     closeWindow(tk, w);
//
// With a list box, runDialog ends with the list's index when the list gets
// the focus; the feature then runs runListBox on its lines, which tells how
// the list was left, and calls runDialog again (the focus variable keeps its
// place, Tab moved on by the list's end key is the feature's business).
#pragma once

#include <initializer_list>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "ui/toolkit.h"

namespace tiplux {

// --- control types --------------------------------------------------------

enum DialogControlType : int {
    Label = 0,          // text; flag: LabelPlacement
    Button = 1,         // "< text >"; flag toggles kSwitchOff / kSwitchOn on each press
    DefaultButton = 2,  // "&< text &>" inverse: the button Enter presses
    InputField = 3,     // "[text___]"; flag: EditMode
    CheckBox = 4,       // "text [X]"; flag kSwitchOff off, other on
    OptionButton = 5,   // "text (X)"; consecutive options form one group
    ListBox = 6,        // frame of style |flag|-1 with caption; focusable when flag < 0
    Separator = 7,      // first character of the text repeated width times
};

// The table's type number as a control type. Numbers the engine does not
// know are kept: such a control is neither drawn nor takes the focus.
inline DialogControlType dialogControlType(int number) { return static_cast<DialogControlType>(number); }

// --- control flags ----------------------------------------------------------
// The flag of a control means one thing per type.

// Labels: where the text stands.
enum LabelPlacement : int { kLabelAtX = 0, kLabelCentred = 1, kLabelRightAligned = 2 };
// Buttons, check boxes and option buttons: pressed or chosen, or not. A
// check box or option counts as on with any flag but kSwitchOff.
enum ControlSwitch : int { kSwitchOff = 0, kSwitchOn = -1 };
// Input fields: the edit mode of editField.
enum EditMode : int { kEditText = 0, kEditTabStops = 1, kEditNumber = 2 };
// List boxes: the frame style plus one, negative when the list takes the
// focus.
inline bool listTakesFocus(int flag) { return flag < 0; }

// The modes of runListBox.
enum ListBoxMode : int {
    kListDrawWithBar = -2,  // draw once, with scroll bar, and return
    kListDrawOnly = -1,     // draw once and return
    kListViewer = 0,        // no highlight, the selected line is the top line
    kListSelect = 1,
    kListSelectWithBar = 2,
};

// One control as loaded. The text is kept as a fixed 32-character field
// (text, NUL, blanks); read it with str() and replace it with setText().
struct DialogControl {
    std::string text = std::string(32, ' ');
    DialogControlType type = Label;
    int flag = 0;
    int x = 0, y = 0;      // relative to the window corner; row 1 = first interior row
    int width = 0;         // per type: button hit zone, field width incl. brackets, ...
    int height = 0;        // list boxes only

    // The text up to its NUL (code page 437).
    std::string str() const;
    // Stores a code page 437 text: text + NUL, cut or blank-filled to 32.
    void setText(std::string_view cp437);
};

// One control of a dialog table: its text (UTF-8 source text), type, flag,
// place relative to the window corner and size.
struct DialogRow {
    std::string_view text;
    DialogControlType type = Label;
    int flag = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;
};

// A dialog table: its title (UTF-8 source text), the outer window size, and
// its controls in table order (control i is rows[i - 1]). The features keep
// their tables as constant arrays beside their code, with an enum naming
// the controls by their place.
struct DialogTable {
    std::string_view title;
    int width = 0, height = 0;
    std::span<const DialogRow> rows;
};

// How a run of runDialog, runListBox or editField ended.
enum class Ending {
    Control,       // runDialog: a button pressed, or a list box given the focus
    Enter,         // the Enter key (a click on the selected line of a list)
    Esc,           // the Esc key, or the window closed by a frame action
    RightButton,   // the right mouse button: cancels like Esc
    ClickOutside,  // a left click outside the window, list or field
    Frame,         // a frame action, a menu choice or another window's click
    Tab,           // runListBox: the Tab key
    Next,          // runListBox: Right
    Previous,      // runListBox: Shift+Tab or Left
    Alt,           // runListBox: an Alt key
};

// Esc and the right button cancel.
inline bool cancels(Ending e) { return e == Ending::Esc || e == Ending::RightButton; }

// What runDialog ended with: the table index of the control that had the
// focus (0 after a frame action or a menu choice), and how.
struct DialogResult {
    int control = 0;
    Ending ending = Ending::Control;

    bool cancelled() const { return cancels(ending); }
    bool byEnter() const { return ending == Ending::Enter; }
    // Ended by Enter, Esc or the right button rather than by a control.
    bool endedByKeyOrRightButton() const { return byEnter() || cancelled(); }
};

// The header of a loaded table (title in code page 437). Width and height
// are the outer window size to open the dialog with.
struct DialogHeader {
    std::string title;
    int controlCount = 0;
    int width = 0;
    int height = 0;
};

// --- the program's tables ---------------------------------------------------

extern const DialogTable kHelpTable;            // "Tiplux Hilfe", 3, 49 x 21
enum HelpControl : int {
    kHelpText = 1,
    kHelpOk = 3,
};

// --- operations -------------------------------------------------------------

// Loads a table: fills controls[1..n] (controls[0] unused; the vector is
// resized to n + 1) and returns title, n and window size. Texts are
// converted to code page 437 and cut to 32 characters.
DialogHeader loadDialog(const DialogTable& table, std::vector<DialogControl>& controls);

// Draws one control into the window, mouse hidden meanwhile. A label with
// flag 1 or 2 gets its x computed from the window width and stored back.
void drawControl(Toolkit& tk, int window, DialogControl& control);

// Runs the dialog in the window (opened and shown; when its state is 2 all
// controls are drawn first). focus is the 1-based position in the list of
// focusable controls (buttons, fields, check boxes, options, list boxes with
// flag < 0, in table order); 0 draws the window and the controls and returns
// 0 at once. The dialog ends on a pressed button (flag toggled when pressed
// by key, untouched when clicked), Enter, Esc, a list box getting the focus,
// the right button, a click outside the window, or a frame action. A wheel
// notch over a list box that takes the focus gives it the focus (which ends
// the run); the notch stays in MouseWheel and runListBox applies it first.
// Returns the table index of the control that has the focus at the end (0
// after a frame action, run through runWindowAction, or a menu choice) and
// how the run ended; a frame action that closed the window ends it as Esc.
// focus keeps the last position. A left button still held on entry (a click
// that ended runListBox) is handled at once: a click on a button presses
// it. The controls keep the edited texts and the flags between runs. After
// runListBox the caller decides where the focus goes next (a list box with
// the focus ends the dialog again at once).
DialogResult runDialog(Toolkit& tk, int window, std::vector<DialogControl>& controls, int& focus);
// Runs the dialog from the control focus on until one of the stopping
// controls (buttons) ends it, or Enter, Esc or the right button; a press of
// another button runs it on.
DialogResult runDialogUntil(Toolkit& tk, int window, std::vector<DialogControl>& controls, int focus,
                            std::initializer_list<int> stops);

// Line editor. text (code page 437) is edited in a field of width
// characters at 1-based screen column and row (0 = the current text cursor
// position of the toolkit), in fore on back. mode is an EditMode: text,
// text with Tab stops of 8, or number ("-0123456789." only, others beep).
// cursor is the 0-based cursor position in and out. The first typed
// character replaces the whole text; Insert toggles insert/overwrite;
// Ctrl+U undoes, Ctrl+Y empties. Ends on Enter, Esc, Up, Down, page and
// function keys, Tab and Shift+Tab (except with Tab stops), Ctrl+C/J/P
// (Ending::Key: LastKey / LastScanCode tell which), the right button, a
// click outside the field, a menu choice or a frame click. The text has
// trailing blanks removed and is at most width characters.
enum class EditEnding { Key, RightButton, ClickOutside, MenuOrWindow };
EditEnding editField(Toolkit& tk, std::string& text, int width, int column, int row, int mode, int& cursor,
                     int fore, int back, int waitMode);

// List box over lines[1..count] (lines[0] unused) in the window at
// window-relative column and row, width columns (line text is width - 4
// wide, with one blank either side; the scroll bar sits in the last
// column) and height visible lines.
// mode is a ListBoxMode: drawn once (with or without scroll bar); the
// viewer (no highlight, the selected line is the top line, scroll bar when
// the lines do not fit); selection, with or without scroll bar.
// selected (1-based) and top (lines above the first visible one) are in/out.
// Up/Down move one line, Page Up/Down a page less one line, Home and End go
// to the first and last line, a letter to the next line starting with it.
// A click on a scroll-bar arrow moves one line; held, the arrow repeats
// about ten lines a second. A wheel notch scrolls the view by three lines.
// Returns how it was left: Enter (also a click on the selected line again in
// the selection modes), Esc, Tab, Next (Right), Previous (Shift+Tab, Left),
// Alt, the right button, a click outside the list or a frame click (Frame).
// After a click outside the list the button is left down, so that the next
// runDialog acts on that click. The modes that only draw return Control.
// lines may hold fewer than count + 1 entries: missing lines show empty.
Ending runListBox(Toolkit& tk, int mode, int window, int column, int row, int width, int height,
                  const std::vector<std::string>& lines, int count, int& selected, int& top);

// The dialog help line on screen row 24 (the mouse bar) and row 25 (the key
// help), as runDialog writes it.
void drawDialogHelpLine(Toolkit& tk);

}  // namespace tiplux
