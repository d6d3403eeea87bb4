// Entering and editing draws and tip rows of the loaded file: taking up the
// marked tip as a draw or row, adding, changing and deleting the draw of a
// week and year, and the same for a numbered row of a personal system.
//
// Every stored change marks its slot changed, sets dataChanged and brings
// the status text and the draw counts up to date at once. Nothing is
// written to disk here.
#pragma once

#include "features/common/app_state.h"

namespace tiplux {

// "Ziehung aufnehmen ...": the six marked numbers as the draw of a week and
// year (dated files, with the bonus number asked in a dialog) or as a tip
// row of a personal system (stored without a further question).
void recordDraw(AppState& app);

// "Hinzufügen/ändern ..." on files of kind 0 and 1: the draw of a chosen
// week and year, to add, change or delete.
void editDraw(AppState& app);

// "Hinzufügen/ändern ..." on files of kind 2: a numbered tip row of the
// personal system, to add, change or delete.
void editTipRow(AppState& app);

// "Hinzufügen/ändern ...": editTipRow for kind 2, editDraw otherwise.
void addOrChangeEntries(AppState& app);

}  // namespace tiplux
