// The help texts of tiplux-lot: the synopsis and help of each command, and
// what all commands share (the kinds of file, the exit status).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tiplux {

// "Aufruf:" and the synopsis of every command, as a wrong call and --help
// show them.
std::string lotUsage();
// "Aufruf:" and the synopsis of one command ("" for a command without one).
std::string lotCommandUsage(std::string_view command);
// The help of a command ("" for a command without one).
std::string lotCommandHelp(const std::string& command);
// The text after the command list of `tiplux-lot --help`.
std::string lotCommonHelp();
// True when the arguments ask for help (--help or -h).
bool asksForHelp(const std::vector<std::string>& args);

}  // namespace tiplux
