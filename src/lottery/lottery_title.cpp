#include "lottery/lottery_title.h"

#include "base/lottery_files.h"
#include "base/text_rules.h"

namespace tiplux {

namespace {

constexpr std::size_t kPrefixLength = 3;

// The first three letters of a name decide the title, so files that share
// them must share the title too (the two Wednesday drawings differ only in
// their letter).
constexpr bool prefixesNameOneTitle() {
    for (const LotteryFileInfo& a : kLotteryFiles)
        for (const LotteryFileInfo& b : kLotteryFiles)
            if (a.fileName.substr(0, kPrefixLength) == b.fileName.substr(0, kPrefixLength) &&
                (a.headerTitle != b.headerTitle || a.drawingLetterAt != b.drawingLetterAt))
                return false;
    return true;
}
static_assert(prefixesNameOneTitle());

}  // namespace

std::string systemTitle(const std::string& fileName) {
    const std::string prefix = upperCase(leftChars(fileName, kPrefixLength));
    for (const LotteryFileInfo& f : kLotteryFiles) {
        if (f.fileName.substr(0, kPrefixLength) != prefix) continue;
        std::string title = cp(" *** ") + cp(f.headerTitle);
        if (f.drawingLetterAt > 0) title += " " + midChars(fileName, f.drawingLetterAt, 1);
        return title + cp(" ***");
    }
    return {};
}

}  // namespace tiplux
