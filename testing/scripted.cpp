#include "testing/scripted.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "base/text_rules.h"
#include "platform/print_file.h"

namespace tiplux {

namespace fs = std::filesystem;

namespace {

fs::path makeTempFolder() {
    std::string tmpl = (fs::temp_directory_path() / "tiplux-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw ProgramError(75, "no temporary folder");
    return tmpl;
}

int altScanCode(char c) {
    static const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const int first[] = {16, 30, 44};
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i]; ++i)
            if (rows[r][i] == c) return first[r] + i;
    if (c >= '1' && c <= '9') return 120 + (c - '1');
    if (c == '0') return 129;
    if (c == '-') return 130;
    return 0;
}

}  // namespace

ScriptedPlatform::ScriptedPlatform() : ScriptedPlatform(makeTempFolder()) { ownsFolder_ = true; }

ScriptedPlatform::ScriptedPlatform(fs::path folder) { setFolder(std::move(folder)); }

ScriptedPlatform::~ScriptedPlatform() {
    if (ownsFolder_) {
        std::error_code ec;
        fs::remove_all(folder(), ec);
    }
}

bool ScriptedPlatform::printerReady() {
    if (FileFaults* f = activeFaults(); f && f->next(FileOp::Open) != 0) return false;
    return printerReady_;
}

void ScriptedPlatform::printLine(const std::string& line) {
    if (FileFaults* f = activeFaults()) {
        if (const int e = f->next(FileOp::Write)) throw ProgramError(PrintFile::errorCode(e > 0 ? e : ENOSPC), "Drucker");
    }
    printed.push_back(line);
}

ScriptedPlatform& ScriptedPlatform::type(std::string_view utf8) {
    for (char c : cp(utf8)) key(c);
    return *this;
}

ScriptedPlatform& ScriptedPlatform::key(char c) {
    script_.push_back(KeyEvent{std::string(1, c)});
    return *this;
}

ScriptedPlatform& ScriptedPlatform::scan(int code) {
    std::string k(2, '\0');
    k[1] = static_cast<char>(code);
    script_.push_back(KeyEvent{k});
    return *this;
}

ScriptedPlatform& ScriptedPlatform::alt(char c) { return scan(altScanCode(c)); }

ScriptedPlatform& ScriptedPlatform::altDown() {
    script_.push_back(ShiftEvent{kAlt});
    return *this;
}

ScriptedPlatform& ScriptedPlatform::altUp() {
    script_.push_back(ShiftEvent{0});
    return *this;
}

ScriptedPlatform& ScriptedPlatform::mouseDown(int column, int row, int button) {
    script_.push_back(MouseEvent{button, column, row, false});
    return *this;
}

ScriptedPlatform& ScriptedPlatform::mouseMove(int column, int row) {
    script_.push_back(MouseEvent{-1, column, row, true});
    return *this;
}

ScriptedPlatform& ScriptedPlatform::mouseUp() {
    script_.push_back(MouseEvent{0, -1, -1, false});
    return *this;
}

ScriptedPlatform& ScriptedPlatform::wheel(int column, int row, int notches) {
    const int step = notches < 0 ? -1 : 1;
    for (int i = 0; i < std::abs(notches); ++i) script_.push_back(MouseEvent{-1, column, row, true, step});
    return *this;
}

ScriptedPlatform& ScriptedPlatform::wait(double seconds) {
    script_.push_back(WaitEvent{seconds});
    return *this;
}

ScriptedPlatform& ScriptedPlatform::then(std::function<void()> check) {
    script_.push_back(CheckEvent{std::move(check)});
    return *this;
}

void ScriptedPlatform::setClock(int hour, int minute, int second) {
    clockSeconds_ = hour * 3600.0 + minute * 60.0 + second;
}

void ScriptedPlatform::pump() {
    mouse_.wheel = 0;
    while (!script_.empty()) {
        // A check belongs to the moment the program has taken all input
        // before it: while a key still waits to be read, it waits too.
        if (std::holds_alternative<CheckEvent>(script_.front()) && keyPending()) return;
        Event ev = std::move(script_.front());
        script_.pop_front();
        if (!std::holds_alternative<CheckEvent>(ev)) ++inputEvents_;
        if (auto* k = std::get_if<KeyEvent>(&ev)) {
            pushKey(k->key);
            return;
        }
        if (auto* m = std::get_if<MouseEvent>(&ev)) {
            if (!mousePresent_) return;
            if (m->column > 0) mouse_.column = m->column;
            if (m->row > 0) mouse_.row = m->row;
            if (!m->move) mouse_.buttons = m->buttons;
            mouse_.wheel = m->wheel;
            return;
        }
        if (auto* s = std::get_if<ShiftEvent>(&ev)) {
            deviceShift_ = s->flags;
            return;
        }
        if (auto* w = std::get_if<WaitEvent>(&ev)) {
            clockSeconds_ += w->seconds;
            return;
        }
        if (auto* c = std::get_if<CheckEvent>(&ev)) {
            c->check();
            continue;
        }
    }
}

void ScriptedPlatform::waitForInput(int) {
    flush();
    if (inputBuffered()) return;
    // Checks run first: they belong to the moment the program waits.
    while (!script_.empty() && std::holds_alternative<CheckEvent>(script_.front())) {
        auto check = std::move(std::get<CheckEvent>(script_.front()).check);
        script_.pop_front();
        check();
    }
    if (script_.empty()) throw ScriptEnded();
}

ClockTime ScriptedPlatform::now() {
    ClockTime t;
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
    std::string s;
    const std::uint8_t* p = page(0) + (row - 1) * kColumns * 2;
    for (int c = 0; c < kColumns; ++c) s += static_cast<char>(p[c * 2]);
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
    return page(0)[((row - 1) * kColumns + (column - 1)) * 2 + 1];
}

}  // namespace tiplux
