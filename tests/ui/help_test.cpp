/*
 * Tests the help viewer at two levels: the topic lookup on plain vectors of lines, and the whole
 * window driven by a scripted platform that supplies keys, mouse events and the file folder. In
 * the window tests the input is queued on the platform first, and then showHelp runs and consumes
 * it. Checks queued with then() run in the middle of that call, while the help or its message is
 * still on the screen, and pass their findings to local variables that are compared afterwards.
 * The last group turns to the help file in the source tree and checks its format, its coverage of
 * menu texts and error numbers, and some of its wording. Texts with umlauts are UTF-8 here and go
 * through cp() to code page 437, where one byte is one column.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/menu_table.h"
#include "base/text_rules.h"
#include "platform/fifo_unblocker.h"
#include "testing/scripted.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/windows.h"

using namespace tiplux;

namespace {

// The help window is 49 x 21, centred: frame corner at column 16, row 3.
// The list caption sits on row 5 from column 19; text line i of the view is
// on screen row 5 + i, its 40 characters in columns 20..59; the OK button on
// row 22 around column 40.
constexpr int kFirstTextRow = 6;
// Screen rows and columns count from 1 but string offsets from 0, hence the minus one where this
// constant indexes the result of rowText().
constexpr int kHelpTextColumn = 20;
constexpr int kTextWidth = 40;

// gtest builds a new fixture for each test, so script, beep counter and window stack start fresh.
// No help file is written here: a test that writes none sees the missing-file behaviour.
class HelpTest : public ::testing::Test {
protected:
    HelpTest() {
        loadProgramMenus(tk);
        drawDesktop(tk);
    }

    // Writes the help file from UTF-8 lines.
    void writeHelp(const std::vector<std::string>& utf8Lines) {
        std::vector<std::string> lines;
        for (const auto& l : utf8Lines) lines.push_back(cp(l));
        p.writeLines(kHelpFileName, lines);
    }
    // Runs showHelp until it returns (true) or the script is used up.
    bool help(const std::string& topicUtf8) {
        // False means showHelp still wanted input when the script ran out. It is then left by an
        // exception, so its window can still be on the stack.
        return runsToItsEnd([&] { showHelp(tk, cp(topicUtf8)); });
    }
    // The 40 text columns of view line i (1-based), as UTF-8.
    std::string viewLine(int i) const {
        return toUtf8(p.rowText(kFirstTextRow + i - 1).substr(kHelpTextColumn - 1, kTextWidth));
    }
    std::string viewLineTrimmed(int i) const { return trimRight(viewLine(i)); }

    // Must stay declared before tk: members are initialised in declaration order, and tk takes p
    // in its initialiser.
    ScriptedPlatform p;
    Toolkit tk{p};
};

// numText puts a blank before a positive number, so the lines read "Zeile 1", "Zeile 2" and so on,
// and a line's text tells its position in the topic.
std::vector<std::string> numberedLines(int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back("Zeile" + numText(i));
    return v;
}

// --- topic lookup ----------------------------------------------------------

TEST(HelpTopicLookup, NamesCompareAsWholeTextsIgnoringCase) {
    struct Case { const char* topicLine; const char* request; bool found; };
    // Folding changes only the case: ü matches Ü, but ä does not match a, and ß does not match SS.
    const Case cases[] = {
        {":KURZHILFE", "Kurzhilfe", true},
        {":kurzhilfe", "Kurzhilfe", true},
        {":Kurzhilfe ", "Kurzhilfe", false},          // a trailing blank counts
        {": Kurzhilfe", "Kurzhilfe", false},
        {":Kurzhilf", "Kurzhilfe", false},             // no prefix matches
        {":Kurzhilfe", "Kurz", false},
        {":HINZUFÜGEN/ÄNDERN ...", "Hinzufügen/ändern ...", true},
        {":wöchentlich", "WÖCHENTLICH", true},
        {":Null   Treffer", "Null   Treffer", true},
        {":Null   Treffer", "Null Treffer", false},     // the blanks inside count
        {":Fehler 53", "Fehler 53", true},
        {":Fehler53", "Fehler 53", false},
        {"Kurzhilfe", "Kurzhilfe", false},              // not a topic line
        {"", "", false},
        {":fünf   treffer", "FÜNF   TREFFER", true},     // ä, ö, ü fold as a..z do
        {":Glückszahlen ...", "GLüCKSZAHLEN ...", true},
        {":Häufigkeit", "Haufigkeit", false},
        {":Straße", "STRASSE", false},
        {":Info", "Info ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.topicLine) + " / " + c.request);
        std::vector<std::string> file = {"Vorspann", cp(c.topicLine), "Text"};
        std::vector<std::string> text;
        const int count = findHelpTopic(file, cp(c.request), text);
        // A miss is a negative count. Zero would still be a hit, namely an empty topic at the end
        // of the file, so the test is for >= 0 and not for > 0.
        EXPECT_EQ(count >= 0, c.found);
    }
}

// A topic ended by another topic line gets an empty last line, one ended by the end of the file
// does not: the same three text lines count 4 or 3. The scrolling tests depend on this, since
// their 30 lines stand at the end of the file and so stay exactly 30.
TEST(HelpTopicLookup, LineCountOfATopic) {
    struct Case {
        const char* name;
        std::vector<std::string> file;
        int count;
        std::vector<std::string> text;  // text[1..]
    };
    std::vector<std::string> longTopic = {":A"};
    for (const auto& l : numberedLines(250)) longTopic.push_back(l);
    longTopic.push_back(":B");
    const Case cases[] = {
        {"followed by another topic: one empty line more", {":A", "1", "2", "3", ":B", "x"}, 4, {"1", "2", "3", ""}},
        {"at the end of the file", {":A", "1", "2", "3"}, 3, {"1", "2", "3"}},
        {"empty topic before another", {":A", ":B", "x"}, 1, {""}},
        {"empty topic at the end", {"x", ":A"}, 0, {}},
        {"the first of two equal names counts", {":A", "1", ":A", "2", "3"}, 2, {"1", ""}},
        {"lines before the first topic belong to none", {"A", ":B", ":A", "1"}, 1, {"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> text;
        EXPECT_EQ(findHelpTopic(c.file, "A", text), c.count);
        // The lines start at index 1, so the vector is one longer than the count. This has to be
        // an ASSERT, as the loop below would read past the end of a shorter result.
        ASSERT_EQ(text.size(), c.text.size() + 1);
        for (std::size_t i = 0; i < c.text.size(); ++i) EXPECT_EQ(text[i + 1], c.text[i]);
    }
    std::vector<std::string> text;
    // 250 lines and the added empty one would make 251; the count stops at 200, and index 200
    // holds the last line kept. The lower-case request also has to match ":A".
    EXPECT_EQ(findHelpTopic(longTopic, "a", text), kHelpMaxLines);
    ASSERT_EQ(text.size(), static_cast<std::size_t>(kHelpMaxLines) + 1);
    EXPECT_EQ(text[200], "Zeile 200");
}

// --- the viewer --------------------------------------------------------------

TEST_F(HelpTest, ShowsTheTopicInTheHelpWindow) {
    writeHelp({"Vorspann", ":Anderes", "falsch", ":KURZHILFE", "Erste Zeile", "Zweite Zeile mit Ümlaut",
               ":Weiter", "nicht dabei"});
    // The expectations in the callback count only if it runs. Without this flag the test would
    // also pass if showHelp returned before asking for input.
    bool checked = false;
    p.then([&] {
        checked = true;
        EXPECT_NE(p.rowUtf8(3).find("Tiplux Hilfe"), std::string::npos);
        // Offset 18 is column 19. The caption shows the name as it was requested, not the capitals
        // of the topic line in the file.
        EXPECT_EQ(toUtf8(p.rowText(5).substr(18, 9)), "Kurzhilfe");
        EXPECT_EQ(viewLineTrimmed(1), "Erste Zeile");
        EXPECT_EQ(viewLineTrimmed(2), "Zweite Zeile mit Ümlaut");
        EXPECT_EQ(viewLineTrimmed(3), "");
        EXPECT_EQ(viewLineTrimmed(4), "");
        EXPECT_EQ(p.attrAt(kHelpTextColumn, kFirstTextRow), inverseColours(tk));
        EXPECT_EQ(toUtf8(p.rowText(25)),
                  toUtf8(padRight("ENTER/ESC=Fenster schließen │ PFEIL/BILD auf/ab=Text scrollen"_cp, 80)));
        EXPECT_NE(p.rowUtf8(22).find("OK"), std::string::npos);
        EXPECT_EQ(tk.ActiveWindow, tk.WindowStack[0]);
    }).esc();
    EXPECT_TRUE(help("Kurzhilfe"));
    EXPECT_TRUE(checked);
    EXPECT_EQ(p.beeps, 0);
    EXPECT_EQ(tk.stackCount, 0);
}

TEST_F(HelpTest, LongLinesAreCutAfterFortyCharacters) {
    const std::string sixty = "1234567890abcdefghijABCDEFGHIJ1234567890abcdefghijABCDEFGHIJ";
    writeHelp({":Lang", sixty});
    p.then([&] {
        EXPECT_EQ(viewLine(1), sixty.substr(0, 40));
        // Columns 60 and 19, just right and left of the text, must stay blank, so the cut line
        // does not spill into the frame area.
        EXPECT_EQ(p.charAt(kHelpTextColumn + kTextWidth, kFirstTextRow), ' ');
        EXPECT_EQ(p.charAt(kHelpTextColumn - 1, kFirstTextRow), ' ');
    }).esc();
    EXPECT_TRUE(help("Lang"));
}

TEST_F(HelpTest, ScrollingAndRightStartsAgainAtTheFirstLine) {
    std::vector<std::string> file = {":Viel"};
    for (const auto& l : numberedLines(30)) file.push_back(l);
    writeHelp(file);
    std::vector<std::string> tops;
    auto top = [&] { tops.push_back(viewLineTrimmed(1)); };
    // The view shows 14 lines. A page moves 13, so one line stays visible: 1 to 14, then 15 after
    // Down. The next page would lead to 28 but stops at 30 - 14 + 1 = 17, where the last line is
    // at the bottom.
    p.then(top).scan(kPageDown).then(top).scan(kDown).then(top).scan(kPageDown).then(top)
        .scan(kRight).then(top).scan(kDown).then(top).scan(kLeft).then(top).esc();
    EXPECT_TRUE(help("viel"));
    const std::vector<std::string> expected = {"Zeile 1",  "Zeile 14", "Zeile 15", "Zeile 17",
                                               "Zeile 1", "Zeile 2",  "Zeile 1"};
    EXPECT_EQ(tops, expected);
}

TEST_F(HelpTest, ScrollBarHomeEndAndWheelInTheView) {
    // The view's scroll bar is in column 62, its arrows on rows 6 and 19.
    std::vector<std::string> file = {":Viel"};
    for (const auto& l : numberedLines(30)) file.push_back(l);
    writeHelp(file);
    std::vector<std::string> tops;
    auto top = [&] { tops.push_back(viewLineTrimmed(1)); };
    // An arrow click whose press and release are separate events, with polls
    // in between, moves one line.
    p.mouseDown(62, 19).wait(0.05).wait(0.05).mouseUp().then(top);
    // A second click has to move one line again, which shows that the first release ended the
    // first click.
    p.mouseDown(62, 19).wait(0.05).mouseUp().then(top);
    p.mouseDown(62, 6).wait(0.05).mouseUp().then(top);
    p.scan(kEnd).then(top).scan(kHome).then(top);
    p.wheel(30, 10, 2).then(top).wheel(30, 10, -1).then(top).esc();
    EXPECT_TRUE(help("viel"));
    const std::vector<std::string> expected = {"Zeile 2", "Zeile 3",  "Zeile 2", "Zeile 17",
                                               "Zeile 1", "Zeile 7", "Zeile 4"};
    EXPECT_EQ(tops, expected);
}

TEST_F(HelpTest, AtMostTwoHundredLinesAreShown) {
    std::vector<std::string> file = {":Lang"};
    for (const auto& l : numberedLines(250)) file.push_back(l);
    writeHelp(file);
    std::string last, top;
    // Twenty pages of 13 lines are enough for either outcome: the last top line is 200 - 14 + 1 =
    // 187 with the limit, and would be 237 if all 250 lines were kept.
    for (int i = 0; i < 20; ++i) p.scan(kPageDown);
    p.then([&] {
        top = viewLineTrimmed(1);
        last = viewLineTrimmed(14);
    }).esc();
    EXPECT_TRUE(help("Lang"));
    EXPECT_EQ(top, "Zeile 187");
    EXPECT_EQ(last, "Zeile 200");
}

TEST_F(HelpTest, WaysToCloseTheHelp) {
    writeHelp({":Thema", "Text"});
    // allTaken tells whether closing the help must use up the whole script. An event left over
    // would reach whatever the caller asks for next.
    struct Case { const char* name; std::function<void(ScriptedPlatform&)> input; bool allTaken; };
    const Case cases[] = {
        {"Esc", [](auto& s) { s.esc(); }, true},
        {"Enter", [](auto& s) { s.enter(); }, true},
        {"Tab", [](auto& s) { s.tab(); }, true},
        {"click on OK", [](auto& s) { s.click(40, 22); }, true},
        {"Right, then Esc", [](auto& s) { s.scan(kRight).esc(); }, true},
        // Last: the release of the right button is left to the caller.
        {"right click", [](auto& s) { s.click(30, 10, 2).allowUnusedScript(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the script of the case before is dropped and the desktop
        // redrawn before new input is queued.
        p.clearScript();
        drawDesktop(tk);
        c.input(p);
        EXPECT_TRUE(help("Thema"));
        if (c.allTaken) {
            EXPECT_TRUE(p.scriptDone());
        }
        EXPECT_EQ(tk.stackCount, 0);
        EXPECT_EQ(p.beeps, 0);
    }
}

TEST_F(HelpTest, KeysThatDoNotCloseTheHelp) {
    writeHelp({":Thema", "Text"});
    struct Case { const char* name; std::function<void(ScriptedPlatform&)> input; };
    const Case cases[] = {
        {"Left", [](auto& s) { s.scan(kLeft); }},
        {"Down", [](auto& s) { s.scan(kDown); }},
        {"click on the text", [](auto& s) { s.click(25, 8); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.clearScript();
        c.input(p);
        // The help is left in mid-wait here, with its window still open. The loop below closes
        // windows from the top of the stack down, so the next case starts with an empty one.
        EXPECT_FALSE(help("Thema"));  // still waiting when the script ends
        while (tk.stackCount > 0) closeWindow(tk, tk.WindowStack[tk.stackCount - 1]);
    }
}

TEST_F(HelpTest, MissingFileGivesAMessageAndNoWindow) {
    bool shown = false;
    p.then([&] {
        const std::string screen = p.screenUtf8();
        shown = screen.find("Hilfe nicht verfügbar!") != std::string::npos &&
                screen.find("TIPLUX.HLP fehlt!") != std::string::npos;
        // The message does not count as a window on the stack, and the help window must not have
        // been opened before the file was looked for.
        EXPECT_EQ(tk.stackCount, 0);
    }).esc();
    EXPECT_TRUE(help("Kurzhilfe"));
    EXPECT_TRUE(shown);
    // The Esc that dismissed the message must not remain in LastKey, where the caller could take
    // it for its own.
    EXPECT_TRUE(tk.LastKey.empty());
}

TEST_F(HelpTest, HelpFileFoundWhateverTheCaseOfItsName) {
    std::vector<std::string> lines = {":Kurzhilfe", "Hallo"};
    // Written directly and not through writeHelp, because the name must differ in case from the
    // TIPLUX.HLP of the messages. On a case-sensitive file system a plain open by that name would
    // miss it.
    p.writeLines("tiplux.hlp", lines);
    std::string first;
    p.then([&] { first = viewLineTrimmed(1); }).esc();
    EXPECT_TRUE(help("Kurzhilfe"));
    EXPECT_EQ(first, "Hallo");
}

TEST_F(HelpTest, TopicNotFoundBeepsAndClosesTheWindow) {
    writeHelp({":Kurzhilfe ", "mit Blank am Ende", ":Anderes", "Text"});
    // The script is empty, so a single request for input would end the run and make help() return
    // false. The blank at the end of the topic line is what prevents the match.
    EXPECT_TRUE(help("Kurzhilfe"));  // returns without waiting for input
    EXPECT_EQ(p.beeps, 1);
    EXPECT_EQ(tk.stackCount, 0);
    // Each entry of the window table must be free again, not only the stack empty.
    for (int w = 1; w <= 8; ++w) EXPECT_EQ(tk.WindowTable[w].state, 0);
}

TEST_F(HelpTest, UnreadableFileGivesAMessageInsteadOfAnError) {
    writeHelp({":Kurzhilfe", "Text"});
    // The file is there but every read of it fails, for any user (file
    // permissions do not stop the super-user).
    p.fileFaults().watch();
    p.fileFaults().failAt(FileOp::Open, 1, EACCES);
    bool shown = false;
    // The text must differ from the "fehlt!" of a missing file: the file exists and only opening
    // it fails.
    p.then([&] { shown = p.screenUtf8().find("TIPLUX.HLP ist nicht lesbar!") != std::string::npos; }).esc();
    EXPECT_TRUE(help("Kurzhilfe"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(tk.stackCount, 0);
}

// --- large and unusual help files -------------------------------------------

// The file is read line by line up to its topic: a topic that lies far
// behind 64 MB of other text is still found, and shown.
TEST_F(HelpTest, ATopicFarIntoAHugeFileIsFound) {
    {
        // Binary mode keeps the CR LF pairs as written. The inner block closes the stream, so the
        // data is in the file before its size is taken and the help reads it.
        std::ofstream out(p.folder() / kHelpFileName, std::ios::binary);
        out << ":Anderes\r\nText\r\n";
        out.seekp(std::streamoff(80) << 20);  // a hole of zero bytes: one huge line
        out << "\r\n:Kurzhilfe\r\nGanz hinten\r\n";
    }
    // 80 << 20 is 83,886,080 bytes. The check makes sure that the seek really produced the large
    // file, since a small one would prove nothing.
    ASSERT_GT(std::filesystem::file_size(p.folder() / kHelpFileName), std::uintmax_t(80) << 20);
    std::string first;
    p.then([&] { first = viewLineTrimmed(1); }).esc();
    EXPECT_TRUE(help("Kurzhilfe"));
    EXPECT_EQ(first, "Ganz hinten");
    EXPECT_EQ(p.beeps, 0);
}

// Whatever the file holds, only the topic's first 200 lines are kept, each
// cut to a bounded length.
TEST_F(HelpTest, OnlyABoundedPartOfAHugeTopicIsKept) {
    {
        std::ofstream out(p.folder() / kHelpFileName, std::ios::binary);
        out << ":Kurzhilfe\r\n" << std::string(4u << 20, 'x') << "\r\n";
        for (int i = 2; i <= 5000; ++i) out << "Zeile " << i << "\r\n";
        out << ":Weiter\r\n";
    }
    std::vector<std::string> text;
    EXPECT_EQ(readHelpTopic(p, "Kurzhilfe", text), kHelpMaxLines);
    ASSERT_EQ(text.size(), static_cast<std::size_t>(kHelpMaxLines) + 1);
    // The first text line is 4 MB of x. It is shortened, not dropped or split, so the line "Zeile
    // 200" still lands at index 200.
    EXPECT_EQ(text[1].size(), kHelpMaxLineBytes);
    EXPECT_EQ(text[200], "Zeile 200");
    std::size_t kept = 0;
    // capacity() and not size(): a string shortened in place keeps its old buffer, so a 4 MB line
    // could hide behind a small size. The sum must stay below 1 MB.
    for (const std::string& line : text) kept += line.capacity();
    EXPECT_LT(kept, std::size_t(1) << 20);
}

// A FIFO or a device under the help file's name is no help file: the help
// says it is missing, without opening it or waiting.
TEST_F(HelpTest, AFifoOrADeviceIsNoHelpFile) {
    for (bool fifo : {true, false}) {
        const auto path = p.folder() / kHelpFileName;
        // Clears what the pass before left under this name, as mkfifo and create_symlink both fail
        // on an existing path. On the first pass there is nothing to remove, which is no error.
        std::filesystem::remove(path);
        if (fifo) ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        else std::filesystem::create_symlink("/dev/null", path);
        tiplux::testing::FifoUnblocker unblocker(path);
        bool shown = false;
        p.then([&] { shown = p.screenUtf8().find("TIPLUX.HLP fehlt!") != std::string::npos; }).esc();
        EXPECT_TRUE(help("Kurzhilfe"));
        EXPECT_TRUE(shown) << fifo;
        std::vector<std::string> text;
        // Called directly, the reader reports the missing file by throwing; showHelp above turned
        // the same case into a message.
        EXPECT_THROW(readHelpTopic(p, "Kurzhilfe", text), ProgramError) << fifo;
        if (fifo) {
            // Opening a FIFO for reading normally blocks until a writer comes, so the file type
            // has to be found out without an open.
            EXPECT_FALSE(unblocker.readerOpenedIt());
        }
    }
}

// --- the shipped help file ---------------------------------------------------

TEST(ShippedHelpFile, HasEveryTopicTheProgramAsksFor) {
    const std::filesystem::path data = std::filesystem::path(TIPLUX_SOURCE_DIR) / "data";
    ScriptedPlatform p(data);
    Toolkit tk(p);
    loadProgramMenus(tk);

    // Code page 437 lines, each ended by CR LF.
    const std::vector<std::uint8_t> bytes = p.readFile(kHelpFileName);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\n');
    // Both directions are checked: no line feed without a carriage return before it, and no
    // carriage return without a line feed after it. The bounds tests come first, so the first and
    // last byte are not compared with a neighbour outside the vector.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare line feed at byte " << i;
        }
        if (bytes[i] == '\r') {
            ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare carriage return at byte " << i;
        }
    }

    const std::vector<std::string> lines = p.readLines(kHelpFileName);
    std::set<std::string> names;
    int topicLength = 0;
    for (const std::string& line : lines) {
        // The viewer cuts at 40 columns, so a longer line would lose its end. The size in bytes
        // equals the width, because the line is still in the code page.
        EXPECT_LE(line.size(), 40u) << toUtf8(line);
        if (!line.empty() && line[0] == ':') {
            // Names are compared in upper case because the lookup ignores case and takes the first
            // match; the text of a second topic of that name could never be shown.
            EXPECT_TRUE(names.insert(upperCase(line.substr(1))).second) << "topic twice: " << toUtf8(line);
            topicLength = 0;
        } else {
            // Lines beyond the limit would be dropped by the lookup, so each topic in the file has
            // to fit.
            EXPECT_LE(++topicLength, kHelpMaxLines);
        }
    }

    // Collects the topic names that can be requested: the short help, one name like "Fehler 53"
    // for each listed error number, and the menu texts.
    std::vector<std::string> wanted = {cp("Kurzhilfe")};
    for (int code : {25, 27, 51, 53, 54, 57, 61, 62, 64, 67, 68, 70, 71, 72, 75, 76})
        wanted.push_back("Fehler" + numText(code));
    int entries = 0;
    // Menus and entries count from 1; index 0 of a menu holds its title. Unused slots are empty
    // and "-" is a separator, so neither needs a topic.
    for (int m = 1; m <= tk.MenuCount; ++m) {
        wanted.push_back(tk.MenuItems[m][0].text);  // F1 on the bar asks for the title
        for (int e = 1; e <= kMaxMenuEntries; ++e) {
            const std::string& text = tk.MenuItems[m][e].text;
            if (text.empty() || text == "-") continue;
            wanted.push_back(text);
            ++entries;
        }
    }
    // Guards the loop above: with no menus loaded it would collect nothing, and the menu topics
    // would go unchecked.
    EXPECT_GE(entries, 40);
    for (const std::string& topic : wanted) {
        std::vector<std::string> text;
        const int count = findHelpTopic(lines, topic, text);
        // One is not enough: an empty topic followed by another already counts 1 for the added
        // empty line. The last topic in the file gets no such line and therefore needs two lines
        // of its own.
        EXPECT_GT(count, 1) << "missing or empty topic: " << toUtf8(topic);
    }
}

TEST(ShippedHelpFile, ShowsInTheViewer) {
    ScriptedPlatform p;
    std::filesystem::copy_file(std::filesystem::path(TIPLUX_SOURCE_DIR) / "data" / kHelpFileName,
                               p.folder() / kHelpFileName);
    Toolkit tk(p);
    loadProgramMenus(tk);
    drawDesktop(tk);
    std::string first;
    p.then([&] { first = trimRight(toUtf8(p.rowText(kFirstTextRow).substr(kHelpTextColumn - 1, kTextWidth))); }).esc();
    // This test does without the fixture and its help(), so it catches the end of the script
    // itself. Either way of leaving showHelp is accepted; the checks below decide.
    try {
        showHelp(tk, cp("Hinzufügen/ändern ..."));
    } catch (const ScriptEnded&) {
    }
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(p.beeps, 0);
}

// The topics of the draw entry and of the data files tell the year window,
// the move to the year after it and the bonus preset.
TEST(ShippedHelpFile, TellsTheWindowTheMoveAndTheBonusPreset) {
    ScriptedPlatform p(std::filesystem::path(TIPLUX_SOURCE_DIR) / "data");
    const std::vector<std::string> lines = p.readLines(kHelpFileName);
    const struct {
        const char* topic;
        std::vector<const char*> says;
    } topics[] = {
        {"Ziehung aufnehmen ...", {"45 Jahre", "Woche 41", "ein Jahr weiter", "Vorgewählt ist <Nein>", "4. Mai"}},
        {"Hinzufügen/ändern ...", {"45 Jahre", "Woche 41", "ein Jahr weiter", "Vorgewählt ist <Nein>", "4. Mai"}},
        {"Datei laden ...", {"MITTW_A.LOT die Mittwochsziehungen", "1982 bis", "45 Jahre"}},
        {"Datei speichern ...", {"Fenster 1983-2027"}},
    };
    for (const auto& t : topics) {
        std::vector<std::string> text;
        ASSERT_GT(findHelpTopic(lines, cp(t.topic), text), 1) << t.topic;
        std::string joined;
        // Lines are joined with a blank so that a phrase broken between words is still found: "45"
        // at the end of one line and "Jahre" at the start of the next give "45 Jahre". The
        // conversion to UTF-8 is needed because the phrases searched for are UTF-8.
        for (const std::string& line : text) joined += toUtf8(line) + " ";
        for (const char* said : t.says) EXPECT_NE(joined.find(said), std::string::npos) << t.topic << ": " << said;
    }
}

}  // namespace
