// test-label: render
// The pictures of the rules' bead work: a fall's holders land on the cell
// when the rules land the bead, a spawn leaves the clipped set as it lands,
// landings within 0.05 s share one drop sound, a claimed survivor leaves
// 0.1667 s after its new picture and is never unlocked, a phase of 13
// unlocks an achievement and a best phase except in the tutorial, and the
// tutorial's block keeps the goal panel from closing its gaps.
#include <gtest/gtest.h>

#include <cstring>

#include "board_layer/BeadHolders.h"
#include "engine/audio/AudioEngine.h"
#include "engine/jni/StaticMethod.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "persistence/CommonUserData.h"
#include "support/board_layer/BoardLayerFixture.h"

using namespace engine;
using board_layer_test::BoardLayerFixture;

namespace {

// Runs the real board frame by frame and checks that its pictures, sounds and reports keep time
// with the rules. Most tests place a resting board, start settling as a lift would, and step until
// a bead lands, merges or leaves; the spawn test starts the refill directly. They then look at the
// bead's holders, the played effects, the recorded HUD calls or the saved best phase. In the
// number grids the first row is the top one, y = 3, and 0 is an empty cell. DT turns frame counts
// into seconds.
constexpr float DT = 1.f / 60.f;

class BoardLayerMotion : public BoardLayerFixture {
protected:
    // Lets the board settle what it holds, as after a lift.
    void StartSettling() {
        Rules().StartMerge();
        Rules().ForceReleaseDrag(1, 1);
    }
    // Effects played since the last call (each play takes the next id; a probe
    // the board never plays brackets them).
    int EffectsPlayed() {
        // The probe takes an id itself, hence the minus one: if the last probe was 7 and the board
        // played 8 and 9, this one gets 10 and the result is 2. The first call has no earlier
        // probe to measure from and returns 0.
        const SoundId probe = AudioEngine::getInstance().playEffect("se_popup.wav");
        const int played = m_lastProbe == 0 ? 0 : static_cast<int>(probe - m_lastProbe) - 1;
        m_lastProbe = probe;
        return played;
    }
    SoundId m_lastProbe = 0;
};

TEST_F(BoardLayerMotion, AFallsPicturesLandWhenTheRulesLandTheBead) {
    PlaceRestingBoard(GAME_MODE_02, {
                                        {5, 2, 3, 6},
                                        {0, 4, 5, 7},
                                        {0, 6, 7, 8},
                                        {0, 8, 9, 10},
                                    });
    // The 5 at the top of column 0 has three empty cells below it, so it falls to (0, 0).
    SBeadEntity* pFaller = Model().GetBoardGridMatrix(0, 3)->pBeadEntity;
    StartSettling();
    step();
    ASSERT_TRUE(pFaller->bMoving);
    float duration = 0.f;
    // Asks the board how long a three-cell fall takes, so the test follows its timing instead of
    // repeating a number.
    m_pcBoard->AssignBeadMoveTimeDuration(3, duration);
    const int frames = static_cast<int>(duration / DT);
    float fPreviousY = pFaller->pHolderBodyMain->getPositionY();
    float fPreviousStep = 0.f;
    // One frame has already run, and the loop stops short of the full duration, so each frame
    // checked is still in the fall.
    for (int f = 1; f < frames; ++f) {
        step();
        const float fY = pFaller->pHolderBodyMain->getPositionY();
        // The distance covered per frame may not shrink; the 0.01 allows for float rounding.
        EXPECT_GE(fPreviousY - fY, fPreviousStep - 0.01f) << "a fall speeds up, frame " << f;
        fPreviousStep = fPreviousY - fY;
        fPreviousY = fY;
        // Every holder rides with the body.
        EXPECT_TRUE(pFaller->pHolderSurfacerMain->getPosition() == pFaller->pHolderBodyMain->getPosition());
    }
    // The frame count was rounded down, so two more frames carry the bead past its landing.
    step(2);
    EXPECT_FALSE(pFaller->bMoving);
    EXPECT_TRUE(pFaller->pHolderBodyMain->getPosition() == m_pcBoard->GetCellCentre(0, 0) || pFaller->bBouncing)
        << "landed on its cell, or bouncing there";
    // Long enough for a bounce to end, after which the holders must sit exactly on the cell.
    step(10);
    EXPECT_TRUE(pFaller->pHolderBodyMain->getPosition() == m_pcBoard->GetCellCentre(0, 0));
    EXPECT_TRUE(pFaller->pHolderFrameGlow->getPosition() == m_pcBoard->GetCellCentre(0, 0));
}

TEST_F(BoardLayerMotion, ASpawnLeavesTheClippedSetAsItLands) {
    PlaceRestingBoard(GAME_MODE_02, {
                                        {0, 2, 3, 6},
                                        {3, 4, 5, 7},
                                        {4, 6, 7, 8},
                                        {5, 8, 9, 10},
                                    });
    // Starts the refill without a merge; the one gap is the top cell of column 0.
    Rules().StartReplenish();
    step();
    SBeadEntity* pSpawn = Model().GetBoardGridMatrix(0, 3)->pBeadEntity;
    ASSERT_NE(pSpawn, nullptr);
    ASSERT_TRUE(pSpawn->bCreating);
    EXPECT_EQ(pSpawn->pHolderBodyMain->getParent(), m_pcBoard->GetBeadBatch(true, 5));
    EXPECT_EQ(pSpawn->pHolderSurfacerMain->getParent(), m_pcBoard->GetBeadBatch(true, 1));
    // Starts at one for the step that made the spawn. The cap of 200 keeps a spawn that never
    // lands from hanging the test.
    int frames = 1;
    while (pSpawn->bCreating && frames < 200) {
        EXPECT_TRUE(pSpawn->bMoving) << "the appearance and the fall run side by side";
        step();
        ++frames;
    }
    EXPECT_FALSE(pSpawn->bMoving) << "both end in the same frame";
    EXPECT_EQ(pSpawn->pHolderBodyMain->getParent(), m_pcBoard->GetBeadBatch(false, 5));
    EXPECT_EQ(pSpawn->pHolderBodyGlow->getParent(), m_pcBoard->GetBeadBatch(false, 4));
    float duration = 0.f;
    // The spawn enters from just above the board and falls one cell. If that takes 0.1 s, or 6
    // frames, the loop should end with frames at 7, give or take one.
    m_pcBoard->AssignBeadMoveTimeDuration(1, duration);
    EXPECT_NEAR((frames - 1) * DT, duration, DT) << "the frame it appeared in is not counted";
}

TEST_F(BoardLayerMotion, LandingsWithinAGapShareOneDropSound) {
    ASSERT_TRUE(AudioEngine::getInstance().hasDevice()) << "tests run on SDL's dummy audio driver";
    struct Case {
        const char* what;
        std::vector<std::vector<int>> rows;
        int sounds;
    };
    const Case cases[] = {
        {"two beads falling three cells land together", {{5, 2, 3, 6}, {0, 4, 5, 0}, {0, 6, 7, 0}, {0, 8, 9, 0}}, 1},
        {"three cells and two cells land 0.12 s apart", {{5, 2, 3, 0}, {0, 4, 5, 6}, {0, 6, 7, 0}, {0, 8, 9, 0}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceRestingBoard(GAME_MODE_02, c.rows);
        SBeadEntity* pLeft = Model().GetBoardGridMatrix(0, 3)->pBeadEntity;
        SBeadEntity* pRight = Model().GetBoardGridMatrix(3, 3)->pBeadEntity;
        // In the second case the top right cell is empty and the falling bead is the 6 one row
        // lower, which drops two cells while the left one drops three.
        if (pRight == nullptr) pRight = Model().GetBoardGridMatrix(3, 2)->pBeadEntity;
        StartSettling();
        // Result dropped on purpose: this call only sets the starting probe, so sounds from
        // placing the board or from the case before are not counted.
        EffectsPlayed();
        step();
        int frames = 0;
        while ((pLeft->bMoving || pRight->bMoving) && ++frames < 200) step();
        // Counted as soon as both beads have landed, before the board goes on to rest and may play
        // more.
        EXPECT_EQ(EffectsPlayed(), c.sounds);
        StepUntilRest();
    }
}

TEST_F(BoardLayerMotion, AClaimedSurvivorLeavesAFixedTimeAfterItsNewPicture) {
    PlaceRestingBoard(GAME_MODE_02, {
                                        {5, 6, 7, 8},
                                        {9, 10, 11, 12},
                                        {4, 5, 6, 7},
                                        {2, 2, 4, 5},
                                    });
    // The two 2s in the bottom row merge into a 3, which this goal asks for.
    SGoalBead* pGoal = Model().CreateGoalBead(3);
    pGoal->bShown = true;
    StartSettling();
    // No 3 is on the board at the start, so the first one found is the merged bead, and null later
    // means that it has left.
    auto survivor = [this]() -> SBeadEntity* {
        for (SBeadEntity* pBead : Model().m_vecBeadEntity) {
            if (pBead->nPhase == 3) return pBead;
        }
        return nullptr;
    };
    int frames = 0;
    while (survivor() == nullptr && ++frames < 200) step();
    SBeadEntity* pSurvivor = survivor();
    ASSERT_NE(pSurvivor, nullptr);
    Node* pNumber = pSurvivor->pHolderBodyMain->getChildByTag(5);
    ASSERT_NE(pNumber, nullptr);
    EXPECT_TRUE(static_cast<Sprite*>(pNumber)->isFrameDisplayed(
        SpriteFrameCache::getInstance()->getSpriteFrameByName(BEAD_BODY_MAIN_PHASE_PNG_ARR[3])))
        << "the new picture is up";
    int waited = 0;
    // Counts the frames from the first sight of the new phase to the goal's order, checking the
    // lock before each step.
    while (m_hud.Count("PokeGoalOrder") == 0 && waited < 100) {
        EXPECT_TRUE(pSurvivor->bLocked) << "a claimed survivor is never unlocked";
        step();
        ++waited;
    }
    EXPECT_EQ(m_hud.Calls("PokeGoalOrder"), std::vector<std::string>{"PokeGoalOrder 3"});
    // Together the two bounds admit just 11 frames: 10 make 0.16667 s, slightly under 0.1667,
    // while 11 make 0.1833 s, still less than one frame over.
    EXPECT_GE(waited * DT, 0.1667f);
    EXPECT_LT(waited * DT, 0.1667f + DT);
    EXPECT_EQ(survivor(), nullptr) << "it left the board";
    EXPECT_GE(StepUntilRest(), 0);
}

TEST_F(BoardLayerMotion, PhaseThirteenUnlocksAnAchievementOutsideTheTutorialOnly) {
    struct Case {
        K_GAME_MODE mode;
        int unlocks;
        int bestPhase;
    };
    for (const Case& c : {Case{GAME_MODE_02, 1, 13}, Case{GAME_MODE_TUTORIAL, 0, 0}}) {
        SCOPED_TRACE(c.mode);
        // Cleared for each case, or the 13 reached in the first would still be there when the
        // tutorial is checked.
        Common().SetBestPhase(0);
        PlaceRestingBoard(c.mode, {
                                      {5, 6, 7, 8},
                                      {9, 10, 11, 4},
                                      {4, 5, 6, 7},
                                      {12, 12, 4, 5},
                                  });
        // The calls the Java side would hear (the log names a skipped method once, at the debug level).
        int unlocks = 0;
        // The listener holds a reference to the local counter, so it must be taken off before the
        // counter goes out of scope at the end of the case.
        engine::jni::setSkippedCallListener(
            [&unlocks](const char*, const char* name) { unlocks += std::strcmp(name, "unlock") == 0; });
        StartSettling();
        // Two seconds of frames for the two 12s to merge into a 13.
        for (int f = 0; f < 120; ++f) step();
        engine::jni::setSkippedCallListener(nullptr);
        EXPECT_EQ(unlocks, c.unlocks);
        EXPECT_EQ(Common().GetBestPhase(), c.bestPhase);
    }
}

// The lesson blocks the goal panel's defrag while its holes point at the
// requested numbers; the block means nothing outside the tutorial.
TEST_F(BoardLayerMotion, TheTutorialsDefragBlockKeepsTheGoalPanelAsItIs) {
    struct Case {
        K_GAME_MODE mode;
        bool blocked;
        bool defrags;
    };
    // The third case sets the block outside the tutorial, where the panel must close its gaps all
    // the same.
    for (const Case& c : {Case{GAME_MODE_TUTORIAL, true, false}, Case{GAME_MODE_TUTORIAL, false, true},
                          Case{GAME_MODE_02, true, true}}) {
        SCOPED_TRACE(::testing::Message() << c.mode << " blocked " << c.blocked);
        PlaceRestingBoard(c.mode, {
                                      {5, 6, 7, 8},
                                      {9, 10, 11, 4},
                                      {4, 5, 6, 7},
                                      {3, 3, 4, 5},
                                  });
        // Set or cleared explicitly, so no case depends on the block left by the one before.
        if (c.blocked) {
            m_pcBoard->TutorialActionBoardBlockDefragEnabled();
        } else {
            m_pcBoard->TutorialActionBoardBlockDefragDisabled();
        }
        // The comparison is with the calls recorded so far, so earlier ones do not pass for a
        // defrag of this settle.
        const int before = m_hud.Count("GoalContentPanelDefrag");
        StartSettling();
        for (int f = 0; f < 300; ++f) step();
        EXPECT_EQ(m_hud.Count("GoalContentPanelDefrag") > before, c.defrags);
    }
}

}  // namespace
