#include "features/common/main_view.h"
#include "features/common/file_status.h"

#include "features/common/win_panel.h"
#include "lottery/data_status.h"

namespace tiplux {

void refreshDataStatus(AppState& app) {
    LoadedFileState& f = app.file;
    f.latestDraw = latestDrawOf(app.image, f.kind, f.firstYear);
    const DrawCounts counts = countDrawsAndEmptySlots(app.image, f.highestNumber);
    f.drawCount = counts.drawCount;
    f.emptySlotCount = counts.emptySlotCount;
    // The counting left the empty list in the image; the overview and the
    // tip's list follow it until the marked numbers are evaluated again.
    app.overview = counts.emptyList;
    app.tip.tipList = {};
    app.tip.markedCount = 0;
    drawHeader(app);
    showWinPanel(app);
}

}  // namespace tiplux
