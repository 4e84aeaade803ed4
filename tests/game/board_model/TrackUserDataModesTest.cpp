/*
 * Checks what each game mode sets up before play, which starting board results and when a score
 * counts as a new best. Preparation fills a queue of beads, and the first refill then places them
 * on a freshly built board. The layout depends on lrand48, so the tests seed it with srand48 to
 * make the draws predictable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board_model/TrackUserData.h"
#include "support/board_model/BoardDriver.h"

namespace {

TEST(Modes, PreparationsSetTheirSettings) {
    const struct {
        void (CTrackUserData::*pPrepare)();
        float fScale;
        int nTime;
        // A starting board needs 16 beads, one for each visible cell. The tutorial queues 5 more
        // for its first refills.
        size_t nQueued;
    } cases[] = {
        {&CTrackUserData::Mode01_PrepareToPlay, 0.9f, 12, 16},
        {&CTrackUserData::Mode02_PrepareToPlay, 0.9f, 999, 16},
        {&CTrackUserData::Mode03_PrepareToPlay, 0.85f, 60, 16},
        {&CTrackUserData::ModeTutorial_PrepareToPlay, 0.9f, 120, 21},
    };
    for (const auto& c : cases) {
        CTrackUserData model;
        // Starting from row 0 makes the advance to row 1 visible, and the refill bag must then
        // hold that row's 16 entries in table order.
        model.m_nTableRow = 0;
        srand48(7);
        (model.*c.pPrepare)();
        EXPECT_EQ(model.m_nTableRow, 1);
        EXPECT_FLOAT_EQ(model.m_fMoveTimeScale, c.fScale);
        EXPECT_FLOAT_EQ(model.m_fMergeTimeScale, c.fScale);
        EXPECT_EQ(model.m_sActiveData.GetTime(), c.nTime);
        EXPECT_EQ(model.m_vecBeadPreCreationQueue.size(), c.nQueued);
        EXPECT_EQ(model.m_vecRefillBag, std::vector<int32_t>(aanPhaseRefresh[1], aanPhaseRefresh[1] + 16));
        // Among these cases the tutorial alone has a time of 120, so the time doubles as the
        // expected flag.
        EXPECT_EQ(model.m_bTutorial, c.nTime == 120);
    }
}

// The first refill lays out the queued starting board.
std::string StartingBoard(CTrackUserData& model) {
    // The driver ends with this function, but the board stays in the model for the caller to
    // inspect.
    CBoardDriver driver(model);
    driver.BuildBoard();
    model.PAD_ScanForBeadCreation();
    driver.ProcessCreations();
    return driver.Picture();
}

TEST(Modes, StartingBoardIsTheTableShiftedByTheTwoDraws) {
    for (long nSeed = 0; nSeed < 40; ++nSeed) {
        srand48(nSeed);
        // Takes the same two draws that preparation will make. The first shifts the columns and
        // the second the rows.
        const int a = static_cast<int>(lrand48() % 4);
        const int b = static_cast<int>(lrand48() % 4);
        // Seeding again rewinds the generator, so preparation receives the two numbers just drawn.
        srand48(nSeed);
        CTrackUserData model;
        model.Mode02_PrepareToPlay();
        StartingBoard(model);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Both shifts wrap at 4. With a = 1 and b = 2, cell (3, 3) reads table row (2 + 3)
                // % 4 = 1 and column (1 + 3) % 4 = 0.
                ASSERT_EQ(model.GetBoardGridMatrix(x, y)->pBeadEntity->nPhase,
                          aaanBoardPhaseInitial[1][(b + y) % 4][(a + x) % 4])
                    << "seed " << nSeed << " cell " << x << "," << y;
            }
        }
        if (a == 0 && b == 0) {
            // Column 0 from the bottom and row 0 from the left both read 4 3 2 1.
            EXPECT_EQ(StartingBoard(model), "1 2 3 2/2 1 4 3/3 2 1 2/4 3 2 1");
        }
    }
}

TEST(Modes, TutorialBoardIsLaidOutAsWritten) {
    CTrackUserData model;
    model.ModeTutorial_PrepareToPlay();
    EXPECT_EQ(StartingBoard(model), "5 3 4 2/4 1 5 1/2 4 2 6/1 2 1 2");
    // 21 beads were queued and 16 went onto the board.
    EXPECT_EQ(model.m_vecBeadPreCreationQueue.size(), 5u) << "the first refills after play starts use these";
    EXPECT_EQ(model.m_vecBeadPreCreationQueue.front().nPhase, 5);
}

TEST(Modes, NewBestScoreRules) {
    // In GAME_MODE_02 a lower score is better, and a best of 0 means none is recorded yet: 9 beats
    // 10, and 12 beats 0. The other scored modes need a strictly higher score, so 400 against 400
    // is no record. The tutorial's 999 is not one either.
    const struct {
        K_GAME_MODE nMode;
        int nScore;
        int nBest;
        bool bNew;
    } cases[] = {
        {GAME_MODE_02, 12, 0, true},         {GAME_MODE_02, 12, 10, false},   {GAME_MODE_02, 9, 10, true},
        {GAME_MODE_01, 500, 400, true},      {GAME_MODE_01, 400, 400, false}, {GAME_MODE_03, 1, 0, true},
        {GAME_MODE_TUTORIAL, 999, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CTrackUserData::IsNewBestScore(c.nMode, c.nScore, c.nBest), c.bNew)
            << GAME_MODE_TEXT[c.nMode] << " " << c.nScore << " vs " << c.nBest;
    }
}

}  // namespace
