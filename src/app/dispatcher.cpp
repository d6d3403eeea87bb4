/*
 * Takes the text of a chosen menu entry, finds its command in the toolkit's menu table and runs
 * the matching feature to its end. dispatchCommand turns a hot letter into an entry's text,
 * commandOfText compares entries by commandKey, and runCommand calls the feature. Its optional
 * result tells three cases apart: redraw the main screen, redraw nothing, or no command found.
 * Quitting and starting the sibling save changed data before they ask their question, and both go
 * back to the main screen when saving fails.
 */
#include "app/dispatcher.h"

#include <optional>

#include "app/main_screen.h"
#include "app/menu_table.h"
#include "app/startup.h"
#include "base/text_rules.h"
#include "features/entry/draw_display.h"
#include "features/entry/draw_entry.h"
#include "features/files/file_choice.h"
#include "features/hits/hit_listing.h"
#include "features/numberfinding/forecasts.h"
#include "features/numberfinding/random_horoscope.h"
#include "features/numberfinding/tip_checks.h"
#include "features/numberfinding/tip_searches.h"
#include "features/printing/printing_commands.h"
#include "features/statistics/combination.h"
#include "features/statistics/distribution.h"
#include "features/statistics/frequency.h"
#include "features/statistics/succession.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/screen.h"

namespace tiplux {

namespace {

// The listing may change its class (a row file's chart button ends it as 0): a
// copy of its own, so the table's constant stays.
void hitListing(AppState& app, int hitClass) { showHitListing(app, hitClass); }

// What is redrawn once a command has run.
enum class Redraw { MainScreen, Nothing };

// Runs the feature of a command to its end and tells what is to be
// redrawn: quitting, the sibling start and the manual redraw as they need,
// all other commands end with the main screen. Nothing runs for
// Command::None.
std::optional<Redraw> runCommand(AppState& app, Command command) {
    switch (command) {
        // An empty result is not the same as Redraw::Nothing: for it dispatchCommand sets AltChar
        // and leaves WindowClicked as it is, while after Redraw::Nothing it still resets
        // WindowClicked.
        case Command::None: return std::nullopt;
        case Command::LoadFile: chooseLotteryFile(app); break;
        case Command::SaveFile: saveChangedData(app); break;
        // startSibling draws the main screen itself on every path that returns, and so does
        // quitProgram; a second redraw here would only repeat the work.
        case Command::StartSibling: startSibling(app); return Redraw::Nothing;
        case Command::Quit: quitProgram(app); return Redraw::Nothing;
        case Command::ShowDraws: showDraws(app); break;
        case Command::AddOrChange: addOrChangeEntries(app); break;
        case Command::RecordDraw: recordDraw(app); break;
        // For the plain classes the number is the count of hits, 0 to 6. The two bonus classes lie
        // above them and out of order: 7 is five with the bonus number, 8 is three with it, so a
        // class cannot be worked out from the order of the cases.
        case Command::HitsNone: hitListing(app, 0); break;
        case Command::HitsOne: hitListing(app, 1); break;
        case Command::HitsTwo: hitListing(app, 2); break;
        case Command::HitsThree: hitListing(app, 3); break;
        case Command::HitsThreeBonus: hitListing(app, 8); break;
        case Command::HitsFour: hitListing(app, 4); break;
        case Command::HitsFive: hitListing(app, 5); break;
        case Command::HitsFiveBonus: hitListing(app, 7); break;
        case Command::HitsSix: hitListing(app, 6); break;
        case Command::HowOftenDrawn: howOftenDrawn(app); break;
        case Command::WhenLastDrawn: whenLastDrawn(app); break;
        case Command::WhenDrawnAgain: showWhenDrawnAgain(app); break;
        case Command::DrawnAfterwards: showDrawnAfterwards(app); break;
        case Command::WeekDistribution: showWeekDistribution(app); break;
        case Command::YearDistribution: showYearDistribution(app); break;
        case Command::PairCombinations: showPairCombinations(app); break;
        case Command::TripleCombinations: showTripleCombinations(app); break;
        case Command::Quadruples: searchQuadruples(app, showHitListing); break;
        case Command::Quintuples: searchQuintuples(app, showHitListing); break;
        case Command::NumberGroups: showNumberGroups(app); break;
        case Command::HowOftenAtPosition: howOftenAtPosition(app); break;
        case Command::HowOftenAsBonus: howOftenAsBonus(app); break;
        case Command::UnluckyNumbers: findUnluckyNumbers(app); break;
        case Command::LuckyNumbers: findLuckyNumbers(app); break;
        case Command::WinningPattern: findWinningPattern(app); break;
        case Command::RandomNumbers: showRandomNumbers(app); break;
        case Command::AbsenceForecast: runForecast(app, kAbsenceForecast); break;
        case Command::BalanceForecast: runForecast(app, kBalanceForecast); break;
        case Command::FrequencyForecast: runForecast(app, kFrequencyForecast); break;
        case Command::DrawSpacing: checkDrawSpacing(app); break;
        case Command::TipPairs: checkTipPairs(app); break;
        case Command::TipTriples: checkTipTriples(app); break;
        case Command::Horoscope: showHoroscope(app); break;
        case Command::About: showAboutBox(app); break;
        case Command::ShortHelp: showHelp(app.tk, "Kurzhilfe"); break;
        case Command::PrintManual: printManual(app); return Redraw::Nothing;
        case Command::Colours:
            // The colour dialog is given only the toolkit, so redrawing the main screen and
            // explaining an error are handed in as functions that reach the whole state.
            chooseColours(app.tk, [&app] { drawMainScreen(app); }, [&app](int code) { explainError(app, code); });
            break;
    }
    // Every case that leaves the switch by break ends here. A new command whose feature draws the
    // main screen itself must return Redraw::Nothing instead.
    return Redraw::MainScreen;
}

}  // namespace

// The cut comes before the trim, so blanks left at the end of the 20 characters go as well: a
// three-letter text padded to 30 places ends up with a key of three letters. Texts that differ
// only after the 20th character share one key.
std::string commandKey(const std::string& text) { return lowerCaseGerman(trimRight(leftChars(text, 20))); }

// Both sides go through commandKey, so case and padding do not matter. Menus and entries are
// searched in table order and the first match wins, which decides between entries with the same
// key.
Command commandOfText(const Toolkit& tk, const std::string& text) {
    const std::string key = commandKey(text);
    // Menus and entries both count from 1; index 0 is not looked at.
    for (int m = 1; m <= tk.MenuCount; ++m)
        for (int e = 1; e <= kMaxMenuEntries; ++e) {
            const MenuItem& item = tk.MenuItems[m][e];
            // The first empty text ends a menu, so an entry placed after a gap would not be found.
            if (item.text.empty()) break;
            // Entries without a command and disabled ones are passed over rather than ending the
            // search, so a disabled entry does not hide an enabled one with the same key further
            // on.
            if (item.command != 0 && menuItemEnabled(item) && commandKey(item.text) == key)
                return static_cast<Command>(item.command);
        }
    return Command::None;
}

void dispatchCommand(AppState& app, const std::string& command) {
    Toolkit& tk = app.tk;
    // Works on a copy, because the text may be replaced below and the caller's string may be one
    // of the toolkit fields that are overwritten before the command is looked up.
    std::string text = command;
    if (!text.empty() && text[0] == '?') {
        const char letter = text.size() > 1 ? text[1] : ' ';
        const std::string found = menuItemByHotKey(tk, letter);
        // When the search gives back just the letter, that counts as no match and the text keeps
        // its question mark: "?x" answered by "x" stays "?x".
        if (found != std::string(1, letter)) text = trimRight(leftChars(found, 20));
    }
    // Cleared before the feature starts, so that the key that chose the command is not still there
    // when the feature reads its own input.
    tk.LastKey.clear();
    tk.MenuChoice = text;
    setScreenColours(tk);
    printTextAt(tk, 25, 1, std::string(67, ' '));  // the clock from column 69 stays

    // Does not always come back: a confirmed quit ends in endProgram, which throws ProgramEnd
    // through this function, and the steps below are then skipped.
    const std::optional<Redraw> redraw = runCommand(app, commandOfText(tk, text));
    if (!redraw) {
        tk.AltChar.assign(1, '?');  // (assigning a literal trips a false -Wrestrict of GCC 12)
        return;
    }
    if (*redraw == Redraw::MainScreen) drawMainScreen(app);
    // Comes last because the feature and its dialogs run before it; whatever window click they
    // left behind is dropped here.
    tk.WindowClicked = kNoWindowClick;
}

void quitProgram(AppState& app) {
    // When the data could not be saved, the program stays, so that nothing
    // is lost by answering the next question with yes.
    if (app.file.dataChanged == 1 && !saveChangedData(app)) {
        drawMainScreen(app);
        return;
    }
    // endProgram throws and does not return, so the redraw below is reached only when the answer
    // was not yes. By then any changed data has already been saved, whatever the answer.
    if (askYesNo(app.tk, cp("Wollen Sie das Programm|wirklich beenden ?")) == kAnswerYes) endProgram(app);
    drawMainScreen(app);
}

void startSibling(AppState& app) {
    // Saved before the question, because a successful startProgram does not come back and would
    // leave no later chance to do it.
    if (app.file.dataChanged == 1 && !saveChangedData(app)) {
        drawMainScreen(app);
        return;
    }
    if (askYesNo(app.tk, "Bereit zum Starten von REIHMAX ?") == kAnswerYes) {
        // Set from inside the guarded step. If that step is broken off by an error before the
        // assignment, the value stays false and the program is not started.
        bool found = false;
        runUnderRecovery(app, [&] { found = fileExists(app.tk, "REIHMAX.EXE"); });
        if (found) {
            showMessage(app.tk, "Lade REIHMAX", kMessageStays);
            app.platform.startProgram("REIHMAX.EXE");
            // Only reached when the program could not be started.
        }
        showMessage(app.tk, "REIHMAX.EXE im aktuellen Verzeichnis nicht gefunden", kMessageWaits);
    }
    drawMainScreen(app);
}

void showAboutBox(AppState& app) {
    showMessage(app.tk, cp("TIPLUX 5.01 - Lottozahlen auswerten|6 aus 49 und 6 aus 45, für Ihr Terminal"),
                kMessageWaits);
}

}  // namespace tiplux
