// test-label: e2e
// The whole lesson played through the input queue from the help button to
// the title screen, at two screen sizes: every step in order, every drag
// the glove shows completing its step, no touch outside a step's touch
// areas reaching the board; once in Japanese. Screen shots for the docs
// when VELMO_SCREENSHOT_DIR names a folder (at 640 x 960, the size of the
// test's GL surface).
#include <gtest/gtest.h>

#include <numeric>  // std::iota
#include <string>
#include <vector>

#include "board_model/TrackUserData.h"
#include "engine/platform/Application.h"
#include "engine/scene/LayerColor.h"
#include "scene/TrackScene.h"
#include "support/tutorial/TutorialFixture.h"
#include "tutorial/TutorialLayer.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace tutorial_test {
namespace {

struct SLessonRun {
    Size frame;
    const char* language;
    std::vector<int> vShotSteps;  // docs shots taken as these steps show
};

class TutorialLesson : public Tutorial, public ::testing::WithParamInterface<SLessonRun> {
protected:
    void SetUp() override {
        Tutorial::SetUp();
        Application::getInstance()->setFrameSize(GetParam().frame);
        Application::getInstance()->setLanguageOverride(GetParam().language);
    }
    void TearDown() override {
        Application::getInstance()->setLanguageOverride("");
        Tutorial::TearDown();
    }
};

TEST_P(TutorialLesson, PlaysFromItsFirstStepToTheTitleScreen) {
    LaunchToTrackScene();
    Step(2);
    DismissWelcome();
    StartLesson();
    Frames(0);
    ASSERT_EQ(StepNumber(), 1);
    const int last = static_cast<int>(Manager()->GetCommands().size());
    std::vector<int> shots = GetParam().vShotSteps;
    while (Manager()->GetPhase() == TUTORIAL_PHASE_LESSON) {
        const int number = StepNumber();
        if (!shots.empty() && shots.front() == number) {
            Frames(40);  // the glove is on its way, the fades are done
            SaveDocsShot(std::string("tutorial-step") + std::to_string(number) + "-" + GetParam().language);
            shots.erase(shots.begin());
        }
        PlayCurrentStep();
        if (HasFailure()) break;
    }
    std::vector<int> expected(static_cast<size_t>(last));
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(m_vecVisited, expected);
    ASSERT_TRUE(
        StepUntil([this] { return Model()->m_bTitleScreen && !Scene()->GetTransitionCover()->isVisible(); }, 120));
    Step(15);
    ExpectTitleScreen();
    EXPECT_EQ(Scene()->getChildByTag(CTutorialManager::OVERLAY_TAG), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TutorialLesson,
                         ::testing::Values(SLessonRun{Size(640.f, 960.f), "en", {4, 13}},
                                           SLessonRun{Size(1080.f, 1920.f), "en", {}},
                                           SLessonRun{Size(640.f, 960.f), "ja", {35}}),
                         [](const ::testing::TestParamInfo<SLessonRun>& info) {
                             return std::to_string(int(info.param.frame.width)) + "x" +
                                    std::to_string(int(info.param.frame.height)) + "_" + info.param.language;
                         });

}  // namespace
}  // namespace tutorial_test
