// CTrackSceneStage: the tutorial's stage on the real play screen. It finds
// the track scene through the scene switcher each time it is asked, so it
// never holds a screen that has gone.
#pragma once

#include "tutorial/TutorialStage.h"

class CTrackScene;

class CTrackSceneStage : public ITutorialStage {
public:
    bool IsTrackSceneCurrent() const override { return GetTrackScene() != nullptr; }
    STutorialGeometry GetGeometry() const override;
    engine::Node* GetSceneLayer() const override;
    void TutorialAction(K_TUTORIAL_ACTION eAction) override;
    void TriggerTitleScreen() override;
    void PlayTapSound() override;

private:
    static CTrackScene* GetTrackScene();
};
