// The files the build ships beside the data files (help, manual, read-me)
// and the draw histories the data files are filled with, built into the
// data tool from data/ so that `tiplux-lot shipped` makes a complete
// working folder anywhere.
#pragma once

#include <optional>
#include <string_view>

namespace tiplux {

// The bytes of a shipped file by its name ("TIPLUX.HLP",
// "samstag-1982-2026.csv"); nothing for a name the tool does not carry.
std::optional<std::string_view> shippedFileBytes(std::string_view name);

}  // namespace tiplux
