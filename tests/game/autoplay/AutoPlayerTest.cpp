// The built-in player: what it is shown, that its drags are legal and the
// finger reaches their targets through the corner zones, that it finds a
// goal one drag away without touching the game's generator, that it plays
// whole games far better than random drags, and that a seeded game is the
// same game every time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "autoplay/AutoPlayer.h"
#include "autoplay/FingerPath.h"
#include "autoplay/ModelRound.h"
#include "autoplay/RandomPlayer.h"
#include "support/autoplay/FingerTracker.h"
#include "support/board_model/BoardDriver.h"

namespace {

// A cheaper player for whole games: the same search, looking further after
// the best few drags only.
SAutoPlayerSettings QuickSettings() {
    SAutoPlayerSettings settings;
    settings.nPositionBudget = 1200;
    return settings;
}

// A board waiting for a drag in a mode, with a goal round under way.
struct SWaitingBoard {
    CTrackUserData model;
    CBoardDriver driver{model};

    SWaitingBoard(K_GAME_MODE nMode, const std::vector<std::vector<int>>& vecRows) {
        driver.BuildBoard();
        driver.PlaceRows(vecRows);
        model.m_nGameMode = nMode;
        model.m_fMergeTimeScale = model.m_fMoveTimeScale = 0.9f;
        driver.Rules().PlayFromRest();
    }
    void Round(int nRound, std::initializer_list<int> goalPhases) {
        model.m_nCurrentRound = model.m_nTargetRound = nRound;
        for (int nPhase : goalPhases) {
            model.CreateGoalBead(nPhase);
        }
        driver.ShowGoals();
    }
};

// Two 4s that one drag brings together under a goal of 5; nothing else links.
const std::vector<std::vector<int>> TWO_FOURS_APART = {{1, 2, 3, 1}, {3, 4, 1, 2}, {1, 2, 3, 4}, {2, 3, 1, 2}};

std::string PathText(const std::vector<SIntPoint>& vecCells) {
    std::string s;
    for (const SIntPoint& cell : vecCells) {
        s += "(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
    }
    return s;
}

// The finger along its path, sampled between its turns as a 60 Hz finger
// is: each bead move it makes must be the path's next cell, a diagonal one
// made from a corner zone, and it must reach the last. onStep sees each move.
constexpr int FINGER_SAMPLES = 6;

template <class OnStep>
void ReplayFinger(const SBoardGeometry& geometry, const std::vector<SIntPoint>& vecCells, OnStep onStep) {
    std::vector<SBoardPosition> vecPoints;
    MakeFingerPath(geometry, vecCells, vecPoints);
    CFingerTracker finger(geometry, vecCells.front());
    size_t nNext = 1;
    for (size_t i = 1; i < vecPoints.size(); ++i) {
        for (int k = 1; k <= FINGER_SAMPLES; ++k) {
            const float t = static_cast<float>(k) / FINGER_SAMPLES;
            const SBoardPosition point = {vecPoints[i - 1].x + t * (vecPoints[i].x - vecPoints[i - 1].x),
                                          vecPoints[i - 1].y + t * (vecPoints[i].y - vecPoints[i - 1].y)};
            const SIntPoint before = finger.Bead();
            if (!finger.Move(point)) {
                continue;
            }
            ASSERT_LT(nNext, vecCells.size()) << "the finger went past the target";
            ASSERT_TRUE(finger.Bead().x == vecCells[nNext].x && finger.Bead().y == vecCells[nNext].y)
                << "step " << nNext << " went to (" << finger.Bead().x << "," << finger.Bead().y << ")";
            const bool bDiagonal = finger.Bead().x != before.x && finger.Bead().y != before.y;
            EXPECT_EQ(finger.FromCorner(), bDiagonal) << "step " << nNext << ": diagonal steps go through a corner";
            onStep(before, finger.Bead());
            ++nNext;
        }
    }
    EXPECT_EQ(nNext, vecCells.size()) << "the finger stopped short";
}

}  // namespace

TEST(FingerPath, EveryDragOfTheBoardReachesItsTargetThroughTheCornerZones) {
    const SBoardGeometry geometries[] = {{130.f, 118.f, 41.f, 207.f}, {96.f, 96.f, 0.f, 0.f}};
    std::vector<SIntPoint> vecCells;
    for (const SBoardGeometry& geometry : geometries) {
        for (int nFrom = 0; nFrom < VIEW_CELLS; ++nFrom) {
            for (int nTo = 0; nTo < VIEW_CELLS; ++nTo) {
                CSearchBoard::PathCells(ViewCell(nFrom), ViewCell(nTo), vecCells);
                ASSERT_FALSE(vecCells.empty());
                SCOPED_TRACE("path " + PathText(vecCells));
                ReplayFinger(geometry, vecCells, [](const SIntPoint&, const SIntPoint&) {});
            }
        }
    }
}

TEST(BoardView, ShowsTheBoardAndOnlyTheGoalsOnShow) {
    SWaitingBoard board(GAME_MODE_02, TWO_FOURS_APART);
    board.Round(3, {5, 6});
    board.model.CreateGoalBead(7);  // not on the panel yet
    board.model.m_sActiveData.AddScore(12);

    const SBoardView view = ReadBoardView(board.model);
    EXPECT_EQ(view.PhaseAt(0, 3), 1);
    EXPECT_EQ(view.PhaseAt(1, 2), 4);
    EXPECT_EQ(view.PhaseAt(3, 1), 4);
    ASSERT_EQ(view.nGoalBeadCount, 2);
    EXPECT_EQ(view.asGoalBead[1].nPhase, 6);
    EXPECT_EQ(view.RemainingGoals(), 2);
    EXPECT_EQ(view.nScore, 12);
    EXPECT_EQ(view.nRound, 3);
}

TEST(AutoPlayer, MeetsAGoalOneDragAwayAndLeavesTheGamesGeneratorAlone) {
    SWaitingBoard board(GAME_MODE_02, TWO_FOURS_APART);
    board.Round(2, {5});  // finishing it starts round 3, whose goals are drawn
    CAutoPlayer player;
    SPlayerDrag drag;

    srand48(42);
    const long nExpected = lrand48();
    srand48(42);
    ASSERT_TRUE(player.ChooseDrag(ReadBoardView(board.model), drag));
    EXPECT_EQ(lrand48(), nExpected) << "thinking drew from the game's generator";
    EXPECT_GT(player.LastPositions(), 0);

    ASSERT_TRUE(board.driver.Drag(drag.ptFrom.x, drag.ptFrom.y, drag.ptTo.x, drag.ptTo.y));
    board.driver.Release();
    EXPECT_EQ(board.model.m_nCurrentRound, 3) << "drag " << PathText(drag.vecCells);
    EXPECT_EQ(board.driver.CheckConsistency(), "");
}

TEST(AutoPlayer, ChoosesLegalDragsWhoseFingerPathReachesTheTarget) {
    // Boards of every mode, the last one with holes a drag can pass.
    const struct {
        K_GAME_MODE nMode;
        std::vector<std::vector<int>> vecRows;
    } cases[] = {
        {GAME_MODE_02, TWO_FOURS_APART},
        {GAME_MODE_03, {{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, 1, 2, 3}}},
        {GAME_MODE_01, {{6, 5, 2, 1}, {2, 7, 3, 2}, {3, 1, 5, 3}, {1, 2, 1, 2}}},
        {GAME_MODE_03, {{0, 0, 0, 0}, {0, 3, 0, 0}, {2, 1, 0, 0}, {1, 2, 1, 0}}},
    };
    // Cells that are not square and a board away from the layer's origin.
    const SBoardGeometry geometry = {130.f, 118.f, 41.f, 207.f};
    for (const auto& c : cases) {
        SWaitingBoard board(c.nMode, c.vecRows);
        board.Round(1, {6});
        CAutoPlayer player(QuickSettings());
        SPlayerDrag drag;
        ASSERT_TRUE(player.ChooseDrag(ReadBoardView(board.model), drag));
        SCOPED_TRACE("drag " + PathText(drag.vecCells));

        ASSERT_NE(board.model.GetBoardGridMatrix(drag.ptFrom.x, drag.ptFrom.y)->pBeadEntity, nullptr);
        ASSERT_GE(drag.vecCells.size(), 2u);
        EXPECT_TRUE(drag.vecCells.front().x == drag.ptFrom.x && drag.vecCells.front().y == drag.ptFrom.y);
        EXPECT_TRUE(drag.vecCells.back().x == drag.ptTo.x && drag.vecCells.back().y == drag.ptTo.y);

        // The finger moves the bead one path cell at a time, and the board
        // ends as the whole drag leaves it.
        ReplayFinger(geometry, drag.vecCells, [&](const SIntPoint& from, const SIntPoint& to) {
            ASSERT_TRUE(board.driver.Drag(from.x, from.y, to.x, to.y));
        });

        SWaitingBoard whole(c.nMode, c.vecRows);
        ASSERT_TRUE(whole.driver.Drag(drag.ptFrom.x, drag.ptFrom.y, drag.ptTo.x, drag.ptTo.y));
        EXPECT_EQ(board.driver.Picture(), whole.driver.Picture());
    }
}

TEST(AutoPlayer, PlaysWholeGamesFarBetterThanRandomDrags) {
    constexpr int SEEDS = 5;
    constexpr int MOVE_CAP = 3000;
    double fRelaxMoves = 0.;
    double fRandomRelaxMoves = 0.;
    double fLinkerScore = 0.;
    double fRandomLinkerScore = 0.;
    for (int nSeed = 1; nSeed <= SEEDS; ++nSeed) {
        CAutoPlayer player(QuickSettings());
        CRandomPlayer random(static_cast<uint32_t>(nSeed));
        CModelRound round;

        round.Start(GAME_MODE_02, nSeed);
        const SRoundResult relax = round.Play(player, MOVE_CAP);
        EXPECT_TRUE(relax.bGameOver) << "seed " << nSeed;
        EXPECT_EQ(relax.nRoundsCleared, FINAL_ROUND) << "seed " << nSeed;
        EXPECT_EQ(relax.nScore, relax.nMoves);
        fRelaxMoves += relax.nMoves;
        round.Start(GAME_MODE_02, nSeed);
        fRandomRelaxMoves += round.Play(random, MOVE_CAP).nMoves;

        round.Start(GAME_MODE_03, nSeed);
        const SRoundResult linker = round.Play(player, MOVE_CAP);
        EXPECT_TRUE(linker.bGameOver) << "seed " << nSeed;
        fLinkerScore += linker.nScore;
        round.Start(GAME_MODE_03, nSeed);
        fRandomLinkerScore += round.Play(random, MOVE_CAP).nScore;
    }
    std::cout << "mean over " << SEEDS << " seeds: Relax drags " << fRelaxMoves / SEEDS << " (random "
              << fRandomRelaxMoves / SEEDS << "), Linker score " << fLinkerScore / SEEDS << " (random "
              << fRandomLinkerScore / SEEDS << ")\n";
    EXPECT_LT(fRelaxMoves * 3., fRandomRelaxMoves);
    EXPECT_GT(fLinkerScore, 3. * fRandomLinkerScore);
}

TEST(AutoPlayer, ASeededGameIsTheSameGameEveryTime) {
    for (K_GAME_MODE nMode : {GAME_MODE_01, GAME_MODE_02, GAME_MODE_03}) {
        SRoundResult aResult[2];
        SBoardView aView[2];
        for (int i = 0; i < 2; ++i) {
            CModelRound round;
            round.Start(nMode, 77);
            CAutoPlayer player;
            aResult[i] = round.Play(player, 6);
            aView[i] = ReadBoardView(round.Model());
        }
        EXPECT_EQ(aResult[0].nMoveHash, aResult[1].nMoveHash) << GAME_MODE_TEXT[nMode];
        EXPECT_EQ(aResult[0].nMoves, aResult[1].nMoves);
        EXPECT_EQ(aResult[0].nScore, aResult[1].nScore);
        EXPECT_EQ(aResult[0].nFrames, aResult[1].nFrames);
        EXPECT_TRUE(std::equal(std::begin(aView[0].anPhase), std::end(aView[0].anPhase), std::begin(aView[1].anPhase)));
    }
}
