/*
 * Checks how the elimination scan pairs equal neighbouring beads and how far ascending runs reach.
 * A merge is recorded as two entries: the consumed bead's slide in m_vecBeadEliminationQueue and
 * the survivor's upgrade in m_vecBeadClusterEliminationQueue, with both beads locked. The scan's
 * first argument selects the order sorted by run depth, and the second asks for a preview that
 * writes links between beads. Those links then steer later scans. Boards given to PlaceRows list
 * the top row first, so the last row is y = 0.
 */
#include <gtest/gtest.h>

#include "board_model/TrackUserData.h"
#include "support/board_model/BoardDriver.h"

namespace {

class LinkScan : public ::testing::Test {
protected:
    void SetUp() override {
        driver.BuildBoard();
        // Fixes the scale that the expected merge delay is computed from.
        model.m_fMergeTimeScale = 0.9f;
    }
    // The coordinates must lie inside the matrix, as the cell pointer is used unchecked.
    SBeadEntity* BeadAt(int x, int y) { return model.GetBoardGridMatrix(x, y)->pBeadEntity; }

    CTrackUserData model;
    CBoardDriver driver{model};
};

TEST_F(LinkScan, LonePairMergesIntoTheFirstCellOfTheScanOrder) {
    driver.Place(0, 0, 1);
    driver.Place(1, 0, 1);
    ASSERT_TRUE(model.PAD_ScanForBeadElimination(false, false));
    ASSERT_EQ(model.m_vecBeadEliminationQueue.size(), 1u);
    ASSERT_EQ(model.m_vecBeadClusterEliminationQueue.size(), 1u);
    const SBeadEliminationQueue& slide = model.m_vecBeadEliminationQueue[0];
    const SBeadClusterEliminationQueue& up = model.m_vecBeadClusterEliminationQueue[0];
    // The consumed bead is still registered in its own cell after the scan; the slide entry just
    // names the cell it will move to.
    EXPECT_EQ(slide.pBeadEntity, BeadAt(1, 0));
    EXPECT_EQ(slide.nKind, 1);
    EXPECT_EQ(slide.nTargetX, 0);
    EXPECT_EQ(slide.nTargetY, 0);
    EXPECT_EQ(up.pBeadEntity, BeadAt(0, 0));
    EXPECT_EQ(up.nKind, 2);
    // The survivor goes up one phase, from 1 to 2.
    EXPECT_EQ(up.nPhase, 2);
    EXPECT_EQ(up.nBitChain, 3);
    // The delay follows the merge scale: 0.9 times 0.166667 is about 0.15.
    EXPECT_NEAR(up.fDelay, 0.9f * 0.166667f, 1e-6f);
    // Both partners are locked, which keeps a later scan from pairing them again while the merge
    // is pending.
    EXPECT_TRUE(BeadAt(0, 0)->bLocked);
    EXPECT_TRUE(BeadAt(1, 0)->bLocked);
}

TEST_F(LinkScan, ThreeInARowMergeOnceAndTheThirdWaits) {
    driver.Place(0, 0, 3);
    driver.Place(1, 0, 3);
    driver.Place(2, 0, 3);
    // Runs the same row through both scan orders. The middle bead equals both ends, but a bead can
    // take part in one merge at a time.
    for (bool bSorted : {false, true}) {
        model.m_vecBeadEliminationQueue.clear();
        model.m_vecBeadClusterEliminationQueue.clear();
        // The scan moves no bead, so dropping the locks and the queues is enough to restore the
        // starting position.
        for (SBeadEntity* pBead : model.m_vecBeadEntity) {
            pBead->bLocked = false;
        }
        EXPECT_TRUE(model.PAD_ScanForBeadElimination(bSorted, false));
        EXPECT_EQ(model.m_vecBeadEliminationQueue.size(), 1u) << "sorted " << bSorted;
    }
}

TEST_F(LinkScan, SurvivorIsTheBeadThatCanLinkFurther) {
    // A full board with no other equal neighbours; (2,1) touches a 3.
    driver.PlaceRows({
        {6, 8, 10, 12},
        {7, 9, 3, 13},
        {5, 2, 2, 11},
        {4, 1, 5, 1},
    });
    ASSERT_TRUE(model.PAD_ScanForBeadElimination(true, false));
    ASSERT_EQ(model.m_vecBeadClusterEliminationQueue.size(), 1u);
    // After the merge the survivor becomes a 3. At (2, 1) it touches the 3 at (2, 2) and can merge
    // again, whereas (1, 1) has 9, 5 and 1 as its other neighbours.
    EXPECT_EQ(model.m_vecBeadClusterEliminationQueue[0].pBeadEntity, BeadAt(2, 1));
    EXPECT_EQ(model.m_vecBeadEliminationQueue[0].pBeadEntity, BeadAt(1, 1));
}

TEST_F(LinkScan, DeepestCandidateGoesFirstInTheSortedScan) {
    // (3,0) comes first in the scan order, but (1,0) reaches a 3 above it.
    driver.PlaceRows({{9, 10, 11, 12}, {6, 7, 8, 13}, {4, 3, 5, 1}, {5, 2, 2, 2}});
    // From (1, 0) the run continues 3, 4, 5 through (1, 1), (0, 1) and (0, 0). Neither of the
    // other two 2s touches a 3.
    SBeadEntity* pLeft = BeadAt(1, 0);
    SBeadEntity* pMiddle = BeadAt(2, 0);
    SBeadEntity* pRight = BeadAt(3, 0);

    ASSERT_TRUE(model.PAD_ScanForBeadElimination(true, false));
    ASSERT_EQ(model.m_vecBeadClusterEliminationQueue.size(), 1u);
    EXPECT_EQ(model.m_vecBeadClusterEliminationQueue[0].pBeadEntity, pLeft);
    EXPECT_EQ(model.m_vecBeadEliminationQueue[0].pBeadEntity, pMiddle);
    // A newly created cell holds depth -1, so 0 is distinct from a depth that was never touched.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(model.m_pBoardGridMatrix[i].nDepth, 0) << "depths are reset after a sorted scan";
    }

    // Undoes the locks and the queues, then repeats the scan unsorted on the same board, so the
    // sorting is the one thing that differs.
    for (SBeadEntity* pBead : model.m_vecBeadEntity) {
        pBead->bLocked = false;
    }
    model.m_vecBeadEliminationQueue.clear();
    model.m_vecBeadClusterEliminationQueue.clear();
    ASSERT_TRUE(model.PAD_ScanForBeadElimination(false, false));
    ASSERT_EQ(model.m_vecBeadClusterEliminationQueue.size(), 1u);
    EXPECT_EQ(model.m_vecBeadClusterEliminationQueue[0].pBeadEntity, pRight);
    // The middle bead is consumed both times, since each end has no other equal neighbour; the
    // order decides which end survives.
    EXPECT_EQ(model.m_vecBeadEliminationQueue[0].pBeadEntity, pMiddle);
}

TEST_F(LinkScan, EqualDepthsKeepTheScanOrderInTheSortedScan) {
    // All three depths are 0: (3,0) comes before (1,0) in the scan order.
    driver.Place(1, 0, 2);
    SBeadEntity* pMiddle = driver.Place(2, 0, 2);
    SBeadEntity* pRight = driver.Place(3, 0, 2);
    // With equal depths the sort has to be stable. A sort that reordered ties could let (1, 0)
    // survive instead.
    ASSERT_TRUE(model.PAD_ScanForBeadElimination(true, false));
    ASSERT_EQ(model.m_vecBeadClusterEliminationQueue.size(), 1u);
    EXPECT_EQ(model.m_vecBeadClusterEliminationQueue[0].pBeadEntity, pRight);
    EXPECT_EQ(model.m_vecBeadEliminationQueue[0].pBeadEntity, pMiddle);
}

TEST_F(LinkScan, BeadsThatCannotTakePartAreNeverMerged) {
    const struct {
        const char* sWhy;
        int nPhase;
        // The lambdas capture nothing, so they convert to plain function pointers. Phases 17 and 0
        // need no spoiling because the phase itself rules the pair out.
        void (*pSpoil)(SBeadEntity&);
    } cases[] = {
        {"phase 17", 17, [](SBeadEntity&) {}},
        {"phase 0", 0, [](SBeadEntity&) {}},
        {"moving", 4, [](SBeadEntity& b) { b.bMoving = true; }},
        {"animating", 4, [](SBeadEntity& b) { b.nActionCount = 1; }},
        {"locked", 4, [](SBeadEntity& b) { b.bLocked = true; }},
    };
    for (const auto& c : cases) {
        // A fresh board for each case keeps locks and queue entries from leaking into the next
        // one.
        CTrackUserData board;
        CBoardDriver place(board);
        place.BuildBoard();
        place.Place(1, 1, c.nPhase);
        // Just the second bead is spoiled, which shows that one unfit partner is enough to prevent
        // the merge.
        c.pSpoil(*place.Place(1, 2, c.nPhase));
        EXPECT_FALSE(board.PAD_ScanForBeadElimination(false, false)) << c.sWhy;
        EXPECT_FALSE(board.PAD_ScanForBeadElimination(true, false)) << c.sWhy;
        EXPECT_TRUE(board.m_vecBeadEliminationQueue.empty()) << c.sWhy;
    }
}

TEST_F(LinkScan, PreviewLinksTheWholeAscendingRun) {
    // A 2-2 pair; the survivor (2,0) touches a 3, which touches a 4.
    driver.PlaceRows({{9, 8, 7, 6}, {10, 11, 12, 13}, {15, 14, 7, 4}, {1, 2, 2, 3}});
    SBeadEntity* pConsumed = BeadAt(1, 0);
    SBeadEntity* pSurvivor = BeadAt(2, 0);
    SBeadEntity* pThree = BeadAt(3, 0);
    SBeadEntity* pFour = BeadAt(3, 1);
    ASSERT_TRUE(model.PAD_ScanForBeadElimination(true, true));
    // The chain starts at the bead that will be consumed, passes through the survivor and climbs
    // from there.
    EXPECT_EQ(pConsumed->pLinkNext, pSurvivor);
    EXPECT_EQ(pSurvivor->pLinkPrev, pConsumed);
    EXPECT_EQ(pSurvivor->pLinkNext, pThree);
    EXPECT_EQ(pThree->pLinkPrev, pSurvivor);
    EXPECT_EQ(pThree->pLinkNext, pFour);
    EXPECT_EQ(pFour->pLinkPrev, pThree);
    // The run stops at 4 because none of its neighbours is a 5.
    EXPECT_EQ(pFour->pLinkNext, nullptr);
    // PAD_SetBeadLock records its run in pLockNext. After a preview that field must be null again
    // on each bead, with the result kept in the pLink fields.
    for (const SBeadEntity* pBead : model.m_vecBeadEntity) {
        EXPECT_EQ(pBead->pLockNext, nullptr);
    }
}

TEST_F(LinkScan, PreviewFollowsALongRunAroundTheBoard) {
    driver.PlaceRows({{9, 8, 7, 6}, {10, 11, 12, 5}, {13, 14, 15, 4}, {1, 2, 2, 3}});
    // The cells holding phases 2 to 12 in ascending order, from the survivor at (2, 0) to the 12
    // at (2, 2).
    const SIntPoint run[] = {{2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {1, 2}, {2, 2}};
    ASSERT_TRUE(model.PAD_ScanForBeadElimination(true, true));
    // Stops one short of the end because each step compares a cell with its successor: 11 cells
    // give 10 steps.
    for (size_t i = 0; i + 1 < sizeof run / sizeof run[0]; ++i) {
        EXPECT_EQ(BeadAt(run[i].x, run[i].y)->pLinkNext, BeadAt(run[i + 1].x, run[i + 1].y)) << "step " << i;
        EXPECT_EQ(BeadAt(run[i + 1].x, run[i + 1].y)->pLinkPrev, BeadAt(run[i].x, run[i].y)) << "step " << i;
    }
    // The 13 sits at (0, 1), which does not touch (2, 2), so the run ends here.
    EXPECT_EQ(BeadAt(2, 2)->pLinkNext, nullptr);
}

TEST_F(LinkScan, LinkedPairMergesAlongItsLinkWhateverTheDepths) {
    // Without links (1,1) would survive, since it touches a 3.
    driver.PlaceRows({{6, 8, 10, 12}, {7, 3, 9, 13}, {5, 2, 2, 11}, {4, 1, 5, 1}});
    SBeadEntity* pLeft = BeadAt(1, 1);
    SBeadEntity* pRight = BeadAt(2, 1);
    // The link direction decides the roles: the bead whose pLinkNext names its partner is
    // consumed, and the partner survives.
    pLeft->pLinkNext = pRight;
    pRight->pLinkPrev = pLeft;
    ASSERT_TRUE(model.PAD_ScanForBeadElimination(true, false));
    EXPECT_EQ(model.m_vecBeadEliminationQueue[0].pBeadEntity, pLeft);
    EXPECT_EQ(model.m_vecBeadClusterEliminationQueue[0].pBeadEntity, pRight);
}

TEST_F(LinkScan, LinkedBeadPairsOnlyWithItsPartner) {
    // (1,1) is linked to a bead elsewhere; its equal neighbours wait, and so
    // does an unlinked pair's bead next to a linked one.
    driver.PlaceRows({{6, 8, 10, 12}, {7, 2, 9, 13}, {5, 2, 2, 11}, {4, 1, 5, 1}});
    SBeadEntity* pLinked = BeadAt(1, 1);
    // A bead that is neither adjacent to (1, 1) nor of the same phase, so the linked pair itself
    // cannot merge now.
    SBeadEntity* pFar = BeadAt(3, 0);
    pLinked->pLinkNext = pFar;
    pFar->pLinkPrev = pLinked;
    // The 2s at (1, 2) and (2, 1) touch the linked bead but not each other, so no pair is left on
    // this board.
    EXPECT_FALSE(model.PAD_ScanForBeadElimination(true, false));
    for (const SBeadEliminationQueue& slide : model.m_vecBeadEliminationQueue) {
        EXPECT_NE(slide.pBeadEntity, pLinked);
    }
    for (const SBeadClusterEliminationQueue& up : model.m_vecBeadClusterEliminationQueue) {
        EXPECT_NE(up.pBeadEntity, pLinked);
    }
    // A bead that was considered and turned down must not stay locked, or it would miss later
    // scans.
    EXPECT_FALSE(pLinked->bLocked);
}

TEST_F(LinkScan, BeadLockTakesTheLongestRunAndTiesGoToTheEarliestNeighbour) {
    const struct {
        const char* sWhy;
        int nFarRight;  // phase at (3,1), beyond the right-hand 3
        bool bUpLinked;
        // The depth counts the beads above the start: two competing 3s give 1, and a 3 followed by
        // a 4 at (3, 1) gives 2.
        int nWantX, nWantY, nWantDepth;
    } cases[] = {
        {"tie: up before right", 9, false, 1, 2, 1},
        {"longer run to the right", 4, false, 2, 1, 2},
        {"a linked bead does not qualify", 9, true, 2, 1, 1},
    };
    for (const auto& c : cases) {
        CTrackUserData board;
        CBoardDriver place(board);
        place.BuildBoard();
        SBeadEntity* pStart = place.Place(1, 1, 2);
        SBeadEntity* pUp = place.Place(1, 2, 3);
        place.Place(2, 1, 3);
        place.Place(3, 1, c.nFarRight);
        SBeadEntity other;
        if (c.bUpLinked) {
            pUp->pLinkNext = &other;
        }
        EXPECT_EQ(board.PAD_SetBeadLock(pStart, 0), c.nWantDepth) << c.sWhy;
        EXPECT_EQ(pStart->pLockNext, board.GetBoardGridMatrix(c.nWantX, c.nWantY)->pBeadEntity) << c.sWhy;
        pUp->pLinkNext = nullptr;
    }
}

TEST_F(LinkScan, PhaseDepthCountsTheLongestAscendingRun) {
    driver.PlaceRows({{0, 0, 6, 0}, {3, 0, 5, 0}, {2, 0, 4, 0}, {1, 2, 3, 0}});
    // Up from (0,0) the run is 2, 3; to the right it is 2, 3, 4, 5, 6.
    EXPECT_EQ(model.PAD_GetPhaseDepth(0, 0, 2, 0), 5);
    // None of the cells next to (0, 0) holds a 7, so the run has no first step and the depth is 0.
    EXPECT_EQ(model.PAD_GetPhaseDepth(0, 0, 7, 0), 0);
    // Locking the 4 cuts the right-hand run down to 2, 3, which now equals the upward run.
    BeadAt(2, 1)->bLocked = true;
    EXPECT_EQ(model.PAD_GetPhaseDepth(0, 0, 2, 0), 2) << "a locked bead ends the run";
}

}  // namespace
