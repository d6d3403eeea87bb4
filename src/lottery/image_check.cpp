#include "lottery/image_check.h"

#include <algorithm>
#include <cstdio>

#include "base/text_rules.h"
#include "lottery/draw_image.h"
#include "lottery/image_file.h"
#include "lottery/new_image.h"
#include "lottery/year_window.h"
#include "platform/platform.h"

namespace tiplux {

namespace {

std::string hex(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%02X", v);
    return buf;
}

// A year code as the findings name it: as it stands in a 5.01 file, the
// calendar year in a later window.
std::string yearName(int code, int windowStart) { return std::to_string(namedYear(code, windowStart)); }

// The index counts ten-byte slots from offset 768, and a draw history has 54 of them per year:
// offset 1318 gives index 55, so week 1 of year code 56. Slots of a row file that lie before the
// first row are named by their offset alone.
std::string slotName(const DrawImage& im, int off, bool dated) {
    const int index = (off - kSlotAreaOffset) / kSlotSize;
    std::string s = "Slot bei Offset " + std::to_string(off);
    if (dated)
        s += " (Woche " + std::to_string(index % kSlotsPerYear) + " / " +
             yearName(kFirstFileYear + index / kSlotsPerYear, windowStartYear(im)) + ")";
    else if (off >= kFirstRowOffset)
        s += " (Reihe " + std::to_string((off - kFirstRowOffset) / kSlotSize) + ")";
    return s;
}

}  // namespace

namespace {

// The steps of a check, each adding its findings: the file's size and
// header, the file parameters, the end of the slot area, and every slot.
// At most fifty findings of the slots are listed; the rest are counted.
class FileCheck {
public:
    explicit FileCheck(ImageCheck& c) : c_(c) {}

    // Size, signature and length of the header; false when the file cannot
    // be loaded at all (the image is then untouched).
    bool header(const std::vector<std::uint8_t>& file, std::uintmax_t fileSize, DrawImage& im) {
        ImageFileHeader header;
        if (!parseImageHeader(file.data(), file.size(), header)) {
            problem("Datei ist nur " + countOf(static_cast<long long>(file.size()), "Byte", "Bytes") +
                    " lang, kürzer als ihr Kopf (7 Bytes)");
            return false;
        }
        if (fileSize != static_cast<std::uintmax_t>(kFileSize))
            problem("Dateigröße " + countOf(static_cast<long long>(fileSize), "Byte", "Bytes") + " statt " +
                    std::to_string(kFileSize));
        if (header.signature != kImageSignature) problem("Kennbyte " + hex(header.signature) + " statt 0xFD");
        if (header.length != kImageSize)
            problem("Längenangabe im Kopf " + std::to_string(header.length) + " statt " + std::to_string(kImageSize));
        try {
            loadImageBytes(file, im);
        } catch (const ProgramError&) {
            problem("Datei ist kürzer, als ihr Kopf angibt: das Programm kann sie nicht laden (Fehler 62)");
            return false;
        }
        return true;
    }

    // The tool's rule: the program's, with N of six at least. False when
    // kind, first year or N leave nothing else worth checking.
    bool parameters(const DrawImage& im) {
        const ParameterFaults faults = fileParameterFaults(im, kToolLowestHighestNumber);
        if (faults.kind)
            problem("Dateiart (Byte 922) ist " + std::to_string(im[kKindOffset]) + ", erwartet 50, 51 oder 52");
        if (faults.firstYear)
            problem("Erstes Jahr (Byte 920) ist " + std::to_string(im.firstYear()) + ", erwartet 55 bis 99");
        if (faults.highestNumber)
            problem("Höchste Zahl (Byte 921) ist " + std::to_string(im[kHighestNumberOffset]) +
                    ", erwartet 56 bis 99 (Zahlen 6 bis 49)");
        if (faults.basic()) return false;
        if (const std::optional<int> refused = refusedWindowStart(im); faults.windowStart && refused)
            problem("Fensterangabe (Byte 923/924) nennt das Jahr " + std::to_string(*refused) +
                    ", erwartet 1955 bis 2110");
        return true;
    }

    // Where the slot area ends: at the end slot of the layout for draw
    // histories, after row 2024 (at the latest at 25068) for row files.
    // Returns the end of the slots to check.
    int areaEnd(const DrawImage& im, bool dated) {
        const int end = slotAreaEnd(im);
        const int earliestEnd = dated ? kEndSlotOffset : emptyFileEndSlot(im.kind());
        if (end > kEndSlotOffset)
            problem("Endslot fehlt: kein Slot bis Offset 25068 hat 0 in Byte 2");
        else if (end < earliestEnd)
            problem("Slotbereich endet zu früh: " + slotName(im, end, dated) + " hat 0 in Byte 2");
        if (end <= kEndSlotOffset && im[end + 3] != 0)
            problem("Endslot bei Offset " + std::to_string(end) + " hat nicht 0 in Byte 3");
        return std::min(end, kEndSlotOffset);
    }

    void slot(const DrawImage& im, int off, bool dated) {
        const int index = (off - kSlotAreaOffset) / kSlotSize;
        const int year = kFirstFileYear + index / kSlotsPerYear;
        const int week = index % kSlotsPerYear;
        if (im[off + 3] == 0) slotProblem(slotName(im, off, dated) + ": Byte 3 ist 0 und beendet das Speichern zu früh");
        if (dated && (slotYear(im, off) != year || slotWeek(im, off) != week))
            slotProblem(slotName(im, off, dated) + ": Jahr/Woche in Byte 0/1 sind " +
                        std::to_string(slotYear(im, off)) + "/" + std::to_string(slotWeek(im, off)));
        if (off == kParameterSlotOffset) return;
        if (!slotHoldsDraw(im, off)) {
            emptySlot(im, off, dated);
            return;
        }
        ++c_.drawCount;
        const std::string name = slotName(im, off, dated);
        if (dated) drawPlace(im, name, year, week);
        else rowPlace(im, off, name);
        numbers(im, off, name);
    }

    void finish() {
        if (slotProblems_ > kShownLimit)
            problem("... und " + countOf(slotProblems_ - kShownLimit, "weiterer Fehler", "weitere Fehler") + " in Slots");
    }

private:
    static constexpr std::size_t kShownLimit = 50;

    void problem(std::string s) { c_.problems.push_back(std::move(s)); }
    void slotProblem(std::string s) {
        if (++slotProblems_ <= kShownLimit) problem(std::move(s));
    }

    // An empty slot must not hold numbers either: they would count as hits.
    void emptySlot(const DrawImage& im, int off, bool dated) {
        for (int b = 3; b <= 7; ++b) {
            if (im[off + b] >= 1 && im[off + b] <= 49) {
                slotProblem(slotName(im, off, dated) + ": leer (Byte 2 = " + std::to_string(im[off + 2]) +
                            "), enthält aber die Zahl " + std::to_string(im[off + b]));
                return;
            }
        }
    }

    void drawPlace(const DrawImage& im, const std::string& name, int year, int week) {
        const int firstYear = im.firstYear();
        const int windowStart = windowStartYear(im);
        if (week == 0) slotProblem(name + ": Ziehung in Slot 0 eines Jahres");
        else if (year < firstYear) slotProblem(name + ": Ziehung vor dem ersten Jahr " + yearName(firstYear, windowStart));
        else if (week < firstDrawWeek(year)) slotProblem(name + ": Ziehung vor Woche 41 / " + yearName(55, windowStart));
    }

    void rowPlace(const DrawImage& im, int off, const std::string& name) {
        const int row = slotRowNumber(im, off);
        if (off < tipRowOffset(1) || off > tipRowOffset(kMaxRows))
            slotProblem(name + ": Reihe außerhalb von 1 bis 2024");
        else if (row != (off - kFirstRowOffset) / kSlotSize)
            slotProblem(name + ": Reihennummer in Byte 0/1 ist " + std::to_string(row));
    }

    // The six numbers ascending in 1..N (the sixth may be missing), and the
    // bonus number in 1..N and none of them.
    void numbers(const DrawImage& im, int off, const std::string& name) {
        const int n = im.highestNumber();
        int prev = 0;
        for (int b = 0; b < 6; ++b) {
            const int v = im[off + 2 + b];
            const bool lastEmpty = b == 5 && v == kNoNumber;
            if (!lastEmpty && (v < 1 || v > n)) {
                slotProblem(name + ": Zahl " + std::to_string(v) + " liegt nicht in 1 bis " + std::to_string(n));
                break;
            }
            if (v <= prev) {
                slotProblem(name + ": Zahlen nicht aufsteigend oder doppelt");
                break;
            }
            prev = v;
        }
        const int bonus = im[off + 8];
        if (bonus == kNoNumber) return;
        if (bonus < 1 || bonus > n)
            slotProblem(name + ": Zusatzzahl " + std::to_string(bonus) + " liegt nicht in 1 bis " + std::to_string(n));
        else if (std::find(im.data() + off + 2, im.data() + off + 8, bonus) != im.data() + off + 8)
            slotProblem(name + ": Zusatzzahl " + std::to_string(bonus) + " ist eine der sechs Zahlen");
    }

    ImageCheck& c_;
    std::size_t slotProblems_ = 0;
};

}  // namespace

ImageCheck checkImageFile(const std::vector<std::uint8_t>& file, std::uintmax_t fileSize) {
    if (fileSize < file.size()) fileSize = file.size();
    ImageCheck c;
    FileCheck check(c);
    DrawImage im;
    if (!check.header(file, fileSize, im)) return c;
    c.loadable = true;
    if (!check.parameters(im)) return c;
    const bool dated = im.kind() == LotteryKind::DrawHistory;
    const int scanEnd = check.areaEnd(im, dated);
    for (int off = kSlotAreaOffset; off < scanEnd; off += kSlotSize) check.slot(im, off, dated);
    check.finish();
    return c;
}

}  // namespace tiplux
