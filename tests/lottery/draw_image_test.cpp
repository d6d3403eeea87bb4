#include <gtest/gtest.h>

#include "lottery/draw_image.h"
#include "lottery/image_file.h"
#include "lottery/loaded_file.h"
#include "lottery/new_image.h"

using namespace tiplux;

TEST(DrawImage, SlotAddressing) {
    EXPECT_EQ(drawSlotOffset(55, 0), 768);
    EXPECT_EQ(drawSlotOffset(55, 15), kParameterSlotOffset);
    EXPECT_EQ(drawSlotOffset(55, 41), 1178);   // the first possible draw
    EXPECT_EQ(drawSlotOffset(91, 49), 20698);  // start of the Saturday bonus rule
    EXPECT_EQ(drawSlotOffset(99, 53), 25058);  // week 53 exists in every block
    EXPECT_EQ(drawSlotOffset(99, 53) + kSlotSize, drawSlotOffset(99, 54));
    EXPECT_EQ(drawSlotOffset(99, 54), kEndSlotOffset);  // there is no week 54: that is the end slot
    EXPECT_EQ(drawSlotOffset(56, 0), tipRowOffset(0));
    EXPECT_EQ(tipRowOffset(1), 1318);
    EXPECT_EQ(tipRowOffset(2024), 21548);
    EXPECT_EQ(drawSlotOffset(57, 1), tipRowOffset(55));
}

TEST(DrawImage, CountersAndParameters) {
    DrawImage im;
    im[3] = 0x34;
    im[19] = 0x12;
    EXPECT_EQ(im.counter(3), 0x1234u);
    im.setCounter(7, 65535);
    EXPECT_EQ(im[7], 0xFF);
    EXPECT_EQ(im[23], 0xFF);
    EXPECT_EQ(im.counter(7), 65535u);

    im[920] = 82;
    im[921] = 95;
    im[922] = 52;
    EXPECT_EQ(im.firstYear(), 82);
    EXPECT_EQ(im.highestNumber(), 45);
    EXPECT_EQ(im.kind(), LotteryKind::PersonalRows);
}

TEST(DrawImage, SlotTestsAndRecords) {
    DrawImage im = makeEmptyImage(LotteryKind::PersonalRows, 56, 49);
    const int off = tipRowOffset(300);  // 300 = 1 * 256 + 44
    EXPECT_TRUE(slotIsEmpty(im, off));
    EXPECT_FALSE(slotHoldsDraw(im, off));
    EXPECT_EQ(slotRowNumber(im, off), 300);
    im[off] |= kChangedFlag;  // the changed flag does not disturb the row number
    EXPECT_EQ(slotRowNumber(im, off), 300);
    EXPECT_TRUE(slotChanged(im, off));

    DrawRecord r = im.record(off);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.rowNumber(), 300);
    r.numbers = {3, 12, 17, 24, 38, 49};
    r.bonus = 7;
    im.setRecord(off, r);
    EXPECT_TRUE(slotHoldsDraw(im, off));
    EXPECT_EQ(im[off], 0x81);
    EXPECT_EQ(im[off + 8], 7);
    EXPECT_TRUE(im.record(off).holdsDraw());

    clearChangedFlags(im);
    EXPECT_FALSE(slotChanged(im, off));
    EXPECT_EQ(slotRowNumber(im, off), 300);
}

TEST(DrawImage, ScansStopAtTheEndSlotOrTheBufferEnd) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    EXPECT_EQ(slotAreaEnd(im), kEndSlotOffset);
    // Without an end slot the unused bytes or the zero bytes behind the
    // image end the scan.
    im[kEndSlotOffset + 2] = 50;
    im[kEndSlotOffset + 3] = 50;
    EXPECT_EQ(slotAreaEnd(im), 25078);
    im[25080] = 50;
    im[25081] = 50;
    EXPECT_EQ(slotAreaEnd(im), 25088);
    // A buffer full of non-zero bytes: the scan stops at the buffer end.
    im.fill(50);
    const int end = slotAreaEnd(im);
    EXPECT_FALSE(slotInBuffer(end));
    EXPECT_TRUE(slotInBuffer(end - kSlotSize));
    clearChangedFlags(im);  // must not write past the buffer
}

TEST(LoadedFile, GridShape) {
    struct Case { int n, rows, last; } cases[] = {{49, 7, 7}, {45, 7, 3}, {42, 6, 7}, {43, 7, 1}, {7, 1, 7}, {1, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(gridRowsFor(c.n), c.rows) << c.n;
        EXPECT_EQ(lastRowCountFor(c.n), c.last) << c.n;
    }
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 70, 45);
    LoadedFileState st;
    readFileParameters(im, st);
    EXPECT_EQ(st.kind, LotteryKind::DrawHistory);
    EXPECT_EQ(st.firstYear, 70);
    EXPECT_EQ(st.highestNumber, 45);
    EXPECT_EQ(st.gridRows, 7);
    EXPECT_EQ(st.lastRowCount, 3);
    EXPECT_EQ(st.lastYear, 99);
}

// The bytes of a new file exactly as the program writes them.
TEST(NewFile, ByteLayoutOfADrawHistory) {
    std::vector<std::uint8_t> f = imageFileBytes(makeEmptyImage(LotteryKind::DrawHistory, 55, 49));
    ASSERT_EQ(f.size(), 25094u);
    EXPECT_EQ(f[0], 0xFD);
    EXPECT_EQ(f[3], 0);  // offset 0
    EXPECT_EQ(f[4], 0);
    EXPECT_EQ(f[5], 0xFF);  // length 25087 = 0x61FF
    EXPECT_EQ(f[6], 0x61);
    const std::uint8_t* im = f.data() + 7;
    EXPECT_EQ(im[920], 55);
    EXPECT_EQ(im[921], 99);
    EXPECT_EQ(im[922], 50);
    for (int y = 55; y <= 99; ++y) {
        const int s0 = drawSlotOffset(y, 0);
        EXPECT_EQ(im[s0], y);
        EXPECT_EQ(im[s0 + 1], 0);
        EXPECT_EQ(im[s0 + 2], y) << "slot 0 of " << y << " carries the year";
        for (int b = 3; b <= 8; ++b) EXPECT_GE(im[s0 + b], 50);
        for (int w = 1; w <= 53; ++w) {
            const int s = drawSlotOffset(y, w);
            ASSERT_EQ(im[s], y);
            ASSERT_EQ(im[s + 1], w);
            if (s == kParameterSlotOffset) continue;
            for (int b = 2; b <= 8; ++b) ASSERT_EQ(im[s + b], 50) << y << "/" << w;
        }
    }
    for (int b = 0; b < 10; ++b) EXPECT_EQ(im[kEndSlotOffset + b], 0);
    for (int i = 0; i < 768; ++i) ASSERT_EQ(im[i], 0);
}

TEST(NewFile, RowFileNumbersItsRowsAndEndsAfterRow2024) {
    DrawImage im = makeEmptyImage(LotteryKind::PersonalRows, 56, 49);
    for (int r = 1; r <= kMaxRows; ++r) {
        ASSERT_EQ(slotRowNumber(im, tipRowOffset(r)), r);
        ASSERT_TRUE(slotIsEmpty(im, tipRowOffset(r)));
        ASSERT_EQ(im[tipRowOffset(r) + 8], 50);
    }
    EXPECT_EQ(slotAreaEnd(im), tipRowOffset(kMaxRows + 1));
    EXPECT_EQ(im.kind(), LotteryKind::PersonalRows);
    EXPECT_EQ(im.firstYear(), 56);
    // The 1955 block reads empty to every scan.
    for (int off = 768; off < 1308; off += 10) ASSERT_GE(im[off + 2], 50);
}

// The three tests on byte 2 of a slot, at the edges of their ranges.
TEST(DrawImage, SlotTestsAtTheirBoundaries) {
    struct Case { int byte2; bool holds, empty, ends; } cases[] = {
        {0, false, false, true}, {1, true, false, false},  {49, true, false, false},
        {50, false, true, false}, {99, false, true, false}, {255, false, true, false},
    };
    DrawImage im;
    const int off = drawSlotOffset(80, 7);
    for (const Case& c : cases) {
        im[off + 2] = static_cast<std::uint8_t>(c.byte2);
        EXPECT_EQ(slotHoldsDraw(im, off), c.holds) << c.byte2;
        EXPECT_EQ(im.record(off).holdsDraw(), c.holds) << c.byte2;
        EXPECT_EQ(slotIsEmpty(im, off), c.empty) << c.byte2;
        EXPECT_EQ(slotEndsArea(im, off), c.ends) << c.byte2;
    }
}

TEST(DrawImage, YearAndWeekOfAChangedDatedSlot) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    const int off = drawSlotOffset(99, 53);
    im[off] |= kChangedFlag;
    EXPECT_EQ(slotYear(im, off), 99);
    EXPECT_EQ(slotWeek(im, off), 53);
    const DrawRecord r = im.record(off);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.year(), 99);
    EXPECT_EQ(r.week(), 53);
    // Writing the record back leaves the slot as it was.
    const DrawImage before = im;
    im.setRecord(off, r);
    EXPECT_EQ(im.bytes(), before.bytes());
}

// Clearing the changed flags touches bit 7 of byte 0 and nothing else, in
// every slot up to the end slot: a slot with a 0 in byte 3 (or 2) before a
// changed one does not end it, and nothing from the end slot on is touched.
TEST(DrawImage, ClearingChangedFlagsCoversTheWholeSlotArea) {
    DrawImage im = makeEmptyImage(LotteryKind::DrawHistory, 55, 49);
    const int first = drawSlotOffset(55, 0), early = drawSlotOffset(90, 3), late = drawSlotOffset(95, 3),
              last = drawSlotOffset(99, 53);
    for (int off : {first, early, late, last}) im[off] |= kChangedFlag;
    im[drawSlotOffset(92, 0) + 3] = 0;  // a slot whose byte 3 is 0
    im[drawSlotOffset(93, 7) + 2] = 0;  // and one whose byte 2 is 0
    im[drawSlotOffset(93, 7) + 3] = 0;
    im[kEndSlotOffset] = 0xFF;          // the end slot and what lies behind it
    im[kEndSlotOffset + kSlotSize] = 0x80;
    DrawImage expected = im;
    for (int off : {first, early, late, last}) expected[off] = static_cast<std::uint8_t>(expected[off] & 0x7F);
    clearChangedFlags(im);
    EXPECT_EQ(im.bytes(), expected.bytes());
}

TEST(NewFile, ReadOnlyRowFileIsLaidOutLikeAPersonalOne) {
    const DrawImage rows1 = makeEmptyImage(LotteryKind::ReadOnlyRows, 56, 45);
    DrawImage rows2 = makeEmptyImage(LotteryKind::PersonalRows, 56, 45);
    rows2[kKindOffset] = 51;
    EXPECT_EQ(rows1.bytes(), rows2.bytes());
    EXPECT_EQ(rows1.kind(), LotteryKind::ReadOnlyRows);
    EXPECT_EQ(rows1.highestNumber(), 45);
    EXPECT_EQ(emptyFileEndSlot(LotteryKind::ReadOnlyRows), tipRowOffset(kMaxRows + 1));
    EXPECT_EQ(emptyFileEndSlot(LotteryKind::DrawHistory), kEndSlotOffset);
}
