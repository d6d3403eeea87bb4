// An ini file of any bytes read at start-up for the user's colours.
//
// Properties: the colours that come out are the adapter's defaults or four
// usable colours (text 0..15, backgrounds 0..7, text visible on every
// background it is written on); they are those the parser finds in the
// file's first lines; and the ini line written for them reads back as them.
#include "features/common/app_state.h"
#include "fuzz_support.h"
#include "testing/scripted.h"
#include "ui/colours.h"

using namespace tiplux;

namespace {

struct Env {
    fuzz::WorkFolder folder{"ini"};
    ScriptedPlatform p{folder.path()};
    AppState app{p};
};

bool usable(const ColorScheme& c) {
    return c.textColor >= 0 && c.textColor <= 15 && c.screenBack >= 0 && c.screenBack <= 7 && c.frameBack >= 0 &&
           c.frameBack <= 7 && c.windowBack >= 0 && c.windowBack <= 7 &&
           // text on the screen and on windows, frame texts, inverse texts
           c.textColor != c.screenBack && c.textColor != c.windowBack && c.screenBack != c.frameBack &&
           c.screenBack != (c.textColor & 7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Env env;
    Toolkit& tk = env.app.tk;
    fuzz::writeBytes(env.folder.path() / kIniFile, data, size);

    tk.colors = ColorScheme{};
    initColours(tk);
    const ColorScheme c = tk.colors;
    FUZZ_CHECK(usable(c));
    const UserColours got{c.textColor, c.screenBack, c.frameBack, c.windowBack};

    std::vector<std::string> lines = env.p.readLines(kIniFile);
    if (lines.size() > 16) lines.resize(16);
    for (std::string& l : lines)
        if (l.size() > 256) l.resize(256);
    if (const auto parsed = parseIniColours(lines)) {
        FUZZ_CHECK(*parsed == got);
    }

    const auto again = parseIniColours({iniLine(tk)});
    FUZZ_CHECK(again.has_value() && *again == got);
    return 0;
}
