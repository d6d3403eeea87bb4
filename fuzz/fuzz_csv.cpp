// CSV text of any bytes imported into an empty draw history or row file.
//
// Properties: a refused import leaves the image exactly as it was and says
// why in short lines; an accepted one loses no draw (a stored one stays as
// it was unless replacing was asked for, and then still holds a draw), gives
// a file the file check finds sound, exports to a CSV that imports again
// into the same slots, and that export is stable.
//
// The first byte of the input picks the file (three lotteries and the
// personal system, or with bit 4 a Saturday file of the window 1982-2026),
// whether stored draws may be replaced and whether the file already holds a
// few draws; the rest is the CSV.
#include <cstring>

#include "fuzz_support.h"
#include "lottery/draw_csv.h"
#include "lottery/image_check.h"
#include "lottery/image_file.h"
#include "lottery/new_image.h"

using namespace tiplux;

namespace {

struct FileKind {
    LotteryKind kind;
    int firstYear;
    int highest;
    const char* stored;  // the draws or rows of a file that is not empty
    int windowStart = 0; // a four-digit start: a window file (firstYear 55)
};
constexpr FileKind kKinds[] = {
    {LotteryKind::DrawHistory, 55, 49,
     "1955,41,3,12,13,16,23,41,17\n1955,42,1,2,3,4,5,6,\n1991,49,2,14,17,30,38,44,10\n1999,53,5,9,22,,40,44,1\n"},
    {LotteryKind::DrawHistory, 86, 45, "1986,36,1,5,12,33,40,45,9\n1999,1,10,20,30,31,32,33,44\n"},
    {LotteryKind::PersonalRows, 56, 49, "1,1,2,3,4,5,6\n2024,44,45,46,47,48,49\n17,3,,9,11,20,33\n"},
    {LotteryKind::DrawHistory, 82, 49, "1982,1,4,8,15,16,23,42,7\n1982,2,1,2,3,4,5,6,\n"},
};
constexpr FileKind kWindowKind{LotteryKind::DrawHistory, 55, 49,
                               "1982,41,2,18,34,36,38,44,\n1999,53,5,9,22,,40,44,1\n2026,29,5,17,33,35,39,47,\n", 1982};

DrawImage emptyImage(const FileKind& k) {
    return k.windowStart ? makeWindowImage(k.windowStart, k.highest) : makeEmptyImage(k.kind, k.firstYear, k.highest);
}

DrawImage startImage(const FileKind& k, bool stored) {
    DrawImage image = emptyImage(k);
    if (stored) {
        const ImportResult r = importCsv(image, k.stored, false);
        FUZZ_CHECK(r.ok);
    }
    return image;
}

// Bytes 2..8 of every slot of the slot area: what an import stores.
bool sameSlots(const DrawImage& a, const DrawImage& b) {
    for (int off = kSlotAreaOffset; off + kSlotSize <= kEndSlotOffset; off += kSlotSize)
        if (std::memcmp(a.data() + off + 2, b.data() + off + 2, 7) != 0) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const FileKind& k = (data[0] & 16) != 0 ? kWindowKind : kKinds[data[0] & 3];
    const bool replace = (data[0] & 4) != 0;
    const bool stored = (data[0] & 8) != 0;
    const std::string_view csv = fuzz::asText(data + 1, size - 1);

    const DrawImage empty = emptyImage(k);
    const DrawImage before = startImage(k, stored);
    const int storedCount = checkImageFile(imageFileBytes(before)).drawCount;
    DrawImage image = before;
    const ImportResult r = importCsv(image, csv, replace);
    if (!r.ok) {
        FUZZ_CHECK(std::memcmp(image.data(), before.data(), kImageBufferSize) == 0);
        FUZZ_CHECK(!r.errors.empty());
        FUZZ_CHECK(static_cast<int>(r.errors.size()) <= kMostImportErrors);
        FUZZ_CHECK(r.errorCount >= static_cast<int>(r.errors.size()));
        // An error line names the line and quotes at most 40 characters of
        // a field (up to four bytes each in UTF-8).
        for (const std::string& e : r.errors) FUZZ_CHECK(e.size() <= 400);
        return 0;
    }
    FUZZ_CHECK(r.errors.empty() && r.errorCount == 0);
    FUZZ_CHECK(r.added + r.replaced > 0);
    FUZZ_CHECK(replace || r.replaced == 0);
    // No stored draw is lost: it is kept byte for byte, or replaced by
    // another draw when that was asked for.
    for (int off = kSlotAreaOffset; off + kSlotSize <= kEndSlotOffset; off += kSlotSize) {
        if (!slotHoldsDraw(before, off)) continue;
        FUZZ_CHECK(slotHoldsDraw(image, off));
        if (!replace) FUZZ_CHECK(std::memcmp(image.data() + off, before.data() + off, kSlotSize) == 0);
    }

    const ImageCheck check = checkImageFile(imageFileBytes(image));
    if (!check.problems.empty()) {
        for (const std::string& p : check.problems) std::fprintf(stderr, "file check: %s\n", p.c_str());
        fuzz::fail(__FILE__, __LINE__, "an accepted import gives a file the check finds faulty");
    }
    FUZZ_CHECK(check.drawCount == storedCount + r.added);

    const std::string exported = exportCsv(image);
    DrawImage again = empty;
    const ImportResult r2 = importCsv(again, exported, false);
    if (!r2.ok)
        for (const std::string& e : r2.errors) std::fprintf(stderr, "re-import: %s\n", e.c_str());
    FUZZ_CHECK(r2.ok);
    FUZZ_CHECK(r2.added == check.drawCount && r2.replaced == 0);
    FUZZ_CHECK(sameSlots(image, again));
    FUZZ_CHECK(exportCsv(again) == exported);
    return 0;
}
