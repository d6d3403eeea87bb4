/*
 * Checks how an image file is turned into the fixed buffer in memory and back. Loading skips a
 * seven-byte header, copies as many bytes as its length field and the buffer allow, and zeroes the
 * rest. Saving writes a fixed image size with the changed marks removed and goes through a
 * temporary file, so a failure leaves the old file as it was. The first tests work on bytes in
 * memory, the later ones on a real folder, by path or through the platform, which looks names up
 * without regard to case.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

#include "datafiles/image_file.h"
#include "datafiles/new_image.h"
#include "datafiles/test_history.h"
#include "platform/platform.h"
#include "platform/scripted.h"

using namespace tiplux;
namespace fs = std::filesystem;

namespace {

// Builds a file whose length field and actual size can disagree, which is what the load tests
// need. The fill byte differs from zero, so loaded bytes can be told from cleared ones.
std::vector<std::uint8_t> fileWith(std::uint16_t length, std::size_t imageBytes, std::uint8_t fill = 0x33) {
    std::vector<std::uint8_t> f(7 + imageBytes, fill);
    f[0] = 0xFD;
    f[1] = 0x34;  // any segment
    f[2] = 0x12;
    f[3] = 0x99;  // offset: ignored as well
    f[4] = 0x00;
    // Low byte first: 25087 = 0x61FF is stored as FF 61.
    f[5] = static_cast<std::uint8_t>(length & 0xFF);
    f[6] = static_cast<std::uint8_t>(length >> 8);
    return f;
}

// Turns the outcome into a number: the error code, or 0 when the load succeeds. The image may have
// changed even when an error comes back.
int loadError(const std::vector<std::uint8_t>& f, DrawImage& im) {
    try {
        loadImageBytes(f, im);
    } catch (const ProgramError& e) {
        return e.code;
    }
    return 0;
}

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // Process number and test name keep test programs running at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("tiplux-image-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process number may have left.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

}  // namespace

TEST(ImageLoad, HonoursTheLengthFieldWithinTheBuffer) {
    // The number of bytes wanted is the smaller of the length field and the buffer size: 0xFFFF
    // asks for 65535, but 30002 are enough. With fewer present the load fails with 62 and the
    // buffer ends up zeroed, not half filled. Length 0 is no error and gives an empty buffer.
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
        im.bytes.fill(0x77);  // what a previous file left
        EXPECT_EQ(loadError(fileWith(c.length, c.present), im), c.error) << c.what;
        // Stops at the first wrong byte instead of reporting up to 30002 of them. A remaining 0x77
        // would mean old contents were neither overwritten nor cleared.
        for (std::size_t i = 0; i < im.bytes.size(); ++i)
            ASSERT_EQ(im.bytes[i], i < c.filled ? 0x33 : 0) << c.what << " at " << i;
    }
}

TEST(ImageLoad, TooShortForAHeader) {
    DrawImage im;
    // Six bytes are still one short of a header. The code is the same as for a truncated image.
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
    // 7 header bytes and 25087 image bytes.
    ASSERT_EQ(f.size(), 25094u);
    EXPECT_EQ(f[0], 0xFD);
    EXPECT_EQ(f[3] | (f[4] << 8), 0);
    EXPECT_EQ(f[5] | (f[6] << 8), 25087);
    // The year byte comes out as plain 95, without the mark that was set on it above.
    EXPECT_EQ(f[7 + off], 95);
    EXPECT_EQ(f[7 + 300], 0xAB);
    EXPECT_EQ(f[7 + 25080], 0x5A);
    EXPECT_TRUE(slotChanged(im, off)) << "making the bytes leaves the image alone";

    DrawImage back;
    loadImageBytes(f, back);
    // The marked year byte is the one place where the reloaded image may differ from the one
    // saved.
    for (int i = 0; i < kImageSize; ++i) ASSERT_EQ(back[i], i == off ? 95 : im[i]) << i;
    // The 0x11 placed here was not written, so the load leaves a zero.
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
    // The same image is now read back by a name in the other case.
    readImageFile(platform, "samstag.lot", back);  // names are case-insensitive
    EXPECT_EQ(back[off + 2], 1);
    EXPECT_EQ(back[off], 60);

    try {
        readImageFile(platform, "AUSWAHL.LOT", back);
        // FAIL records the failure and leaves the test; it does not throw, so the handler below
        // sees nothing but real program errors.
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
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the load. 807 is 7 + 800.
    std::ofstream(dir / "B.LOT", std::ios::binary).write(reinterpret_cast<const char*>(shortFile.data()), 807);

    DrawImage im;
    readImageFile(platform, "A.LOT", im);
    readImageFile(platform, "B.LOT", im);
    EXPECT_EQ(im[799], 0x40);
    // Runs to the end of the buffer, not of the image, so leftovers behind the image would show
    // too.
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

    // The temporary file cannot be made: the save fails before it starts.
    fs::create_directory(dir / "SAMSTAG.LOT.tmp~");
    // Both ways of saving, by path and through the platform, must stop at the directory that has
    // the temporary file's name.
    EXPECT_THROW(writeImageFile(target, changed), ProgramError);
    {
        ScriptedPlatform platform(dir);
        EXPECT_THROW(writeImageFile(platform, "SAMSTAG.LOT", changed), ProgramError);
    }
    EXPECT_EQ(testdata::readText(target.string()), before);
    EXPECT_TRUE(slotChanged(changed, drawSlotOffset(70, 2))) << "a failed save keeps the changed marks";
    // The directory has to go, or the next save would fail for the same reason and not reach the
    // write.
    fs::remove(dir / "SAMSTAG.LOT.tmp~");

    // The disk fills up half-way through the write.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the size limit raises SIGXFSZ, which by default kills the process. When it is
    // ignored, the write returns an error that the code can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // 10000 is less than the 25094 bytes of the file, so the write breaks off part-way. The hard
    // limit stays untouched, which lets the old value be restored.
    small.rlim_cur = 10000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is only noted here and checked once limit and handler are back, so the test's own
    // output does not run into the small limit.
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
    EXPECT_FALSE(fs::exists(dir / "SAMSTAG.LOT.tmp~")) << "no temporary file is left behind";
}
