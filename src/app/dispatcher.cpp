/*
 * Turns the text of a chosen menu item, or a "?" followed by a hot key letter, into the call of
 * the feature behind it. The text is reduced to a key of at most 20 characters and looked up in a
 * table that is built once and then only read. Around the action the dispatcher hides the mouse,
 * sets the colours and afterwards brings back the main screen, except for three commands. Quitting
 * and starting the sibling program first save changed data, and go no further when that save
 * fails.
 */
#include "app/dispatcher.h"

#include <functional>
#include <map>

#include "app/main_screen.h"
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
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/screen.h"

namespace tiplux {

namespace {

using Action = std::function<void(AppState&)>;

// Classes 0 to 6 are the plain number of hits. The two with the bonus number follow as 7 (five
// hits) and 8 (three hits), so the class is not a ranking.
Action hitListing(int hitClass) {
    // The copy gives every call a variable of its own that starts at the captured class, whatever
    // the listing does with it.
    return [hitClass](AppState& app) { int c = hitClass; showHitListing(app, c); };
}

// Built on the first call and constant afterwards, so references and iterators into it stay valid
// for the whole run.
const std::map<std::string, Action>& dispatchTable() {
    static const std::map<std::string, Action> table = [] {
        std::map<std::string, Action> t;
        // Keys must be written exactly as commandKey delivers them: lower case, no trailing
        // blanks, cut at 20 characters. A longer key would never be found, and emplace silently
        // drops a second entry with the same key.
        auto add = [&t](const char* key, Action a) { t.emplace(cp(key), std::move(a)); };
        add("datei laden ...", [](AppState& app) { chooseLotteryFile(app); });
        add("datei speichern ...", [](AppState& app) { saveChangedData(app); });
        add("reihmax ...", startSibling);
        add("beenden ...", quitProgram);
        add("ziehung anzeigen ...", showDraws);
        add("hinzufügen/ändern ..", addOrChangeEntries);
        add("ziehung aufnehmen ..", recordDraw);
        add("null   treffer", hitListing(0));
        add("ein    treffer", hitListing(1));
        add("zwei   treffer", hitListing(2));
        add("drei   treffer", hitListing(3));
        add("3 + zusatzzahl", hitListing(8));
        add("vier   treffer", hitListing(4));
        add("fünf   treffer", hitListing(5));
        add("5 + zusatzzahl", hitListing(7));
        add("sechs  treffer", hitListing(6));
        add("wie oft gezogen", howOftenDrawn);
        add("wann zuletzt gezogen", whenLastDrawn);
        add("wie oft an position", howOftenAtPosition);
        add("wie oft als zusatzza", howOftenAsBonus);
        add("wann wieder gezogen", showWhenDrawnAgain);
        add("wie oft danach gezog", showDrawnAfterwards);
        add("wochenverteilung ...", showWeekDistribution);
        add("jahresverteilung ...", showYearDistribution);
        add("zufallszahlen ...", showRandomNumbers);
        add("horoskop ...", showHoroscope);
        add("ausbleiberprognose", [](AppState& app) { runForecast(app, kAbsenceForecast); });
        add("ausgleichsprognose", [](AppState& app) { runForecast(app, kBalanceForecast); });
        add("häufigkeitsprognose", [](AppState& app) { runForecast(app, kFrequencyForecast); });
        add("ziehungsabstand", checkDrawSpacing);
        add("zweierprüfung", checkTipPairs);
        add("dreierprüfung", checkTipTriples);
        add("zweierkombination ..", showPairCombinations);
        add("dreierkombination ..", showTripleCombinations);
        add("viererkombination ..", searchQuadruples);
        add("fünferkombination ..", searchQuintuples);
        add("zahlengruppen ...", showNumberGroups);
        add("pechzahlen ...", findUnluckyNumbers);
        add("glückszahlen ...", findLuckyNumbers);
        add("gewinnzahlen ...", findWinningPattern);
        add("info", showAboutBox);
        add("kurzhilfe", [](AppState& app) {
            if (app.tk.showHelp) app.tk.showHelp("Kurzhilfe");
        });
        add("handbuch drucken", printManual);
        add("farben", [](AppState& app) {
            chooseColours(app.tk, [&app] { drawMainScreen(app); }, [&app](int code) { explainError(app, code); });
        });
        return t;
    }();
    return table;
}

}  // namespace

// The keys come in the byte order of the map, not in the order they are added above.
std::vector<std::string> commandKeys() {
    std::vector<std::string> keys;
    for (const auto& entry : dispatchTable()) keys.push_back(entry.first);
    return keys;
}

// Example: "Wie oft danach gezogen" is cut to "Wie oft danach gezog" and becomes "wie oft danach
// gezog". Trimming comes after the cut, so blanks left at its end go too.
std::string commandKey(const std::string& text) { return lowerCaseGerman(trimRight(leftChars(text, 20))); }

void dispatchCommand(AppState& app, const std::string& command) {
    Toolkit& tk = app.tk;
    std::string text = command;
    if (!text.empty() && text[0] == '?') {
        const char letter = text.size() > 1 ? text[1] : ' ';
        std::string found = menuItemByHotKey(tk, letter);
        // Getting the bare letter back counts as no match. The text then keeps its "?", which no
        // table key starts with, and ends in the branch for unknown commands.
        if (found != std::string(1, letter)) text = trimRight(leftChars(found, 20));
    }
    tk.LastKey.clear();
    tk.MenuChoice = text;
    mouseShow(tk, false);
    setScreenColours(tk);
    printTextAt(tk, 25, 1, std::string(67, ' '));  // the clock from column 69 stays

    const auto& table = dispatchTable();
    auto it = table.find(commandKey(text));
    if (it == table.end()) {
        // An unknown command runs nothing and leaves the main screen undrawn, but the mouse must
        // be shown again here because it was hidden above.
        tk.AltChar = "?";
        mouseShow(tk, true);
        return;
    }
    it->second(app);
    // The table's own spelling is compared below, so capitals or padding in the menu text make no
    // difference.
    const std::string key = it->first;
    // Quitting, saving and the sibling start redraw as they need; all other
    // commands end with the main screen.
    if (key != cp("beenden ...") && key != cp("reihmax ...") && key != cp("handbuch drucken"))
        drawMainScreen(app);
    tk.WindowClicked = kNoWindowClick;
    waitAltRelease(tk);
    mouseShow(tk, true);
}

void quitProgram(AppState& app) {
    // When the data could not be saved, the program stays, so that nothing
    // is lost by answering the next question with yes.
    if (app.file.dataChanged == 1 && !saveChangedData(app)) {
        drawMainScreen(app);
        return;
    }
    // Asked only with nothing left to save. Any answer but yes falls through to the redraw, which
    // the dispatcher leaves to this function.
    if (askYesNo(app.tk, cp("Wollen Sie das Programm|wirklich beenden ?")) == kAnswerYes) endProgram(app);
    drawMainScreen(app);
}

void startSibling(AppState& app) {
    if (app.file.dataChanged == 1 && !saveChangedData(app)) {
        drawMainScreen(app);
        return;
    }
    if (askYesNo(app.tk, "Bereit zum Starten von REIHMAX ?") == kAnswerYes) {
        // Starts as false, so a file check that is broken off before it assigns a result counts as
        // not found.
        bool found = false;
        runUnderRecovery(app, [&] { found = fileExists(app.tk, "REIHMAX.EXE"); });
        if (found) {
            showMessage(app.tk, "Lade REIHMAX", kMessageStays);
            // Pending output has to go out first, since a successful start does not come back
            // here.
            app.platform.flush();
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
