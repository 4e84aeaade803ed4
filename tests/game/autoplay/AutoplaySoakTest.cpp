// test-label: soak
// The soak run, by hand (CI runs this executable and skips it):
//     build/tests/game_autoplay_soak --gtest_also_run_disabled_tests
// 10,000 drags per mode by the player, a new game whenever one ends, in
// fixed frames of 1/60 s: after every drag the board is consistent, no
// board stays out of its waiting state longer than the bound, and resident
// memory after the first 1,000 drags grows by at most 2 MiB.
#include <gtest/gtest.h>
#include <unistd.h>  // sysconf: the page size

#include <cstdio>
#include <iostream>

#include "autoplay/ModelRound.h"
#include "support/board_model/BoardDriver.h"

namespace {

constexpr int SOAK_MOVES = 10000;
constexpr int WARM_MOVES = 1000;
constexpr int32_t SETTLE_BOUND = 10 * 60;  // frames
constexpr long MEMORY_GROWTH_BOUND = 2L << 20;

long ResidentBytes() {
    long nPages = 0;
    long nResident = 0;
    FILE* pFile = std::fopen("/proc/self/statm", "r");
    if (pFile == nullptr) {
        return 0;
    }
    const int nRead = std::fscanf(pFile, "%ld %ld", &nPages, &nResident);
    std::fclose(pFile);
    return nRead == 2 ? nResident * sysconf(_SC_PAGESIZE) : 0;
}

}  // namespace

TEST(AutoplaySoak, DISABLED_TenThousandDragsPerMode) {
    // The look-ahead of 1 keeps the run to minutes; the boards are the point.
    SAutoPlayerSettings settings;
    settings.nLookAhead = 1;
    for (K_GAME_MODE nMode : {GAME_MODE_02, GAME_MODE_03, GAME_MODE_01}) {
        SCOPED_TRACE(GAME_MODE_TEXT[nMode]);
        CAutoPlayer player(settings);
        CModelRound round;
        long nSeed = 1;
        round.Start(nMode, nSeed);
        int nGames = 1;
        int32_t nLongestSettle = 0;
        long nWarmBytes = 0;
        for (int nMove = 0; nMove < SOAK_MOVES;) {
            if (!round.PlayMove(player)) {
                ASSERT_TRUE(round.Result().bGameOver) << "a board that offers no drag, seed " << nSeed;
                round.Start(nMode, ++nSeed);
                ++nGames;
                continue;
            }
            ++nMove;
            nLongestSettle = std::max(nLongestSettle, round.Result().nLongestSettle);
            ASSERT_LT(round.Result().nLongestSettle, SETTLE_BOUND) << "seed " << nSeed << " drag " << nMove;
            CBoardDriver check(round.Model());
            ASSERT_EQ(check.CheckConsistency(), "") << "seed " << nSeed << " drag " << nMove;
            if (nMove == WARM_MOVES) {
                nWarmBytes = ResidentBytes();
            }
        }
        const long nGrowth = ResidentBytes() - nWarmBytes;
        std::cout << GAME_MODE_TEXT[nMode] << ": " << SOAK_MOVES << " drags in " << nGames << " games, longest settle "
                  << nLongestSettle << " frames, resident growth after " << WARM_MOVES << " drags " << nGrowth / 1024
                  << " KiB\n";
        EXPECT_LE(nGrowth, MEMORY_GROWTH_BOUND);
    }
}
