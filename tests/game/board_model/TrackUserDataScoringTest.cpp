/*
 * Covers the points side of the model: what a merged chain scores, how bonus points fill a bar
 * that wraps round, and how the bonus double raises the board. Chains are bit sets with one table
 * value per phase. The first test calls static functions only, while the other two read the score,
 * points and level that the model keeps in its active data.
 */
#include <gtest/gtest.h>

#include "board_model/TrackUserData.h"
#include "support/board_model/BoardDriver.h"

namespace {

// Joins the table values of the phases nFrom to nTo, both included. Both must be valid table
// indexes; a reversed range gives 0.
int Bits(int nFrom, int nTo) {
    int n = 0;
    for (int p = nFrom; p <= nTo; ++p) {
        n |= anPhaseValue[p];
    }
    return n;
}

// The run counts unbroken phases downward from nPhase, and phase p scores 2^(p-1) except for the
// lowest of the run. Phase 4 over 2 to 4 gives 8 + 4; a gap at 3 below phase 5 leaves a run of two
// worth 16. The bonus follows factor * (2 * run - 1), so a run of three gives 10.
TEST(Scoring, ChainScoreAndBonusPoints) {
    const struct {
        int nPhase;
        int nChain;
        int nRun;
        int nScore;
        int nBonus;  // factor 2
    } cases[] = {
        {2, Bits(1, 2), 2, 2, 6},
        {4, Bits(2, 4), 3, 8 + 4, 10},
        {4, Bits(3, 4), 2, 8, 6},
        {5, Bits(1, 5), 5, 16 + 8 + 4 + 2, 18},
        {5, Bits(4, 5) | Bits(1, 2), 2, 16, 6},
        {17, Bits(16, 17), 2, 65536, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CTrackUserData::GetBitChainRunLength(c.nPhase, c.nChain), c.nRun) << c.nPhase;
        EXPECT_EQ(CTrackUserData::GetBitChainScore(c.nPhase, c.nChain), c.nScore) << c.nPhase;
        EXPECT_EQ(CTrackUserData::GetBitChainBonusPoints(c.nPhase, c.nChain, 2.f), c.nBonus) << c.nPhase;
    }
    EXPECT_EQ(CTrackUserData::GetBitChainBonusPoints(2, Bits(1, 2), 1.f), 3) << "the tutorial's factor";
}

TEST(Scoring, TwentyEighthPlainMergeFillsTheBar) {
    CTrackUserData model;
    for (int i = 1; i <= 27; ++i) {
        // After 27 merges the bar stands at 162 points and level 13, by integer division by 12.
        // The 28th reaches 168 and empties it.
        ASSERT_FALSE(model.ApplyBonusPoints(6)) << "merge " << i;
        ASSERT_EQ(model.m_sActiveData.GetBonusLevel(), i * 6 / 12);
    }
    EXPECT_TRUE(model.ApplyBonusPoints(6));
    EXPECT_EQ(model.m_sActiveData.GetBonusPoints(), 0);
    EXPECT_EQ(model.m_sActiveData.GetBonusLevel(), 0);
    EXPECT_TRUE(model.ApplyBonusPoints(170));
    // Points beyond the full bar carry over: 170 - 168 = 2.
    EXPECT_EQ(model.m_sActiveData.GetBonusPoints(), 2);
    EXPECT_EQ(model.m_sActiveData.GetBonusLevel(), 0);
}

TEST(Scoring, BonusDoubleRaisesEveryBeadAndQueuedUpPhase) {
    CTrackUserData model;
    CBoardDriver driver(model);
    driver.BuildBoard();
    driver.Place(0, 0, 1);
    driver.Place(1, 0, 16);
    SBeadEntity* pTop = driver.Place(2, 0, 17);
    // Queued merges must rise along with the board, or they would later finish with an outdated
    // phase. Phase 3 becomes 4 and its chain gains that bit.
    model.m_vecBeadClusterEliminationQueue.push_back({0.1f, 2, pTop, 3, Bits(2, 3)});
    model.m_vecBeadClusterEliminationQueue.push_back({0.1f, 2, pTop, 17, Bits(16, 17)});
    // Each bead pays for the phase it ends on: 1 becomes 2 for 2 points, 16 becomes 17 for 65536,
    // and 17 stays at the top but still pays 65536.
    EXPECT_EQ(model.PerformBonusDouble(), 2 + 65536 + 65536);
    EXPECT_EQ(model.m_sActiveData.GetScore(), 2 + 65536 + 65536);
    EXPECT_EQ(driver.Picture(), ". . . ./. . . ./. . . ./2 17 17 .");
    EXPECT_EQ(model.m_vecBeadClusterEliminationQueue[0].nPhase, 4);
    EXPECT_EQ(model.m_vecBeadClusterEliminationQueue[0].nBitChain, Bits(2, 4));
    EXPECT_EQ(model.m_vecBeadClusterEliminationQueue[1].nPhase, 17);
    EXPECT_EQ(driver.CheckConsistency(), "");
}

}  // namespace
