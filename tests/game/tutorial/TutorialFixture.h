// The tutorial seen through the launched game: its manager and overlay,
// taps outside every touch area, drags along a step's touch segments with
// real fingers, and the lesson played step by step from the title screen.
#pragma once

#include <vector>

#include "game/scene/PlayScreenFixture.h"
#include "tutorial/TutorialCommand.h"

class CTutorialLayer;
class CTutorialManager;

namespace tutorial_test {

class Tutorial : public scene_test::PlayScreen {
protected:
    static CTutorialManager* Manager();
    CTutorialLayer* Overlay() const;
    // 1-based, as the script counts; 0 when no phase runs.
    int StepNumber() const;
    const STutorialCommand& Command(int number) const;

    // A point on screen outside every touch area of the current step.
    engine::Vec2 OutsideTouchAreas() const;
    void TapOutside();
    // A finger along the step's touch segments, lifted at the end of the last.
    void DragAlong(const std::vector<STouchSegment>& legs);
    // Frames until the step number changes; false when it never did.
    bool WaitForNextStep(int maxFrames);
    // Lets the welcome go with two taps.
    void DismissWelcome();
    // The help button, then frames until the lesson's first step shows.
    void StartLesson();
};

}  // namespace tutorial_test
