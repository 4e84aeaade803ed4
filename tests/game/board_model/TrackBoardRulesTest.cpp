#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board_model/TrackBoardRules.h"
#include "support/board_model/BoardDriver.h"

namespace {

// No two equal neighbours anywhere.
const std::vector<std::vector<int>> QUIET_ROWS = {{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, 1, 2, 3}};

// Records what the rules report, with the frame each event came in.
// A board put straight into one state, the rest of its state kept.
void EnterState(CTrackBoardRules& rules, int32_t nState) {
    SBoardRulesState state = rules.TakeState();
    state.nBoardState = nState;
    rules.RestoreState(state);
}

struct SEventLog : IBoardListener {
    struct SEntry {
        SBoardEvent event;
        int nFrame;
    };
    std::vector<SEntry> vecEntry;
    int nFrame = 0;
    bool bTakeFlights = false;
    std::vector<SBoardEvent> vecFlight;

    void OnBoardEvent(const SBoardEvent& event) override { vecEntry.push_back({event, nFrame}); }
    bool TakeGoalFlight(const SBoardEvent& event) override {
        if (bTakeFlights) {
            vecFlight.push_back(event);
        }
        return bTakeFlights;
    }
    int Count(K_BOARD_EVENT nKind) const {
        int n = 0;
        for (const SEntry& entry : vecEntry) n += entry.event.nKind == nKind ? 1 : 0;
        return n;
    }
    const SEntry* First(K_BOARD_EVENT nKind) const {
        for (const SEntry& entry : vecEntry) {
            if (entry.event.nKind == nKind) return &entry;
        }
        return nullptr;
    }
};

class BoardRules : public ::testing::Test {
protected:
    void Start(K_GAME_MODE nMode, const std::vector<std::vector<int>>& vecRows) {
        model.m_nGameMode = nMode;
        model.m_fMoveTimeScale = 0.9f;
        model.m_fMergeTimeScale = 0.9f;
        model.m_vecRefillBag.assign(aanPhaseRefresh[1], aanPhaseRefresh[1] + 16);
        driver.BuildBoard();
        driver.PlaceRows(vecRows);
        driver.Rules().PlayFromRest();
    }
    // Frames of 1/60 s until the board waits for input again.
    int RunFrames(int nLimit = 2000) {
        driver.Rules().PAD_ReleaseDrag(0, 0);
        for (int n = 0; n < nLimit; ++n) {
            if (driver.Rules().GetBoardState() == BOARD_STATE_WAIT_INPUT) return n;
            ++log.nFrame;
            driver.Rules().Update(FIXED_FRAME_TIME);
        }
        return -1;
    }
    SBeadEntity* At(int x, int y) { return model.GetBoardGridMatrix(x, y)->pBeadEntity; }

    CTrackUserData model;
    CBoardDriver driver{model};
    SEventLog log;
};

TEST_F(BoardRules, DragSwapsAlongThePathAndEntersTheDragState) {
    Start(GAME_MODE_03, QUIET_ROWS);
    SBeadEntity* pDragged = At(0, 0);
    SBeadEntity* pSecond = At(1, 0);
    SBeadEntity* pThird = At(2, 0);
    ASSERT_TRUE(driver.Drag(0, 0, 2, 0));
    EXPECT_EQ(At(2, 0), pDragged);
    EXPECT_EQ(At(0, 0), pSecond);
    EXPECT_EQ(At(1, 0), pThird);
    EXPECT_EQ(driver.Rules().GetBoardState(), BOARD_STATE_PROCESS_TOUCHES_INPUT);
    EXPECT_EQ(driver.Rules().GetReleased().x, -1);
    EXPECT_EQ(pDragged->vecSlidePath.size(), static_cast<size_t>(BEAD_SLIDE_POINTS));
    EXPECT_EQ(driver.CheckConsistency(), "");
}

TEST_F(BoardRules, RelaxCountsOneMovePerDragAndNoneWithoutASwap) {
    Start(GAME_MODE_02, QUIET_ROWS);
    EXPECT_FALSE(driver.Drag(1, 1, 1, 1)) << "no swap: no move";
    EXPECT_EQ(driver.Rules().GetBoardState(), BOARD_STATE_WAIT_INPUT);
    EXPECT_EQ(model.m_sActiveData.GetScore(), 0);

    driver.Rules().SetListener(&log);
    ASSERT_TRUE(driver.Drag(0, 0, 3, 0));  // three swaps
    ASSERT_TRUE(driver.Drag(3, 0, 3, 2));  // the finger goes on: same move
    EXPECT_EQ(model.m_sActiveData.GetScore(), 1);
    EXPECT_EQ(log.Count(BOARD_EVENT_MOVE_COUNTED), 1);
    EXPECT_EQ(log.Count(BOARD_EVENT_LINKS_PREVIEWED), 2);
}

TEST_F(BoardRules, DragsOnlyWhileTheBoardWaitsOrDrags) {
    Start(GAME_MODE_03, QUIET_ROWS);
    EnterState(driver.Rules(), BOARD_STATE_SETTLE);
    EXPECT_FALSE(driver.Drag(0, 0, 1, 0));
    EXPECT_EQ(At(0, 0)->nPhase, 4);
}

// 4 3 2 2 along the bottom after the drag: the preview links the pair and
// the run beyond it, queues nothing and locks nothing; the lift then merges
// the whole run along the links.
TEST_F(BoardRules, PreviewLinksTheRunAndTheLiftFollowsThem) {
    Start(GAME_MODE_03, {{9, 11, 13, 15}, {12, 14, 16, 10}, {15, 9, 11, 13}, {4, 2, 3, 2}});
    ASSERT_TRUE(driver.Drag(1, 0, 2, 0));  // the 2 and the 3 swap: 4 3 2 2
    EXPECT_TRUE(model.m_vecBeadEliminationQueue.empty());
    EXPECT_TRUE(model.m_vecBeadClusterEliminationQueue.empty());
    int nLinks = 0;
    for (const SBeadEntity* pBead : model.m_vecBeadEntity) {
        EXPECT_FALSE(pBead->bLocked);
        nLinks += pBead->pLinkNext != nullptr ? 1 : 0;
    }
    EXPECT_EQ(nLinks, 3) << "2 -> 2 -> 3 -> 4";
    EXPECT_EQ(At(3, 0)->pLinkNext, At(2, 0));
    EXPECT_EQ(At(2, 0)->pLinkNext, At(1, 0));
    EXPECT_EQ(At(1, 0)->pLinkNext, At(0, 0));
    driver.Rules().SettleInstantly();
    EXPECT_EQ(driver.m_nMergeCount, 3);
    EXPECT_EQ(driver.Rules().GetBoardState(), BOARD_STATE_WAIT_INPUT);
    EXPECT_EQ(model.m_vecBeadEntity.size(), 16u);
    EXPECT_EQ(driver.CheckConsistency(), "");
}

TEST(BoardTimings, MoveDurationsAndTheFallCooldownCurve) {
    CTrackUserData model;
    model.m_fMoveTimeScale = 0.9f;
    CTrackBoardRules rules(model);
    const struct {
        int n;
        float fExpected;
    } cases[] = {{0, 0.f}, {1, 0.275f * 0.9f}, {3, 0.543125f * 0.9f}, {18, 1.88506f * 0.9f}, {20, 2.01917f * 0.9f}};
    for (const auto& c : cases) {
        float fDuration = -1.f;
        rules.AssignBeadMoveTimeDuration(c.n, fDuration);
        EXPECT_NEAR(fDuration, c.fExpected, 1e-4f) << c.n;
    }
    float fFull = 0.f;
    rules.AssignBeadMoveTimeDuration(4, fFull);
    const struct {
        int i;
        float fExpected;
    } curve[] = {{0, 0.f}, {2, fFull * std::sin(3.14159265f / 4.f)}, {4, fFull}, {9, fFull}};
    for (const auto& c : curve) {
        float fCooldown = -1.f;
        rules.AssignBeadMoveTimeCooldown(c.i, 4, fCooldown);
        EXPECT_NEAR(fCooldown, c.fExpected, 1e-5f) << c.i;
    }
}

// A bead falls three cells: its move takes duration(3), arms the cooldown
// curve on the cells it passes, and it bounces when it lands; the merge
// state waits for the fall but not for the bounce.
TEST_F(BoardRules, SteppedFallTakesItsDurationAndArmsTheCellsItPasses) {
    Start(GAME_MODE_03, {{5, 2, 3, 4}, {0, 3, 4, 1}, {0, 4, 1, 2}, {0, 1, 2, 3}});
    driver.Rules().SetListener(&log);
    driver.Rules().StartMerge();
    driver.Rules().ForceReleaseDrag(0, 0);
    log.nFrame = 1;
    driver.Rules().Update(FIXED_FRAME_TIME);

    ASSERT_NE(log.First(BOARD_EVENT_BEAD_MOVE), nullptr);
    const SEventLog::SEntry move = *log.First(BOARD_EVENT_BEAD_MOVE);  // the log grows: keep a copy
    const SEventLog::SEntry* pMove = &move;
    EXPECT_EQ(pMove->event.nDY, -3);
    EXPECT_NEAR(pMove->event.fDuration, 0.543125f * 0.9f, 1e-5f);
    EXPECT_NEAR(model.GetBoardGridMatrix(0, 3)->fFallCooldown, 0.f, 1e-6f) << "the cell it leaves";
    EXPECT_NEAR(model.GetBoardGridMatrix(0, 0)->fFallCooldown, pMove->event.fDuration, 1e-5f) << "where it lands";
    EXPECT_EQ(driver.Rules().GetAnimationCount(), 1);

    for (int n = 0; n < 120 && log.First(BOARD_EVENT_BEAD_BOUNCE) == nullptr; ++n) {
        ++log.nFrame;
        driver.Rules().Update(FIXED_FRAME_TIME);
    }
    const SEventLog::SEntry* pBounce = log.First(BOARD_EVENT_BEAD_BOUNCE);
    ASSERT_NE(pBounce, nullptr);
    const int nFrames = static_cast<int>(std::ceil(pMove->event.fDuration / FIXED_FRAME_TIME));
    EXPECT_NEAR(pBounce->nFrame - pMove->nFrame, nFrames, 1);
    EXPECT_EQ(driver.Rules().GetAnimationCount(), 0);
    EXPECT_EQ(driver.Rules().GetBoardState(), BOARD_STATE_SETTLE) << "bounces are not waited for";
    EXPECT_EQ(At(0, 0)->nPhase, 5);
    EXPECT_EQ(log.Count(BOARD_EVENT_BEAD_MOVE), 1);
}

// A pair of 1s whose survivor makes a pair of 2s. Stepped, the merge takes
// its time (the survivor rises merge time scale x 0.166667 s after the
// slide starts) and the two middle columns fall together, so nothing more
// meets. Instant, the first column has fallen before the second merge
// empties its neighbour: the fallen 6 and 7 meet their equals and merge on.
TEST_F(BoardRules, SteppedMergesTakeTheirTimeAndInstantOnesDoNot) {
    const std::vector<std::vector<int>> rows = {{5, 6, 7, 8}, {8, 7, 6, 5}, {5, 6, 7, 8}, {2, 1, 1, 3}};
    Start(GAME_MODE_03, rows);
    driver.Rules().SetListener(&log);
    EnterState(driver.Rules(), BOARD_STATE_PROCESS_TOUCHES_INPUT);
    ASSERT_GE(RunFrames(), 0);
    const SEventLog::SEntry* pSlide = log.First(BOARD_EVENT_BEAD_ELIMINATION);
    const SEventLog::SEntry* pUp = log.First(BOARD_EVENT_UP_PHASE);
    ASSERT_NE(pSlide, nullptr);
    ASSERT_NE(pUp, nullptr);
    EXPECT_NEAR(pSlide->event.fDuration, 0.9f * BEAD_MERGE_STEP_TIME, 1e-5f);
    EXPECT_NEAR(pUp->nFrame - pSlide->nFrame, static_cast<int>(0.9f * BEAD_MERGE_STEP_TIME / FIXED_FRAME_TIME), 1);
    EXPECT_EQ(driver.Rules().GetAnimationCount(), 0);
    const std::string sStepped = driver.Picture();

    CTrackUserData other;
    CBoardDriver instant(other);
    other.m_nGameMode = GAME_MODE_03;
    other.m_vecRefillBag.assign(aanPhaseRefresh[1], aanPhaseRefresh[1] + 16);
    instant.BuildBoard();
    instant.PlaceRows(rows);
    instant.Rules().PlayFromRest();
    EnterState(instant.Rules(), BOARD_STATE_PROCESS_TOUCHES_INPUT);
    instant.Rules().SettleInstantly();
    EXPECT_EQ(sStepped, "5 1 2 8/8 6 7 5/5 7 6 8/3 6 7 3");
    EXPECT_EQ(instant.Picture(), "1 2 1 2/8 1 2 5/5 6 5 8/3 9 8 3");
    EXPECT_EQ(instant.CheckConsistency(), "");
    EXPECT_EQ(driver.CheckConsistency(), "");
}

// A claimed bead's flight belongs to the goal panel: the board waits in the
// goal state until the arrival is reported, then waits the goal's time.
TEST_F(BoardRules, GoalWaitHoldsTheBoardUntilTheFlightArrives) {
    Start(GAME_MODE_02, QUIET_ROWS);
    SGoalBead* pGoal = model.CreateGoalBead(4);
    driver.ShowGoals();
    model.m_nCurrentRound = model.m_nTargetRound = 1;
    log.bTakeFlights = true;
    driver.Rules().SetListener(&log);
    EnterState(driver.Rules(), BOARD_STATE_PROCESS_TOUCHES_INPUT);
    driver.Rules().PAD_ReleaseDrag(0, 0);
    for (int n = 0; n < 600 && log.vecFlight.empty(); ++n) driver.Rules().Update(FIXED_FRAME_TIME);
    ASSERT_EQ(log.vecFlight.size(), 1u);
    EXPECT_EQ(log.vecFlight[0].pGoalBead, pGoal);
    for (int n = 0; n < 600; ++n) driver.Rules().Update(FIXED_FRAME_TIME);
    EXPECT_EQ(driver.Rules().GetBoardState(), BOARD_STATE_GOAL_WAIT) << "the bead is still in the air";

    driver.Rules().GoalBeadArrived(pGoal);
    EXPECT_TRUE(model.m_vecGoalBead.empty());
    EXPECT_NEAR(driver.Rules().TakeState().fGoalWaitTimer, GOAL_BEAD_WAIT_TIME, 1e-6f);
    driver.Rules().Update(FIXED_FRAME_TIME);
    EXPECT_EQ(driver.Rules().GetBoardState(), BOARD_STATE_GOAL_WAIT) << "the goal's own wait runs first";
    ASSERT_GE(RunFrames(), 0);
    EXPECT_EQ(model.m_nCurrentRound, 2) << "goals met: the next round";
    EXPECT_EQ(model.m_vecBeadEntity.size(), 16u);
    EXPECT_EQ(driver.CheckConsistency(), "");
}

// Relay's clock stops at 0, and the board that waits for input then ends
// the game; seconds left at the end turn into score.
TEST_F(BoardRules, RelayClockEndsTheGameAndLeftSecondsBecomeScore) {
    Start(GAME_MODE_01, QUIET_ROWS);
    model.m_sActiveData.SetTime(2);
    driver.Rules().SetListener(&log);
    for (int n = 0; n < 130; ++n) driver.Rules().Update(FIXED_FRAME_TIME);
    EXPECT_TRUE(driver.Rules().IsPlayTimeUp());
    EXPECT_EQ(model.m_sActiveData.GetTime(), 0);
    EXPECT_EQ(log.Count(BOARD_EVENT_GAME_END_TIME_UP), 1);
    for (int n = 0; n < 120; ++n) driver.Rules().Update(FIXED_FRAME_TIME);
    EXPECT_EQ(driver.Rules().GetBoardState(), BOARD_STATE_GAME_OVER);
    EXPECT_EQ(log.Count(BOARD_EVENT_GAME_OVER), 1);

    CTrackUserData other;
    CBoardDriver finished(other);
    other.m_nGameMode = GAME_MODE_01;
    other.m_sActiveData.SetTime(7);
    SBoardRulesState ending;
    ending.bPlaying = true;
    ending.fClockFreezeTimer = CLOCK_FROZEN_FOR_GOOD;
    ending.nBoardState = BOARD_STATE_GAME_END_EFFECT;
    finished.Rules().RestoreState(ending);
    for (int n = 0; n < 60; ++n) finished.Rules().Update(FIXED_FRAME_TIME);
    EXPECT_EQ(other.m_sActiveData.GetScore(), 700);
    EXPECT_EQ(finished.Rules().GetBoardState(), BOARD_STATE_TIME_BONUS);
    for (int n = 0; n < 61; ++n) finished.Rules().Update(FIXED_FRAME_TIME);
    EXPECT_EQ(finished.Rules().GetBoardState(), BOARD_STATE_GAME_OVER);
}

// The tutorial's script answers a merge tick or the goal met by holding the
// board (state none); the rules must leave it held, even when several
// records come due in one long frame.
struct SHoldingLog : SEventLog {
    CTrackBoardRules* pRules = nullptr;
    void OnBoardEvent(const SBoardEvent& event) override {
        SEventLog::OnBoardEvent(event);
        if (event.nKind == BOARD_EVENT_MERGE_TICK || event.nKind == BOARD_EVENT_GOAL_ACHIEVED) {
            pRules->HoldBoard();
        }
    }
};

TEST_F(BoardRules, TheTutorialHoldsTheBoardAtEachMergeTickAndAtItsGoal) {
    // The drag makes 1 1 next to 2 and 4: three links in a row.
    Start(GAME_MODE_TUTORIAL, {{1, 2, 3, 4}, {3, 4, 1, 2}, {4, 3, 4, 1}, {1, 2, 1, 3}});
    SHoldingLog hold;
    hold.pRules = &driver.Rules();
    driver.Rules().SetListener(&hold);
    ASSERT_TRUE(driver.Drag(0, 0, 1, 0));
    driver.Rules().PAD_ReleaseDrag(1, 0);
    auto runUntilHeld = [this] {
        for (int n = 0; n < 50 && driver.Rules().GetBoardState() != BOARD_STATE_NONE; ++n) driver.Rules().Update(1.f);
        return driver.Rules().GetBoardState() == BOARD_STATE_NONE;
    };
    int nTicks = 0;
    while (runUntilHeld() && hold.vecEntry.back().event.nKind == BOARD_EVENT_MERGE_TICK) {
        EXPECT_EQ(hold.Count(BOARD_EVENT_MERGE_TICK), ++nTicks) << "one tick per hold";
        driver.Rules().StartMerge();  // the script lets go
    }
    EXPECT_GE(nTicks, 3);  // 1 + 1, 2 + 2, 4 + 4 and what follows
    ASSERT_EQ(hold.Count(BOARD_EVENT_GOAL_ACHIEVED), 1);
    for (int n = 0; n < 5; ++n) driver.Rules().Update(1.f);
    EXPECT_EQ(driver.Rules().GetBoardState(), BOARD_STATE_NONE) << "the goal's hold was undone";
}

}  // namespace

// A finger picks or moves a bead only while the board waits for one or a
// drag is running; every other state leaves the board to itself.
TEST(BoardRulesState, CanDragOnlyWhileWaitingOrDragging) {
    const struct {
        K_BOARD_STATE nState;
        bool bCanDrag;
    } cases[] = {
        {BOARD_STATE_NONE, false},        {BOARD_STATE_WAIT_INPUT, true}, {BOARD_STATE_PROCESS_TOUCHES_INPUT, true},
        {BOARD_STATE_MERGE, false},       {BOARD_STATE_SETTLE, false},    {BOARD_STATE_GOAL_WAIT, false},
        {BOARD_STATE_GOAL_UPDATE, false}, {BOARD_STATE_REPLENISH, false}, {BOARD_STATE_GAME_END_EFFECT, false},
        {BOARD_STATE_TIME_BONUS, false},  {BOARD_STATE_GAME_OVER, false},
    };
    CTrackUserData model;
    CTrackBoardRules rules(model);
    for (const auto& c : cases) {
        EnterState(rules, c.nState);
        EXPECT_EQ(rules.CanDrag(), c.bCanDrag) << c.nState;
    }
}
