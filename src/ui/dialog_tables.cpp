// The dialog table of the window the toolkit shows itself, the help viewer,
// one record per line:
//     "title", number of controls, window width, window height
//     "text", type, flag, x, y, width, height
// Types: 0 label, 1 button, 2 default button, 3 input field, 4 check box,
// 5 option button, 6 list box, 7 separator. The features keep their tables
// beside them.
#include "ui/dialog.h"

namespace tiplux {

const DialogTable kHelpTable = R"(
"Tiplux Hilfe", 3, 49, 21
"", 6, -1, 2, 2, 45, 16
"─", 7, 0, 1, 18, 47, 0
"&OK", 2, 0, 21, 19, 10, 3
)";

}  // namespace tiplux
