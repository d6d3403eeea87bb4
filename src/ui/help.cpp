// The help viewer.
#include "ui/help.h"

#include "base/text_rules.h"
#include "platform/platform.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace tiplux {

namespace {

// Position and size of the text view inside the help window, and the index
// of its list box and OK button in the window's table.
constexpr int kViewColumn = 3, kViewRow = 3, kViewWidth = 44, kViewHeight = 14;

void printStatusLine(Toolkit& tk, std::string_view text) {
    setScreenColours(tk);
    printTextAt(tk, kStatusRow, 1, padRight(text, kColumns));
}

// Collects a topic from the lines of a help file given one at a time, so
// that the file never has to be held whole.
class TopicCollector {
public:
    TopicCollector(std::string_view topic, std::vector<std::string>& text) : key_(upperCaseGerman(topic)), text_(text) {
        text_.assign(1, std::string());
    }
    // Takes the next line; false once nothing more is needed.
    bool take(const std::string& line) {
        const bool topicLine = !line.empty() && line[0] == ':';
        if (!found_) {
            found_ = topicLine && line.size() - 1 == key_.size() && upperCaseGerman(std::string_view(line).substr(1)) == key_;
            return true;
        }
        ++count_;
        if (topicLine) {
            // The next topic: its line is not stored, the view ends with
            // one empty line.
            text_.emplace_back();
            return false;
        }
        text_.push_back(line);
        return count_ < kHelpMaxLines;
    }
    int count() const { return found_ ? count_ : -1; }

private:
    std::string key_;
    std::vector<std::string>& text_;
    bool found_ = false;
    int count_ = 0;
};

}  // namespace

int findHelpTopic(const std::vector<std::string>& fileLines, std::string_view topic,
                  std::vector<std::string>& text) {
    TopicCollector collector(topic, text);
    for (const std::string& line : fileLines)
        if (!collector.take(line)) break;
    return collector.count();
}

int readHelpTopic(const Platform& platform, std::string_view topic, std::vector<std::string>& text) {
    TopicCollector collector(topic, text);
    platform.readLinesUntil(kHelpFileName, kHelpMaxLineBytes, [&](const std::string& line) { return collector.take(line); });
    return collector.count();
}

bool showHelp(Toolkit& tk, const std::string& topic) {
    if (!fileExists(tk, kHelpFileName)) {
        showMessage(tk, "Hilfe nicht verfügbar!|TIPLUX.HLP fehlt!"_cp, kMessageWaitsCleared);
        return false;
    }
    std::vector<DialogControl> controls;
    const DialogHeader header = loadDialog(kHelpTable, controls);
    controls[kHelpText].setText(topic);

    const int w = openWindow(tk, newWindowNumber(tk), header.title, 0, 0, header.width, header.height, Modal);
    if (w == 0) return false;  // no window free: openWindow has beeped
    showWindow(tk, w);
    setInverseColours(tk);
    printAt(tk, w, 15, 10, "*** Bitte warten ***");
    setScreenColours(tk);

    // The help is also what the error handler shows; a file that exists but
    // cannot be read must not raise a new error from here.
    // The file is read only up to the end of the topic, one line at a time.
    std::vector<std::string> text;
    int count = -1;
    bool readable = true;
    try {
        count = readHelpTopic(tk.platform, topic, text);
    } catch (const ProgramError&) {
        readable = false;
    }
    if (!readable) {
        closeWindow(tk, w);
        showMessage(tk, "Hilfe nicht verfügbar!|TIPLUX.HLP ist nicht lesbar!"_cp, kMessageWaitsCleared);
        return false;
    }

    if (count < 0) {
        tk.platform.beep();
    } else {
        for (;;) {
            int focus = 1;
            const DialogResult r = runDialog(tk, w, controls, focus);
            Ending ended = r.ending;
            if (r.control == kHelpText) {
                printStatusLine(tk, "ENTER/ESC=Fenster schließen │ PFEIL/BILD auf/ab=Text scrollen"_cp);
                int selected = 1, top = 0;
                ended = runListBox(tk, kListViewer, w, kViewColumn, kViewRow, kViewWidth, kViewHeight, text, count,
                                   selected, top);
            }
            // The keys that leave the text (Enter, Esc, Tab), OK and the right
            // button close the help.
            if (ended == Ending::Enter || ended == Ending::Tab || cancels(ended) || r.control == kHelpOk) break;
        }
    }
    closeWindow(tk, w);
    return count >= 0;
}

void showHelpOverScreen(Toolkit& tk, const std::string& topic) {
    if (!topic.empty() && topic[0] == '<') return;
    ScreenRect screen;
    saveWholeScreen(tk, screen);
    showHelp(tk, topic);
    tk.LastKey.clear();
    restoreWholeScreen(tk, screen);
}

bool showErrorHelpTopic(Toolkit& tk, int code) {
    const std::string topic = "Fehler" + numText(code);
    if (!fileExists(tk, kHelpFileName)) return false;
    try {
        std::vector<std::string> text;
        if (readHelpTopic(tk.platform, topic, text) < 0) return false;
    } catch (const ProgramError&) {
        return false;
    }
    return showHelp(tk, topic);
}

}  // namespace tiplux
