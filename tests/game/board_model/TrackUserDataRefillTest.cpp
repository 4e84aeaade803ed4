/*
 * Checks how a 4 by 4 board closes its gaps: beads fall straight down, slide in diagonally from a
 * neighbouring column, or are queued to spawn above the top row. A typical test lays out a board
 * through the driver, runs one scan directly and reads the cells, targets or creation queue it
 * leaves. Columns count from the left and rows from the bottom, while PlaceRows and Picture give
 * the top row first. Scans leave cooldowns, bag contents and pending counts behind, so the
 * table-driven tests build a new board for each case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board_model/TrackUserData.h"
#include "support/board_model/BoardDriver.h"

namespace {

class Refill : public ::testing::Test {
protected:
    void SetUp() override { driver.BuildBoard(); }
    // Null means the cell is empty. The coordinates must lie on the board, because the cell is
    // dereferenced without a check.
    SBeadEntity* BeadAt(int x, int y) { return model.GetBoardGridMatrix(x, y)->pBeadEntity; }

    CTrackUserData model;
    // Built from the model, so it has to stay declared after it: members are constructed in
    // declaration order.
    CBoardDriver driver{model};
};

TEST_F(Refill, EmptyBoardTakesTheQueueColumnByColumnFromTheBottom) {
    // Sixteen phases for sixteen empty cells, so one scan uses up the queue exactly.
    for (int i = 1; i <= 16; ++i) {
        model.m_vecBeadPreCreationQueue.push_back({i});
    }
    model.PAD_ScanForBeadCreation();
    ASSERT_EQ(model.m_vecBeadCreationQueue.size(), 16u);
    for (int k = 0; k < 16; ++k) {
        const SBeadCreationQueue& record = model.m_vecBeadCreationQueue[k];
        // Column is k / 4 and row is k % 4: record 5 goes to (1,1), starts at (1,5) and carries
        // phase 6.
        EXPECT_EQ(record.ptTo.x, k / 4) << k;
        EXPECT_EQ(record.ptTo.y, k % 4) << k;
        EXPECT_EQ(record.ptFrom.x, k / 4) << k;
        EXPECT_EQ(record.ptFrom.y, 4 + k % 4) << "each spawn of a column starts one row higher";
        EXPECT_EQ(record.nKind, 0);
        EXPECT_EQ(record.nPhase, k + 1);
    }
    EXPECT_TRUE(model.m_vecBeadPreCreationQueue.empty());
    EXPECT_EQ(model.m_vecPendingSpawnCount, (std::vector<int32_t>{4, 4, 4, 4}));
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(model.m_pBoardGridMatrix[i].nPhase, -1) << "queued phases are not written ahead";
    }
}

TEST_F(Refill, PinnedBeadsHoldTheirColumnAndBlockTheSpawner) {
    const struct {
        const char* sWhy;
        void (*pPin)(SBeadEntity& low, SBeadEntity& other);
        bool bFalls;
    } cases[] = {
        {"free", [](SBeadEntity&, SBeadEntity&) {}, true},
        {"linked",
         [](SBeadEntity& low, SBeadEntity& other) {
             low.pLinkNext = &other;
             other.pLinkPrev = &low;
         },
         false},
        {"link target",
         [](SBeadEntity& low, SBeadEntity& other) {
             other.pLinkNext = &low;
             low.pLinkPrev = &other;
         },
         false},
        {"locked", [](SBeadEntity& low, SBeadEntity&) { low.bLocked = true; }, false},
    };
    for (const auto& c : cases) {
        CTrackUserData board;
        CBoardDriver place(board);
        place.BuildBoard();
        // The last row is y = 0, so the one hole is (2,0), right below the bead at (2,1) that gets
        // pinned.
        place.PlaceRows({{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, 1, 0, 3}});
        SBeadEntity* pLow = board.GetBoardGridMatrix(2, 1)->pBeadEntity;
        c.pPin(*pLow, *board.GetBoardGridMatrix(3, 1)->pBeadEntity);
        board.PAD_ScanForBeadVerticalDefragmentation();
        EXPECT_EQ(pLow->nTargetY, c.bFalls ? 0 : 1) << c.sWhy;
        // A free column drops by one and opens (2,3) at the top. A pinned bead keeps the hole
        // beneath it open instead.
        EXPECT_EQ(board.GetBoardGridMatrix(2, 0)->pBeadEntity != nullptr, c.bFalls) << c.sWhy;
        board.PAD_ScanForBeadCreation();
        for (const SBeadCreationQueue& record : board.m_vecBeadCreationQueue) {
            EXPECT_EQ(record.ptTo.x, 2) << c.sWhy;
            EXPECT_EQ(record.ptTo.y, 3) << c.sWhy << ": only the freed top cell is filled";
        }
        // The loop above checks nothing when the queue is empty, so this count is what proves that
        // no spawn reaches the covered hole.
        EXPECT_EQ(board.m_vecBeadCreationQueue.size(), c.bFalls ? 1u : 0u) << c.sWhy;
    }
}

TEST_F(Refill, ColumnsCompactDownwardPastSeveralHoles) {
    // Column 0 holds 5 at row 3 and 6 at row 1. They land on rows 1 and 0, so their order is kept.
    driver.PlaceRows({{5, 0, 0, 0}, {0, 0, 0, 0}, {6, 0, 0, 0}, {0, 0, 0, 0}});
    model.PAD_ScanForBeadVerticalDefragmentation();
    driver.StartMoves();
    EXPECT_EQ(driver.Picture(), ". . . ./. . . ./5 . . ./6 . . .");
    EXPECT_EQ(driver.CheckConsistency(), "");
}

// The neighbours below, left and right of a spawn into (1,3), and the bag
// the choice meets.
TEST_F(Refill, SpawnedPhaseAvoidsItsNeighbours) {
    // With neighbours 2, 3, 4 and bag {3, 1, 2} the 3 is passed over, 1 is taken and {3, 2} stays.
    // When the bag offers only neighbours, as {1, 2} does beside 1, 2, 3, the result is 4 and the
    // bag is untouched. From {4, 1, 4, 2} one 4 leaves and {4, 1, 2} remains, so the order of the
    // rest matters too.
    const struct {
        int nBelow;
        int nLeft;
        int nRight;  // 0: empty
        std::vector<int32_t> vecBag;
        int nExpected;
        std::vector<int32_t> vecBagAfter;
    } cases[] = {
        {1, 2, 3, {1, 2}, 4, {1, 2}}, {2, 3, 4, {3, 1, 2}, 1, {3, 2}},       {2, 3, 4, {4, 1, 2}, 1, {4, 2}},
        {1, 3, 0, {1, 2}, 2, {1}},    {1, 3, 0, {4, 1, 4, 2}, 4, {4, 1, 2}}, {9, 9, 9, {2, 2}, 1, {2, 2}},
    };
    for (const auto& c : cases) {
        CTrackUserData board;
        CBoardDriver place(board);
        place.BuildBoard();
        // Column 2 has a hole of its own in the cases where nRight is 0; a second spawn there
        // would break the count of one below.
        board.m_vecReplenishEntity[2]->fCooldown = 1.f;  // only column 1 spawns
        place.PlaceRows({{c.nLeft, 0, c.nRight, 9}, {7, c.nBelow, 8, 10}, {8, 5, 9, 11}, {10, 6, 12, 13}});
        board.m_vecRefillBag = c.vecBag;
        board.PAD_ScanForBeadCreation();
        ASSERT_EQ(board.m_vecBeadCreationQueue.size(), 1u);
        const SBeadCreationQueue& record = board.m_vecBeadCreationQueue[0];
        ASSERT_EQ(record.ptTo.x, 1);
        ASSERT_EQ(record.ptTo.y, 3);
        EXPECT_EQ(record.nPhase, c.nExpected) << c.nBelow << " " << c.nLeft << " " << c.nRight;
        EXPECT_EQ(board.m_vecRefillBag, c.vecBagAfter) << c.nBelow << " " << c.nLeft << " " << c.nRight;
        EXPECT_EQ(board.GetBoardGridMatrix(1, 3)->nPhase, c.nExpected) << "the choice is written ahead";
    }
}

TEST_F(Refill, EmptiedBagIsRefilledFromTheTable) {
    driver.PlaceRows({{3, 0, 4, 9}, {7, 1, 8, 10}, {8, 5, 9, 11}, {10, 6, 12, 13}});
    // The neighbours of (1,3) are 1, 3 and 4, so the single 2 is drawn. The same scan then
    // restocks the bag, which therefore holds all 16 table entries and not 15.
    model.m_vecRefillBag = {2};
    model.PAD_ScanForBeadCreation();
    ASSERT_EQ(model.m_vecBeadCreationQueue.size(), 1u);
    EXPECT_EQ(model.m_vecBeadCreationQueue[0].nPhase, 2);
    EXPECT_EQ(model.m_vecRefillBag, std::vector<int32_t>(aanPhaseRefresh[1], aanPhaseRefresh[1] + 16));
}

TEST_F(Refill, HoleUnderABeadIsNeverFilledSideways) {
    // The hole (1,0) lies under the 6 at (1,1). Both 5 and 7 stand diagonally above it, yet
    // neither may slide in.
    driver.PlaceRows({{0, 0, 0, 1}, {0, 0, 0, 2}, {5, 6, 7, 3}, {8, 0, 9, 4}});
    model.PAD_ScanForBeadHorizontalDefragmentation();
    EXPECT_EQ(BeadAt(1, 0), nullptr);
}

TEST_F(Refill, SidewaysFillPrefersTheDonorAboveLeft) {
    // Column 1 is empty, and both (0,1) and (2,1) could feed (1,0), so the result shows which side
    // wins.
    driver.PlaceRows({{0, 0, 0, 1}, {0, 0, 0, 2}, {5, 0, 6, 3}, {7, 0, 8, 4}});
    SBeadEntity* pLeft = BeadAt(0, 1);
    ASSERT_TRUE(model.PAD_ScanForBeadHorizontalDefragmentation());
    EXPECT_EQ(BeadAt(1, 0), pLeft);
    EXPECT_EQ(pLeft->nTargetX, 1);
    EXPECT_EQ(pLeft->nTargetY, 0);
    EXPECT_EQ(BeadAt(0, 1), nullptr);
    EXPECT_NE(BeadAt(2, 1), nullptr);
}

TEST_F(Refill, DonorMustBeAtRestAndItsCellQuiet) {
    const struct {
        const char* sWhy;
        void (*pSpoil)(SBoardGrid& cell, SBeadEntity& bead);
        bool bFills;
    } cases[] = {
        {"at rest", [](SBoardGrid&, SBeadEntity&) {}, true},
        {"moving", [](SBoardGrid&, SBeadEntity& b) { b.bMoving = true; }, false},
        {"not arrived", [](SBoardGrid&, SBeadEntity& b) { b.nY = 3; }, false},
        {"locked", [](SBoardGrid&, SBeadEntity& b) { b.bLocked = true; }, false},
        {"linked",
         [](SBoardGrid&, SBeadEntity& b) {
             // Static, so the link still points to a live bead after the lambda has returned and
             // the scan runs.
             static SBeadEntity partner;
             b.pLinkNext = &partner;
         },
         false},
        {"settling", [](SBoardGrid&, SBeadEntity& b) { b.fSettleTime = 0.2f; }, false},
        {"fall cooldown", [](SBoardGrid& c, SBeadEntity&) { c.fFallCooldown = 0.1f; }, false},
        {"fill cooldown", [](SBoardGrid& c, SBeadEntity&) { c.fFillCooldown = 0.1f; }, false},
    };
    for (const auto& c : cases) {
        CTrackUserData board;
        CBoardDriver place(board);
        place.BuildBoard();
        // The cell (2,1) is empty, which leaves the bead at (0,1) as the only donor for (1,0). If
        // it is spoiled, no bead from the right can hide that.
        place.PlaceRows({{0, 0, 0, 1}, {0, 0, 0, 2}, {5, 0, 0, 3}, {8, 0, 9, 4}});
        SBeadEntity* pDonor = board.GetBoardGridMatrix(0, 1)->pBeadEntity;
        c.pSpoil(*board.GetBoardGridMatrix(0, 1), *pDonor);
        board.PAD_ScanForBeadHorizontalDefragmentation();
        EXPECT_EQ(board.GetBoardGridMatrix(1, 0)->pBeadEntity == pDonor, c.bFills) << c.sWhy;
    }
}

TEST_F(Refill, FilledColumnWaitsOutItsCooldown) {
    // Column 1 is empty between two columns of three, so (0,2) can slide into (1,1) before the
    // cells below are filled.
    driver.PlaceRows({{0, 0, 0, 1}, {5, 0, 6, 2}, {7, 0, 8, 3}, {9, 0, 10, 4}});
    SBeadEntity* pFirst = BeadAt(0, 2);
    ASSERT_TRUE(model.PAD_ScanForBeadHorizontalDefragmentation());
    ASSERT_EQ(BeadAt(1, 1), pFirst);
    EXPECT_FLOAT_EQ(model.GetBoardGridMatrix(1, 1)->fFillCooldown, 0.266f);
    // The fill puts the cooldown on the cell it entered and on the one below, but not on (1,2)
    // above.
    EXPECT_FLOAT_EQ(model.GetBoardGridMatrix(1, 0)->fFillCooldown, 0.266f);
    EXPECT_FLOAT_EQ(model.GetBoardGridMatrix(1, 2)->fFillCooldown, -1.f);
    driver.StartMoves();
    model.PAD_ScanForBeadVerticalDefragmentation();
    driver.StartMoves();
    ASSERT_EQ(BeadAt(1, 0), pFirst);

    // The cooldown falls from 0.266 to 0.066 here, still positive. The next 0.1 takes it to about
    // -0.034 and the column accepts a bead again.
    model.PAD_UpdateCooldown(0.2f);
    EXPECT_FALSE(model.PAD_ScanForBeadHorizontalDefragmentation()) << "0.2 s after the fill";
    model.PAD_UpdateCooldown(0.1f);
    EXPECT_TRUE(model.PAD_ScanForBeadHorizontalDefragmentation());
    EXPECT_NE(BeadAt(1, 1), nullptr);
}

TEST_F(Refill, SpawnerWorksOnlyWhileItsCooldownIsNegative) {
    SReplenishEntity* pSpawner = model.m_vecReplenishEntity[0];
    pSpawner->fCooldown = 0.5f;
    model.PAD_ScanForBeadCreation();
    for (const SBeadCreationQueue& record : model.m_vecBeadCreationQueue) {
        EXPECT_NE(record.ptTo.x, 0);
    }
    // Drops what the first scan queued and counted, so that the second scan starts from an empty
    // board with no pending spawns.
    model.m_vecBeadCreationQueue.clear();
    model.m_vecPendingSpawnCount.assign(4, 0);
    model.PAD_UpdateCooldown(0.6f);
    // Cooldowns run on below zero without a stop: 0.5 - 0.6 gives -0.1, and the cells go from -1
    // to -1.6.
    EXPECT_FLOAT_EQ(pSpawner->fCooldown, -0.1f);
    EXPECT_FLOAT_EQ(model.GetBoardGridMatrix(2, 2)->fFallCooldown, -1.6f);
    EXPECT_FLOAT_EQ(model.GetBoardGridMatrix(2, 2)->fFillCooldown, -1.6f);
    model.PAD_ScanForBeadCreation();
    EXPECT_EQ(model.m_vecBeadCreationQueue.size(), 16u);
}

TEST_F(Refill, PendingSpawnsRaiseTheStartRow) {
    model.m_vecPendingSpawnCount[2] = 2;
    driver.PlaceRows({{1, 2, 0, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, 1, 2, 3}});
    model.PAD_ScanForBeadCreation();
    ASSERT_EQ(model.m_vecBeadCreationQueue.size(), 1u);
    // Row 4 is the first above the board, and the two spawns already pending push the start to 4 +
    // 2 = 6. The new spawn is then counted as the third.
    EXPECT_EQ(model.m_vecBeadCreationQueue[0].ptFrom.y, 6);
    EXPECT_EQ(model.m_vecPendingSpawnCount[2], 3);
}

}  // namespace
