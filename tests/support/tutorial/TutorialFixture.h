// The tutorial seen through the launched game: its manager and overlay,
// taps outside every touch area, drags along a step's touch segments with
// real fingers, and the lesson played step by step from the title screen.
#pragma once

#include <vector>

#include "support/scene/PlayScreenFixture.h"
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
    // A finger along the step's touch segments, lifted at the end of the last
    // (each frame noted).
    void DragAlong(const std::vector<STouchSegment>& legs);
    // Frames until the step is no longer this one; false when it stayed.
    bool WaitForStepAfter(int number, int maxFrames);
    // Lets the welcome go with two taps.
    void DismissWelcome();
    // The help button, then frames until the lesson's first step shows.
    void StartLesson();

    // --- the lesson played as a player would, every step reached noted
    // Frames, noting each step reached.
    void Frames(int frames);
    // A finger down outside the step's touch areas, on the board where it
    // can: the board must never hold it; lifted again.
    void ExpectOutsideTouchKeptFromBoard();
    // Plays the current step: a tap, the glove's drag, or frames (and, when
    // the step wants requested numbers made, drags that make them).
    void PlayCurrentStep();
    std::vector<int> m_vecVisited;
};

}  // namespace tutorial_test
