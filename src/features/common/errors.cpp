#include "features/common/errors.h"

#include "base/error_codes.h"
#include "base/text_rules.h"
#include "features/common/printing.h"
#include "ui/help.h"
#include "ui/messages.h"

namespace tiplux {

namespace {

constexpr ErrorCode kKnownCodes[] = {
    ErrorCode::DeviceFault,     ErrorCode::OutOfPaper,         ErrorCode::Internal,
    ErrorCode::FileNotFound,    ErrorCode::BadFileFormat,      ErrorCode::DeviceIoError,
    ErrorCode::DiskFull,        ErrorCode::FileTooShort,       ErrorCode::BadFileName,
    ErrorCode::TooManyFiles,    ErrorCode::DeviceUnavailable,  ErrorCode::PermissionDenied,
    ErrorCode::DriveNotReady,   ErrorCode::MediumError,        ErrorCode::PathFileAccessError,
    ErrorCode::PathNotFound,
};

bool knownCode(int code) {
    for (ErrorCode k : kKnownCodes)
        if (errorNumber(k) == code) return true;
    return false;
}

}  // namespace

// Known errors are explained by their help topic; without the help file,
// or when it cannot be read or lacks the topic (the viewer would only
// beep), the message has to do, so that the user always learns what went
// wrong.
bool showErrorTopic(AppState& app, int code) { return knownCode(code) && showErrorHelpTopic(app.tk, code); }

std::string deviceErrorMessage(int code) {
    switch (code) {
        case errorNumber(ErrorCode::DeviceFault):
        case errorNumber(ErrorCode::FileNotFound):
            return {};
        case errorNumber(ErrorCode::OutOfPaper):
            return "Kein Papier im Drucker!";
        case errorNumber(ErrorCode::DriveNotReady):
            return "Laufwerk nicht bereit!";
        default:
            return cp("Geräte I/O Fehler Nr. ") + numText(code);
    }
}

void explainError(AppState& app, int code) {
    Toolkit& tk = app.tk;
    if (showErrorTopic(app, code)) return;
    showMessage(tk, cp("Fehler Nr.") + numText(code) + ": " + cp(errorDescription(code)) + "|" +
                        cp("Die Daten im Speicher bleiben erhalten."),
                kMessageWaitsCleared);
}

DeviceOutcome handleDeviceError(AppState& app, int code) {
    Toolkit& tk = app.tk;
    // The step is tried again after the message; Esc (or the right mouse
    // button) at the message gives it up instead, so a fault that does not
    // go away never holds the program in an endless round of messages.
    const std::string message = deviceErrorMessage(code);
    if (message.empty()) return DeviceOutcome::Skip;  // 53 and 25
    if (code == errorNumber(ErrorCode::OutOfPaper)) {
        showMessage(tk, message, kMessageWaitsCleared);
        // Giving up at the printer question skips the line.
        return checkPrinterReady(app) ? DeviceOutcome::Repeat : DeviceOutcome::Skip;
    }
    return showMessage(tk, message, kMessageWaitsCleared).escaped() ? DeviceOutcome::Skip : DeviceOutcome::Repeat;
}

void runUnderRecovery(AppState& app, const std::function<void()>& step) {
    for (;;) {
        try {
            step();
            return;
        } catch (const ProgramError& e) {
            if (handleDeviceError(app, e.code) != DeviceOutcome::Repeat) return;
        }
    }
}

}  // namespace tiplux
