/*
 * Checks how goals are made, how rounds hand them out and how beads on the board are claimed for
 * them. A goal goes through a fixed course: it is created, must be marked shown before a bead can
 * be claimed for it, loses one from nRemaining at the claim, and counts as met only when nPending
 * reaches 0. The first tests need a bare model only; the claim tests also use a board driver to
 * place beads on a built board. Expected spans and rounds are written out as tables, with phase
 * sets compared as bit masks.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "board_model/TrackUserData.h"
#include "support/board_model/BoardDriver.h"

namespace {

// ORs the values of the phases nFrom to nTo, both ends included, into the mask form that nBitChain
// uses. Bits(4, 6) is 8 | 16 | 32 = 56; a range with nFrom above nTo gives 0.
int Bits(int nFrom, int nTo) {
    int n = 0;
    for (int p = nFrom; p <= nTo; ++p) {
        n |= anPhaseValue[p];
    }
    return n;
}

TEST(Goals, ChainSpanIsNormalised) {
    const struct {
        int nStart, nLast;
        int nWantStart, nWantLast, nSlots;
    } cases[] = {
        {4, 4, 4, 6, 3},
        {2, 9, 5, 9, 4},
        {4, 6, 4, 6, 3},
        {4, 7, 4, 7, 3},
        {4, 8, 4, 8, 4},
        {-5, 30, 13, 17, 4},
        {9, 2, 9, 11, 3},
        // Widening would pass phase 17: the span moves down instead.
        {17, 17, 15, 17, 3},
        {16, 17, 15, 17, 3},
    };
    for (const auto& c : cases) {
        CTrackUserData model;
        const SGoalBitChain* pGoal = model.CreateGoalBitChain(c.nStart, c.nLast);
        EXPECT_EQ(pGoal->nStartPhase, c.nWantStart) << c.nStart << ".." << c.nLast;
        EXPECT_EQ(pGoal->nLastPhase, c.nWantLast) << c.nStart << ".." << c.nLast;
        EXPECT_EQ(pGoal->nSlotCount, c.nSlots) << c.nStart << ".." << c.nLast;
        EXPECT_EQ(pGoal->nBitChain, Bits(c.nWantStart, c.nWantLast));
        EXPECT_EQ(pGoal->nRemaining, 1);
        EXPECT_EQ(pGoal->nPending, 1);
    }
    CTrackUserData model;
    // The mask is a plain number here, 8 + 16 + 32, so this check does not lean on Bits. The line
    // after it shows that a bead goal's phase is capped at 17 too.
    EXPECT_EQ(model.CreateGoalBitChain(4, 6)->nBitChain, 56);
    EXPECT_EQ(model.CreateGoalBead(40)->nPhase, 17);
}

TEST(Goals, RoundsFollowTheTable) {
    // Indexed by nRound - 1, then by the variant drawn, giving the phases of that variant's bead
    // goals in order. An empty entry marks a chain round.
    const std::vector<std::vector<std::vector<int>>> beadRounds = {
        {{6}, {5, 5}},                           // round 1
        {},                                      // 2: chain
        {{7}, {6, 6}, {5, 5, 6}, {5, 5, 5, 5}},  // 3
        {},
        {{8}, {7, 7}, {6, 6, 7}, {6, 6, 6, 6}},  // 5
        {},
        {{9}, {8, 8}, {7, 7, 8}, {7, 7, 7, 7}},  // 7
        {},
    };
    // Indexed by nRound itself, unlike beadRounds, so row 0 and the bead rounds hold unused zeros.
    const int chains[9][2] = {{0, 0}, {0, 0}, {4, 6}, {0, 0}, {4, 7}, {0, 0}, {4, 8}, {0, 0}, {5, 9}};
    for (long nSeed = 1; nSeed <= 12; ++nSeed) {
        srand48(nSeed);
        CTrackUserData model;
        for (int nRound = 1; nRound <= 9; ++nRound) {
            ASSERT_TRUE(model.Mode02_ScanForGoalCreation()) << "round " << nRound;
            ASSERT_EQ(model.m_nCurrentRound, nRound);
            // The ninth scan still returns true and moves the round on, but creates no goals. The
            // loop has to stop here because beadRounds has only eight entries.
            if (nRound == 9) {
                EXPECT_TRUE(model.m_vecGoalBead.empty() && model.m_vecGoalBitChain.empty()) << "no ninth round";
                break;
            }
            EXPECT_EQ(model.Mode01_IsFinalRound(), nRound == 8);
            const auto& variants = beadRounds[nRound - 1];
            if (variants.empty()) {
                ASSERT_EQ(model.m_vecGoalBitChain.size(), 1u);
                EXPECT_EQ(model.m_vecGoalBitChain[0]->nStartPhase, chains[nRound][0]);
                EXPECT_EQ(model.m_vecGoalBitChain[0]->nLastPhase, chains[nRound][1]);
                EXPECT_EQ(model.m_nRoundVariant, 0);
            } else {
                // Must be an ASSERT, since the variant indexes the table below.
                ASSERT_LT(model.m_nRoundVariant, static_cast<int>(variants.size()));
                std::vector<int> vecPhase;
                int nTotal = 0;
                for (const SGoalBead* pGoal : model.m_vecGoalBead) {
                    vecPhase.push_back(pGoal->nPhase);
                    nTotal += anPhaseValue[pGoal->nPhase];
                }
                EXPECT_EQ(vecPhase, variants[model.m_nRoundVariant]) << "round " << nRound;
                // The division binds before the shift, so the total doubles with each bead round:
                // round 5 gives 32 << 2 = 128, which is 128, 64 + 64, 32 + 32 + 64 or 4 x 32.
                EXPECT_EQ(nTotal, 32 << (nRound - 1) / 2) << "every variant asks for the same total";
            }
            // Goals pending: nothing changes.
            EXPECT_FALSE(model.Mode01_ScanForGoalCreation());
            EXPECT_EQ(model.m_nCurrentRound, nRound);
            // The next scan advances the round only once the pending goals are gone.
            model.ReleaseGoals();
        }
    }
}

// With no goals at all the answer is already true. Bead and chain goals are both counted, so
// clearing one kind is not enough.
TEST(Goals, AchievedOnlyWhenNothingIsPending) {
    CTrackUserData model;
    EXPECT_TRUE(model.IsGoalAchieved());
    SGoalBead* pBead = model.CreateGoalBead(5);
    SGoalBitChain* pChain = model.CreateGoalBitChain(4, 6);
    EXPECT_FALSE(model.IsGoalAchieved());
    pBead->nPending = 0;
    EXPECT_FALSE(model.IsGoalAchieved());
    pChain->nPending = 0;
    EXPECT_TRUE(model.IsGoalAchieved());
    model.DestroyGoalBead(pBead);
    model.DestroyGoalBitChain(pChain);
    EXPECT_TRUE(model.m_vecGoalBead.empty());
    EXPECT_TRUE(model.m_vecGoalBitChain.empty());
}

class Claims : public ::testing::Test {
protected:
    void SetUp() override { driver.BuildBoard(); }

    // The model stays declared before the driver, which is constructed from it.
    CTrackUserData model;
    CBoardDriver driver{model};
};

TEST_F(Claims, ChainGoalClaimsASurvivorWhoseChainHoldsItsRange) {
    const struct {
        int nPhase;
        int nChain;
        bool bClaimed;
    } cases[] = {
        {7, Bits(4, 7), true},
        {8, Bits(4, 8), true},
        {7, Bits(5, 7), false},
        {9, Bits(3, 9) & ~Bits(6, 6), false},
    };
    for (const auto& c : cases) {
        // Each case gets its own board, because a successful claim uses up the goal's single
        // remaining bead.
        CTrackUserData board;
        CBoardDriver place(board);
        place.BuildBoard();
        SGoalBitChain* pGoal = board.CreateGoalBitChain(4, 7);
        pGoal->bShown = true;
        SBeadEntity* pBead = place.Place(1, 1, c.nPhase);
        pBead->nBitChain = c.nChain;
        EXPECT_EQ(board.TryToClaimSurvivorForGoal(pBead), c.bClaimed) << c.nPhase;
        EXPECT_EQ(pBead->pGoalBitChain, c.bClaimed ? pGoal : nullptr);
        EXPECT_EQ(pBead->bLocked, c.bClaimed);
        EXPECT_EQ(pGoal->nRemaining, c.bClaimed ? 0 : 1);
    }
}

TEST_F(Claims, ChainGoalsComeBeforeBeadGoals) {
    // The bead goal is created first and pFirst fits both goals, so the chain goal's win can't
    // come from creation order.
    SGoalBead* pBeadGoal = model.CreateGoalBead(6);
    SGoalBitChain* pChainGoal = model.CreateGoalBitChain(4, 6);
    pBeadGoal->bShown = true;
    pChainGoal->bShown = true;
    SBeadEntity* pFirst = driver.Place(0, 0, 6);
    pFirst->nBitChain = Bits(4, 6);
    SBeadEntity* pSecond = driver.Place(1, 0, 6);
    pSecond->nBitChain = Bits(4, 6);
    EXPECT_TRUE(model.TryToClaimSurvivorForGoal(pFirst));
    EXPECT_EQ(pFirst->pGoalBitChain, pChainGoal);
    EXPECT_TRUE(model.TryToClaimSurvivorForGoal(pSecond)) << "the chain goal is taken; the bead goal is next";
    EXPECT_EQ(pSecond->pGoalBead, pBeadGoal);
    EXPECT_FALSE(model.TryToClaimSurvivorForGoal(driver.Place(2, 0, 6)));
}

TEST_F(Claims, GoalClaimsOnlyOnceShownAndWhileBeadsRemain) {
    SGoalBead* pGoal = model.CreateGoalBead(3);
    SBeadEntity* pBead = driver.Place(0, 0, 3);
    EXPECT_FALSE(model.TryToClaimBeadForGoalBead(pBead)) << "not in the panel yet";
    pGoal->bShown = true;
    EXPECT_FALSE(model.TryToClaimBeadForGoalBead(driver.Place(1, 0, 4))) << "wrong phase";
    EXPECT_TRUE(model.TryToClaimBeadForGoalBead(pBead));
    EXPECT_FALSE(model.TryToClaimBeadForGoalBead(pBead)) << "a bead is claimed once";
    EXPECT_FALSE(model.TryToClaimBeadForGoalBead(driver.Place(2, 0, 3))) << "nothing remains";
    EXPECT_EQ(pGoal->nRemaining, 0);
    // A claim lowers nRemaining only. nPending stays at 1, so the goal is not yet achieved while
    // its bead is still to be delivered.
    EXPECT_EQ(pGoal->nPending, 1);
}

TEST_F(Claims, ClaimCutsTheLinksAfterTheBead) {
    SGoalBead* pGoal = model.CreateGoalBead(3);
    pGoal->bShown = true;
    SBeadEntity* pClaimed = driver.Place(0, 0, 3);
    SBeadEntity* pNext = driver.Place(0, 1, 4);
    SBeadEntity* pLast = driver.Place(0, 2, 5);
    SBeadEntity* pBefore = driver.Place(1, 0, 3);
    // The links are set by hand in both directions, making pBefore -> pClaimed -> pNext -> pLast.
    // The claim must dissolve everything after pClaimed, including the link between pNext and
    // pLast.
    pBefore->pLinkNext = pClaimed;
    pClaimed->pLinkPrev = pBefore;
    pClaimed->pLinkNext = pNext;
    pNext->pLinkPrev = pClaimed;
    pNext->pLinkNext = pLast;
    pLast->pLinkPrev = pNext;
    ASSERT_TRUE(model.TryToClaimBeadForGoalBead(pClaimed));
    EXPECT_EQ(pClaimed->pLinkNext, nullptr);
    EXPECT_EQ(pNext->pLinkPrev, nullptr);
    EXPECT_EQ(pNext->pLinkNext, nullptr);
    EXPECT_EQ(pLast->pLinkPrev, nullptr);
    // Delivery removes the bead; nothing keeps pointing at it or its goal.
    model.SetBoardGridMatrixBeadEntity(0, 0, nullptr);
    // The cell was emptied first, so the grid no longer refers to the bead when it goes.
    // Destroying it must also clear the link that pBefore holds to it.
    model.DestroyBeadEntity(pClaimed);
    EXPECT_EQ(pBefore->pLinkNext, nullptr);
    EXPECT_EQ(driver.CheckConsistency(), "");
}

}  // namespace
