// ITutorialStage: what the tutorial manager needs of the play screen — the
// geometry its script is laid out on, the layer its overlay joins, the
// board's and the HUD's tutorial actions, and the way back to the title.
// The track scene's CTrackSceneStage is the real one; tests give the manager
// a recording one.
#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "tutorial/TutorialCommand.h"

namespace engine {
class Node;
}

// Screen and board geometry in screen points.
struct STutorialGeometry {
    float fScreenWidth = 640.f;
    float fScreenHeight = 960.f;
    float fPoint = 1.f;  // one design pixel (1 / the content scale factor)
    float fBannerHeight = 100.f;
    float fHUDHeight = 760.f;
    float fBoardLeft = 0.f;
    float fBoardBottom = 0.f;
    float fCellWidth = 128.f;
    float fCellHeight = 128.f;
    int nColumns = 4;
    int nRows = 4;
    engine::Rect sHelpButton;  // the title screen's help button
    engine::Rect sGoalPanel;   // the HUD's requested numbers
    engine::Rect sTimeBox;     // the HUD's clock and link bar
    // The title screen's buttons on the screen while it shows (the welcome's
    // boxes keep off them).
    std::vector<engine::Rect> vTitleButtons;

    engine::Vec2 CellCentre(int x, int y) const {
        return engine::Vec2(fBoardLeft + (static_cast<float>(x) + 0.5f) * fCellWidth,
                            fBoardBottom + (static_cast<float>(y) + 0.5f) * fCellHeight);
    }
    float BoardWidth() const { return fCellWidth * static_cast<float>(nColumns); }
    float BoardHeight() const { return fCellHeight * static_cast<float>(nRows); }
};

class ITutorialStage {
public:
    virtual ~ITutorialStage() = default;

    // The script is built only while the play screen is current.
    virtual bool IsTrackSceneCurrent() const = 0;
    virtual STutorialGeometry GetGeometry() const = 0;
    // The layer the overlay joins (null when there is none).
    virtual engine::Node* GetSceneLayer() const = 0;
    virtual void TutorialAction(K_TUTORIAL_ACTION eAction) = 0;
    virtual void TriggerTitleScreen() = 0;
    virtual void PlayTapSound() = 0;
};
