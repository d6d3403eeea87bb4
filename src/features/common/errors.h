// How the program explains an error and what it does about a failed device
// step: one policy for the commands' file work and for printing.
#pragma once

#include <functional>
#include <string>

#include "features/common/app_state.h"

namespace tiplux {

// Known errors are explained by their help topic; without the help file,
// or when it cannot be read or lacks the topic (the viewer would only
// beep), the caller has to give the message. True when the topic was shown.
bool showErrorTopic(AppState& app, int code);

// Explains an error the way the fatal handler does (help topic for known
// numbers, otherwise the message), without ending the program.
void explainError(AppState& app, int code);

// The message a device error is reported with; empty for the errors that
// skip their step silently (25 device fault, 53 file not found).
std::string deviceErrorMessage(int code);

enum class DeviceOutcome { Repeat, Skip };
// The recovering handler of a failed file or printer step: the message,
// then the step again unless the user gave it up.
DeviceOutcome handleDeviceError(AppState& app, int code);

// Runs a file or printer step under the recovering handler: repeated while
// it says so, skipped when it says skip.
void runUnderRecovery(AppState& app, const std::function<void()>& step);

}  // namespace tiplux
