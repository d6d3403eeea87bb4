#include <gtest/gtest.h>

#include "features/common/year_text.h"

using namespace tiplux;

namespace {

// A label names a century only where every year of the window lies in it:
// in 1982..2026 "80" means 1980 and "07" 2007; in 2056..2100 "80" is 2080.
TEST(YearText, YearFieldLabelsNameACenturyOnlyWhenTheWholeWindowLiesInIt) {
    struct Case { int windowStart; const char* entry; const char* start; } cases[] = {
        {1955, "Jahr 19..", "   19.. "},  {1956, "Jahr", "   Jahr "},      {1982, "Jahr", "   Jahr "},
        {2000, "Jahr 20..", "   20.. "},  {2055, "Jahr 20..", "   20.. "},  {2056, "Jahr", "   Jahr "},
        {2099, "Jahr", "   Jahr "},      {2100, "Jahr 21..", "   21.. "},  {2110, "Jahr 21..", "   21.. "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entryYearLabel(c.windowStart), c.entry) << c.windowStart;
        EXPECT_EQ(startYearCaption(c.windowStart), c.start) << c.windowStart;
    }
}

}  // namespace
