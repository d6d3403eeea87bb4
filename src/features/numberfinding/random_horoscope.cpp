/*
 * Marks numbers on the tip grid, either by chance or by a fixed formula. For random tips,
 * beginSearch prepares the screen and seeds the platform's generator, and markRandomTip then draws
 * distinct numbers through randomNumber; the seeding has to come first. The horoscope uses no
 * chance: showHoroscope turns the typed hour and the chosen sign into a multiplier and maps the
 * latest draw with it. Both paths write their result straight into the marks of app.tip.
 */
#include "features/numberfinding/random_horoscope.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/text_rules.h"
#include "features/common/main_view.h"
#include "features/common/result_window.h"
#include "features/numberfinding/dialog_tables.h"
#include "lottery/data_status.h"
#include "lottery/draw_image.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace tiplux {

namespace {

constexpr int kFieldLength = 32;
constexpr int kSummedCharacters = 10;


void clearMarks(AppState& app, int highest) {
    for (int n = 1; n <= highest; ++n) app.tip.marked[static_cast<std::size_t>(n)] = 0;
}

}  // namespace

void seedFromClock(AppState& app) {
    // The time of day to the millisecond.
    const double seconds = app.platform.now().secondsSinceMidnight;
    app.platform.seedRandom(static_cast<std::uint64_t>(std::llround(seconds * 1000.0)));
}

// A value of 0.5 with highest 49 gives 24.5, cut to 24, plus 1 is 25.
int randomNumber(AppState& app, int highest) {
    // highest * value can round up to highest itself for a value just below 1.
    const int n = static_cast<int>(highest * app.platform.random()) + 1;
    return std::min(n, highest);
}

void beginSearch(AppState& app, const std::string& statusText) {
    Toolkit& tk = app.tk;
    drawHeader(app);
    drawScreenBody(app);
    drawMenuBar(tk, 0);
    setScreenColours(tk);
    // Padding to the full row wipes out what a longer earlier note left behind.
    printTextAt(tk, kStatusRow, 1, padRight(statusText, kColumns));
    seedFromClock(app);
}

void markRandomTip(AppState& app, int count) {
    const int highest = usableHighestNumber(app.file);
    // Without the upper limit the loop below would never end once every number is marked.
    count = std::clamp(count, 0, highest);
    clearMarks(app, highest);
    for (int k = 0; k < count; ++k) {
        int n = randomNumber(app, highest);
        while (app.tip.marked[static_cast<std::size_t>(n)] != 0) n = randomNumber(app, highest);
        app.tip.marked[static_cast<std::size_t>(n)] = 1;
    }
}

constexpr int kTipFrameMs = 20;

void showRandomNumbers(AppState& app) {
    Toolkit& tk = app.tk;
    const int highest = usableHighestNumber(app.file);
    NumberInputSetup setup;
    setup.title = "Zufallszahlen";
    setup.flags = 0;
    setup.secondText = "Wieviel Zahlen";
    setup.preset = " 6";
    NumberInputDialog input(tk, setup);
    const std::optional<long> count = input.ask(1, highest);
    if (!count) return;

    beginSearch(app, cp("Beliebige Taste zum Auswählen der Zufallszahlen"));
    for (;;) {
        // The tip is drawn on the grid before the input is polled, so the one the user sees when
        // pressing is the one that stays.
        markRandomTip(app, static_cast<int>(*count));
        drawAllCells(app);
        pollInput(tk);
        // Extended keys (arrows, function keys) leave LastKey empty.
        if (!tk.LastKey.empty() || tk.MouseButtons != 0) break;
        // One new tip a frame is all the screen can show; in between the
        // program waits for the key instead of drawing tips nobody sees.
        tk.platform.waitForInput(kTipFrameMs);
    }
    waitMouseRelease(tk);
    input.close();
}

// Works on the typed characters, not on the hour's value: "12" gives 49 + 50 + 8 * 32 = 355, while
// "9" gives 345 and "09" gives 361. The padding makes ten characters available even for a short or
// empty field.
int hourFieldSum(const std::string& fieldText) {
    const std::string field = padRight(fieldText, kFieldLength);
    int sum = 0;
    for (int i = 0; i < kSummedCharacters; ++i) sum += static_cast<unsigned char>(field[static_cast<std::size_t>(i)]);
    return sum;
}

int starSignFactor(int sign) {
    // Widder 2 up to Wassermann 12; Fische goes on with 13.
    return std::clamp(sign, 0, 11) + 2;
}

// With sum 355, factor 2 and highest 49, m is 710 mod 49 + 1 = 25, so a drawn 3 becomes 27 and a
// drawn 10 becomes 6. An m of 49 sends every number to 1, so the result can be shorter than six.
std::vector<int> horoscopeNumbers(int fieldSum, int factor, const std::vector<int>& drawn, int highest) {
    // The lower limit prevents a division by zero in the two remainders.
    highest = std::clamp(highest, 1, 49);
    const int m = (fieldSum * factor) % highest + 1;
    std::vector<int> numbers;
    for (int n : drawn) numbers.push_back((n * m) % highest + 1);
    // std::unique drops only neighbouring equals, so the sort must come first.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

void showHoroscope(AppState& app) {
    Toolkit& tk = app.tk;
    std::vector<DialogControl> c;
    const DialogHeader h = loadDialog(kHoroscopeTable, c);
    const int w = newWindowNumber(tk);
    openWindow(tk, w, h.title, 6, 6, h.width, h.height, Modal);
    showWindow(tk, w);
    const DialogResult r = runDialogUntil(tk, w, c, 1, {kHoroscopeOkControl});
    if (r.cancelled()) {
        closeWindow(tk, w);
        return;
    }

    const std::string hourText = c[kHourControl].str();
    const double hour = textValue(hourText);
    // Written as a negated range so that a NaN would be refused as well.
    if (!(hour >= 1 && hour <= 24)) {
        showMessage(tk, cp("Geburtsstunde|nur im Bereich 1-24"), kMessageWaitsCleared);
        closeWindow(tk, w);
        return;
    }
    // Stays at 0, Widder, when no option is switched on.
    int sign = 0;
    for (int k = kFirstSignControl; k <= kLastSignControl; ++k)
        if (c[static_cast<std::size_t>(k)].flag != kSwitchOff) sign = k - kFirstSignControl;

    // Without a draw to map (a file with no draw yet names an empty slot)
    // the tip stays as it is.
    const int slot = latestDrawSlot(app.file);
    if (slot >= 0 && slotHoldsDraw(app.image, slot)) {
        const int highest = usableHighestNumber(app.file);
        std::vector<int> drawn;
        for (int i = 1; i <= 6; ++i) drawn.push_back(SlotView(app.image, slot).number(i));
        const std::vector<int> numbers = horoscopeNumbers(hourFieldSum(hourText), starSignFactor(sign), drawn, highest);
        clearMarks(app, highest);
        // The numbers lie in 1..highest, the same range that was just cleared.
        for (int n : numbers) app.tip.marked[static_cast<std::size_t>(n)] = 1;
    }
    closeWindow(tk, w);
}

}  // namespace tiplux
