// The launched game seen as a player sees it: the track scene, its board
// and HUD, buttons pressed by real taps at their place on the screen,
// drags from cell to cell, and screenshots for the docs when
// VELMO_SCREENSHOT_DIR names a folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board_model/BoardTypes.h"

#include "engine/base/Types.h"
#include "support/app/LaunchedGame.h"

class CCMenuItemSpriteBounce;
class CTrackBoardLayer;
class CTrackHUDMainMenu;
class CTrackScene;
class CTrackUserData;

namespace scene_test {

class PlayScreen : public app_test::LaunchedGame {
protected:
    void TearDown() override;

    // Launches the game, or launches it again, on a phone with this screen:
    // its geometry is computed anew, as a new process's would be.
    void LaunchOnScreen(const engine::Size& frame);
    CTrackScene* Scene() const;
    CTrackHUDMainMenu* HUD() const;
    CTrackBoardLayer* Board() const;
    CTrackUserData* Model() const;

    // The round waits for a drag with nothing moving (what a save keeps).
    bool Resting() const;
    // A returning player: no welcome over the title screen takes the first touches.
    void SkipWelcome() { WriteSettings({{"TotalPlayGlobal", 1}}); }

    // Taps the button where it is drawn.
    void Press(CCMenuItemSpriteBounce* button);
    // Steps frames until the condition holds, at most maxFrames; false when it never did.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames);
    // A finger from one cell through the cells between to another, lifted there.
    void Drag(int fromX, int fromY, int toX, int toY);
    // Title screen -> the mode's round, ready for its first touch.
    void StartFromTitle(CCMenuItemSpriteBounce* modeButton);
    // The game-over buttons are in (the counter and its closing steps are done).
    bool WaitForGameOverButtons();
    // A finger along a drag's cells, by the built-in player's finger path.
    void FingerAlong(const std::vector<SIntPoint>& cells);
    // Title screen -> the mode's round, played by the built-in player (the
    // greedy one, whose choice follows from the board alone) to its end;
    // before each drag atRest, when given, sees the board at rest and the
    // number of drags made. Gives the game-over panel's summary line ("" when
    // the round never ended).
    std::string PlayToGameOver(CCMenuItemSpriteBounce* modeButton, const std::function<void(int)>& atRest = {});

    // Whole-screen checks of the HUD against the model.
    void ExpectPlayingHUDMatchesModel() const;
    void ExpectTitleScreen() const;

    void SaveDocsShot(const std::string& name) const;

private:
    bool m_bLaunched = false;
    bool m_bScreenChanged = false;
};

}  // namespace scene_test
