// test-label: render
// Whole rounds on screen: scripted drags through the input queue on a
// pinned seed, and after every move the board must be what the model's
// own stepped settle makes of the same drags on the same seed. Each mode's
// scoring, its clock, its rounds and its end (7 -> 8 -> 9 in Relay, 7 -> 9
// otherwise) with the new best stored.
#include <gtest/gtest.h>

#include <cstdlib>  // seed48
#include <cstring>

#include "board_model/BoardRandom.h"
#include "persistence/CommonUserData.h"
#include "support/board_layer/BoardLayerFixture.h"

using board_layer_test::BoardLayerFixture;
using board_layer_test::ChooseDrag;
using board_layer_test::PictureOf;
using board_layer_test::SDrag;

namespace {

constexpr float DT = 1.f / 60.f;
constexpr int SETTLE_FRAMES = 3000;

bool IsSettling(int32_t nState) {
    return nState >= BOARD_STATE_PROCESS_TOUCHES_INPUT && nState <= BOARD_STATE_REPLENISH;
}

// Both games draw from the one lrand48: each keeps its own generator state
// and puts it in while it runs.
class CRandomState {
public:
    void Enter() { std::memcpy(m_anOther, seed48(m_anMine), sizeof(m_anOther)); }
    void Leave() { std::memcpy(m_anMine, seed48(m_anOther), sizeof(m_anMine)); }

private:
    unsigned short m_anMine[3] = {0, 0, 0};
    unsigned short m_anOther[3] = {0, 0, 0};
};

// The same game without a screen: the model's rules, frames of the same
// dt, the goals shown when the panel would show them, flights landing at once.
class CReferenceBoard : private IBoardListener {
public:
    CReferenceBoard(K_GAME_MODE nMode, int64_t nSeconds) : m_rules(m_model) {
        m_rules.SetListener(this);
        m_random.Enter();
        SeedBoardRandom(nSeconds);
        m_model.m_nGameMode = nMode;
        m_model.CreateStandardBoard();
        m_model.PrepareToPlay();
        m_rules.PerformPlaying();
        m_rules.SettleStepped(DT, SETTLE_FRAMES);
        m_random.Leave();
    }
    // The frames of a finger: down, one move, up, then until the board rests.
    void Drag(const SDrag& drag) {
        m_random.Enter();
        m_rules.Update(DT);
        m_bHeld = true;
        m_to = {drag.toX, drag.toY};
        m_rules.PAD_DragBead(drag.fromX, drag.fromY, drag.toX, drag.toY);
        m_rules.Update(DT);
        if (m_bHeld) m_rules.PAD_ReleaseDrag(drag.toX, drag.toY);
        m_bHeld = false;
        m_rules.Update(DT);
        while (IsSettling(m_rules.GetBoardState())) m_rules.Update(DT);
        m_random.Leave();
    }
    void PlayToTheEnd() {
        m_random.Enter();
        for (int n = 0; n < SETTLE_FRAMES && m_rules.GetBoardState() != BOARD_STATE_GAME_OVER; ++n) m_rules.Update(DT);
        m_random.Leave();
    }

    CTrackUserData m_model;
    CTrackBoardRules m_rules;

private:
    void OnBoardEvent(const SBoardEvent& event) override {
        if (event.nKind == BOARD_EVENT_GOAL_PANEL_REFRESH) {
            m_model.ShowGoals();
        }
        // As the layer drops its fingers when time is up: the drag is lifted where it is.
        if (event.nKind == BOARD_EVENT_FORCE_END_TOUCHES && m_bHeld) {
            m_rules.ForceReleaseDrag(m_to.x, m_to.y);
            m_bHeld = false;
        }
    }

    bool m_bHeld = false;
    SIntPoint m_to = {0, 0};
    CRandomState m_random;
};

// The last round done: the next settled drag ends the game.
void SkipToAfterTheFinalRound(CTrackUserData& model) {
    model.m_nCurrentRound = model.m_nTargetRound = FINAL_ROUND;
    model.ReleaseGoals();
}

class BoardLayerRound : public BoardLayerFixture {
protected:
    struct SPlay {
        int nMoves;        // drags at most
        int nSkipRoundAt;  // -1: never; else skip to the end after this many drags
    };

    // Plays the mode on the layer and on the reference side by side.
    void PlayAndCompare(K_GAME_MODE nMode, const SPlay& play, int64_t nSeconds) {
        Prepare(nMode, nSeconds);
        StartPlay();
        CReferenceBoard reference(nMode, nSeconds);
        ASSERT_EQ(Picture(), PictureOf(reference.m_model)) << "the first fill";
        m_nDrags = 0;
        for (int nMove = 0; nMove < play.nMoves && m_pcBoard->GetBoardState() == BOARD_STATE_WAIT_INPUT; ++nMove) {
            SCOPED_TRACE(testing::Message() << "move " << nMove);
            if (nMove == play.nSkipRoundAt) {
                SkipToAfterTheFinalRound(Model());
                SkipToAfterTheFinalRound(reference.m_model);
            }
            const SDrag drag = ChooseDrag(Model(), nMove);
            BoardLayerFixture::Drag(drag.fromX, drag.fromY, drag.toX, drag.toY);
            ASSERT_GE(StepUntilRest(SETTLE_FRAMES), 0) << "the board came back to rest";
            reference.Drag(drag);
            ++m_nDrags;
            ASSERT_EQ(m_pcBoard->GetBoardState(), reference.m_rules.GetBoardState());
            ASSERT_EQ(Picture(), PictureOf(reference.m_model));
            ASSERT_EQ(Model().m_sActiveData.GetScore(), reference.m_model.m_sActiveData.GetScore());
            ASSERT_EQ(Model().m_sActiveData.GetTime(), reference.m_model.m_sActiveData.GetTime());
            ASSERT_EQ(Model().m_nCurrentRound, reference.m_model.m_nCurrentRound);
        }
        // To the end of the game, watching its states.
        m_vecEndStates.clear();
        for (int n = 0; n < SETTLE_FRAMES && m_pcBoard->GetBoardState() != BOARD_STATE_GAME_OVER; ++n) {
            const int32_t nState = m_pcBoard->GetBoardState();
            if (m_vecEndStates.empty() || m_vecEndStates.back() != nState) m_vecEndStates.push_back(nState);
            step();
        }
        m_vecEndStates.push_back(m_pcBoard->GetBoardState());
        reference.PlayToTheEnd();
        EXPECT_EQ(Model().m_sActiveData.GetScore(), reference.m_model.m_sActiveData.GetScore());
        EXPECT_EQ(Picture(), PictureOf(reference.m_model));
    }

    int m_nDrags = 0;
    std::vector<int32_t> m_vecEndStates;
};

TEST_F(BoardLayerRound, RelaxScoresItsDragsAndEndsAfterTheEighthRound) {
    Common().SetBestScore(GAME_MODE_02, 0);
    PlayAndCompare(GAME_MODE_02, {40, 30}, board_layer_test::PINNED_SECONDS);
    EXPECT_EQ(m_nDrags, 31);
    EXPECT_EQ(Model().m_sActiveData.GetScore(), 31) << "one move a drag, each drag swapped";
    EXPECT_GE(m_hud.Count("GoalContentPokeRound"), 1);
    EXPECT_EQ(m_vecEndStates, (std::vector<int32_t>{BOARD_STATE_GAME_END_EFFECT, BOARD_STATE_GAME_OVER}));
    EXPECT_EQ(m_hud.Count("GoalContentPokeGameFinish"), 1);
    EXPECT_TRUE(Common().IsNewBest()) << "no best yet";
    EXPECT_EQ(Common().GetBestScore(GAME_MODE_02), 31);
    EXPECT_EQ(Common().GetLastScore(), 31);
}

TEST_F(BoardLayerRound, LinkerRunsSixtySecondsOfLinksAndStoresItsBest) {
    Common().SetBestScore(GAME_MODE_03, 1);
    PlayAndCompare(GAME_MODE_03, {400, -1}, board_layer_test::PINNED_SECONDS + 1);
    const int nScore = Model().m_sActiveData.GetScore();
    EXPECT_GT(nScore, 1) << "links scored";
    EXPECT_GT(m_nDrags, 20);
    EXPECT_EQ(m_hud.Calls("PokeGoalTimeDisplay").back(), "PokeGoalTimeDisplay 0");
    // Every frame the clock runs: sixty seconds of sixty frames, and the
    // frame that finds the time up.
    EXPECT_EQ(m_hud.Count("PokeGoalTimeDisplay"), 60 * 60 + 1) << "one a frame";
    EXPECT_GE(m_hud.Count("PokeGoalBonus"), 1);
    EXPECT_EQ(m_vecEndStates.back(), BOARD_STATE_GAME_OVER);
    EXPECT_EQ(m_hud.Count("GoalContentPokeGameFinish"), 1) << "Linker's end is a finish";
    EXPECT_EQ(m_hud.Count("GoalContentPokeRound"), 0) << "no rounds";
    EXPECT_EQ(Common().GetBestScore(GAME_MODE_03), nScore);
    EXPECT_TRUE(Common().IsNewBest());
    EXPECT_EQ(m_userData.GetParseUserData()->GetMyBestScore(GAME_MODE_03), nScore) << "the online record has it too";
}

TEST_F(BoardLayerRound, RelayRunsOutOfTimeWithoutABonus) {
    PlayAndCompare(GAME_MODE_01, {200, -1}, board_layer_test::PINNED_SECONDS + 2);
    EXPECT_GT(m_nDrags, 3);
    EXPECT_EQ(Model().m_sActiveData.GetTime(), 0);
    EXPECT_EQ(m_hud.Count("GoalContentPokeGameTimeUp"), 1);
    EXPECT_EQ(m_hud.Count("PokeGoalTimeFlash"), 0) << "no seconds left to turn into score";
    EXPECT_EQ(m_vecEndStates.back(), BOARD_STATE_GAME_OVER);
}

TEST_F(BoardLayerRound, RelayTurnsTheSecondsLeftIntoScore) {
    PlayAndCompare(GAME_MODE_01, {3, 2}, board_layer_test::PINNED_SECONDS + 3);
    EXPECT_EQ(m_vecEndStates,
              (std::vector<int32_t>{BOARD_STATE_GAME_END_EFFECT, BOARD_STATE_TIME_BONUS, BOARD_STATE_GAME_OVER}));
    EXPECT_EQ(m_hud.Count("GoalContentPokeGameFinish"), 1);
    EXPECT_EQ(m_hud.Count("PokeGoalTimeFlash"), 1);
    EXPECT_EQ(m_hud.Calls("PokeGoalTimeDisplay").back(), "PokeGoalTimeDisplay 0");
    EXPECT_EQ(Model().m_sActiveData.GetTime(), 0);
    EXPECT_GE(Model().m_sActiveData.GetScore(), 100) << "seconds left, 100 points each";
}

}  // namespace
