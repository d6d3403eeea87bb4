/*
 * Plays a queued script to the program under test and records what it does. The queue functions
 * append items to one list; pump takes them from the front, at most one input item per call, and
 * runs the checks it meets on the way. waitForInput never sleeps: it runs the checks that are due
 * and throws ScriptEnded once nothing is queued. Time is a plain counter that moves only through
 * wait items and setClock, so runs repeat exactly. Whatever is still queued at destruction or in
 * clearScript is put into words and handed to one reporter shared by all platforms.
 */
#include "testing/scripted.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "base/text_rules.h"
#include "platform/print_file.h"
#include "platform/terminal_input.h"

namespace tiplux {

namespace fs = std::filesystem;

namespace {

fs::path makeTempFolder() {
    std::string tmpl = (fs::temp_directory_path() / "tiplux-XXXXXX").string();
    // mkdtemp writes the generated name over the six X's, so it needs the string's own writable
    // buffer; afterwards tmpl holds the path of the folder just created.
    if (!::mkdtemp(tmpl.data())) throw ProgramError(75, "no temporary folder");
    return tmpl;
}

// Being a function-local static, the reporter is built at first use, so it can be installed even
// during static initialization in another source file.
ScriptedPlatform::UnusedScriptReporter& unusedScriptReporter() {
    static ScriptedPlatform::UnusedScriptReporter reporter;
    return reporter;
}

std::string fileName(const char* path) {
    std::string_view s(path ? path : "");
    if (const auto slash = s.find_last_of('/'); slash != std::string_view::npos) s.remove_prefix(slash + 1);
    return std::string(s);
}

// The unsigned cast matters: code page 437 characters from 128 up are negative where char is
// signed and would otherwise count as control characters.
bool printable(const Key& key) {
    return !key.extended() && static_cast<unsigned char>(key.character) >= 32 && key.character != 127;
}

// A key of the key buffer or the script as a person would name it.
std::string describeKey(const Key& key) {
    if (key.extended()) {
        const int code = key.scanCode;
        static const std::pair<int, const char*> named[] = {
            {15, "Shift+Tab"}, {71, "Home"}, {72, "Up"}, {73, "Page Up"}, {75, "Left"}, {77, "Right"},
            {79, "End"}, {80, "Down"}, {81, "Page Down"}, {82, "Insert"}, {83, "Delete"},
        };
        for (const auto& [c, name] : named)
            if (c == code) return name;
        // F1 to F10 are contiguous: 59 gives F1, 68 gives F10.
        if (code >= 59 && code <= 68) return "F" + std::to_string(code - 58);
        // Looks the code up backwards by trying each digit and letter; the inner test skips the
        // seven characters between '9' and 'A'.
        for (char c = '0'; c <= 'Z'; ++c)
            if (c <= '9' || c >= 'A')
                if (altScanCodeFor(static_cast<std::uint8_t>(c)) == code) return std::string("Alt+") + c;
        return "scan code " + std::to_string(code);
    }
    switch (key.character) {
    case 8: return "Backspace";
    case 9: return "Tab";
    case 13: return "Enter";
    case 27: return "Esc";
    default: break;
    }
    if (printable(key)) return "\"" + toUtf8(std::string(1, key.character)) + "\"";
    // Left over here are control characters without a name above and 127, shown as two hex digits:
    // 127 becomes "key 7F".
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(key.character));
    return std::string("key ") + hex;
}

}  // namespace

// Only this constructor sets ownsFolder_, so the destructor never deletes a folder that the caller
// passed in.
ScriptedPlatform::ScriptedPlatform() : ScriptedPlatform(makeTempFolder()) { ownsFolder_ = true; }

ScriptedPlatform::ScriptedPlatform(fs::path folder) { setFolder(std::move(folder)); }

ScriptedPlatform::~ScriptedPlatform() {
    reportUnused("The script was not used up", false);
    if (ownsFolder_) {
        std::error_code ec;
        // With an error code, remove_all reports a file system failure without throwing; an
        // exception leaving a destructor would end the test program.
        fs::remove_all(folder(), ec);
    }
}

bool ScriptedPlatform::printerReady() {
    // A planted failure is asked for first, so it overrides both the print file and the
    // setPrinterReady value.
    if (FileFaults* f = activeFaults(); f && f->next(FileOp::Open) != 0) return false;
    if (printFile_) return printFile_->ready(printPath_);
    return printerReady_;
}

// From here on the mere presence of printFile_ switches printerReady, printLine and endPrintJob
// away from the captured printer. A second call replaces the earlier print file.
void ScriptedPlatform::printInto(const std::filesystem::path& path) {
    printFile_ = std::make_unique<PrintFile>();
    printPath_ = path;
}

bool ScriptedPlatform::printLine(const std::string& line, const PrinterWait& whileWaiting) {
    if (FileFaults* f = activeFaults()) {
        // A positive fault value is used as an errno, a negative one becomes ENOSPC. The throw
        // comes before any output, so a failed line appears neither in printed nor in the print
        // file.
        if (const int e = f->next(FileOp::Write)) throw ProgramError(PrintFile::errorCode(e > 0 ? e : ENOSPC), "Drucker");
    }
    if (printFile_) return printFile_->writeLine(printPath_, toUtf8(line), whileWaiting);
    printed.push_back(line);
    return true;
}

void ScriptedPlatform::endPrintJob() {
    ++printJobsEnded;
    if (printFile_) printFile_->close();
}

ScriptedPlatform& ScriptedPlatform::type(std::string_view utf8, Where where) {
    // The text is converted first, so "ä" is two bytes of UTF-8 but one key. All keys share one
    // place, which lets unusedScript join them again.
    for (char c : cp(utf8)) key(c, where);
    return *this;
}

ScriptedPlatform& ScriptedPlatform::key(char c, Where where) {
    queue({KeyEvent{Key::of(c)}, where});
    return *this;
}

ScriptedPlatform& ScriptedPlatform::scan(int code, Where where) {
    queue({KeyEvent{Key::scan(code & 0xFF)}, where});
    return *this;
}

ScriptedPlatform& ScriptedPlatform::alt(char c, Where where) { return scan(altScanCodeFor(static_cast<std::uint8_t>(c)), where); }

ScriptedPlatform& ScriptedPlatform::mouseDown(int column, int row, int button, Where where) {
    queue({MouseEvent{button, column, row, false}, where});
    return *this;
}

ScriptedPlatform& ScriptedPlatform::mouseMove(int column, int row, Where where) {
    // The -1 for the buttons is never applied, because pump leaves the buttons alone on a move; a
    // button held down stays held, as in a drag.
    queue({MouseEvent{-1, column, row, true}, where});
    return *this;
}

ScriptedPlatform& ScriptedPlatform::mouseUp(Where where) {
    // pump takes only coordinates above 0, so -1 releases the button wherever the pointer is.
    queue({MouseEvent{0, -1, -1, false}, where});
    return *this;
}

ScriptedPlatform& ScriptedPlatform::wheel(int column, int row, int notches, Where where) {
    // The sign gives the direction and the size the number of items: -3 queues three steps of -1,
    // and 0 queues nothing.
    const int step = notches < 0 ? -1 : 1;
    for (int i = 0; i < std::abs(notches); ++i) queue({MouseEvent{-1, column, row, true, step}, where});
    return *this;
}

ScriptedPlatform& ScriptedPlatform::wait(double seconds, Where where) {
    queue({WaitEvent{seconds}, where});
    return *this;
}

ScriptedPlatform& ScriptedPlatform::then(std::function<void()> check, Where where) {
    queue({CheckEvent{std::move(check)}, where});
    return *this;
}

ScriptedPlatform& ScriptedPlatform::poll(std::function<void()> check, Where where) {
    // The empty wait must come first. It makes pump return before the check, so a check that
    // queues its next poll runs once per round; with checks alone, pump would loop on them without
    // end.
    queue({WaitEvent{0}, where, true});
    queue({CheckEvent{std::move(check)}, where, true});
    return *this;
}

void ScriptedPlatform::clearScript() {
    // The report has to come before the queues are emptied. The clock and the mouse state are
    // kept.
    reportUnused("A check queued in the script never ran before the script was cleared", true);
    script_.clear();
    keys_.clear();
}

bool ScriptedPlatform::frontIsCheck() const {
    return !script_.empty() && std::holds_alternative<CheckEvent>(script_.front().event);
}

ScriptedPlatform::UnusedScriptReporter ScriptedPlatform::setUnusedScriptReporter(UnusedScriptReporter reporter) {
    return std::exchange(unusedScriptReporter(), std::move(reporter));
}

// The pointers lead into script_ and hold only as long as those items stay queued.
std::vector<const ScriptedPlatform::Item*> ScriptedPlatform::unusedItems(bool onlyChecks) const {
    std::vector<const Item*> items;
    for (const Item& item : script_)
        if (!item.watcherStep && (!onlyChecks || std::holds_alternative<CheckEvent>(item.event))) items.push_back(&item);
    return items;
}

std::string ScriptedPlatform::unusedScript(bool onlyChecks, std::size_t maxItems) const {
    std::vector<std::string> parts;  // at most maxItems, then "..."
    std::size_t count = 0;
    auto add = [&](std::string text) {
        // The dots go in once: they raise the size to maxItems + 1, after which neither branch
        // applies.
        if (parts.size() < maxItems) parts.push_back(std::move(text));
        else if (parts.size() == maxItems) parts.push_back("...");
    };
    if (!onlyChecks)
        for (const Key& k : keys_) {
            ++count;
            add("unread key " + describeKey(k));
        }
    const std::vector<const Item*> items = unusedItems(onlyChecks);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = *items[i];
        ++count;
        std::string text;
        if (const auto* k = std::get_if<KeyEvent>(&item.event)) {
            text = describeKey(k->key);
            // Printable keys typed from one place read as one text.
            if (printable(k->key)) {
                std::string typed(1, k->key.character);
                while (i + 1 < items.size()) {
                    const Item& next = *items[i + 1];
                    const auto* nk = std::get_if<KeyEvent>(&next.event);
                    // File names are compared by content, since equal names may have different
                    // addresses.
                    if (!nk || !printable(nk->key) || next.where.line() != item.where.line() ||
                        std::string_view(next.where.file_name()) != item.where.file_name())
                        break;
                    typed += nk->key.character;
                    ++count;
                    // Moves the outer loop's index too, so that joined keys are not described a
                    // second time.
                    ++i;
                }
                text = "\"" + toUtf8(typed) + "\"";
            }
        } else if (const auto* m = std::get_if<MouseEvent>(&item.event)) {
            const std::string cell = " at " + std::to_string(m->column) + "," + std::to_string(m->row);
            if (m->wheel != 0) text = std::string(m->wheel < 0 ? "wheel up" : "wheel down") + cell;
            else if (m->move) text = "mouse move" + cell;
            else if (m->buttons == 0) text = "mouse release";
            else text = "mouse press of button " + std::to_string(m->buttons) + cell;
        } else if (const auto* w = std::get_if<WaitEvent>(&item.event)) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", w->seconds);
            text = std::string("wait of ") + seconds + " s";
        } else {
            text = "check";
        }
        add(text + " (" + fileName(item.where.file_name()) + ":" + std::to_string(item.where.line()) + ")");
    }
    if (count == 0) return {};
    std::string s = std::to_string(count) + (count == 1 ? " item: " : " items: ");
    for (std::size_t i = 0; i < parts.size(); ++i) s += (i ? ", " : "") + parts[i];
    return s;
}

void ScriptedPlatform::reportUnused(const std::string& heading, bool onlyChecks) const {
    const UnusedScriptReporter& reporter = unusedScriptReporter();
    if (!reporter || unusedAllowed_) return;
    const std::string left = unusedScript(onlyChecks);
    if (left.empty()) return;
    std::string message = heading + "; left: " + left + ".";
    if (!onlyChecks) message += " Queue only what the program takes, or call allowUnusedScript() where it is left on purpose.";
    // The place of the first item reported, where the test queued it; an
    // unread key of the key buffer comes first and has none.
    const char* file = nullptr;
    int line = 0;
    const std::vector<const Item*> items = unusedItems(onlyChecks);
    if (!items.empty() && (onlyChecks || keys_.empty())) {
        file = items.front()->where.file_name();
        line = static_cast<int>(items.front()->where.line());
    }
    reporter(message, file, line);
}

void ScriptedPlatform::setClock(int hour, int minute, int second) {
    // monotonicMs reads the same counter, so setting an earlier time also turns that clock back.
    clockSeconds_ = hour * 3600.0 + minute * 60.0 + second;
}

void ScriptedPlatform::pump() {
    // A wheel notch is visible only until the next pump.
    mouse_.wheel = 0;
    endIfRequested();
    while (!script_.empty()) {
        // A check belongs to the moment the program has taken all input
        // before it: while a key still waits to be read, it waits too.
        if (frontIsCheck() && keyWaiting()) return;
        // The item is moved out and removed before it is acted on, because a check may itself
        // queue items or clear the script.
        auto ev = std::move(script_.front().event);
        script_.pop_front();
        if (!std::holds_alternative<CheckEvent>(ev)) ++inputEvents_;
        if (auto* k = std::get_if<KeyEvent>(&ev)) {
            pushKey(k->key);
            return;
        }
        if (auto* m = std::get_if<MouseEvent>(&ev)) {
            // Without a mouse the event is still used up and still ends the call, so the items
            // after it keep their turn.
            if (!mousePresent_) return;
            if (m->column > 0) mouse_.column = m->column;
            if (m->row > 0) mouse_.row = m->row;
            if (!m->move) mouse_.buttons = m->buttons;
            mouse_.wheel = m->wheel;
            return;
        }
        if (auto* w = std::get_if<WaitEvent>(&ev)) {
            clockSeconds_ += w->seconds;
            return;
        }
        if (auto* c = std::get_if<CheckEvent>(&ev)) {
            c->check();
            // Stops here so that the next pump or waitForInput acts on the requested end before
            // more of the script is taken.
            if (pendingEnd_ >= 0) return;  // the check sent a signal
            continue;
        }
    }
}

// Ignores the timeout. A normal return means that input is buffered or that an input item stands
// at the front for the next pump.
void ScriptedPlatform::waitForInput(int) {
    flush();
    if (inputBuffered()) return;
    // Checks run first: they belong to the moment the program waits.
    while (frontIsCheck()) {
        auto check = std::move(std::get<CheckEvent>(script_.front().event).check);
        script_.pop_front();
        check();
    }
    endIfRequested();
    // Tested after the checks, since one of them may have queued more input.
    if (script_.empty()) throw ScriptEnded();
}

ClockTime ScriptedPlatform::now() {
    ClockTime t;
    // Whole days are taken off a copy only, so monotonicMs runs on past midnight. Noon plus a wait
    // of 50000 s is 93200, less 86400 leaves 6800, which reads 1:53:20.
    double s = clockSeconds_;
    while (s >= 86400.0) s -= 86400.0;
    t.secondsSinceMidnight = s;
    long whole = static_cast<long>(s);
    t.hour = static_cast<int>(whole / 3600);
    t.minute = static_cast<int>(whole / 60 % 60);
    t.second = static_cast<int>(whole % 60);
    return t;
}

int ScriptedPlatform::startProgram(const std::string& name) {
    startedProgram = name;
    return startProgramResult;
}

std::string ScriptedPlatform::rowText(int row) const {
    std::string s(kColumns, ' ');
    // Each cell is two bytes, character then attribute, so a row spans kColumns * 2 bytes. The row
    // must lie between 1 and kRows; it is not checked.
    const std::uint8_t* p = page(0) + (row - 1) * kColumns * 2;
    for (int c = 0; c < kColumns; ++c) s[c] = static_cast<char>(p[c * 2]);
    return s;
}

std::string ScriptedPlatform::rowUtf8(int row) const { return toUtf8(rowText(row), true); }

std::string ScriptedPlatform::screenUtf8() const {
    std::string s;
    for (int r = 1; r <= kRows; ++r) s += rowUtf8(r) + "\n";
    return s;
}

std::uint8_t ScriptedPlatform::charAt(int column, int row) const {
    return page(0)[((row - 1) * kColumns + (column - 1)) * 2];
}

std::uint8_t ScriptedPlatform::attrAt(int column, int row) const {
    // The + 1 picks the attribute, which follows its character.
    return page(0)[((row - 1) * kColumns + (column - 1)) * 2 + 1];
}

}  // namespace tiplux
