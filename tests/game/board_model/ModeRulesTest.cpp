// The modes' numbers as the game's rules give them, written out here as
// tables: the seconds a delivered goal adds in Relay, the clock's freeze at
// a round's start, the Linker bar's fill per link and its x2 threshold, a
// Linker round that ends only once its board has settled, and a fall that
// keeps accelerating. No expected value is computed by the model itself.
#include <gtest/gtest.h>

#include <vector>

#include "board_model/TrackBoardRules.h"
#include "support/board_model/BoardDriver.h"

namespace {

// No two equal neighbours anywhere.
const std::vector<std::vector<int>> QUIET_ROWS = {{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, 1, 2, 3}};

struct SCountingListener : IBoardListener {
    int nGameEnds = 0;
    int nGameEndFrame = -1;
    int nFrame = 0;
    void OnBoardEvent(const SBoardEvent& event) override {
        if (event.nKind == BOARD_EVENT_GAME_END_FINISH || event.nKind == BOARD_EVENT_GAME_END_TIME_UP) {
            if (nGameEnds++ == 0) nGameEndFrame = nFrame;
        }
    }
};

// ---- Relay: the seconds a delivered goal adds ---------------------------

struct SGoalTimeCase {
    const char* name;
    K_GAME_MODE nMode;
    int nRound;      // the round under way
    int nBeadPhase;  // a bead goal of this phase, or 0
    int nChainStart, nChainLast;
    int nSecondsAtOnce;  // reckoned from the seconds table by hand
    int nSecondsInAll;   // once every burst of a chain has landed
};

// The seconds table: phase 0..17 -> 0 1 1 2 2 3 6 12 24 48 96 192 384 768 ...
const SGoalTimeCase GOAL_TIME_CASES[] = {
    {"Relay round 1, a 32 (phase 6)", GAME_MODE_01, 1, 6, 0, 0, 6, 6},
    {"Relay round 3, a 64 (phase 7)", GAME_MODE_01, 3, 7, 0, 0, 12, 12},
    {"Relay round 5, a 16 (phase 5)", GAME_MODE_01, 5, 5, 0, 0, 3, 3},
    {"Relay round 7, a 256 (phase 9)", GAME_MODE_01, 7, 9, 0, 0, 48, 48},
    {"Relay round 2, chain 4..6", GAME_MODE_01, 2, 0, 4, 6, 6, 6 + 3 + 2},
    {"Relay round 6, chain 4..8", GAME_MODE_01, 6, 0, 4, 8, 24, 24 + 12 + 6 + 3 + 2},
    {"Relay round 8 (final), a 256", GAME_MODE_01, 8, 9, 0, 0, 0, 0},
    {"Relay round 8 (final), chain 5..9", GAME_MODE_01, 8, 0, 5, 9, 0, 0},
    {"Relax round 1, a 32", GAME_MODE_02, 1, 6, 0, 0, 0, 0},
    {"Relax round 2, chain 4..6", GAME_MODE_02, 2, 0, 4, 6, 0, 0},
};

// Delivers the case's goal to a board at rest with 20 s on the clock.
struct SGoalRound {
    CTrackUserData model;
    CBoardDriver driver{model};
    explicit SGoalRound(const SGoalTimeCase& c) {
        model.m_nGameMode = c.nMode;
        driver.BuildBoard();
        driver.PlaceRows(QUIET_ROWS);
        driver.Rules().PlayFromRest();
        model.m_nCurrentRound = model.m_nTargetRound = c.nRound;
        model.m_sActiveData.SetTime(20);
        if (c.nBeadPhase > 0) {
            driver.Rules().GoalBeadArrived(model.CreateGoalBead(c.nBeadPhase));
        } else {
            driver.Rules().GoalBitChainArrived(model.CreateGoalBitChain(c.nChainStart, c.nChainLast));
        }
    }
    // Frames that keep the clock below its next second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) driver.Rules().Update(FIXED_FRAME_TIME);
    }
};

TEST(ModeRules, RelayGoalsAddTheirSecondsBeforeTheFinalRoundOnly) {
    for (const SGoalTimeCase& c : GOAL_TIME_CASES) {
        SCOPED_TRACE(c.name);
        SGoalRound round(c);
        EXPECT_EQ(round.model.m_sActiveData.GetTime(), 20 + c.nSecondsAtOnce);
        round.Frames(45);  // 0.75 s: every burst of a five-bead chain
        EXPECT_EQ(round.model.m_sActiveData.GetTime(), 20 + c.nSecondsInAll);
    }
}

// The board waits after a finished goal: 0.83 s for a bead goal, a sixth
// of a second per phase of a chain's span plus 0.66 s for a chain goal.
TEST(ModeRules, AFinishedGoalHoldsTheBoardForItsWait) {
    struct {
        SGoalTimeCase goal;
        float fWait;
    } const cases[] = {
        {{"a 32", GAME_MODE_02, 1, 6, 0, 0, 0, 0}, 0.83f},
        {{"chain 4..6", GAME_MODE_02, 2, 0, 4, 6, 0, 0}, 2 * 0.1667f + 0.66f},
        {{"chain 4..8", GAME_MODE_01, 6, 0, 4, 8, 0, 0}, 4 * 0.1667f + 0.66f},
    };
    for (const auto& c : cases) {
        SGoalRound round(c.goal);
        EXPECT_NEAR(round.driver.Rules().TakeState().fGoalWaitTimer, c.fWait, 1e-4f) << c.goal.name;
    }
}

// A chain 4..7: the 64 bursts first and adds its 12 s, then the 32, 16 and
// 8 burst a sixth of a second apart, adding 6, 3 and 2.
TEST(ModeRules, AChainGoalAddsItsSecondsOneBeadAtATime) {
    SGoalRound round({"Relay round 4, chain 4..7", GAME_MODE_01, 4, 0, 4, 7, 0, 0});
    struct {
        int nFrame, nTime;
    } const steps[] = {{0, 32}, {9, 32}, {11, 38}, {19, 38}, {21, 41}, {29, 41}, {31, 43}, {50, 43}};
    int nFrame = 0;
    for (const auto& step : steps) {
        round.Frames(step.nFrame - nFrame);
        nFrame = step.nFrame;
        EXPECT_EQ(round.model.m_sActiveData.GetTime(), step.nTime) << "frame " << step.nFrame;
    }
}

// ---- the clock at a round's start ----------------------------------------

struct SClockCase {
    K_GAME_MODE nMode;
    int nFrames;  // of 1/60 s from the first touch
    int nTime;    // the clock then
};

// Relay starts at 12 s and stands still for 1.4 s as its first round opens:
// its first second runs out 2.4 s in. Linker starts at 60 and never stops.
const SClockCase CLOCK_CASES[] = {
    {GAME_MODE_01, 80, 12}, {GAME_MODE_01, 140, 12}, {GAME_MODE_01, 148, 11}, {GAME_MODE_01, 208, 10},
    {GAME_MODE_03, 58, 60}, {GAME_MODE_03, 62, 59},  {GAME_MODE_03, 122, 58},
};

TEST(ModeRules, RelayFreezesItsClockAsARoundOpensAndLinkerNever) {
    for (const SClockCase& c : CLOCK_CASES) {
        SCOPED_TRACE(std::string(GAME_MODE_TEXT[c.nMode]) + " after " + std::to_string(c.nFrames) + " frames");
        srand48(77);
        CTrackUserData model;
        CBoardDriver driver(model);
        model.m_nGameMode = c.nMode;
        driver.BuildBoard();
        ASSERT_TRUE(model.PrepareToPlay());
        driver.ProcessCreations();
        driver.Rules().PerformPlaying();
        for (int n = 0; n < c.nFrames; ++n) {
            driver.Rules().Update(FIXED_FRAME_TIME);
            driver.ShowGoals();
        }
        EXPECT_EQ(model.m_sActiveData.GetTime(), c.nTime);
    }
}

// ---- the Linker bar ------------------------------------------------------

// Phase bits: phase p is bit 1 << (p - 1).
constexpr int Bits(int nFrom, int nTo) {
    int n = 0;
    for (int p = nFrom; p <= nTo; ++p) n |= 1 << (p - 1);
    return n;
}

TEST(ModeRules, EachLinkFillsTheBarByTwiceItsRunLessOneDoubled) {
    struct {
        int nPhase, nBitChain;
        float fFactor;
        int nPoints;
    } const cases[] = {
        {4, Bits(3, 4), 2.f, 6},                             // a plain merge: run 2 -> (2*2-1)*2
        {4, Bits(2, 4), 2.f, 10},                            // run 3
        {5, Bits(2, 5), 2.f, 14},                            // run 4
        {9, Bits(5, 9), 2.f, 18},                            // run 5
        {4, Bits(3, 4), 1.f, 3},                             // the lesson's demonstration counts once
        {6, Bits(4, 4) | Bits(6, 6), 2.f, 2 * (2 * 1 - 1)},  // a gap: the run is the phase alone, i = 1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CTrackUserData::GetBitChainBonusPoints(c.nPhase, c.nBitChain, c.fFactor), c.nPoints)
            << "phase " << c.nPhase << " chain " << c.nBitChain;
    }
}

TEST(ModeRules, TwelvePointsLightAnArrowAndTheFourteenthFiresTheDouble) {
    CTrackUserData model;
    CBoardDriver driver(model);
    model.m_nGameMode = GAME_MODE_03;
    driver.BuildBoard();
    // Plain merges of 6 points each: 2 light one arrow, 28 fill the bar.
    for (int nMerge = 1; nMerge <= 27; ++nMerge) {
        ASSERT_FALSE(model.ApplyBonusPoints(6)) << "merge " << nMerge;
        EXPECT_EQ(model.m_sActiveData.GetBonusPoints(), 6 * nMerge);
        EXPECT_EQ(model.m_sActiveData.GetBonusLevel(), 6 * nMerge / 12) << "merge " << nMerge;
    }
    EXPECT_EQ(model.m_sActiveData.GetBonusLevel(), 13);
    EXPECT_TRUE(model.ApplyBonusPoints(6)) << "168 points: the x2";
    EXPECT_EQ(model.m_sActiveData.GetBonusPoints(), 0);
    EXPECT_EQ(model.m_sActiveData.GetBonusLevel(), 0);

    // Points over the threshold stay on the bar after the double.
    CTrackUserData other;
    other.m_nGameMode = GAME_MODE_03;
    ASSERT_FALSE(other.ApplyBonusPoints(160));
    EXPECT_EQ(other.m_sActiveData.GetBonusLevel(), 13);
    EXPECT_TRUE(other.ApplyBonusPoints(30));
    EXPECT_EQ(other.m_sActiveData.GetBonusPoints(), 190 - 168);
    EXPECT_EQ(other.m_sActiveData.GetBonusLevel(), 1);
}

// ---- Linker ends only on a board at rest ---------------------------------

TEST(ModeRules, LinkerEndsOnlyOnceItsBoardHasSettled) {
    CTrackUserData model;
    CBoardDriver driver(model);
    SCountingListener listener;
    model.m_nGameMode = GAME_MODE_03;
    model.m_fMoveTimeScale = model.m_fMergeTimeScale = 0.85f;
    model.m_vecRefillBag.assign(aanPhaseRefresh[1], aanPhaseRefresh[1] + 16);
    driver.BuildBoard();
    // Dragging the 2 at (0,0) right makes 1 1 2 in the bottom row: a chain.
    driver.PlaceRows({{3, 4, 3, 4}, {4, 3, 4, 3}, {3, 4, 3, 4}, {2, 1, 1, 4}});
    driver.Rules().SetListener(&listener);
    driver.Rules().PlayFromRest();
    model.m_sActiveData.SetTime(1);
    ASSERT_TRUE(driver.Drag(0, 0, 1, 0));
    driver.Rules().PAD_ReleaseDrag(1, 0);
    bool bTimeUpWhileBusy = false;
    for (; listener.nFrame < 600 && listener.nGameEnds == 0; ++listener.nFrame) {
        driver.Rules().Update(FIXED_FRAME_TIME);
        if (driver.Rules().IsPlayTimeUp() && driver.Rules().GetBoardState() != BOARD_STATE_WAIT_INPUT &&
            listener.nGameEnds == 0) {
            bTimeUpWhileBusy = true;
        }
    }
    ASSERT_TRUE(bTimeUpWhileBusy) << "the second ran out while the chain was still merging";
    EXPECT_EQ(listener.nGameEnds, 1);
    EXPECT_GT(listener.nGameEndFrame, 60) << "the end waits for the board, not the clock";
    EXPECT_EQ(driver.Picture().find('.'), std::string::npos) << "the board refilled before the end";
}

// ---- a fall that keeps going keeps accelerating --------------------------

TEST(ModeRules, AFallThatContinuesRunsOnAlongTheSameCurve) {
    CTrackUserData model;
    CBoardDriver driver(model);
    model.m_nGameMode = GAME_MODE_02;
    model.m_fMoveTimeScale = 0.9f;
    driver.BuildBoard();
    SBeadEntity* pBead = driver.Place(0, 3, 2);
    driver.Rules().PlayFromRest();
    pBead->vecMoveQueue = {{0, -3}, {0, -2}};
    ASSERT_TRUE(driver.Rules().TryToMoveBeadEntity(pBead));
    // duration(3) and then duration(5) - duration(3) from the move table,
    // times the move time scale 0.9.
    EXPECT_NEAR(pBead->fMoveTimeLeft, 0.543125f * 0.9f, 1e-4f);
    pBead->fMoveTimeLeft = 0.f;
    driver.Rules().Update(FIXED_FRAME_TIME);  // the first step ends; the second starts at once
    ASSERT_TRUE(pBead->bMoving);
    EXPECT_NEAR(pBead->fMoveTimeLeft, (0.785108f - 0.543125f) * 0.9f, 1e-4f);
}

// A landed bead bounces up and back, 0.05 s each way, then rests a third of
// a second before it may link again.
TEST(ModeRules, ALandedBeadBouncesForATenthOfASecondThenSettles) {
    CTrackUserData model;
    CBoardDriver driver(model);
    model.m_nGameMode = GAME_MODE_02;
    model.m_fMoveTimeScale = 1.f;
    driver.BuildBoard();
    driver.Rules().PlayFromRest();
    SBeadEntity* pBead = driver.Place(0, 1, 2);
    pBead->vecMoveQueue = {{0, -1}};
    ASSERT_TRUE(driver.Rules().TryToMoveBeadEntity(pBead));
    pBead->fMoveTimeLeft = 0.f;
    driver.Rules().Update(FIXED_FRAME_TIME);  // lands
    ASSERT_TRUE(pBead->bBouncing);
    for (int n = 0; n < 5; ++n) driver.Rules().Update(FIXED_FRAME_TIME);
    EXPECT_TRUE(pBead->bBouncing) << "0.083 s of a 0.1 s bounce";
    driver.Rules().Update(FIXED_FRAME_TIME);
    driver.Rules().Update(FIXED_FRAME_TIME);
    EXPECT_FALSE(pBead->bBouncing) << "0.117 s";
    EXPECT_NEAR(pBead->fSettleTime, 0.33f, FIXED_FRAME_TIME + 1e-4f);
}

}  // namespace

namespace {

// The HUD is told the time on every frame the clock runs, so the last ten
// seconds' icon pulses without a pause; a frozen clock tells nothing.
TEST(ModeRules, TheRunningClockShowsTheTimeEveryFrame) {
    struct STimeLog : IBoardListener {
        std::vector<int> vecShown;
        void OnBoardEvent(const SBoardEvent& event) override {
            if (event.nKind == BOARD_EVENT_TIME) vecShown.push_back(event.nValue);
        }
    } log;
    CTrackUserData model;
    CBoardDriver driver(model);
    model.m_nGameMode = GAME_MODE_03;
    driver.BuildBoard();
    driver.PlaceRows(QUIET_ROWS);
    driver.Rules().SetListener(&log);
    driver.Rules().PlayFromRest();
    model.m_sActiveData.SetTime(9);
    for (int n = 0; n < 90; ++n) driver.Rules().Update(FIXED_FRAME_TIME);
    ASSERT_EQ(log.vecShown.size(), 90u);
    EXPECT_EQ(log.vecShown[0], 9);
    EXPECT_EQ(log.vecShown[58], 9);
    EXPECT_EQ(log.vecShown[60], 8);
    EXPECT_EQ(log.vecShown[89], 8);
}

}  // namespace
