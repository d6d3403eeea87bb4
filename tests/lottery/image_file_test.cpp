#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "lottery/image_file.h"
#include "lottery/new_image.h"
#include "platform/fifo_unblocker.h"
#include "platform/platform.h"
#include "support/test_history.h"
#include "testing/scripted.h"

using namespace tiplux;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> fileWith(std::uint16_t length, std::size_t imageBytes, std::uint8_t fill = 0x33) {
    std::vector<std::uint8_t> f(7 + imageBytes, fill);
    f[0] = 0xFD;
    f[1] = 0x34;  // any segment
    f[2] = 0x12;
    f[3] = 0x99;  // offset: ignored as well
    f[4] = 0x00;
    f[5] = static_cast<std::uint8_t>(length & 0xFF);
    f[6] = static_cast<std::uint8_t>(length >> 8);
    return f;
}

int loadError(const std::vector<std::uint8_t>& f, DrawImage& im) {
    try {
        loadImageBytes(f, im);
    } catch (const ProgramError& e) {
        return e.code;
    }
    return 0;
}

// The names in a folder, sorted.
std::vector<std::string> folderNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tiplux-image-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

}  // namespace

TEST(ImageLoad, HonoursTheLengthFieldWithinTheBuffer) {
    struct Case {
        const char* what;
        std::uint16_t length;
        std::size_t present;
        int error;
        std::size_t filled;  // bytes of the buffer taken from the file
    } cases[] = {
        {"normal file", 25087, 25087, 0, 25087},
        {"extra bytes behind the image are ignored", 25087, 26000, 0, 25087},
        {"short header length, short file", 1000, 1000, 0, 1000},
        {"file shorter than its header", 25087, 25000, 62, 0},
        {"header only", 25087, 0, 62, 0},
        {"length filling the buffer exactly", 30002, 30002, 0, 30002},
        {"length beyond the buffer reads the buffer full", 0xFFFF, 30002, 0, 30002},
        {"length beyond the buffer, file with more bytes", 0xFFFF, 40000, 0, 30002},
        {"length beyond the buffer, file too short for it", 0xFFFF, 25087, 62, 0},
        {"length 0", 0, 25087, 0, 0},
    };
    for (const Case& c : cases) {
        DrawImage im;
        im.fill(0x77);  // what a previous file left
        EXPECT_EQ(loadError(fileWith(c.length, c.present), im), c.error) << c.what;
        for (std::size_t i = 0; i < im.bytes().size(); ++i)
            ASSERT_EQ(im.bytes()[i], i < c.filled ? 0x33 : 0) << c.what << " at " << i;
    }
}

TEST(ImageLoad, TooShortForAHeader) {
    DrawImage im;
    for (std::size_t n = 0; n < 7; ++n) EXPECT_EQ(loadError(std::vector<std::uint8_t>(n, 0xFD), im), 62);
}

TEST(ImageLoad, SignatureIsNotTested) {
    auto f = fileWith(25087, 25087);
    f[0] = 0x00;
    DrawImage im;
    EXPECT_EQ(loadError(f, im), 0);
    EXPECT_EQ(im[0], 0x33);
}

TEST(ImageSave, WritesHeaderAndImageWithChangedFlagsCleared) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    const int off = drawSlotOffset(95, 52);
    testdata::putDraw(im, off, {3, 12, 17, 24, 38, 49}, 7);
    im[off] |= kChangedFlag;
    im[300] = 0xAB;     // the routine region goes out as it is
    im[25080] = 0x5A;   // unused bytes too
    im[25087] = 0x11;   // behind the image: not part of the file
    std::vector<std::uint8_t> f = imageFileBytes(im);
    ASSERT_EQ(f.size(), 25094u);
    EXPECT_EQ(f[0], 0xFD);
    EXPECT_EQ(f[3] | (f[4] << 8), 0);
    EXPECT_EQ(f[5] | (f[6] << 8), 25087);
    EXPECT_EQ(f[7 + off], 95);
    EXPECT_EQ(f[7 + 300], 0xAB);
    EXPECT_EQ(f[7 + 25080], 0x5A);
    EXPECT_TRUE(slotChanged(im, off)) << "making the bytes leaves the image alone";

    DrawImage back;
    loadImageBytes(f, back);
    for (int i = 0; i < kImageSize; ++i) ASSERT_EQ(back[i], i == off ? 95 : im[i]) << i;
    EXPECT_EQ(back[25087], 0);
}

TEST_F(TempFolder, SaveAndLoadThroughThePlatform) {
    ScriptedPlatform platform(dir);
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    const int off = drawSlotOffset(60, 3);
    testdata::putDraw(im, off, {1, 2, 3, 4, 5, 6});
    im[off] |= kChangedFlag;
    writeImageFile(platform, "SAMSTAG.LOT", im);
    EXPECT_FALSE(slotChanged(im, off)) << "flags are cleared once the file is written";
    EXPECT_EQ(fs::file_size(dir / "SAMSTAG.LOT"), 25094u);

    DrawImage back;
    readImageFile(platform, "samstag.lot", back);  // names are case-insensitive
    EXPECT_EQ(back[off + 2], 1);
    EXPECT_EQ(back[off], 60);

    try {
        readImageFile(platform, "AUSWAHL.LOT", back);
        FAIL() << "a missing file must raise an error";
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.code, 53);
    }
    try {
        readImageFile(dir / "NIX.LOT", back);
        FAIL();
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.code, 53);
    }
}

TEST_F(TempFolder, ShortFileLeavesNothingOfThePreviousOne) {
    ScriptedPlatform platform(dir);
    DrawImage full = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    testdata::putDraw(full, drawSlotOffset(99, 10), {1, 2, 3, 4, 5, 6});
    writeImageFile(platform, "A.LOT", full);
    auto shortFile = fileWith(800, 800, 0x40);
    std::ofstream(dir / "B.LOT", std::ios::binary).write(reinterpret_cast<const char*>(shortFile.data()), 807);

    DrawImage im;
    readImageFile(platform, "A.LOT", im);
    readImageFile(platform, "B.LOT", im);
    EXPECT_EQ(im[799], 0x40);
    for (int i = 800; i < kImageBufferSize; ++i) ASSERT_EQ(im[i], 0) << i;
}

TEST_F(TempFolder, FailedSaveLeavesTheOldFileIntact) {
    DrawImage old = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    testdata::putDraw(old, drawSlotOffset(70, 1), {1, 2, 3, 4, 5, 6});
    const fs::path target = dir / "SAMSTAG.LOT";
    writeImageFile(target, old);
    const std::string before = testdata::readText(target.string());

    DrawImage changed = old;
    testdata::putDraw(changed, drawSlotOffset(70, 2), {7, 8, 9, 10, 11, 12});
    changed[drawSlotOffset(70, 2)] |= kChangedFlag;

    // The file is write-protected: the save fails before it starts.
    fs::permissions(target, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_THROW(writeImageFile(target, changed), ProgramError);
    {
        ScriptedPlatform platform(dir);
        EXPECT_THROW(writeImageFile(platform, "SAMSTAG.LOT", changed), ProgramError);
    }
    EXPECT_EQ(testdata::readText(target.string()), before);
    EXPECT_TRUE(slotChanged(changed, drawSlotOffset(70, 2))) << "a failed save keeps the changed marks";
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);

    // The disk fills up half-way through the write.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 10000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        writeImageFile(target, changed);
    } catch (const ProgramError&) {
        threw = true;
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(threw);
    EXPECT_EQ(testdata::readText(target.string()), before);
    EXPECT_EQ(folderNames(dir), std::vector<std::string>{"SAMSTAG.LOT"}) << "no temporary file is left behind";
}

// A file of an image with one changed draw, and that image.
namespace {

DrawImage changedImage(int week) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    testdata::putDraw(im, drawSlotOffset(80, week), {1, 2, 3, 4, 5, 6});
    im[drawSlotOffset(80, week)] |= kChangedFlag;
    return im;
}

int saveError(const std::function<void()>& save) {
    try {
        save();
    } catch (const ProgramError& e) {
        return e.code;
    }
    return 0;
}

}  // namespace

// A link planted at the name the temporary file of a save had, or at any
// such name, is never written through: the file it points to outside the
// folder stays as it was, and the data file is a regular file afterwards.
TEST_F(TempFolder, APlantedLinkAtTheTemporaryNameIsNotFollowed) {
    const fs::path outside = dir / "outside";
    fs::create_directory(outside);
    const fs::path victim = outside / "victim";
    std::ofstream(victim, std::ios::binary) << "secret";
    const fs::path folder = dir / "data";
    fs::create_directory(folder);
    for (const char* name : {"SAMSTAG.LOT.tmp~", "SAMSTAG.LOT.tmp~XXXXXX", "TIPLUX.INI.tmp~"})
        fs::create_symlink(victim, folder / name);

    DrawImage im = changedImage(3);
    writeImageFile(folder / "SAMSTAG.LOT", im);
    ScriptedPlatform platform(folder);
    writeImageFile(platform, "SAMSTAG.LOT", im);
    platform.writeLines("TIPLUX.INI", {" 7  0  3  1 "});

    EXPECT_EQ(testdata::readText(victim.string()), "secret");
    EXPECT_FALSE(fs::is_symlink(folder / "SAMSTAG.LOT"));
    EXPECT_EQ(fs::file_size(folder / "SAMSTAG.LOT"), 25094u);
    EXPECT_EQ(testdata::readText((folder / "TIPLUX.INI").string()), " 7  0  3  1 \r\n");
    // The planted names count as leftovers of a save and are gone.
    EXPECT_EQ(folderNames(folder), (std::vector<std::string>{"SAMSTAG.LOT", "TIPLUX.INI"}));
}

// A file that nobody may write is refused with error 70, whoever runs the
// program (the super-user too), for the data files, the ini file and the
// data tool's path alike; the file and the changed flags stay.
TEST_F(TempFolder, AWriteProtectedFileIsRefused) {
    struct Case {
        const char* what;
        fs::perms mode;
        int error;
    } cases[] = {
        {"read-only for all", fs::perms(0444), 70},
        {"read-only for the owner", fs::perms(0400), 70},
        {"nothing allowed", fs::perms(0), 70},
        {"writable by the owner", fs::perms(0644), 0},
        {"writable only by the group", fs::perms(0464), 0},
    };
    for (const Case& c : cases) {
        for (const char* name : {"SAMSTAG.LOT", "TIPLUX.INI"}) {
            const fs::path target = dir / name;
            fs::remove(target);
            std::ofstream(target, std::ios::binary) << "old";
            fs::permissions(target, c.mode);
            DrawImage im = changedImage(4);
            ScriptedPlatform platform(dir);
            const bool ini = std::string(name) == "TIPLUX.INI";
            const int viaPlatform = saveError([&] {
                if (ini) platform.writeLines(name, {"x"});
                else writeImageFile(platform, name, im);
            });
            EXPECT_EQ(viaPlatform, c.error) << c.what << " " << name;
            if (c.error != 0) {
                EXPECT_EQ(testdata::readText(target.string()), "old") << c.what << " " << name;
                EXPECT_TRUE(slotChanged(im, drawSlotOffset(80, 4))) << c.what;
                EXPECT_EQ(saveError([&] { writeImageFile(target, im); }), c.error) << c.what << " by path";
                EXPECT_EQ(fs::status(target).permissions(), c.mode) << c.what;
            }
        }
    }
    EXPECT_EQ(folderNames(dir), (std::vector<std::string>{"SAMSTAG.LOT", "TIPLUX.INI"}));
}

// A data file that is a link keeps being a link: the new data replace its
// target (a file of another folder, through a chain of links, or a target
// not there yet), and the file keeps its permission bits.
TEST_F(TempFolder, ALinkStaysALinkAndTheModeStays) {
    const fs::path store = dir / "store";
    fs::create_directory(store);
    const fs::path folder = dir / "data";
    fs::create_directory(folder);
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // name in the folder -> target
        const char* real;                                        // the file finally written, under dir
        bool realExists;
        fs::perms mode;
    } cases[] = {
        {"relative link", {{"SAMSTAG.LOT", "../store/samstag.real"}}, "store/samstag.real", true, fs::perms(0600)},
        {"absolute link", {{"SAMSTAG.LOT", (store / "abs.real").string()}}, "store/abs.real", true, fs::perms(0640)},
        {"chain of links", {{"SAMSTAG.LOT", "middle"}, {"middle", "../store/chain.real"}}, "store/chain.real", true, fs::perms(0604)},
        {"link to a file not there yet", {{"SAMSTAG.LOT", "../store/new.real"}}, "store/new.real", false, fs::perms(0644)},
        {"plain file of mode 0600", {}, "data/SAMSTAG.LOT", true, fs::perms(0600)},
    };
    ::umask(022);
    for (const Case& c : cases) {
        for (const auto& e : fs::directory_iterator(folder)) fs::remove(e.path());
        const fs::path real = dir / c.real;
        fs::remove(real);
        if (c.realExists) {
            std::ofstream(real, std::ios::binary) << "old";
            fs::permissions(real, c.mode);
        }
        for (const auto& [name, target] : c.links) fs::create_symlink(target, folder / name);

        DrawImage im = changedImage(5);
        ScriptedPlatform platform(folder);
        writeImageFile(platform, "SAMSTAG.LOT", im);
        EXPECT_EQ(fs::is_symlink(folder / "SAMSTAG.LOT"), !c.links.empty()) << c.what;
        DrawImage back;
        readImageFile(real, back);
        EXPECT_EQ(back[drawSlotOffset(80, 5) + 2], 1) << c.what;
        EXPECT_EQ(fs::status(real).permissions(), c.mode) << c.what;
        // The data tool's save does the same.
        DrawImage again = changedImage(6);
        writeImageFile(folder / "SAMSTAG.LOT", again);
        EXPECT_EQ(fs::is_symlink(folder / "SAMSTAG.LOT"), !c.links.empty()) << c.what;
        readImageFile(real, back);
        EXPECT_EQ(back[drawSlotOffset(80, 6) + 2], 1) << c.what;
        EXPECT_EQ(fs::status(real).permissions(), c.mode) << c.what;
        for (const fs::path& f : {folder, store})
            for (const std::string& n : folderNames(f))
                EXPECT_EQ(n.find(".tmp~"), std::string::npos) << c.what << ": " << n;
    }
}

// What a save killed half-way left behind goes at the next save of that
// file, and at the next start for every data file and the ini file; other
// files, folders and the files themselves stay.
TEST_F(TempFolder, LeftoversOfAnInterruptedSaveAreRemoved) {
    auto make = [&](const std::string& name) { std::ofstream(dir / name, std::ios::binary) << "x"; };
    for (const char* name : {"SAMSTAG.LOT.tmp~a1B2c3", "AUSWAHL.LOT.tmp~Zz9900", "TIPLUX.INI.tmp~qwerty", "person0.lot.tmp~",
                             "NOTES.TXT.tmp~abcdef", "SAMSTAG.LOT.tmp~toolong1", "SAMSTAG.LOT"})
        make(name);
    fs::create_directory(dir / "MITTW_A.LOT.tmp~dir123");

    DrawImage im = changedImage(7);
    writeImageFile(dir / "SAMSTAG.LOT", im);
    EXPECT_EQ(folderNames(dir), (std::vector<std::string>{"AUSWAHL.LOT.tmp~Zz9900", "MITTW_A.LOT.tmp~dir123",
                                                          "NOTES.TXT.tmp~abcdef", "SAMSTAG.LOT", "SAMSTAG.LOT.tmp~toolong1",
                                                          "TIPLUX.INI.tmp~qwerty", "person0.lot.tmp~"}));
    ScriptedPlatform platform(dir);
    platform.removeLeftoverTemporaryFiles();
    EXPECT_EQ(folderNames(dir), (std::vector<std::string>{"MITTW_A.LOT.tmp~dir123", "NOTES.TXT.tmp~abcdef",
                                                          "SAMSTAG.LOT", "SAMSTAG.LOT.tmp~toolong1"}));
}

// Under a file's name a FIFO, a link to a device or a folder is no file of
// the program: it is refused as missing (error 53) without being opened or
// waited for, by the data file reads, the line reads and the existence test.
TEST_F(TempFolder, OnlyRegularFilesAreRead) {
    ASSERT_EQ(::mkfifo((dir / "SAMSTAG.LOT").c_str(), 0644), 0);
    fs::create_symlink("/dev/null", dir / "AUSWAHL.LOT");
    fs::create_directory(dir / "MITTW_A.LOT");
    std::ofstream(dir / "real.lot", std::ios::binary) << "text";
    fs::create_symlink("real.lot", dir / "OESTERR.LOT");
    tiplux::testing::FifoUnblocker unblocker(dir / "SAMSTAG.LOT");
    ScriptedPlatform platform(dir);
    for (const char* name : {"SAMSTAG.LOT", "AUSWAHL.LOT", "MITTW_A.LOT"}) {
        DrawImage im;
        EXPECT_EQ(saveError([&] { readImageFile(platform, name, im); }), 53) << name;
        EXPECT_EQ(saveError([&] { readImageFile(dir / name, im); }), 53) << name;
        EXPECT_EQ(saveError([&] { platform.readLines(name); }), 53) << name;
        EXPECT_EQ(saveError([&] { platform.readLinesUntil(name, 100, [](const std::string&) { return true; }); }), 53) << name;
        EXPECT_FALSE(platform.fileExists(name)) << name;
    }
    EXPECT_FALSE(unblocker.readerOpenedIt()) << "the FIFO was opened";
    // A link to a regular file is read through.
    EXPECT_TRUE(platform.fileExists("OESTERR.LOT"));
    EXPECT_EQ(platform.readLines("oesterr.lot"), std::vector<std::string>{"text"});
}

// Lines as the help and ini readers get them: CR LF or LF ends a line, the
// end-of-file mark ends the text, long lines come cut, and the reader stops
// when asked to.
TEST_F(TempFolder, TextLinesAreReadOneAtATime) {
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t maxLine;
        std::vector<std::string> lines;
    } cases[] = {
        {"CR LF and LF", "a\r\nb\nc", 10, {"a", "b", "c"}},
        {"carriage return inside a line", "a\rb\r\n\r\n", 10, {"a\rb", ""}},
        {"end-of-file mark", "a\r\nb\x1a" "c\r\n", 10, {"a", "b"}},
        {"cut lines", "abcdefgh\r\nabc\r\nabcd\r\n", 4, {"abcd", "abc", "abcd"}},
        {"line of the cut length plus its CR", "abcd\r\n", 4, {"abcd"}},
        {"empty file", "", 4, {}},
        {"stops after three", "1\n2\n3\n4\n5\n", 4, {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "T.TXT", std::ios::binary | std::ios::trunc) << c.bytes;
        std::vector<std::string> got;
        readTextLines(dir / "T.TXT", c.maxLine, [&](const std::string& l) {
            got.push_back(l);
            return got.size() < 3;
        });
        EXPECT_EQ(got, c.lines) << c.what;
    }
}
