/*
 * Plays the tutorial with simulated touches and stepped frames, and reads its progress back from
 * the shared manager. Each gesture is followed by a check of the phase or step number, so a test
 * goes welcome first, then lesson, then step by step. The asserts end only the helper they stand
 * in, so a caller runs on after a failure.
 */
#include "TutorialFixture.h"

#include "engine/event/InputQueue.h"
#include "engine/platform/Director.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackScene.h"
#include "engine/scene/LayerColor.h"
#include "tutorial/TutorialLayer.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace tutorial_test {

CTutorialManager* Tutorial::Manager() { return CTutorialManager::sharedInstance(); }

CTutorialLayer* Tutorial::Overlay() const { return Manager()->GetLayer(); }

int Tutorial::StepNumber() const { return Manager()->GetCommandIndex() + 1; }

const STutorialCommand& Tutorial::Command(int number) const {
    // Step 1 is element 0. A number of 0 wraps to a huge index, which at() answers with an
    // exception.
    return Manager()->GetCommands().at(static_cast<size_t>(number - 1));
}

Vec2 Tutorial::OutsideTouchAreas() const {
    const Size win = Director::getInstance()->getWinSize();
    // The top corners stay clear of the board and of the lesson's touch areas.
    return Vec2(win.width * 0.04f, win.height * 0.98f);
}

void Tutorial::TapOutside() { Tap(OutsideTouchAreas()); }

void Tutorial::DragAlong(const std::vector<STouchSegment>& legs) {
    ASSERT_FALSE(legs.empty());
    Touch(TouchPhase::Began, Vec2(legs.front().x1, legs.front().y1));
    constexpr int STEPS = 8;
    for (const STouchSegment& leg : legs) {
        // Starts at 1 because the finger already rests on the leg's start; t runs from 0.125 to
        // exactly 1, over 16 frames a leg.
        for (int i = 1; i <= STEPS; ++i) {
            const float t = float(i) / STEPS;
            Touch(TouchPhase::Moved, Vec2(leg.x1 + (leg.x2 - leg.x1) * t, leg.y1 + (leg.y2 - leg.y1) * t));
            Step(2);
        }
    }
    Touch(TouchPhase::Ended, Vec2(legs.back().x2, legs.back().y2));
}

bool Tutorial::WaitForNextStep(int maxFrames) {
    // Taken before any frame runs, so a change in either direction ends the wait.
    const int number = StepNumber();
    return StepUntil([this, number] { return StepNumber() != number; }, maxFrames);
}

void Tutorial::DismissWelcome() {
    ASSERT_EQ(Manager()->GetPhase(), TUTORIAL_PHASE_WELCOME);
    TapOutside();
    TapOutside();
    ASSERT_EQ(Manager()->GetPhase(), TUTORIAL_PHASE_NONE);
    Step(15);  // the overlay's fade
}

void Tutorial::StartLesson() {
    Press(HUD()->GetHelpButton());
    ASSERT_TRUE(StepUntil([] { return Manager()->GetPhase() == TUTORIAL_PHASE_LESSON; }, 120));
    ASSERT_TRUE(StepUntil([this] { return !Scene()->GetTransitionCover()->isVisible(); }, 120));
}

}  // namespace tutorial_test
