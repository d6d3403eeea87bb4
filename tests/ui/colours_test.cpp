#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ui/colours.h"
#include "ui/test_support.h"
#include "ui/windows.h"

using namespace tiplux;
using tiplux::testing::ToolkitFixture;

namespace {

UserColours userColours(const Toolkit& tk) {
    return {tk.colors.textColor, tk.colors.screenBack, tk.colors.frameBack, tk.colors.windowBack};
}

constexpr UserColours kDefault{7, 0, 3, 1};

}  // namespace

class ColoursTest : public ::testing::Test, protected ToolkitFixture {
protected:
    void writeIni(const std::string& bytes) {
        std::ofstream(p.folder() / "TIPLUX.INI", std::ios::binary) << bytes;
    }
    std::string iniBytes() const {
        std::ifstream in(p.folder() / "TIPLUX.INI", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool iniExists() const { return std::filesystem::exists(p.folder() / "TIPLUX.INI"); }
    // Colours of a fresh start in the same folder.
    UserColours coloursAtNextStart() {
        Toolkit next(p);
        next.colors = ColorScheme{0, 0, 0, 0, 0, 0};
        initColours(next);
        return userColours(next);
    }
};

TEST_F(ColoursTest, StartWithoutIniFileGivesTheColourDefaults) {
    tk.ScreenLines = 20;
    tk.colors = ColorScheme{1, 2, 3, 4, 5, 6};
    initColours(tk);
    EXPECT_EQ(tk.ScreenLines, 25);
    EXPECT_EQ(userColours(tk), kDefault);
    EXPECT_EQ(tk.colors.shadowFore, 8);
    EXPECT_EQ(tk.colors.shadowBack, 0);
    EXPECT_EQ(colourScheme(0), kDefault);
}

TEST_F(ColoursTest, MonochromeAdapterIgnoresTheIniFile) {
    writeIni(" 7  1  2  0 \r\n");
    p.setMonochrome(true);
    initColours(tk);
    EXPECT_EQ(userColours(tk), (UserColours{7, 0, 7, 0}));
    EXPECT_EQ(tk.colors.shadowFore, 0);
    EXPECT_EQ(tk.colors.shadowBack, 0);
}

TEST_F(ColoursTest, IniFileIsReadInItsSeparators) {
    struct Case { const char* text; UserColours expected; };
    const Case cases[] = {
        {" 7  1  2  0 \r\n", {7, 1, 2, 0}},
        {"0,5,0,7\r\n", {0, 5, 0, 7}},
        {"0\r\n3\r\n4\r\n6\r\n", {0, 3, 4, 6}},
        {"15, 1 ,2,0", {15, 1, 2, 0}},       // no line end, bright text
        {" 7  0  2  4  9  9 \r\n", {7, 0, 2, 4}},  // only four are read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writeIni(c.text);
        EXPECT_EQ(coloursAtNextStart(), c.expected);
    }
}

TEST_F(ColoursTest, DamagedIniFileLeavesTheDefaults) {
    const char* damaged[] = {
        "",                 // empty
        "\r\n",             // an empty line
        " 7  0  3 \r\n",    // three numbers only
        "sieben 0 3 1",     // not a number
        " 7  0  3  1x",     // trailing garbage in a number
        "7.5 0 3 1",        // not an integer
        "16 0 3 1",         // text colour out of range
        "7 8 3 1",          // background out of range
        "-1 0 3 1",         // negative
        "99999999999 0 3 1",
        "0 0 0 0",          // black on black
        "7 0 3 7",          // text colour on window background
        "7 3 3 1",          // frame texts on their own colour
        "8 0 3 1",          // inverse texts black on black
        "\x1a 7 1 2 0",     // end-of-file mark first
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        writeIni(text);
        EXPECT_EQ(coloursAtNextStart(), kDefault);
    }
    // An ini "file" that cannot be read at all.
    std::filesystem::remove(p.folder() / "TIPLUX.INI");
    std::filesystem::create_directory(p.folder() / "TIPLUX.INI");
    EXPECT_EQ(coloursAtNextStart(), kDefault);
}

TEST_F(ColoursTest, EveryDigitShowsItsSchemeInTheColourWindow) {
    const UserColours table[] = {{7, 0, 3, 1}, {7, 0, 2, 4}, {7, 0, 3, 5}, {7, 0, 7, 0}, {7, 0, 4, 5},
                                 {0, 2, 0, 3}, {0, 3, 4, 6}, {7, 1, 2, 0}, {0, 3, 1, 4}, {0, 5, 0, 7}};
    initColours(tk);
    for (int d = 0; d <= 9; ++d) {
        EXPECT_EQ(colourScheme(d), table[d]);
        // Every scheme is one a start would read back from its own file.
        Toolkit t(p);
        t.colors = ColorScheme{table[d].textColor, table[d].screenBack, table[d].frameBack, table[d].windowBack};
        EXPECT_EQ(parseIniColours({iniLine(t)}), table[d]);
    }
    std::vector<int> interior, frame;
    // Before any digit: the window in the current scheme, with its texts.
    p.then([&] {
        EXPECT_EQ(cells(6, 20, 45), "┌────────────< Farbeinstellung >────────────┐");
        EXPECT_EQ(cells(13, 29, 29), "Mit Taste 0-9 Farbe auswählen");
        EXPECT_EQ(cells(15, 30, 27), "und Eingabetaste betätigen.");
    });
    for (int d = 0; d <= 9; ++d) {
        p.type(std::string(1, static_cast<char>('0' + d)));
        p.then([&] {
            interior.push_back(p.attrAt(21, 7));
            frame.push_back(p.attrAt(20, 10));
        });
    }
    p.enter().type("n");
    EXPECT_TRUE(run([&] { chooseColours(tk); }));
    ASSERT_EQ(interior.size(), 10u);
    for (int d = 0; d <= 9; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(interior[d], attribute(table[d].textColor, table[d].windowBack));
        EXPECT_EQ(frame[d], attribute(table[d].screenBack, table[d].frameBack));
    }
    EXPECT_EQ(userColours(tk), table[9]);
    EXPECT_EQ(tk.WindowTable[1].state, 0);  // the window is closed again
    EXPECT_EQ(tk.stackCount, 0);
}

TEST_F(ColoursTest, NoKeepsTheSchemeUntilTheEndWithoutWritingTheFile) {
    initColours(tk);
    int redraws = 0;
    bool askedAfterRedraw = false;
    UserColours shownAfter5{};
    p.type("5").then([&] { shownAfter5 = userColours(tk); });
    p.type("1").enter();
    p.then([&] { askedAfterRedraw = redraws == 1 && p.screenUtf8().find("Farbeinstellung speichern?") != std::string::npos; });
    p.type("n");
    EXPECT_TRUE(run([&] { chooseColours(tk, [&] { ++redraws; }); }));
    EXPECT_EQ(shownAfter5, colourScheme(5));
    EXPECT_TRUE(askedAfterRedraw);
    EXPECT_EQ(userColours(tk), colourScheme(1));
    EXPECT_FALSE(iniExists());
    EXPECT_TRUE(p.scriptDone());
}

TEST_F(ColoursTest, SavedSchemeIsWrittenAsNumericTextAndReadAtTheNextStart) {
    initColours(tk);
    p.type("7").enter().enter();  // "Ja" is preselected
    EXPECT_TRUE(run([&] { chooseColours(tk); }));
    EXPECT_EQ(iniBytes(), " 7  1  2  0 \r\n");
    EXPECT_EQ(coloursAtNextStart(), (UserColours{7, 1, 2, 0}));
    // The default scheme's line.
    tk.colors = ColorScheme{};
    EXPECT_EQ(iniLine(tk), " 7  0  3  1 ");
}

TEST_F(ColoursTest, AnyOtherKeyEndsAndAMouseClickIsNoKey) {
    initColours(tk);
    writeIni(" 0  5  0  7 \r\n");
    p.click(30, 10).scan(72).type("j");  // Up ends the choice, "j" is Ja
    EXPECT_TRUE(run([&] { chooseColours(tk); }));
    EXPECT_EQ(userColours(tk), kDefault);
    EXPECT_EQ(iniBytes(), " 7  0  3  1 \r\n");
    EXPECT_TRUE(p.scriptDone());
}

TEST_F(ColoursTest, FailedSaveIsReportedAndTheColoursStay) {
    initColours(tk);
    std::filesystem::create_directory(p.folder() / "TIPLUX.INI");
    std::filesystem::create_directory(p.folder() / "TIPLUX.INI" / "x");  // not removable
    bool reported = false;
    p.type("2").enter().enter();
    p.then([&] {
        reported = p.screenUtf8().find("Es ist leider Fehler Nr. 75 aufgetreten!") != std::string::npos &&
                   p.screenUtf8().find("Die Farbeinstellung wurde nicht gespeichert.") != std::string::npos;
    }).enter();
    EXPECT_TRUE(run([&] { chooseColours(tk); }));
    EXPECT_TRUE(reported);
    EXPECT_EQ(userColours(tk), colourScheme(2));
    EXPECT_TRUE(std::filesystem::is_directory(p.folder() / "TIPLUX.INI"));
}

// A failed save of the ini file names its error: through the explainer the
// application gives, else by the error's help topic when the help file has
// it, else by the whole sentence. A write-protected ini file is refused
// (also for the super-user) and stays as it was.
TEST_F(ColoursTest, AFailedSaveIsExplainedByTopicOrWholeSentence) {
    initColours(tk);
    writeIni(" 7  0  3  1 \r\n");
    std::filesystem::permissions(p.folder() / "TIPLUX.INI", std::filesystem::perms(0444));

    int explained = 0;
    p.type("2").enter().enter();
    EXPECT_TRUE(run([&] { chooseColours(tk, {}, [&](int code) { explained = code; }); }));
    EXPECT_EQ(explained, 70);

    std::vector<std::string> topics;  // the topics seen shown
    std::ofstream(p.folder() / "TIPLUX.HLP", std::ios::binary) << ":Fehler 70\r\nSchreibgesch\x81tzt\r\n";
    p.type("2").enter().enter().then([&] {
        if (p.screenUtf8().find("Schreibgeschützt") != std::string::npos) topics.push_back("Fehler 70");
    }).esc();
    EXPECT_TRUE(run([&] { chooseColours(tk); }));
    EXPECT_EQ(topics, std::vector<std::string>{"Fehler 70"});

    std::ofstream(p.folder() / "TIPLUX.HLP", std::ios::binary) << ":Kurzhilfe\r\nText\r\n";
    bool sentence = false;
    p.type("2").enter().enter().then([&] {
        sentence = p.screenUtf8().find("Es ist leider Fehler Nr. 70 aufgetreten!") != std::string::npos;
    }).enter();
    EXPECT_TRUE(run([&] { chooseColours(tk); }));
    EXPECT_TRUE(sentence);
    EXPECT_EQ(topics.size(), 1u);
    EXPECT_EQ(iniBytes(), " 7  0  3  1 \r\n");
}

TEST_F(ColoursTest, MonochromeAdapterOnlyGetsTheNotice) {
    p.setMonochrome(true);
    initColours(tk);
    const ColorScheme before = tk.colors;
    bool shown = false;
    p.then([&] {
        shown = p.screenUtf8().find("Diese Grafikkarte gestattet keine Farbeinstellungen") != std::string::npos;
    });
    p.type("5");
    EXPECT_TRUE(run([&] { chooseColours(tk); }));
    EXPECT_TRUE(shown);
    EXPECT_EQ(userColours(tk), (UserColours{before.textColor, before.screenBack, before.frameBack, before.windowBack}));
    EXPECT_EQ(tk.stackCount, 0);
    EXPECT_FALSE(iniExists());
    EXPECT_TRUE(p.scriptDone());
}
