// The colour scheme at start-up.
#pragma once

#include "ui/toolkit.h"

namespace tiplux {

// Adapter detection and the default colours: on a monochrome adapter the
// fixed monochrome colours, otherwise the colour defaults.
void initColours(Toolkit& tk);

}  // namespace tiplux
