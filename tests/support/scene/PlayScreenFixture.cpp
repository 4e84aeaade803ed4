/*
 * Drives the whole game through its screen as a player would: launches it, presses buttons, drags
 * beads and compares the HUD with the model. The accessors look up the scene, HUD, board and model
 * afresh on each call, so they stay right after a relaunch. Input goes through Finger and Tap in
 * world space, and frames pass only through Step, so each wait is counted in frames.
 * PlayToGameOver joins these parts into a full round played by the auto player.
 */
#include "support/scene/PlayScreenFixture.h"

#include <cstdlib>  // getenv
#include <functional>
#include <string>
#include <vector>

#include "app/ScreenGeometry.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/BoardView.h"
#include "autoplay/FingerPath.h"
#include "board_layer/TrackBoardLayer.h"
#include "board_model/TrackUserData.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/render/FramebufferPixels.h"
#include "engine/scene/LayerColor.h"
#include "resume/RoundSave.h"
#include "scene/TrackHUDGameOver.h"
#include "scene/TrackHUDGoalPanel.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDPlaying.h"
#include "scene/TrackHUDTitleScreen.h"
#include "scene/TrackScene.h"
#include "shell/TransitionHelper.h"
#include "support/RenderedAssets.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace scene_test {

void PlayScreen::TearDown() {
    LaunchedGame::TearDown();
    // The tests after this one launch on their own screens.
    if (m_bScreenChanged) g_sScreen.bContentScaleApplied = false;
}

// Clears the flag before launching so that the content scale is applied again for the new frame
// size. The first call launches the game and later ones relaunch it; m_bScreenChanged has TearDown
// clear the flag again.
void PlayScreen::LaunchOnScreen(const Size& frame) {
    Application::getInstance()->setFrameSize(frame);
    g_sScreen.bContentScaleApplied = false;
    m_bScreenChanged = true;
    if (m_bLaunched) {
        Relaunch();
    } else {
        LaunchToTrackScene();
    }
    m_bLaunched = true;
}

// Null when the current child is not a track scene; HUD, Board and Model pass that null on, while
// Resting needs a live board.
CTrackScene* PlayScreen::Scene() const {
    return dynamic_cast<CTrackScene*>(CTransitionHelper::getInstance()->GetCurrentSceneChild());
}

CTrackHUDMainMenu* PlayScreen::HUD() const { return Scene() ? Scene()->GetTrackHUDMainMenu() : nullptr; }

CTrackBoardLayer* PlayScreen::Board() const { return Scene() ? Scene()->GetTrackBoardLayer() : nullptr; }

CTrackUserData* PlayScreen::Model() const { return Board() ? Board()->GetTrackUserData() : nullptr; }

bool PlayScreen::Resting() const { return IsRoundAtRest(*Model(), Board()->Rules()); }

// The ASSERT returns from this function only, so a caller that must stop on a null button has to
// check HasFatalFailure.
void PlayScreen::Press(CCMenuItemSpriteBounce* button) {
    ASSERT_NE(button, nullptr);
    const Size size = button->getContentSize();
    Tap(button->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f)));
}

// Checks before each step and once more after the last, so a condition met by the final frame
// still counts. With maxFrames 0 it checks once and steps nothing.
bool PlayScreen::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (condition()) return true;
        Step();
    }
    return condition();
}

void PlayScreen::Drag(int fromX, int fromY, int toX, int toY) {
    CTrackBoardLayer* board = Board();
    ASSERT_NE(board, nullptr);
    // Turns cell coordinates, fractions included, into a world point by extending the line between
    // the centres of cells (0, 0) and (1, 1). With those at 40 and 120, x = 2.5 gives 40 + 80 *
    // 2.5 = 240.
    auto at = [board](float x, float y) {
        const Vec2 a = board->GetCellCentre(0, 0);
        const Vec2 b = board->GetCellCentre(1, 1);
        return board->convertToWorldSpace(Vec2(a.x + (b.x - a.x) * x, a.y + (b.y - a.y) * y));
    };
    Finger(TouchPhase::Began, at(float(fromX), float(fromY)));
    constexpr int STEPS = 8;
    // The finger glides in eight parts of two frames each, 16 frames in all, so the board sees the
    // points between instead of one jump.
    for (int i = 1; i <= STEPS; ++i) {
        const float t = float(i) / STEPS;
        Finger(TouchPhase::Moved, at(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t));
        Step(2);
    }
    Finger(TouchPhase::Ended, at(float(toX), float(toY)));
}

void PlayScreen::StartFromTitle(CCMenuItemSpriteBounce* modeButton) {
    Press(modeButton);
    ASSERT_TRUE(StepUntil([this] { return !Scene()->GetTransitionCover()->isVisible(); }, 120));
    Step(15);  // the perform step
}

bool PlayScreen::WaitForGameOverButtons() {
    return StepUntil(
        [this] {
            CTrackHUDMainMenu* hud = HUD();
            // Visible is not enough: the button must also have no running actions, so that a tap
            // aimed at its centre does not miss a moving target.
            return hud->GetGameOverLayer()->isVisible() && hud->GetGameOverLayer()->GetRetryButton()->isVisible() &&
                   hud->GetGameOverLayer()->GetRetryButton()->getNumberOfRunningActions() == 0;
        },
        60 * 90);
}

// Follows a whole route of cells with one touch. MakeFingerPath turns the cells into corner
// points, and each straight between two corners takes four moves of one frame, so five corners
// take 16 frames.
void PlayScreen::FingerAlong(const std::vector<SIntPoint>& cells) {
    CTrackBoardLayer* board = Board();
    ASSERT_NE(board, nullptr);
    const SBoardGeometry geometry = {board->GetCellWidth(), board->GetCellHeight(), board->GetBoardLeft(),
                                     board->GetBoardBottom()};
    std::vector<SBoardPosition> turns;
    MakeFingerPath(geometry, cells, turns);
    ASSERT_FALSE(turns.empty());
    auto at = [board](const SBoardPosition& p) { return board->convertToWorldSpace(Vec2(p.x, p.y)); };
    Finger(TouchPhase::Began, at(turns.front()));
    constexpr int STEPS = 4;
    for (size_t i = 1; i < turns.size(); ++i) {
        const SBoardPosition a = turns[i - 1], b = turns[i];
        for (int k = 1; k <= STEPS; ++k) {
            const float t = float(k) / STEPS;
            Finger(TouchPhase::Moved, at({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}));
            Step(1);
        }
    }
    Finger(TouchPhase::Ended, at(turns.back()));
}

// Returns the result text, or an empty string when the game over buttons do not show in time.
// atRest may be empty; otherwise it is called before each drag with the number of drags already
// made, starting at 0.
std::string PlayScreen::PlayToGameOver(CCMenuItemSpriteBounce* modeButton, const std::function<void(int)>& atRest) {
    StartFromTitle(modeButton);
    Tap(Board()->convertToWorldSpace(Board()->GetCellCentre(1, 1)));  // the first touch only starts play
    CAutoPlayer player(SAutoPlayerSettings{500, 1});
    for (int nDrag = 0;; ++nDrag) {
        // Waits up to 1800 frames for the board to come to rest or the game to end; running out of
        // frames ends the loop like a game over.
        const bool bSettled = StepUntil(
            [this] { return Board()->Rules().IsGameOverTriggered() || IsRoundAtRest(*Model(), Board()->Rules()); },
            60 * 30);
        if (!bSettled || Board()->Rules().IsGameOverTriggered()) break;
        if (atRest) atRest(nDrag);
        SPlayerDrag drag;
        // A fatal failure in atRest or in an earlier drag does not unwind this loop by itself, so
        // it is checked here before the next drag is chosen.
        if (::testing::Test::HasFatalFailure() || !player.ChooseDrag(ReadBoardView(*Model()), drag)) break;
        FingerAlong(drag.vecCells);
    }
    if (!WaitForGameOverButtons()) return "";
    return HUD()->GetGameOverLayer()->GetResultSummaryText();
}

void PlayScreen::ExpectPlayingHUDMatchesModel() const {
    CTrackHUDMainMenu* hud = HUD();
    const CTrackUserData* model = Model();
    ASSERT_TRUE(hud && model);
    EXPECT_TRUE(hud->GetPlayingLayer()->isVisible());
    EXPECT_FALSE(hud->GetTitleRoot()->isVisible());
    EXPECT_FALSE(hud->GetGameOverLayer()->isVisible());
    const std::string score = std::to_string(model->m_sActiveData.GetScore());
    // In this mode the model's score is shown in the moves box and the score box is hidden; the
    // other modes show the score box and the time.
    if (model->m_nGameMode == GAME_MODE_02) {
        EXPECT_TRUE(hud->GetPlayingLayer()->GetMovesBox()->isVisible());
        EXPECT_FALSE(hud->GetPlayingLayer()->GetScoreBox()->isVisible());
        EXPECT_EQ(hud->GetPlayingLayer()->GetMovesText(), score);
    } else {
        EXPECT_TRUE(hud->GetPlayingLayer()->GetScoreBox()->isVisible());
        EXPECT_FALSE(hud->GetPlayingLayer()->GetMovesBox()->isVisible());
        EXPECT_EQ(hud->GetPlayingLayer()->GetScoreText(), score);
        char time[16];
        // Padded to three digits, so 7 is expected as "007". The longest int takes 11 characters,
        // which the buffer holds with its terminator.
        std::snprintf(time, sizeof time, "%03d", model->m_sActiveData.GetTime());
        EXPECT_EQ(hud->GetGoalPanel()->GetTimeText(), time);
    }
}

// Checks the model as well as the layers: a title screen over a model that still has a game mode
// set fails.
void PlayScreen::ExpectTitleScreen() const {
    CTrackHUDMainMenu* hud = HUD();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->GetTitleRoot()->isVisible());
    EXPECT_FALSE(hud->GetPlayingLayer()->isVisible());
    EXPECT_FALSE(hud->GetGameOverLayer()->isVisible());
    EXPECT_EQ(Model()->m_nGameMode, GAME_MODE_NONE);
    EXPECT_TRUE(Model()->m_bTitleScreen);
}

void PlayScreen::SaveDocsShot(const std::string& name) const {
    const char* dir = std::getenv("VELMO_SCREENSHOT_DIR");
    // Without the variable, or with it empty, nothing is drawn or written, so ordinary runs leave
    // no pictures.
    if (!dir || !*dir) return;
    // Draws the current state first, since the pixels are read back from the framebuffer and not
    // from the scene.
    engine_test::drawOneFrame();
    std::vector<uint8_t> rgba;
    const Size win = Director::getInstance()->getWinSize();
    const int w = int(win.width), h = int(win.height);
    ASSERT_TRUE(readFramebufferPixels(0, w, h, rgba));
    ASSERT_TRUE(savePixelsAsPng(std::string(dir) + "/" + name + ".png", rgba, w, h, false));
}

}  // namespace scene_test
