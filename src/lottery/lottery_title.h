// The lottery of the loaded file in words, for the main screen and report
// headers, chosen by the first three letters of the file name.
#pragma once

#include <string>

namespace tiplux {

// " *** Samstag-Lotto 6 aus 49 ***" and so on (code page 437); empty text for
// a name the program does not know. Depends on the name only.
std::string systemTitle(const std::string& fileName);

}  // namespace tiplux
