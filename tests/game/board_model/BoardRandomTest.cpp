#include "board_model/BoardRandom.h"

#include <gtest/gtest.h>

#include <cstdlib>  // lrand48
#include <set>
#include <vector>

namespace {

// The first draws a board makes of its small choices (lrand48() mod 4).
std::vector<long> FirstSmallDraws(int64_t nSeed) {
    SeedBoardRandom(nSeed);
    std::vector<long> vecDraws;
    for (int i = 0; i < 16; ++i) vecDraws.push_back(lrand48() % 4);
    return vecDraws;
}

}  // namespace

// srand48 would make seeds that agree mod 8 draw the same small numbers:
// sixteen seconds in a row gave only eight games.
TEST(BoardRandom, EverySecondMakesItsOwnGameAndTheSameSecondTheSameGame) {
    std::set<std::vector<long>> games;
    for (int64_t nSeed = 1798000000; nSeed < 1798000016; ++nSeed) games.insert(FirstSmallDraws(nSeed));
    EXPECT_EQ(games.size(), 16u);
    EXPECT_EQ(FirstSmallDraws(42), FirstSmallDraws(42));
}
