/*
 * Counts the draws and empty slots of the loaded file by evaluating two artificial tips, then puts
 * the user's marks back.
 */
#include "features/common/file_status.h"

#include <algorithm>

#include "base/text_rules.h"
#include "features/common/win_panel.h"
#include "lottery/data_status.h"

namespace tiplux {

void refreshDataStatus(AppState& app) {
    LoadedFileState& f = app.file;
    f.latestDraw = latestDrawOf(app.image, f.kind, f.firstYear);
    if (app.hooks.redrawHeader) app.hooks.redrawHeader(app);
    const TipSet remembered = app.tip;
    const int n = std::clamp(f.highestNumber, 0, 49);
    for (int i = 1; i <= n; ++i) app.tip.marked[i] = 1;
    evaluateTip(app);
    // With all numbers marked, a slot holding a draw falls into class 5, 6 or 7.
    f.drawCount = static_cast<int>(app.overview.hitCounters[5] + app.overview.hitCounters[6] + app.overview.hitCounters[7]);
    for (int i = 1; i <= n; ++i) app.tip.marked[i] = 0;
    evaluateTip(app);
    // With nothing marked, class 0 takes draws and empty slots alike: 100 less 90 draws leaves 10.
    f.emptySlotCount = static_cast<int>(app.overview.hitCounters[0]) - f.drawCount;
    app.tip.marked = remembered.marked;
}

}  // namespace tiplux
