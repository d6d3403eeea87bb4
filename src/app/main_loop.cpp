// The main loop: one event after the other, menu commands dispatched, keys
// and clicks handed to the main screen, every failure sent to the fatal
// handler; and the orderly end.
#include "app/main_loop.h"

#include <new>
#include <stdexcept>

#include "app/dispatcher.h"
#include "app/main_screen.h"
#include "base/error_codes.h"
#include "base/text_rules.h"
#include "features/common/errors.h"
#include "features/common/main_view.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/screen.h"

namespace tiplux {

namespace {

// Runs one step of the main loop and sends every failure to the fatal
// handler. Leaving the program, and the end of a test script, pass through.
template <typename F>
void underFatalHandler(AppState& app, F&& step) {
    int code = 0;
    try {
        step();
        return;
    } catch (const ProgramEnd&) {
        throw;
    } catch (const InputExhausted&) {
        throw;
    } catch (const std::exception& e) {
        code = errorCodeOf(e);
    } catch (...) {
        code = errorNumber(ErrorCode::Internal);
    }
    handleProgramError(app, code);
}

}  // namespace

int errorCodeOf(const std::exception& e) {
    if (auto* pe = dynamic_cast<const ProgramError*>(&e)) return pe->code;
    if (dynamic_cast<const std::bad_alloc*>(&e)) return errorNumber(ErrorCode::OutOfMemory);
    if (dynamic_cast<const std::out_of_range*>(&e)) return errorNumber(ErrorCode::SubscriptOutOfRange);
    if (dynamic_cast<const std::overflow_error*>(&e)) return errorNumber(ErrorCode::Overflow);
    return errorNumber(ErrorCode::Internal);
}

void runMainLoopStep(AppState& app) {
    Toolkit& tk = app.tk;
    setScreenColours(tk);
    drawStatusLine(tk);
    drawMenuBar(tk, 1);
    Event event = waitEvent(tk, kMainLoop);
    if (!event.command.empty()) {
        // A command chosen in the menu bar runs to its end; what its last
        // dialog left (a key, a click beside it) is handled as an event of
        // the main screen.
        dispatchCommand(app, event.command);
        drawMenuBar(tk, 1);
        event = lastEvent(tk);
    }
    if (event.isKey()) handleMainScreenKey(app, event);
    if (event.buttons != 0) handleMainScreenClick(app, event);
}

void runMainLoop(AppState& app) {
    for (;;) underFatalHandler(app, [&] { runMainLoopStep(app); });
}

void endProgram(AppState& app) {
    Toolkit& tk = app.tk;
    tk.ScreenLines = 25;
    setColours(tk, 7, 0);
    clearScreen(tk);
    showTextCursor(tk, true);
    app.platform.flush();
    throw ProgramEnd{0};
}

void handleProgramError(AppState& app, int code) {
    Toolkit& tk = app.tk;
    try {
        if (!showErrorTopic(app, code)) {
            showMessage(tk, "Es ist leider Fehler Nr." + numText(code) + cp(" aufgetreten!|Das Programm muß beendet werden."),
                        kMessageWaits);
        }
    } catch (const InputExhausted&) {
        throw;
    } catch (const std::exception&) {
        // The explanation itself failed; the program ends all the same.
    }
    setColours(tk, 7, 0);
    clearScreen(tk);
    showTextCursor(tk, true);
    app.platform.flush();
    throw ProgramEnd{1};
}

}  // namespace tiplux
