// A data file as a load leaves it in the state of a run (image, parameters,
// "Stand:" text and draw counts), for tests that start a feature on the main
// screen without the whole start-up.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/startup.h"
#include "features/common/app_state.h"
#include "lottery/data_status.h"
#include "lottery/draw_image.h"
#include "lottery/new_image.h"
#include "testing/scripted.h"

namespace tiplux::testing {

struct SampleDraw {
    int year, week;
    std::array<int, 6> numbers;
    int bonus = kNoNumber;
};

inline void loadSampleFile(AppState& app, const std::string& fileName, int highestNumber,
                           const std::vector<SampleDraw>& draws, LotteryKind kind = LotteryKind::DrawHistory) {
    app.image = makeEmptyImage(kind, 55, highestNumber);
    for (const SampleDraw& d : draws) {
        DrawRecord r;
        r.yearOrRowHigh = static_cast<std::uint8_t>(d.year);
        r.weekOrRowLow = static_cast<std::uint8_t>(d.week);
        for (int i = 0; i < 6; ++i) r.numbers[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(d.numbers[static_cast<std::size_t>(i)]);
        r.bonus = static_cast<std::uint8_t>(d.bonus);
        app.image.setRecord(drawSlotOffset(d.year, d.week), r);
    }
    app.file.fileName = fileName;
    readLoadedFileState(app.image, app.file);
}

// A feature's run on the main screen: the scripted platform and the state,
// a command run over the queued script, and the marks of the tip grid.
struct MainScreenSession {
    ScriptedPlatform p;
    AppState app{p};

    MainScreenSession() {}

    // Runs a command over the queued script; false when the script ran out
    // while the command still waited.
    bool run(const std::function<void(AppState&)>& command) {
        return runsToItsEnd([&] { command(app); });
    }
    void mark(std::initializer_list<int> numbers) {
        for (int n : numbers) app.tip.marked[static_cast<std::size_t>(n)] = 1;
    }
    std::vector<int> marked() const {
        std::vector<int> v;
        for (int i = 1; i <= 49; ++i)
            if (app.tip.marked[static_cast<std::size_t>(i)] != 0) v.push_back(i);
        return v;
    }
    bool screenHas(const std::string& utf8) const { return p.screenUtf8().find(utf8) != std::string::npos; }
};

}  // namespace tiplux::testing
