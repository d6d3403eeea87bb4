#include "lottery/year_window.h"

namespace tiplux {

void setWindowStartYear(DrawImage& image, int start) {
    if (!validWindowStart(start)) start = kClassicWindowStart;
    const int mark = kPlusFifty + start - kClassicWindowStart;
    image.bytes[kWindowStartOffset] = static_cast<std::uint8_t>(mark);
    image.bytes[kWindowCheckOffset] = static_cast<std::uint8_t>(255 - mark);
}

}  // namespace tiplux
