#include "features/common/file_status.h"

#include <algorithm>

#include "base/text_rules.h"
#include "features/common/win_panel.h"
#include "lottery/data_status.h"

namespace tiplux {

void refreshDataStatus(AppState& app) {
    LoadedFileState& f = app.file;
    if (f.kind == LotteryKind::DrawHistory) {
        const int last = findLastDrawSlot(app.image);
        if (slotHoldsDraw(app.image, last)) {
            f.dataStatus = dataStatusText(app.image, f.kind);
        } else {
            // No draw yet: the status names the week before the first one the
            // file can hold, so that draw entry proposes that first week.
            const int week = f.firstYear == 55 ? 40 : 0;
            f.dataStatus = "Stand:" + numText(week) + " /" + numText(f.firstYear);
        }
    } else {
        f.dataStatus = std::string(14, ' ');
    }
    if (app.hooks.redrawHeader) app.hooks.redrawHeader(app);
    const TipSet remembered = app.tip;
    const int n = std::clamp(f.highestNumber, 0, 49);
    for (int i = 1; i <= n; ++i) app.tip.marked[i] = 1;
    evaluateTip(app);
    f.drawCount = static_cast<int>(app.overview.hitCounters[5] + app.overview.hitCounters[6] + app.overview.hitCounters[7]);
    for (int i = 1; i <= n; ++i) app.tip.marked[i] = 0;
    evaluateTip(app);
    f.emptySlotCount = static_cast<int>(app.overview.hitCounters[0]) - f.drawCount;
    app.tip.marked = remembered.marked;
}

}  // namespace tiplux
