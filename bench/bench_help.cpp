// Looking up a help topic in a 64 MB help file: a topic near the start
// (what F1 on the main screen asks for), and one at the very end, for
// which the whole file is read line by line.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "testing/scripted.h"
#include "ui/help.h"

namespace tiplux {
namespace {

struct HugeHelpFile {
    ScriptedPlatform p;  // a temporary folder of its own
    HugeHelpFile() {
        std::ofstream out(p.folder() / kHelpFileName, std::ios::binary);
        out << ":Kurzhilfe\r\n";
        for (int i = 0; i < 20; ++i) out << "Eine Zeile der Kurzhilfe\r\n";
        const std::string line(62, 'x');
        std::size_t written = 0;
        for (int topic = 0; written < (64u << 20); ++topic) {
            out << ":Thema " << topic << "\r\n";
            for (int i = 0; i < 100; ++i) {
                out << line << "\r\n";
                written += line.size() + 2;
            }
        }
        out << ":Fehler 75\r\nGanz am Ende\r\n";
    }
};

HugeHelpFile& helpFile() {
    static HugeHelpFile file;
    return file;
}

void BM_HelpTopicNearTheStart(benchmark::State& state) {
    HugeHelpFile& f = helpFile();
    std::vector<std::string> text;
    for (auto _ : state) benchmark::DoNotOptimize(readHelpTopic(f.p, "Kurzhilfe", text));
}
BENCHMARK(BM_HelpTopicNearTheStart)->Unit(benchmark::kMicrosecond);

void BM_HelpTopicAtTheEnd(benchmark::State& state) {
    HugeHelpFile& f = helpFile();
    std::vector<std::string> text;
    for (auto _ : state) benchmark::DoNotOptimize(readHelpTopic(f.p, "Fehler 75", text));
}
BENCHMARK(BM_HelpTopicAtTheEnd)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tiplux
