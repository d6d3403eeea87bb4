// The sub-combinations of the six numbers of a draw or tip, as tables of
// positions in lexicographic order. Pairs and triples count the positions
// 0..5 (the entries of a list of six numbers); quadruples and quintuples
// count them 1..6, position p being byte p + 1 of a slot (position 1 is
// byte 2, the first number).
#pragma once

#include <array>

namespace tiplux {

// (0,1), (0,2), ... (0,5), (1,2), ... (4,5)
inline constexpr std::array<std::array<int, 2>, 15> kPairPositions{{
    {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5},
    {1, 2}, {1, 3}, {1, 4}, {1, 5},
    {2, 3}, {2, 4}, {2, 5},
    {3, 4}, {3, 5},
    {4, 5},
}};

// (0,1,2), (0,1,3), ... (3,4,5)
inline constexpr std::array<std::array<int, 3>, 20> kTriplePositions{{
    {0, 1, 2}, {0, 1, 3}, {0, 1, 4}, {0, 1, 5}, {0, 2, 3}, {0, 2, 4}, {0, 2, 5}, {0, 3, 4}, {0, 3, 5}, {0, 4, 5},
    {1, 2, 3}, {1, 2, 4}, {1, 2, 5}, {1, 3, 4}, {1, 3, 5}, {1, 4, 5},
    {2, 3, 4}, {2, 3, 5}, {2, 4, 5},
    {3, 4, 5},
}};

// (1,2,3,4), (1,2,3,5), ... (3,4,5,6)
inline constexpr std::array<std::array<int, 4>, 15> kQuadruplePositions{{
    {1, 2, 3, 4}, {1, 2, 3, 5}, {1, 2, 3, 6}, {1, 2, 4, 5}, {1, 2, 4, 6}, {1, 2, 5, 6},
    {1, 3, 4, 5}, {1, 3, 4, 6}, {1, 3, 5, 6}, {1, 4, 5, 6},
    {2, 3, 4, 5}, {2, 3, 4, 6}, {2, 3, 5, 6}, {2, 4, 5, 6},
    {3, 4, 5, 6},
}};

// (1,2,3,4,5), (1,2,3,4,6), (1,2,3,5,6), (1,2,4,5,6), (1,3,4,5,6), (2,3,4,5,6)
inline constexpr std::array<std::array<int, 5>, 6> kQuintuplePositions{{
    {1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {1, 2, 3, 5, 6}, {1, 2, 4, 5, 6}, {1, 3, 4, 5, 6}, {2, 3, 4, 5, 6},
}};

}  // namespace tiplux
