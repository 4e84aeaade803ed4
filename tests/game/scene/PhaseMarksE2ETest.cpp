// test-label: e2e
// The phase marks in the launched game: the title's switch under the
// effects switch, tapped where it is drawn, flips the setting, saves it
// and holds over a restart; with the marks on every bead on the screen
// (board and goal panel) carries its own phase's mark on its number, and
// the marks are drawn; with them off no bead carries one and nothing is
// drawn where they would be.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppDataAccessHelper.h"
#include "app/ScreenGeometry.h"
#include "board_layer/EntityHelper.h"
#include "board_layer/TrackBoardLayer.h"
#include "board_model/BoardTables.h"
#include "board_model/TrackUserData.h"
#include "engine/base/Clock.h"
#include "engine/platform/Director.h"
#include "engine/render/FramebufferPixels.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "persistence/CommonUserData.h"
#include "scene/TitlePhaseMarksSwitch.h"
#include "scene/TitleSoundSwitches.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDPlaying.h"
#include "scene/TrackHUDTitleScreen.h"
#include "scene/TrackScene.h"
#include "support/RenderedAssets.h"
#include "support/scene/PlayScreenFixture.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace scene_test {
namespace {

bool Shows(const Sprite* sprite, const std::string& picture) {
    return sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName(picture));
}

std::string MarkPicture(int phase) {
    char name[64];
    std::snprintf(name, sizeof name, "tex_bead_mark_phase_%02d.png", phase);
    return name;
}

// The phase whose number the sprite shows, or -1.
int NumberPhase(const Sprite* sprite) {
    for (int phase = 0; phase < PHASE_COUNT; ++phase) {
        if (Shows(sprite, BEAD_BODY_MAIN_PHASE_PNG_ARR[phase])) return phase;
    }
    return -1;
}

void CollectNumbers(Node* node, std::vector<Sprite*>& numbers) {
    if (!node->isVisible()) return;
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (sprite && NumberPhase(sprite) >= 0) numbers.push_back(sprite);
    for (Node* child : node->getChildren()) CollectNumbers(child, numbers);
}

class PhaseMarksE2E : public PlayScreen {
protected:
    void SetUp() override {
        PlayScreen::SetUp();
        SkipWelcome();
        // The same clock seeds the same boards, run after run.
        setFixedWallClock({1800000000, 0});
    }
    void TearDown() override {
        clearFixedWallClock();
        PlayScreen::TearDown();
    }

    CCMenuItemSpriteBounce* Switch() const { return HUD()->GetTitleRoot()->GetPhaseMarksSwitch()->GetButton(); }
    bool SwitchShowsOn() const {
        auto* image = dynamic_cast<Sprite*>(Switch()->getNormalImage());
        EXPECT_NE(image, nullptr);
        const bool on = image && Shows(image, CTitlePhaseMarksSwitch::ON_PICTURE);
        const bool off = image && Shows(image, CTitlePhaseMarksSwitch::OFF_PICTURE);
        EXPECT_NE(on, off) << "the switch shows neither of its pictures";
        return on;
    }
    // What a fresh load of the settings file holds.
    static int Saved() {
        CCommonUserData loaded;
        loaded.LoadData();
        return loaded.GetSettingPhaseMarks();
    }

    // Every bead number drawn on the screen: board, finger, goal panel.
    std::vector<Sprite*> ShownNumbers() const {
        std::vector<Sprite*> numbers;
        CollectNumbers(Director::getInstance()->getRunningScene(), numbers);
        return numbers;
    }

    // A Relax round after its first drag, at rest, its goal panel filled.
    void StartRelaxRound() {
        StartFromTitle(HUD()->GetTitleRoot()->GetRelaxButton());
        Drag(0, 0, 3, 0);
        ASSERT_TRUE(StepUntil([this] { return Resting(); }, 600));
        Step(60);  // the goal panel's beads settle
    }

    struct SBandReading {
        int nPhase;
        int nWhite;  // pixels of the band drawn near white
    };
    // For each bead at rest on the visible board: how many pixels of the
    // band under its number are drawn near white. Nothing else on a disc
    // is: the number's glow and the disc are tinted, the white number ends
    // above the band and the white frame line runs below it.
    std::vector<SBandReading> ReadBands() const {
        engine_test::drawOneFrame();
        const Size win = Director::getInstance()->getWinSize();
        const int w = int(win.width), h = int(win.height);
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(readFramebufferPixels(0, w, h, rgba));
        std::vector<SBandReading> readings;
        for (const SBeadEntity* bead : Model()->m_vecBeadEntity) {
            if (bead->ptHolderCell.y >= Model()->m_nVisibleHeight || !bead->pHolderBodyMain) continue;
            const Node* number = bead->pHolderBodyMain->getChildByTag(CEntityHelper::BEAD_LAYER_BODY_MAIN);
            if (!number) continue;
            // The bead's pictures are 128 x 128; the band is 44 wide and
            // runs 25 to 35 below the centre, between the number's lowest
            // ink (22 below) and the frame line (42, glowing from 37 out).
            const Size size = number->getContentSize();
            const float unit = size.width / 128.f;
            int white = 0;
            for (float y = 25.f; y <= 35.f; y += 0.5f) {
                for (float x = -22.f; x <= 22.f; x += 0.5f) {
                    if (x * x + y * y > 37.f * 37.f) continue;  // the frame line's halo
                    const Vec2 at =
                        number->convertToWorldSpace(Vec2(size.width * 0.5f + x * unit, size.height * 0.5f - y * unit));
                    const int px = int(at.x), row = h - 1 - int(at.y);
                    if (px < 0 || px >= w || row < 0 || row >= h) continue;
                    const uint8_t* p = &rgba[(size_t(row) * w + px) * 4];
                    if (p[0] > 190 && p[1] > 190 && p[2] > 190) ++white;
                }
            }
            readings.push_back({bead->nPhase, white});
        }
        return readings;
    }
};

TEST_F(PhaseMarksE2E, TheSwitchFlipsIsSavedAndHoldsOverARestart) {
    LaunchToTrackScene();
    EXPECT_FALSE(SwitchShowsOn()) << "a settings file without the key shows the marks off";
    EXPECT_EQ(CAppDataAccessHelper::m_pcCommonUserData->GetSettingPhaseMarks(), 0);

    Press(Switch());
    EXPECT_TRUE(SwitchShowsOn());
    EXPECT_EQ(Saved(), 1);
    Relaunch();
    EXPECT_TRUE(SwitchShowsOn()) << "the choice was lost over a restart";
    EXPECT_EQ(CAppDataAccessHelper::m_pcCommonUserData->GetSettingPhaseMarks(), 1);

    Press(Switch());
    EXPECT_FALSE(SwitchShowsOn());
    EXPECT_EQ(Saved(), 0);
    Relaunch();
    EXPECT_FALSE(SwitchShowsOn());
    // The sound settings stay as they were.
    EXPECT_EQ(CAppDataAccessHelper::m_pcCommonUserData->GetSettingBGM(), 1);
    EXPECT_EQ(CAppDataAccessHelper::m_pcCommonUserData->GetSettingSFX(), 1);
}

TEST_F(PhaseMarksE2E, TheSwitchSitsDirectlyBelowTheEffectsSwitch) {
    for (const Size screen : {Size(640.f, 960.f), Size(720.f, 1280.f), Size(1080.f, 1920.f)}) {
        SCOPED_TRACE(std::to_string(int(screen.width)) + "x" + std::to_string(int(screen.height)));
        LaunchOnScreen(screen);
        const CCMenuItemSpriteBounce* effects = HUD()->GetTitleRoot()->GetSoundSwitches()->GetSFXButton();
        const Size size = Switch()->getContentSize();
        const Vec2 centre = Switch()->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
        const Size above = effects->getContentSize();
        const Vec2 aboveCentre = effects->convertToWorldSpace(Vec2(above.width * 0.5f, above.height * 0.5f));
        EXPECT_NEAR(centre.x, aboveCentre.x, 0.5f);
        // 96 design pixels lower: the 84-pixel switches with 12 between them.
        EXPECT_NEAR(aboveCentre.y - centre.y, Px(96.f), 0.5f);
        EXPECT_NEAR(size.height, above.height, 0.5f) << "drawn like the switch above";
        EXPECT_GT(aboveCentre.y - centre.y, size.height) << "the two switches overlap";
    }
}

TEST_F(PhaseMarksE2E, OnEveryBeadShownCarriesItsPhasesMarkAndOffNoneDoes) {
    LaunchToTrackScene();
    Press(Switch());
    ASSERT_TRUE(SwitchShowsOn());
    StartRelaxRound();

    int boardMarks = 0, goalMarks = 0;
    for (Sprite* number : ShownNumbers()) {
        const int phase = NumberPhase(number);
        SCOPED_TRACE("a number of phase " + std::to_string(phase));
        auto* mark = dynamic_cast<Sprite*>(number->getChildByTag(CEntityHelper::BEAD_MARK_TAG));
        if (phase < 2) {
            EXPECT_EQ(mark, nullptr) << "the black bead has no mark";
            continue;
        }
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(number->getChildrenCount(), 1u);
        EXPECT_TRUE(Shows(mark, MarkPicture(phase))) << "another phase's mark";
        EXPECT_TRUE(mark->isVisible());
        EXPECT_EQ(mark->getDisplayedOpacity(), number->getDisplayedOpacity()) << "fades with its number";
        bool board = false;
        for (const Node* n = number; n; n = n->getParent()) board = board || n == Board();
        ++(board ? boardMarks : goalMarks);
    }
    EXPECT_GE(boardMarks, 8) << "the board's beads were not found";
    EXPECT_GE(goalMarks, 1) << "the goal panel's beads were not found";

    // Drawn: the band under each number is lit where its mark is.
    const std::vector<SBandReading> on = ReadBands();
    ASSERT_GE(on.size(), 8u);
    for (const SBandReading& r : on) {
        if (r.nPhase >= 2) {
            EXPECT_GE(r.nWhite, 20) << "the mark of a phase " << r.nPhase << " bead is not drawn";
        }
    }

    // Off again: the same round (the same clock seeds it) has no marks at all.
    Press(HUD()->GetPlayingLayer()->GetPauseButton());
    Step(10);
    Press(HUD()->GetPlayingLayer()->GetExitButton());
    ASSERT_TRUE(StepUntil([this] { return HUD()->GetTitleRoot()->isVisible(); }, 60));
    ASSERT_TRUE(StepUntil([this] { return !Scene()->GetTransitionCover()->isVisible(); }, 120));
    Press(Switch());
    ASSERT_FALSE(SwitchShowsOn());
    StartRelaxRound();
    for (Sprite* number : ShownNumbers()) {
        EXPECT_EQ(number->getChildrenCount(), 0u) << "a number of phase " << NumberPhase(number) << " has a mark";
    }
    const std::vector<SBandReading> off = ReadBands();
    ASSERT_EQ(off.size(), on.size());
    for (size_t i = 0; i < off.size(); ++i) {
        EXPECT_EQ(off[i].nPhase, on[i].nPhase) << "not the same board";
        EXPECT_EQ(off[i].nWhite, 0) << "something white under the number of a phase " << off[i].nPhase << " bead";
    }
}

}  // namespace
}  // namespace scene_test
