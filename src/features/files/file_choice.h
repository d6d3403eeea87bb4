// Choosing, loading and saving the lottery data file, and what follows from
// a load: the working values of the file, the status text, the draw counts
// and the menu entries that the kind of file allows.
#pragma once

#include <string>

#include "features/common/app_state.h"

namespace tiplux {

// Lets the user pick one of the seven lottery files and loads it.
void chooseLotteryFile(AppState& app);
// Reads the file into the image (errors as ProgramError).
void loadImage(AppState& app, const std::string& fileName);
// Loads fromFile as the data file called name (a rescue file is taken up
// under its data file's name): image, parameters, the menus of its kind
// (the file before was of oldKind) and the data status.
void takeUpFile(AppState& app, const std::string& fromFile, const std::string& name, LotteryKind oldKind);
// Lists the changed slots and saves them on confirmation. Returns false when
// the save failed (the error was explained; image, flags and dataChanged are
// kept so the user can try again).
bool saveChangedData(AppState& app);
// Enables and disables the menu entries by kind.
void applyKindToMenu(AppState& app, LotteryKind newKind, LotteryKind oldKind);

}  // namespace tiplux
