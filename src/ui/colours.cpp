#include "ui/colours.h"

#include "ui/screen.h"

namespace tiplux {

void initColours(Toolkit& tk) {
    if (colourAdapter(tk)) {
        tk.colors = ColorScheme{};
    } else {
        tk.colors = ColorScheme{7, 0, 7, 0, 0, 0};
    }
}

}  // namespace tiplux
