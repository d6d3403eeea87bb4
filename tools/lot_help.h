// The help texts of tiplux-lot: one per command, and what all commands
// share (the kinds of file, the exit status).
#pragma once

#include <string>
#include <vector>

namespace tiplux {

// The help of a command ("" for a command without one).
std::string lotCommandHelp(const std::string& command);
// The text after the command list of `tiplux-lot --help`.
std::string lotCommonHelp();
// True when the arguments ask for help (--help or -h).
bool asksForHelp(const std::vector<std::string>& args);

}  // namespace tiplux
