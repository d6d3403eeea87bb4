#include "evaluation/hit_listing.h"

namespace tiplux {

// The listing comes with the hit listing feature; until then a click on the
// overview only redraws the screen.
void showHitListing(AppState&, int) {}

}  // namespace tiplux
