// The data tool's messages as the user's locale can show them: UTF-8 as
// written, or, under a locale without UTF-8 (LANG=C), plain ASCII with the
// umlauts spelled out ("ae", "oe", "ue", "ss"), as the program's own
// messages outside the screen are.
#pragma once

#include <iostream>
#include <memory>

namespace tiplux::lot {

// While it lives, standard output and standard error pass through the
// locale's spelling; the streams get their own buffers back at its end.
class LocaleOutput {
public:
    LocaleOutput();
    ~LocaleOutput();
    LocaleOutput(const LocaleOutput&) = delete;
    LocaleOutput& operator=(const LocaleOutput&) = delete;

private:
    struct Spelling;
    std::unique_ptr<Spelling> out_, err_;
};

}  // namespace tiplux::lot
