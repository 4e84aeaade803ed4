// test-label: render
// The HUD on its own, driven by calling its operations as the board and the
// scene would: what each mode shows, the Poke displays' rules, the link
// bar's x2 event, the goal slots, the game-over counter at 30 ticks a
// second with its new-best mark, and the screen shot of the result panel.
#include "scene/TrackHUDGameOver.h"
#include "scene/TrackHUDGoalPanel.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDPlaying.h"
#include "scene/TrackHUDTitleScreen.h"

#include <gtest/gtest.h>
#include <unistd.h>  // symlink

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/AppDataAccessHelper.h"
#include "app/ScreenGeometry.h"
#include "app/UserData.h"
#include "board_model/TrackUserData.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/storage/FileUtils.h"
#include "persistence/CommonUserData.h"
#include "round_end/RoundResult.h"
#include "shell/TransitionHelper.h"
#include "support/FixedStepDirector.h"
#include "support/RenderTestContext.h"
#include "support/RenderedAssets.h"
#include "support/ScratchDirectory.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace {

// Drawn: the game-over panel's screen shot is taken with the director's renderer.
class TrackHUDTest : public engine_test::RenderedAssets {
protected:
    // Order matters here: the scratch path, the scale and the screen geometry have to stand before
    // the UI helpers load, and the user data before the HUD is created, because createHUD already
    // runs against all of them.
    void SetUp() override {
        RenderedAssets::SetUp();
        // A fatal assertion in the base SetUp only leaves the base function, so without this check
        // the body would go on with no renderer or assets.
        if (HasFatalFailure()) return;
        engine_test::drawFrames();
        // Whatever is written through the engine's writable path lands in this test's scratch
        // directory, so no test sees another's files.
        FileUtils::getInstance()->setWritablePath(m_dir.path() + "files/");
        Application::getInstance()->setContentScaleFactor(1.f);
        EstablishScreenGeometry(WIDTH, HEIGHT, 1.f);
        CCustomUI::getInstance()->init();
        CTransitionHelper::LoadCompulsoryTextures();
        // The helper gets a bare pointer to the fixture's own user data; through it the HUD works
        // on the same object that Model() and Common() hand to the tests.
        CAppDataAccessHelper::Establish(nullptr, nullptr, &m_userData, nullptr);
        Model()->m_nGameMode = GAME_MODE_03;
        // The rect's x and y carry the middle of the screen rather than a corner; its height comes
        // from g_sScreen, so the geometry call above must run first.
        m_hud = CTrackHUDMainMenu::createHUD(Rect(WIDTH / 2, HEIGHT / 2, WIDTH, g_sScreen.fHudMainMenuHeight));
        ASSERT_NE(m_hud, nullptr);
        scene()->addChild(m_hud);
    }
    void TearDown() override {
        RenderedAssets::TearDown();
        // m_userData dies with the fixture right after TearDown, so the helper's pointer to it is
        // cleared here, once the base class has taken down its part.
        CAppDataAccessHelper::Establish(nullptr, nullptr, nullptr, nullptr);
        BitmapFont::clearShared();
        CTransitionHelper::purgeInstance();  // and the audio engine its sounds started
    }

    CTrackUserData* Model() { return m_userData.GetTrackUserData(); }
    CCommonUserData* Common() { return m_userData.GetCommonUserData(); }

    // PrepareToPlay takes no mode, so the mode must be in the model before the call. Calling this
    // again within a test starts the HUD afresh, which the tests that walk through several modes
    // rely on.
    void Prepare(K_GAME_MODE mode) {
        Model()->m_nGameMode = mode;
        m_hud->PrepareToPlay();
    }

    // The values the result's score label took, from the start of the count to its end.
    std::vector<int> CountGameOver(K_GAME_MODE mode, int previousBest, int score, bool newBest) {
        // Plays the end of a round by hand: fills a result, gives it to the HUD and steps frames
        // until the retry button shows. The caller decides bNewBest; it is not worked out from the
        // two scores.
        Prepare(mode);
        SRoundResult result;
        result.nMode = mode;
        result.nScore = score;
        result.nPreviousBest = previousBest;
        result.bNewBest = newBest;
        m_hud->DisplayGameOver(result);
        // Seeded before the first frame, so the starting value is in the list even when the count
        // never moves, as with a first Relax result, which gives just {12}.
        std::vector<int> shown = {m_hud->GetGameOverLayer()->GetShownValue()};
        // The retry button appearing marks the end of the count. The cap of 600 frames, ten
        // seconds at 60 a second, keeps a stuck counter from hanging the test; the list is then
        // returned as far as it got.
        for (int frame = 0; frame < 60 * 10 && !m_hud->GetGameOverLayer()->GetRetryButton()->isVisible(); ++frame) {
            step();
            // Only changes are kept, so frames between two ticks add nothing, and the list's size
            // less one is the number of visible steps: 20 down to 12 gives nine values and eight
            // steps.
            if (m_hud->GetGameOverLayer()->GetShownValue() != shown.back())
                shown.push_back(m_hud->GetGameOverLayer()->GetShownValue());
        }
        return shown;
    }

    ScratchDirectory m_dir;
    CUserData m_userData;
    // Held by the scene once added as its child; the fixture only borrows the pointer and must not
    // delete it.
    CTrackHUDMainMenu* m_hud = nullptr;
};

// One HUD is prepared for each mode in turn, so this also proves that PrepareToPlay hides what the
// mode before it had shown.
TEST_F(TrackHUDTest, EachModeShowsItsBoxes) {
    struct Case {
        K_GAME_MODE mode;
        bool score, moves, infinite, time, pause;
    };
    // The score and best boxes never share the screen with the two moves boxes, and the tutorial
    // shows neither pair.
    const Case cases[] = {
        {GAME_MODE_01, true, false, false, true, true},
        {GAME_MODE_02, false, true, true, false, true},
        {GAME_MODE_03, true, false, false, true, true},
        {GAME_MODE_TUTORIAL, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GAME_MODE_TEXT[c.mode]);
        Prepare(c.mode);
        EXPECT_EQ(m_hud->GetPlayingLayer()->GetScoreBox()->isVisible(), c.score);
        EXPECT_EQ(m_hud->GetPlayingLayer()->GetBestBox()->isVisible(), c.score);
        EXPECT_EQ(m_hud->GetPlayingLayer()->GetMovesBox()->isVisible(), c.moves);
        EXPECT_EQ(m_hud->GetPlayingLayer()->GetBestMovesBox()->isVisible(), c.moves);
        EXPECT_EQ(m_hud->GetGoalPanel()->GetTimeText().empty(), false);
        EXPECT_EQ(m_hud->GetPlayingLayer()->GetPauseButton()->isVisible(), c.pause);
        // The ready prompt goes with the pause button: the tutorial has neither, the other three
        // modes have both.
        EXPECT_EQ(m_hud->GetPlayingLayer()->GetReadyPrompt()->isVisible(), c.pause);
        EXPECT_TRUE(m_hud->GetPlayingLayer()->isVisible());
        EXPECT_FALSE(m_hud->GetTitleRoot()->isVisible());
        EXPECT_FALSE(m_hud->GetGameOverLayer()->isVisible());
        EXPECT_FALSE(m_hud->GetGoalPanel()->GetLinkBar()->isVisible());
    }
}

TEST_F(TrackHUDTest, BestMovesReadDashesUntilThereIsOne) {
    Prepare(GAME_MODE_02);
    EXPECT_EQ(m_hud->GetPlayingLayer()->GetBestMovesText(), "---");
    // For GAME_MODE_02 the stored best score is a number of moves. The label is read again only
    // after a second Prepare, which is where a new stored value is picked up.
    Common()->SetBestScore(GAME_MODE_02, 20);
    Prepare(GAME_MODE_02);
    EXPECT_EQ(m_hud->GetPlayingLayer()->GetBestMovesText(), "20");
    m_hud->PokeMoveDisplay(25);  // moves never touch the best
    EXPECT_EQ(m_hud->GetPlayingLayer()->GetMovesText(), "25");
    EXPECT_EQ(m_hud->GetPlayingLayer()->GetBestMovesText(), "20");
}

TEST_F(TrackHUDTest, OnlyAHigherScoreMovesTheBest) {
    Common()->SetBestScore(GAME_MODE_03, 50);
    Prepare(GAME_MODE_03);
    // A tie is the edge case: 50 against a best of 50 must update the score and leave the best
    // label alone.
    m_hud->PokeScoreDisplay(50);
    EXPECT_EQ(m_hud->GetPlayingLayer()->GetScoreText(), "50");
    EXPECT_EQ(m_hud->GetPlayingLayer()->GetBestText(), "50");
    // A flash would show as a colour on the best box's first child, so black means that none has
    // started.
    EXPECT_TRUE(m_hud->GetPlayingLayer()->GetBestBox()->getChildren()[0]->getColor() == Color3B(0, 0, 0))
        << "an equal score flashed best";
    m_hud->PokeScoreDisplay(51);
    EXPECT_EQ(m_hud->GetPlayingLayer()->GetBestText(), "51");
    // The label says 51 while the stored best is still 50: showing a new best during play and
    // saving it are separate steps.
    EXPECT_EQ(Common()->GetBestScore(GAME_MODE_03), 50) << "the HUD stores nothing";
}

TEST_F(TrackHUDTest, TheTimeFlashesFromTenSecondsDown) {
    Model()->m_sActiveData.SetTime(60);
    Prepare(GAME_MODE_03);
    Node* panel = m_hud->GetGoalPanel();
    // Counted after Prepare, so a difference later on can only come from the pokes, each pulse
    // being one extra child of the goal panel.
    const size_t before = panel->getChildrenCount();
    // Eleven is the last value without a pulse and ten, poked below, the first with one, which
    // pins the limit as inclusive. The text is padded to three digits.
    m_hud->PokeGoalTimeDisplay(11);
    EXPECT_EQ(panel->getChildrenCount(), before);
    EXPECT_EQ(m_hud->GetGoalPanel()->GetTimeText(), "011");
    m_hud->PokeGoalTimeDisplay(10);
    EXPECT_EQ(panel->getChildrenCount(), before + 1) << "no pulse copy of the time icon";
    step(60);  // the pulses remove their copy
    EXPECT_EQ(panel->getChildrenCount(), before);
}

// The pulse is a plain copy of the glow picture: same frame, place and
// scale, but none of the glow's tint.
TEST_F(TrackHUDTest, TheTimePulseIsAnUntintedCopyOfTheGlow) {
    Prepare(GAME_MODE_03);
    Sprite* glow = m_hud->GetGoalPanel()->GetTimeIconGlow();
    // The glow gets a colour of its own first; otherwise a copy that wrongly took over the tint
    // could not be told from a plain one.
    glow->setColor(Color3B(255, 128, 0));
    m_hud->PokeGoalTimeDisplay(5);
    // Taken before any frame runs, while the node just added is still the last child; the
    // assertion below makes sure it isn't the glow itself.
    Node* copy = m_hud->GetGoalPanel()->getChildren().back();
    ASSERT_NE(copy, glow);
    EXPECT_EQ(copy->getColor(), Color3B(255, 255, 255));
    EXPECT_EQ(copy->getPosition(), glow->getPosition());
    EXPECT_EQ(copy->getLocalZOrder(), glow->getLocalZOrder());
}

// Arrows lit by an earlier link come back at full opacity; the new ones
// fade in to 216.
TEST_F(TrackHUDTest, ArrowsAlreadyLitStandAtFullOpacity) {
    Prepare(GAME_MODE_03);
    // The model has added the points and set the level when the HUD hears.
    Model()->m_sActiveData.SetBonusPoints(24);
    Model()->m_sActiveData.SetBonusLevel(2);
    // The poke carries only the points just added, while the model already holds the total. Here
    // 24 points at level 2 light arrows 0 and 1; the next poke of 12 makes 36 and level 3,
    // lighting arrow 2.
    m_hud->PokeGoalBonus(24);
    // Half a second is enough for the fade-in to end, so the opacities read later are resting
    // values and not a moment of the animation.
    step(30);
    Model()->m_sActiveData.SetBonusPoints(36);
    Model()->m_sActiveData.SetBonusLevel(3);
    m_hud->PokeGoalBonus(12);
    step(30);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(m_hud->GetGoalPanel()->GetArrowMain(k)->getOpacity(), 255) << k;
        EXPECT_EQ(m_hud->GetGoalPanel()->GetArrowGlow(k)->getOpacity(), 255) << k;
    }
    // The newest arrow's main picture rests at 216 while its glow reaches 255, so it differs from
    // the older two, whose pictures both stand at 255.
    EXPECT_EQ(m_hud->GetGoalPanel()->GetArrowMain(2)->getOpacity(), 216);
    EXPECT_EQ(m_hud->GetGoalPanel()->GetArrowGlow(2)->getOpacity(), 255);
}

TEST_F(TrackHUDTest, ZeroBonusPointsStillFlashTheLinkBar) {
    Prepare(GAME_MODE_03);
    // Zero points is a valid poke: it lights no arrow, yet the bar must still answer with its
    // flash.
    m_hud->PokeGoalBonus(0);
    EXPECT_EQ(m_hud->GetGoalPanel()->GetLitArrowCount(), 0);
    bool flashed = false;
    // Any child of the link bar in the flash colour counts, so the test doesn't depend on the
    // order of the bar's children.
    for (Node* child : m_hud->GetGoalPanel()->GetLinkBar()->getChildren())
        flashed |= child->getColor() == Color3B(0, 96, 96);
    EXPECT_TRUE(flashed);
}

TEST_F(TrackHUDTest, AFullBarLightsEveryArrowThenEmptiesFromTheRight) {
    Prepare(GAME_MODE_03);
    Model()->m_sActiveData.SetBonusPoints(24);
    Model()->m_sActiveData.SetBonusLevel(2);
    m_hud->PokeGoalBonus(24);
    EXPECT_EQ(m_hud->GetGoalPanel()->GetLitArrowCount(), 2);

    // 168 points at once: the model has taken them off and doubled the board.
    Model()->m_sActiveData.SetBonusPoints(24);
    // The same points and level as before the poke: 24 + 168 = 192, less the 168 of a full bar,
    // leaves 24 and level 2.
    Model()->m_sActiveData.SetBonusLevel(2);
    Model()->m_sActiveData.AddScore(300);
    // The plain bonus poke comes first and the doubling second, both after the model has changed,
    // as the HUD is told of results and doesn't compute them.
    m_hud->PokeGoalBonus(168);
    m_hud->PokeGoalBonusDouble();
    // Every arrow must show although the model's level is only 2: the full bar is displayed before
    // it empties down to what is left.
    for (int k = 0; k < CTrackHUDGoalPanel::ARROW_COUNT; ++k)
        EXPECT_TRUE(m_hud->GetGoalPanel()->GetArrowMain(k)->isVisible()) << k;
    // No PokeScoreDisplay was called, so the doubling poke itself brings the score label up to the
    // model's 300.
    EXPECT_EQ(m_hud->GetPlayingLayer()->GetScoreText(), "300");
    EXPECT_EQ(m_hud->GetGoalPanel()->GetLitArrowCount(), 2);

    // Arrow 13 goes after 0.14 s + the fade, arrow 2 after 0.58 s + the fade.
    step(int((0.14f + 0.167f) * 60) + 2);
    EXPECT_FALSE(m_hud->GetGoalPanel()->GetArrowMain(13)->isVisible());
    // The step above is int(0.307 * 60) + 2 = 20 frames, a third of a second: arrow 13 has faded,
    // while arrow 2 doesn't start before 0.58 s.
    EXPECT_TRUE(m_hud->GetGoalPanel()->GetArrowMain(2)->isVisible());
    // Another int(0.44 * 60) + 2 = 28 frames make 48 in all, or 0.8 s, just past the 0.747 s at
    // which arrow 2 has finished fading.
    step(int((0.58f - 0.14f) * 60) + 2);
    EXPECT_FALSE(m_hud->GetGoalPanel()->GetArrowMain(2)->isVisible());
    EXPECT_TRUE(m_hud->GetGoalPanel()->GetArrowMain(1)->isVisible()) << "the level left over stays lit";
    EXPECT_TRUE(m_hud->GetGoalPanel()->GetArrowMain(0)->isVisible());
}

TEST_F(TrackHUDTest, GoalsTakeFreeSlotsAndAChainWaitsForRoomEnough) {
    Prepare(GAME_MODE_02);
    // With neither a bead goal nor a chain to place, the order is refused by returning false.
    EXPECT_FALSE(m_hud->PokeGoalOrder(nullptr, nullptr));
    // Three bead goals of one slot each fill slots 0 to 2, leaving one slot of the four for a
    // chain that needs three.
    for (int phase : {3, 4, 5}) Model()->CreateGoalBead(phase);
    SGoalBitChain* chain = Model()->CreateGoalBitChain(2, 5);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->nSlotCount, 3);
    m_hud->GoalContentPanelRefresh(true);
    for (int k = 0; k < 3; ++k) EXPECT_NE(m_hud->GetGoalPanel()->GetGoalSlot(k), nullptr) << k;
    EXPECT_EQ(m_hud->GetGoalPanel()->GetGoalSlot(3), nullptr);
    // A goal's node exists only once it has a place, so a null pGoalNode means the chain is still
    // waiting.
    EXPECT_EQ(chain->pGoalNode, nullptr) << "a chain of three squeezed into one slot";

    // The first two bead goals finish; the third slides left; the chain takes the room.
    SGoalBead* first = Model()->m_vecGoalBead[0];
    // Both pointers are taken before either goal finishes, because finishing removes the goal from
    // the vector and shifts the rest: index 0 is the third goal by the time it is read below.
    SGoalBead* second = Model()->m_vecGoalBead[1];
    m_hud->GetGoalPanel()->ACB_PokeGoalBeadFinish(nullptr, first);
    m_hud->GetGoalPanel()->ACB_PokeGoalBeadFinish(nullptr, second);
    // Finishing frees the slot but moves nothing; closing the gap is left to the defrag call that
    // follows.
    EXPECT_EQ(m_hud->GetGoalPanel()->GetGoalSlot(0), nullptr);
    // The slot table changes at once, the picture only over time: slot 0 holds the third goal
    // right after this call, but its node reaches x = 0 only after the frames stepped below.
    m_hud->GoalContentPanelDefrag();
    Node* third = Model()->m_vecGoalBead[0]->pGoalNode;
    EXPECT_EQ(m_hud->GetGoalPanel()->GetGoalSlot(0), third);
    // Only a refresh after the defrag can place the chain: with slot 0 taken, slots 1 to 3 are
    // free side by side, exactly its three. All of them then point to the one node.
    m_hud->GoalContentPanelRefresh(true);
    ASSERT_NE(chain->pGoalNode, nullptr);
    for (int k = 1; k < 4; ++k) EXPECT_EQ(m_hud->GetGoalPanel()->GetGoalSlot(k), chain->pGoalNode) << k;
    step(60);
    EXPECT_FLOAT_EQ(third->getPositionX(), 0.f);

    float t = -1.f;
    // Zero and six lie just outside the one to five slots that a slide can cross; both must write
    // 0 into t, which starts at -1 to show that it was written at all.
    for (int slots : {0, 6}) {
        m_hud->GoalContentAssignMoveTimeDuration(slots, t);
        EXPECT_EQ(t, 0.f) << slots;
    }
    m_hud->DestroyContent();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(m_hud->GetGoalPanel()->GetGoalSlot(k), nullptr);
}

TEST_F(TrackHUDTest, TheGameOverCounterRunsThirtyTicksASecond) {
    struct Case {
        const char* name;
        K_GAME_MODE mode;
        int previousBest, score;
        std::vector<int> shown;  // empty: only the count of steps is checked
        int ticks;
        const char* best;  // where the best label ends
    };
    const Case cases[] = {
        {"one point a tick", GAME_MODE_03, 0, 7, {0, 1, 2, 3, 4, 5, 6, 7}, 7, "7"},
        {"higher is better: the best follows up", GAME_MODE_03, 5, 7, {0, 1, 2, 3, 4, 5, 6, 7}, 7, "7"},
        {"relax with no best starts at the result", GAME_MODE_02, 0, 12, {12}, 0, "12"},
        {"relax counts down from the best", GAME_MODE_02, 20, 12, {20, 19, 18, 17, 16, 15, 14, 13, 12}, 8, "12"},
        {"relax above the best leaves it", GAME_MODE_02, 10, 12, {10, 11, 12}, 2, "10"},
        {"a thousand takes about a second", GAME_MODE_03, 0, 1000, {}, 30, "1000"},
    };
    // The cases share one HUD, so each count must also start clean after the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> shown = CountGameOver(c.mode, c.previousBest, c.score, false);
        if (!c.shown.empty()) {
            EXPECT_EQ(shown, c.shown);
        }
        // The number of changes stands for the number of ticks. A thousand points in about 30
        // ticks means some 33 points a tick, so a big result takes no longer than about a second;
        // the margin of 2 allows for rounding.
        EXPECT_NEAR(int(shown.size()) - 1, c.ticks, 2);
        EXPECT_EQ(m_hud->GetGameOverLayer()->GetResultScoreText(), std::to_string(c.score));
        // In Relax fewer moves are better: a result of 12 replaces a best of 20 but leaves a best
        // of 10, even though the counter runs past it.
        EXPECT_EQ(m_hud->GetGameOverLayer()->GetResultBestText(), c.best);
        EXPECT_TRUE(m_hud->GetGameOverLayer()->GetRetryButton()->isVisible());
        // The mark follows bNewBest alone: it stays hidden here even where 7 beats the previous
        // best of 5.
        EXPECT_FALSE(m_hud->GetGameOverLayer()->GetNewBestMark()->isVisible());
    }
}

TEST_F(TrackHUDTest, TheCounterKeepsItsRateAtThirtyFramesASecond) {
    Prepare(GAME_MODE_03);
    SRoundResult result;
    result.nMode = GAME_MODE_03;
    result.nScore = 7;
    m_hud->DisplayGameOver(result);
    while (!m_hud->GetGameOverLayer()->IsCounting()) step();
    // Half-rate frames: one tick each.
    for (int tick = 1; tick <= 7; ++tick) {
        // Calls update directly instead of stepping the director, so each call is exactly one tick
        // of 1/30 s; with 7 points to count, every tick adds one.
        m_hud->GetGameOverLayer()->update(1.f / 30.f);
        EXPECT_EQ(m_hud->GetGameOverLayer()->GetShownValue(), tick);
    }
}

TEST_F(TrackHUDTest, ANewBestIsMarkedAndInTheScreenShot) {
    for (bool newBest : {false, true}) {
        SCOPED_TRACE(newBest);
        const std::string path = CTrackHUDGameOver::GetScreenShotPanelScorePath();
        // The picture of an earlier pass is removed first, so the file read below must come from
        // this count.
        std::remove(path.c_str());
        // Both passes use the same scores, 40 and 90, and differ only in the flag, so any
        // difference in the pictures comes from the mark.
        CountGameOver(GAME_MODE_03, 40, 90, newBest);
        EXPECT_EQ(m_hud->GetGameOverLayer()->GetNewBestMark()->isVisible(), newBest);
        EXPECT_EQ(m_hud->GetGameOverLayer()->GetResultBestText(), "90");

        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file.good()) << path;
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), rgba, w, h));
        EXPECT_EQ(w, 420);
        EXPECT_EQ(h, 230);
        // The mark's red sits left of the best box, near the panel's top.
        int red = 0;
        for (int y = 0; y < 70; ++y) {
            for (int x = 200; x < 300; ++x) {
                // Pixels lie row by row at four bytes each: in a picture 420 wide, x = 200 in row
                // 1 starts at byte (420 + 200) * 4 = 2480.
                const uint8_t* p = &rgba[(y * w + x) * 4];
                red += p[0] > 180 && p[1] < 90 && p[2] < 90;
            }
        }
        // Checked both ways: more than 20 red pixels with a new best and no more than 20 without,
        // so a few stray red ones don't decide it.
        EXPECT_EQ(red > 20, newBest) << red << " red pixels";
    }
}

// Links planted on the shared picture's way are never followed: a linked
// screen-shot folder takes no picture, and a link in the picture's place is
// replaced, the file it points at keeping what it held.
TEST_F(TrackHUDTest, TheScreenShotNeverWritesThroughAPlantedLink) {
    namespace fs = std::filesystem;
    const fs::path path = CTrackHUDGameOver::GetScreenShotPanelScorePath();
    const fs::path elsewhere = m_dir.path() + "elsewhere";
    fs::create_directories(elsewhere);
    // The folder itself has to go, since a link can only be made where nothing stands; its parent
    // is then created again to hold the link.
    fs::remove_all(path.parent_path());
    fs::create_directories(path.parent_path().parent_path());
    ASSERT_EQ(::symlink(elsewhere.c_str(), path.parent_path().c_str()), 0);
    CountGameOver(GAME_MODE_03, 40, 90, true);
    EXPECT_FALSE(fs::exists(elsewhere / path.filename())) << "written through the linked folder";

    // Removing a link takes away the link and not the folder it points at, so a real folder can be
    // made in its place for the second half.
    fs::remove(path.parent_path());
    fs::create_directories(path.parent_path());
    std::ofstream(elsewhere / "own.png") << "the player's own file";
    ASSERT_EQ(::symlink((elsewhere / "own.png").c_str(), path.c_str()), 0);
    CountGameOver(GAME_MODE_03, 40, 90, true);
    std::ifstream kept(elsewhere / "own.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the player's own file");
    // symlink_status looks at the entry itself; a plain status would follow a link left in place
    // and report the file behind it as regular.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << "the shot took the link's place";
}

// The result panel and its shared picture both wear the square-cornered neon
// rectangle: a white line and a cyan glow, no round-rect frame.
TEST_F(TrackHUDTest, TheResultPanelAndItsShotWearTheNeonRectangle) {
    CountGameOver(GAME_MODE_03, 40, 90, true);
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    const SpriteFrame* rectMain = frames->getSpriteFrameByName("ui_main_9parts_neon_rect_main.png");
    const SpriteFrame* rectGlow = frames->getSpriteFrameByName("ui_main_9parts_neon_rect_glow.png");
    const SpriteFrame* roundMain = frames->getSpriteFrameByName("ui_main_9parts_neon_roundrect_main.png");
    // All three frames must be found, or the comparisons below would test against null and could
    // count the wrong parts.
    ASSERT_TRUE(rectMain && rectGlow && roundMain);
    Node* shot = m_hud->GetGameOverLayer()->CreateDummyGameOverPanel(90, 90);
    for (Node* panel : {m_hud->GetGameOverLayer()->GetResultPanel(), shot}) {
        ASSERT_NE(panel, nullptr);
        int lines = 0, glows = 0, rounds = 0;
        // Only the panel's direct children are looked at, so frames of boxes nested deeper don't
        // count towards its own.
        for (Node* child : panel->getChildren()) {
            auto* part = dynamic_cast<NineSliceSprite*>(child);
            if (!part) continue;
            // Frames are compared by pointer, which works because the cache gives the same frame
            // object for the same name.
            if (part->getSpriteFrame() == rectMain) {
                ++lines;
                EXPECT_EQ(part->getColor(), Color3B(255, 255, 255));
            }
            if (part->getSpriteFrame() == rectGlow) {
                ++glows;
                EXPECT_EQ(part->getColor(), Color3B(0, 255, 255));
            }
            rounds += part->getSpriteFrame() == roundMain;
        }
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(glows, 1);
        EXPECT_EQ(rounds, 0) << "the panel's own frame is the rectangle";
    }
}

// The goal effects holder: an inverted clip over two bead batches (z 100),
// a flare batch that adds light (z 101), the portal sparks (z 102).
TEST_F(TrackHUDTest, TheGoalEffectsHolderHasItsThreePictureBatchesAndTheSparks) {
    Node* holder = m_hud->GetGoalPanel()->GetGoalEffectsHolder();
    ASSERT_NE(holder, nullptr);
    Texture2D* beads = TextureCache::getInstance()->getTextureForKey("tex_bead.pvr.ccz");
    Texture2D* effects = TextureCache::getInstance()->getTextureForKey("ui_effect.pvr.ccz");
    ASSERT_TRUE(beads && effects);
    ClippingNode* clip = nullptr;
    SpriteBatchNode* flares = nullptr;
    bool sparks = false;
    for (Node* child : holder->getChildren()) {
        if (auto* c = dynamic_cast<ClippingNode*>(child)) clip = c;
        // The bead batches and the flare batch have the same type; the texture they draw from is
        // what tells them apart.
        if (auto* b = dynamic_cast<SpriteBatchNode*>(child); b && b->getTexture() == effects) flares = b;
        if (dynamic_cast<ParticleBatchNode*>(child)) sparks = child->getLocalZOrder() == 102;
    }
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->isInverted());
    EXPECT_EQ(clip->getLocalZOrder(), 100);
    int beadBatches = 0;
    // The bead batches are children of the clip and not of the holder, so the clip applies to the
    // beads and leaves flares and sparks uncut.
    for (Node* child : clip->getChildren()) {
        auto* b = dynamic_cast<SpriteBatchNode*>(child);
        if (b && b->getTexture() == beads && b->getLocalZOrder() == 100) ++beadBatches;
    }
    EXPECT_EQ(beadBatches, 2);
    ASSERT_NE(flares, nullptr);
    EXPECT_EQ(flares->getLocalZOrder(), 101);
    EXPECT_EQ(flares->getBlendFunc().src, 1u);  // GL_ONE: light added
    EXPECT_EQ(flares->getBlendFunc().dst, 1u);
    EXPECT_TRUE(sparks);

    // A flare fades with the goals at the end of a game and goes with the content.
    Sprite* flare = Sprite::createWithSpriteFrameName("ui_effect_flare.png");
    ASSERT_NE(flare, nullptr);
    flares->addChild(flare);
    m_hud->GoalContentPokeGameFinish();
    // Twelve frames, 0.2 s, are enough for the flare to fade out fully.
    step(12);
    EXPECT_EQ(flare->getOpacity(), 0);
    // Fading leaves the flare in its batch; destroying the content is what removes it.
    m_hud->DestroyContent();
    EXPECT_TRUE(flares->getChildren().empty());
}

// A goal's slide over n slots: 0.275, 0.4125, 0.543125, 0.667219 and
// 0.785108 s for one to five, shortened to 0.66 and scaled by the round's
// move time scale.
TEST_F(TrackHUDTest, AGoalsSlideTimeFollowsTheSlotsItCrosses) {
    // The second slot adds half the first one's time, 0.1375 s, and each slot after it 0.95 of the
    // addition before: 0.4125 + 0.130625 = 0.543125 for three.
    const float base[] = {0.275f, 0.4125f, 0.543125f, 0.667219f, 0.785108f};
    for (float scale : {1.f, 0.8f}) {
        Model()->m_fMoveTimeScale = scale;
        for (int slots = 1; slots <= 5; ++slots) {
            float t = -1.f;
            m_hud->GoalContentAssignMoveTimeDuration(slots, t);
            // Three slots at a scale of 0.8 take 0.543125 * 0.66 * 0.8 = 0.28677 s.
            EXPECT_NEAR(t, base[slots - 1] * 0.66f * scale, 1e-6f) << slots << " slots at " << scale;
        }
    }
}

// The lesson's Linker display bursts sparks at all four goal slots, 82 + 16
// design pixels apart from the first, though Relax's goals have left them.
TEST_F(TrackHUDTest, TheLessonsLinkerDisplayBurstsAtTheFourSlots) {
    // The two Relax steps run first, as in the lesson, so the Linker step meets slots that were
    // filled and then left.
    m_hud->TutorialActionDisplayRelaxMode1();
    m_hud->TutorialActionDisplayRelaxMode2();
    step(60);  // the sparks of the goals that left are gone
    ParticleBatchNode* sparks = nullptr;
    for (Node* child : m_hud->GetGoalPanel()->GetGoalEffectsHolder()->getChildren()) {
        if (auto* batch = dynamic_cast<ParticleBatchNode*>(child)) sparks = batch;
    }
    ASSERT_NE(sparks, nullptr);
    // The batch has to be empty here, or sparks left from Relax could pass for the bursts of the
    // Linker step.
    ASSERT_TRUE(sparks->getChildren().empty());
    m_hud->TutorialActionDisplayLinkerMode();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(m_hud->GetGoalPanel()->GetGoalSlot(k), nullptr) << k;
    std::vector<float> xs;
    for (Node* system : sparks->getChildren()) xs.push_back(system->getPositionX());
    std::sort(xs.begin(), xs.end());
    // Positions in the batch are design pixels (the batch is scaled by 1/s).
    const std::vector<float> slots = {0.f, 98.f, 196.f, 294.f};
    // At least four, not exactly four: a slot may burst with more than one particle system, as
    // long as none of the four goes without.
    ASSERT_GE(xs.size(), slots.size());
    for (float x : slots) {
        // Half a design pixel of tolerance absorbs float rounding from the scaling and is far too
        // small to confuse slots 98 apart.
        EXPECT_NE(std::find_if(xs.begin(), xs.end(), [x](float v) { return std::fabs(v - x) < 0.5f; }), xs.end())
            << "no burst at " << x;
    }
}

TEST_F(TrackHUDTest, TheShareTextCarriesBothStoreLinks) {
    const std::string text = CTrackHUDGameOver::GetShareScoreText();
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // text's opening words.
    EXPECT_EQ(text.rfind("Wow! Very Cool Puzzle Game! #velmo -> [iOS] ", 0), 0u);
    EXPECT_NE(text.find(", [Android] https://"), std::string::npos);
}

}  // namespace
