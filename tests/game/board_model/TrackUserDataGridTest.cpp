/*
 * Exercises the board model's cell matrix together with the beads and spawners registered in it,
 * covering creation, refusal, destruction and reset. The fixture tests begin with a board that the
 * driver builds inside the model, while the plain tests make their own model and matrix.
 * Assertions read the model's fields directly, because a bead is known in several places at once:
 * its owning list, the cells, the links of other beads and the queues. A change to one of these
 * has to keep the others in step.
 */
#include <gtest/gtest.h>

#include "board_model/TrackUserData.h"
#include "support/board_model/BoardDriver.h"

namespace {

class BoardGrid : public ::testing::Test {
protected:
    void SetUp() override { driver.BuildBoard(); }

    // The model must be declared before the driver: members are initialised in declaration order,
    // and the driver is constructed from the model.
    CTrackUserData model;
    CBoardDriver driver{model};
};

TEST_F(BoardGrid, LookupsOutsideTheMatrixAreNull) {
    // One point beyond each side of the 4 by 5 matrix: left, right, above and below.
    const SIntPoint outside[] = {{-1, 0}, {4, 0}, {0, 5}, {0, -1}};
    for (const SIntPoint& p : outside) {
        EXPECT_EQ(model.GetBoardGridMatrix(p.x, p.y), nullptr) << p.x << "," << p.y;
    }
    // (3, 4) is the last valid cell and lies in the top row. That row is blocked and carries a
    // spawner, which is why the visible height is 4 although the matrix has 5 rows.
    const SBoardGrid* pCorner = model.GetBoardGridMatrix(3, 4);
    ASSERT_NE(pCorner, nullptr);
    EXPECT_EQ(pCorner->nType, BOARD_GRID_BLOCKED);
    EXPECT_NE(pCorner->pReplenishEntity, nullptr);
    EXPECT_EQ(model.m_nVisibleWidth, 4);
    EXPECT_EQ(model.m_nVisibleHeight, 4);
}

TEST_F(BoardGrid, SpawnerOfAnotherTypeLeavesTheCellNormalButNeverVacant) {
    CTrackUserData other;
    other.CreateBoardGridMatrix(4, 5);
    // The cast passes a type other than REPLENISH_TYPE_NORMAL. The spawner is still created, but
    // the cell keeps its normal type, so vacancy cannot be judged from nType alone.
    ASSERT_NE(other.CreateReplenishEntity({1, 2}, static_cast<K_REPLENISH_TYPE>(7), -1, -1, -1, -1), nullptr);
    const SBoardGrid* pCell = other.GetBoardGridMatrix(1, 2);
    EXPECT_EQ(pCell->nType, BOARD_GRID_NORMAL);
    EXPECT_FALSE(pCell->IsVacantForBeadToPass());
    EXPECT_EQ(other.CreateReplenishEntity({1, 2}, REPLENISH_TYPE_NORMAL, -1, -1, -1, -1), nullptr)
        << "a cell holds one spawner";
    EXPECT_EQ(other.CreateReplenishEntity({9, 9}, REPLENISH_TYPE_NORMAL, -1, -1, -1, -1), nullptr);
    // It spawns nothing, even with room below.
    other.PAD_ScanForBeadCreation();
    EXPECT_TRUE(other.m_vecBeadCreationQueue.empty());
}

TEST_F(BoardGrid, CreatedBeadPhaseIsClampedAndWrittenBack) {
    // Phases are limited to 0 through 17: 20 becomes 17 and -3 becomes 0, while both limits and
    // the value 5 pass unchanged.
    const struct {
        int nAsked;
        int nMade;
    } cases[] = {{20, 17}, {-3, 0}, {5, 5}, {17, 17}, {0, 0}};
    int x = 0;
    for (const auto& c : cases) {
        // Row 6 lies outside the five-row matrix, so a start position does not have to be an
        // existing cell.
        SIntPoint from = {x, 6};
        // Gives each case a vacant cell: x from 0 to 3 fills row 0, and x = 4 goes to (0, 1).
        SIntPoint to = {x % 4, x / 4};
        int nPhase = c.nAsked;
        SBeadEntity* pBead = model.CreateBeadEntity(from, to, nPhase);
        ASSERT_NE(pBead, nullptr);
        // The corrected phase comes back through the caller's variable, and the bead and its
        // target cell must hold the same value.
        EXPECT_EQ(nPhase, c.nMade);
        EXPECT_EQ(pBead->nPhase, c.nMade);
        EXPECT_EQ(model.GetBoardGridMatrix(to.x, to.y)->nPhase, c.nMade);
        EXPECT_EQ(pBead->nX, from.x);
        EXPECT_EQ(pBead->nY, 6) << "spawned beads start above the matrix";
        ++x;
    }
}

TEST_F(BoardGrid, BeadIntoMissingOrTakenCellIsRefused) {
    ASSERT_NE(driver.Place(1, 1, 3), nullptr);
    SIntPoint from = {1, 1};
    SIntPoint taken = {1, 1};
    SIntPoint missing = {4, 1};
    int nPhase = 2;
    EXPECT_EQ(model.CreateBeadEntity(from, taken, nPhase), nullptr);
    EXPECT_EQ(model.CreateBeadEntity(from, missing, nPhase), nullptr);
    // Neither refusal may leave a half-made bead behind, so the list still holds just the placed
    // one.
    EXPECT_EQ(model.m_vecBeadEntity.size(), 1u);
}

TEST_F(BoardGrid, DestroyingABeadInsideALinkLeavesNoDanglingPointer) {
    SBeadEntity* pA = driver.Place(0, 0, 1);
    SBeadEntity* pB = driver.Place(1, 0, 1);
    SBeadEntity* pC = driver.Place(1, 1, 2);
    // Builds the chain pA, pB, pC with pB in the middle, then refers to pB from both queues, so
    // one destruction has to clean up four references.
    pA->pLinkNext = pB;
    pB->pLinkPrev = pA;
    pB->pLinkNext = pC;
    pC->pLinkPrev = pB;
    model.m_vecBeadClusterEliminationQueue.push_back({0.1f, 2, pB, 2, 3});
    model.m_vecBeadEliminationQueue.push_back({0.f, pB, 1, 0, 1, 1});

    // The cell is emptied first, which leaves the links and the queues as the references under
    // test.
    model.SetBoardGridMatrixBeadEntity(1, 0, nullptr);
    model.DestroyBeadEntity(pB);

    EXPECT_EQ(pA->pLinkNext, nullptr);
    EXPECT_EQ(pC->pLinkPrev, nullptr);
    // The queue entries stay in place with a null bead, so code that walks these queues must
    // expect null pointers.
    EXPECT_EQ(model.m_vecBeadClusterEliminationQueue[0].pBeadEntity, nullptr);
    EXPECT_EQ(model.m_vecBeadEliminationQueue[0].pBeadEntity, nullptr);
    EXPECT_EQ(model.m_vecBeadEntity.size(), 2u);
    EXPECT_EQ(driver.CheckConsistency(), "");
}

// Mid-swap a bead can be registered in a cell that is neither its target
// nor the cell it came from: destroying it must clear that cell too, or the
// next scan reads a freed bead.
TEST_F(BoardGrid, DestroyingABeadClearsEveryCellItIsRegisteredIn) {
    SBeadEntity* pBead = driver.Place(1, 1, 3);
    // An equal bead next to (2, 1). If that cell kept its stale pointer, the scan below would have
    // a neighbour to compare it with.
    driver.Place(3, 1, 3);
    pBead->nX = 1;
    pBead->nY = 0;  // moving from (1, 0) to (1, 1)
    model.SetBoardGridMatrixBeadEntity(2, 1, pBead);

    model.DestroyBeadEntity(pBead);

    // Compares addresses alone, since the bead's contents must not be read after its destruction.
    for (int y = 0; y < BOARD_MATRIX_HEIGHT; ++y) {
        for (int x = 0; x < BOARD_MATRIX_WIDTH; ++x) {
            EXPECT_NE(model.GetBoardGridMatrix(x, y)->pBeadEntity, pBead) << x << "," << y;
        }
    }
    // An emptied cell drops its phase to -1 along with the pointer.
    EXPECT_EQ(model.GetBoardGridMatrix(2, 1)->nPhase, -1);
    EXPECT_FALSE(model.PAD_ScanForBeadElimination(true, false));
    EXPECT_EQ(driver.CheckConsistency(), "");
}

TEST_F(BoardGrid, DestroyContentResetsTheRoundButKeepsModeFlagsAndScales) {
    model.m_nGameMode = GAME_MODE_03;
    model.m_bTitleScreen = true;
    // Preparing this mode sets the merge scale to 0.85, the value expected to outlive the reset at
    // the end of the test.
    model.Mode03_PrepareToPlay();
    model.m_sActiveData.AddScore(50);
    model.m_sActiveData.AddBonusPoints(7);
    model.CreateGoalBead(5);
    model.Mode01_ScanForGoalCreation();
    driver.StartPlay();
    // Guards the checks below: an empty list after the reset proves nothing unless beads existed
    // before it.
    ASSERT_FALSE(model.m_vecBeadEntity.empty());

    model.DestroyContent();

    EXPECT_EQ(model.m_sActiveData.GetScore(), 0);
    EXPECT_EQ(model.m_sActiveData.GetTime(), 0);
    EXPECT_EQ(model.m_sActiveData.GetBonusPoints(), 0);
    EXPECT_EQ(model.m_sActiveData.GetBonusLevel(), 0);
    EXPECT_EQ(model.m_pBoardGridMatrix, nullptr);
    EXPECT_EQ(model.m_nBoardWidth, 0);
    EXPECT_TRUE(model.m_vecBeadEntity.empty());
    EXPECT_TRUE(model.m_vecReplenishEntity.empty());
    EXPECT_TRUE(model.m_vecNavigationMesh.empty());
    EXPECT_TRUE(model.m_vecGoalBead.empty());
    EXPECT_TRUE(model.m_vecGoalBitChain.empty());
    EXPECT_TRUE(model.m_vecBeadPreCreationQueue.empty());
    EXPECT_TRUE(model.m_vecRefillBag.empty());
    EXPECT_TRUE(model.m_vecPendingSpawnCount.empty());
    EXPECT_EQ(model.m_nCurrentRound, 0);
    // The reset state has current round 0 and target round 1, so the two are not equal after
    // clearing.
    EXPECT_EQ(model.m_nTargetRound, 1);
    EXPECT_EQ(model.m_nRoundVariant, 0);
    EXPECT_EQ(model.m_nGameMode, GAME_MODE_03);
    EXPECT_TRUE(model.m_bTitleScreen);
    EXPECT_FLOAT_EQ(model.m_fMergeTimeScale, 0.85f);
}

TEST(BoardGridMatrix, ImpossibleSizeLeavesNoMatrixAndNoBeads) {
    CTrackUserData model;
    // A zero width is refused with false, and the model stays usable in the sense that lookups and
    // bead creation return null.
    EXPECT_FALSE(model.CreateBoardGridMatrix(0, 5));
    EXPECT_EQ(model.GetBoardGridMatrix(0, 0), nullptr);
    SIntPoint cell = {0, 0};
    int nPhase = 1;
    EXPECT_EQ(model.CreateBeadEntity(cell, cell, nPhase), nullptr);
    // Every scan copes with the missing matrix.
    EXPECT_FALSE(model.PAD_ScanForBeadElimination(true, true));
    EXPECT_FALSE(model.PAD_ScanForBeadVerticalDefragmentation());
    EXPECT_FALSE(model.PAD_ScanForBeadHorizontalDefragmentation());
    model.PAD_ScanForBeadCreation();
    model.PAD_UpdateCooldown(1.f);
    EXPECT_EQ(model.startSearch(0, 0, 1, 1, 0), nullptr);
}

TEST(BoardGridMatrix, RebuildFreesTheOldCellsAndStartsFresh) {
    CTrackUserData model;
    ASSERT_TRUE(model.CreateBoardGridMatrix(4, 5));
    model.GetBoardGridMatrix(1, 1)->nType = BOARD_GRID_BLOCKED;
    ASSERT_TRUE(model.CreateBoardGridMatrix(3, 3));
    // (1, 1) exists in both sizes, so a normal type here shows that the blocked mark was not
    // carried over.
    EXPECT_EQ(model.GetBoardGridMatrix(1, 1)->nType, BOARD_GRID_NORMAL);
    // Column 3 was valid at width 4 and must be gone at width 3.
    EXPECT_EQ(model.GetBoardGridMatrix(3, 0), nullptr);
    // Creation blocks the top row itself, and with three rows that is y = 2.
    EXPECT_EQ(model.GetBoardGridMatrix(0, 2)->nType, BOARD_GRID_BLOCKED);
    EXPECT_FLOAT_EQ(model.GetBoardGridMatrix(2, 1)->fFallCooldown, -1.f);
    EXPECT_EQ(model.GetBoardGridMatrix(2, 1)->nDepth, -1);
}

TEST(BoardTables, PictureNamesCarryTwoDigitPhases) {
    EXPECT_STREQ(BEAD_BODY_MAIN_PHASE_PNG_ARR[0], "tex_bead_body_main_phase_00.png");
    EXPECT_STREQ(BEAD_BODY_MAIN_PHASE_PNG_ARR[17], "tex_bead_body_main_phase_17.png");
    EXPECT_STREQ(BEAD_BODY_GLOW_PHASE_PNG_ARR[9], "tex_bead_body_glow_phase_09.png");
    EXPECT_STREQ(GAME_MODE_TEXT[GAME_MODE_02], "Relax");
    // Each phase is worth twice the one before it: phase 1 gives 1, phase 2 gives 2, phase 5 gives
    // 16. Phase 0 is left out because the shift count would be negative.
    for (int p = 1; p < PHASE_COUNT; ++p) {
        EXPECT_EQ(anPhaseValue[p], 1 << (p - 1));
    }
}

}  // namespace
