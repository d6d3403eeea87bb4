// A help file of any bytes, read for a topic and shown in the help viewer.
//
// The input is the topic name, a line feed, and the file. Properties: the
// line-by-line reader finds the same text as the lookup over the whole
// file's lines (cut to the kept length), never more than the lines shown;
// the viewer shows it, scrolls it and closes again on Esc, leaving no
// window open.
#include <algorithm>

#include "features/common/app_state.h"
#include "fuzz_support.h"
#include "testing/scripted.h"
#include "ui/help.h"

using namespace tiplux;

namespace {

struct Env {
    fuzz::WorkFolder folder{"help"};
    ScriptedPlatform p{folder.path()};
    AppState app{p};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Env env;
    const std::string_view all = fuzz::asText(data, size);
    const std::size_t nl = all.find('\n');
    const std::string topic(all.substr(0, std::min<std::size_t>(nl, 80)));
    const std::string_view file = nl == std::string_view::npos ? std::string_view() : all.substr(nl + 1);
    fuzz::writeBytes(env.folder.path() / kHelpFileName, reinterpret_cast<const std::uint8_t*>(file.data()), file.size());

    std::vector<std::string> streamed;
    const int count = readHelpTopic(env.p, topic, streamed);
    std::vector<std::string> lines = env.p.readLines(kHelpFileName);
    for (std::string& l : lines)
        if (l.size() > kHelpMaxLineBytes) l.resize(kHelpMaxLineBytes);
    std::vector<std::string> whole;
    FUZZ_CHECK(findHelpTopic(lines, topic, whole) == count);
    FUZZ_CHECK(count <= kHelpMaxLines + 1);
    if (count >= 0) {
        FUZZ_CHECK(streamed.size() >= static_cast<std::size_t>(count));
        FUZZ_CHECK(whole.size() >= static_cast<std::size_t>(count));
        FUZZ_CHECK(std::equal(streamed.begin(), streamed.begin() + count, whole.begin()));
    }

    // The viewer: scroll the text a little, then close it.
    ScriptedPlatform& p = env.p;
    p.clearScript();
    const std::uint8_t choice = size > 0 ? data[size - 1] : 0;
    static constexpr int kKeys[] = {80, 81, 79, 71, 72, 73};  // Down PgDn End Home Up PgUp
    for (int i = 0; i < 3; ++i) p.scan(kKeys[(choice + i) % 6]);
    p.esc();
    p.esc();
    try {
        showHelp(env.app.tk, topic);
    } catch (const ScriptEnded&) {
        fuzz::fail(__FILE__, __LINE__, "the help viewer did not close on Esc");
    }
    p.clearScript();
    FUZZ_CHECK(env.app.tk.ActiveWindow == 0);
    return 0;
}
