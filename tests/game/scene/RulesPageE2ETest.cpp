// test-label: e2e
// The rules page as a player meets it: the book button left of "GAME MODE"
// opens it over the title, its tabs turn the three modes' pages, it holds
// the title's buttons beneath while open, and the back key or its close
// button take it away, after which the title works as before. And Relay's
// first round opens with a line that says what to do: it goes on its own or
// at the first drag, which it never holds up, and no other round or mode
// shows it.
#include <gtest/gtest.h>

#include <cstdlib>  // srand48
#include <string>
#include <vector>

#include "autoplay/AutoPlayer.h"
#include "autoplay/BoardView.h"
#include "autoplay/FingerPath.h"
#include "board_layer/TrackBoardLayer.h"
#include "board_model/TrackUserData.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "scene/RelayBanner.h"
#include "scene/RulesPage.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDPlaying.h"
#include "scene/TrackHUDTitleScreen.h"
#include "scene/TrackScene.h"
#include "support/scene/PlayScreenFixture.h"
#include "ui/MenuItemSpriteBounce.h"
#include "util/MessageData.h"

using namespace engine;

namespace scene_test {
namespace {

bool Shown(const Node* node) {
    for (const Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return node->getDisplayedOpacity() > 0;
}

bool ShowsText(const Node* node, const std::string& text) {
    if (const auto* label = dynamic_cast<const Label*>(node)) {
        if (label->getString() == text && Shown(label)) return true;
    }
    for (const Node* child : node->getChildren()) {
        if (ShowsText(child, text)) return true;
    }
    return false;
}

Vec2 WorldCentre(const Node* node) {
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

// Each page's four sections, as the player should read them.
const MSG_ID PAGE_TEXTS[CRulesPage::PAGE_COUNT][4] = {
    {MSG_RULES_RELAX_GOAL, MSG_RULES_RELAX_END, MSG_RULES_RELAX_SCORE, MSG_RULES_RELAX_TIME},
    {MSG_RULES_LINKER_GOAL, MSG_RULES_LINKER_END, MSG_RULES_LINKER_SCORE, MSG_RULES_LINKER_TIME},
    {MSG_RULES_RELAY_GOAL, MSG_RULES_RELAY_END, MSG_RULES_RELAY_SCORE, MSG_RULES_RELAY_TIME},
};

class RulesPageE2E : public PlayScreen {
protected:
    void SetUp() override {
        PlayScreen::SetUp();
        SkipWelcome();
    }

    CTrackHUDTitleScreen* Title() const { return HUD()->GetTitleRoot(); }
    CRulesPage* Page() const { return dynamic_cast<CRulesPage*>(Scene()->getChildByTag(CRulesPage::OVERLAY_TAG)); }
    Node* ExitPopUp() const { return Scene()->getChildByTag(CTrackScene::EXIT_POPUP_TAG); }

    // The page shows this mode's sections and no other's.
    void ExpectPageShown(int page) const {
        for (int other = 0; other < CRulesPage::PAGE_COUNT; ++other) {
            for (MSG_ID id : PAGE_TEXTS[other]) {
                EXPECT_EQ(ShowsText(Scene(), CMessageData::Get(id)), other == page)
                    << "page " << page << ", text of page " << other << ": " << CMessageData::Get(id);
            }
        }
    }

    void OpenPage() {
        Press(Title()->GetRulesButton());
        Step(2);
        ASSERT_NE(Page(), nullptr);
    }

    CRelayBanner* Banner() const { return HUD()->GetPlayingLayer()->GetRelayBanner(); }

    // The first touch of a round starts play.
    void TapToStart() {
        Tap(WorldCentre(Board()));
        ASSERT_TRUE(StepUntil([this] { return Board()->Rules().IsPlaying(); }, 30));
    }

    bool WaitingForADrag() const { return Board()->Rules().GetBoardState() == BOARD_STATE_WAIT_INPUT; }

    // The built-in player's drag, fingered along its way as a person would.
    bool PlayersDrag() {
        CTrackBoardLayer* board = Board();
        SPlayerDrag drag;
        if (!m_cPlayer.ChooseDrag(ReadBoardView(*Model()), drag)) return false;
        const SBoardGeometry geometry = {board->GetCellWidth(), board->GetCellHeight(), board->GetBoardLeft(),
                                         board->GetBoardBottom()};
        std::vector<SBoardPosition> turns;
        MakeFingerPath(geometry, drag.vecCells, turns);
        if (turns.empty()) return false;
        auto at = [board](const SBoardPosition& p) { return board->convertToWorldSpace(Vec2(p.x, p.y)); };
        Finger(TouchPhase::Began, at(turns.front()));
        for (const SBoardPosition& turn : turns) {
            Finger(TouchPhase::Moved, at(turn));
            Step(2);
        }
        Finger(TouchPhase::Ended, at(turns.back()));
        return true;
    }

private:
    CAutoPlayer m_cPlayer;
};

TEST_F(RulesPageE2E, TheBookButtonMirrorsTheHelpButtonAcrossTheModePlate) {
    LaunchOnScreen(Size(720.f, 1280.f));
    const Vec2 help = WorldCentre(Title()->GetHelpButton());
    const Vec2 rules = WorldCentre(Title()->GetRulesButton());
    // The plate is centred 36 design pixels left of the screen's middle.
    const float plate =
        Director::getInstance()->getWinSize().width * 0.5f - 36.f / Application::getInstance()->getContentScaleFactor();
    EXPECT_NEAR((help.x + rules.x) * 0.5f, plate, 1.f);
    EXPECT_NEAR(rules.y, help.y, 0.5f);
    EXPECT_LT(rules.x, help.x);
}

TEST_F(RulesPageE2E, TheTabsTurnThePagesAndTheBackKeyClosesIt) {
    LaunchOnScreen(Size(720.f, 1280.f));
    ExpectTitleScreen();
    EXPECT_EQ(Page(), nullptr);
    OpenPage();
    EXPECT_EQ(Page()->GetPage(), 0);
    ExpectPageShown(0);

    // Beneath the open page the title's buttons take no touch.
    Press(Title()->GetRelaxButton());
    Step(30);
    ExpectTitleScreen();
    ASSERT_NE(Page(), nullptr);

    for (int page : {1, 2, 0, 2}) {
        SCOPED_TRACE(page);
        Press(Page()->GetTab(page));
        Step(2);
        EXPECT_EQ(Page()->GetPage(), page);
        ExpectPageShown(page);
    }

    // The page is the topmost panel: the back key closes it, and opens no exit pop-up.
    PressKey(KeyCode::Back);
    Step(5);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_EQ(ExitPopUp(), nullptr);
    ExpectPageShown(-1);

    // The title works again: a second back key is the title's own, and Relax starts.
    PressKey(KeyCode::Back);
    Step(5);
    ASSERT_NE(ExitPopUp(), nullptr);
    PressKey(KeyCode::Back);
    Step(5);
    EXPECT_EQ(ExitPopUp(), nullptr);
    StartFromTitle(Title()->GetRelaxButton());
    EXPECT_EQ(Model()->m_nGameMode, GAME_MODE_02);
}

TEST_F(RulesPageE2E, TheCloseButtonClosesItAndItOpensAgainAtItsFirstPage) {
    LaunchToTrackScene();
    OpenPage();
    Press(Page()->GetTab(2));
    Step(2);
    // A second press of the book while the page is open keeps that page.
    Title()->MCB_TitleShowRules(nullptr);
    Step(2);
    EXPECT_EQ(Page()->GetPage(), 2);
    Press(Page()->GetCloseButton());
    Step(5);
    EXPECT_EQ(Page(), nullptr);

    OpenPage();
    EXPECT_EQ(Page()->GetPage(), 0);
    ExpectPageShown(0);
    Press(Page()->GetCloseButton());
    Step(5);
    EXPECT_EQ(Page(), nullptr);
    StartFromTitle(Title()->GetLinkerButton());
    EXPECT_EQ(Model()->m_nGameMode, GAME_MODE_03);
}

TEST_F(RulesPageE2E, RelaysFirstRoundOpensWithItsLineWhichTheFirstDragTakesAway) {
    LaunchOnScreen(Size(720.f, 1280.f));
    StartFromTitle(Title()->GetRelayButton());
    ASSERT_EQ(Model()->m_nGameMode, GAME_MODE_01);
    EXPECT_FALSE(Banner()->IsShowing());
    TapToStart();
    ASSERT_TRUE(StepUntil([this] { return Banner()->IsShowing() && WaitingForADrag(); }, 300));
    EXPECT_EQ(Model()->m_nCurrentRound, 1);
    Step(30);
    EXPECT_TRUE(ShowsText(HUD(), CMessageData::Get(MSG_RELAY_BANNER)));

    // A drag begun under the line goes on to the board: the bead swaps.
    CTrackBoardLayer* board = Board();
    Finger(TouchPhase::Began, board->convertToWorldSpace(board->GetCellCentre(0, 1)));
    Step(2);
    EXPECT_FALSE(Banner()->IsShowing());
    Finger(TouchPhase::Moved, board->convertToWorldSpace(board->GetCellCentre(1, 1)));
    Step(2);
    EXPECT_EQ(Board()->Rules().GetBoardState(), BOARD_STATE_PROCESS_TOUCHES_INPUT);
    Finger(TouchPhase::Ended, board->convertToWorldSpace(board->GetCellCentre(1, 1)));
    Step(40);
    EXPECT_FALSE(ShowsText(HUD(), CMessageData::Get(MSG_RELAY_BANNER)));
}

TEST_F(RulesPageE2E, RelaysLineGoesOnItsOwnAndComesBackForNoLaterRound) {
    LaunchToTrackScene();
    srand48(7);  // one board for every run
    StartFromTitle(Title()->GetRelayButton());
    TapToStart();
    ASSERT_TRUE(StepUntil([this] { return Banner()->IsShowing(); }, 300));
    // Still there two seconds on, gone well before the clock's twelve.
    Step(120);
    EXPECT_TRUE(ShowsText(HUD(), CMessageData::Get(MSG_RELAY_BANNER)));
    EXPECT_TRUE(StepUntil([this] { return !ShowsText(HUD(), CMessageData::Get(MSG_RELAY_BANNER)); }, 4 * 60));

    // The built-in player clears round 1; round 2 opens without the line.
    int frames = 0;
    bool seenInLaterRound = false;
    while (Model()->m_nCurrentRound < 2 && frames < 60 * 60) {
        if (WaitingForADrag()) {
            ASSERT_TRUE(PlayersDrag());
        }
        Step();
        ++frames;
    }
    ASSERT_GE(Model()->m_nCurrentRound, 2) << "the built-in player did not clear round 1";
    for (int i = 0; i < 3 * 60 && Model()->m_nCurrentRound >= 2; ++i) {
        seenInLaterRound |= Banner()->IsShowing() || ShowsText(HUD(), CMessageData::Get(MSG_RELAY_BANNER));
        Step();
    }
    EXPECT_FALSE(seenInLaterRound);
}

TEST_F(RulesPageE2E, OtherModesOpenWithoutRelaysLine) {
    LaunchToTrackScene();
    for (CCMenuItemSpriteBounce* (CTrackHUDTitleScreen::*button)() const :
         {&CTrackHUDTitleScreen::GetRelaxButton, &CTrackHUDTitleScreen::GetLinkerButton}) {
        StartFromTitle((Title()->*button)());
        TapToStart();
        bool seen = false;
        for (int i = 0; i < 4 * 60; ++i) {
            seen |= Banner()->IsShowing() || ShowsText(HUD(), CMessageData::Get(MSG_RELAY_BANNER));
            Step();
        }
        EXPECT_FALSE(seen) << "mode " << Model()->m_nGameMode;
        Press(HUD()->GetPlayingLayer()->GetPauseButton());
        Step(5);
        Press(HUD()->GetPlayingLayer()->GetExitButton());
        ASSERT_TRUE(StepUntil([this] { return HUD()->GetTitleRoot()->isVisible(); }, 90));
        Step(30);
    }
}

}  // namespace
}  // namespace scene_test
