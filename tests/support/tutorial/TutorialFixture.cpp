/*
 * Drives the tutorial through real touches in the launched game and records the steps it passes
 * through. Frames advances the game and notes step changes in m_vecVisited, which drags and waits
 * share. PlayCurrentStep looks up the current step's trigger, then taps, follows its touch
 * segments or searches for useful drags, and waits for the step number to change. The search
 * replays straight drags on separate copies of the board, so the real game sees just the chosen
 * one. A lesson must be running before a step can be played.
 */
#include "support/tutorial/TutorialFixture.h"

#include <cmath>  // std::fabs

#include "board_layer/TrackBoardLayer.h"
#include "board_model/TrackUserData.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDTitleScreen.h"
#include "scene/TrackScene.h"
#include "support/board_model/BoardDriver.h"
#include "tutorial/TutorialLayer.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace tutorial_test {

CTutorialManager* Tutorial::Manager() { return CTutorialManager::sharedInstance(); }

CTutorialLayer* Tutorial::Overlay() const { return Manager()->GetLayer(); }

int Tutorial::StepNumber() const { return Manager()->GetCommandIndex() + 1; }

// Steps count from 1 and the list from 0, so step 3 reads entry 2. With no phase running the
// number is 0, which wraps to a huge index that at() rejects.
const STutorialCommand& Tutorial::Command(int number) const {
    return Manager()->GetCommands().at(static_cast<size_t>(number - 1));
}

Vec2 Tutorial::OutsideTouchAreas() const {
    const Size win = Director::getInstance()->getWinSize();
    // The top corners stay clear of the board and of the lesson's touch areas.
    return Vec2(win.width * 0.04f, win.height * 0.98f);
}

void Tutorial::TapOutside() { Tap(OutsideTouchAreas()); }

// Only the first leg's start is pressed; a later leg begins at its own first eighth, so legs
// should join end to start. Each leg takes eight moves of two frames: from x 100 to 180 the finger
// goes to 110, 120 and so on up to 180.
void Tutorial::DragAlong(const std::vector<STouchSegment>& legs) {
    ASSERT_FALSE(legs.empty());
    auto finger = [this](TouchPhase phase, float x, float y) {
        Finger(phase, Vec2(x, y));
        // Notes a step the touch itself reached, without advancing the game.
        Frames(0);
    };
    finger(TouchPhase::Began, legs.front().x1, legs.front().y1);
    constexpr int STEPS = 8;
    for (const STouchSegment& leg : legs) {
        for (int i = 1; i <= STEPS; ++i) {
            const float t = float(i) / STEPS;
            finger(TouchPhase::Moved, leg.x1 + (leg.x2 - leg.x1) * t, leg.y1 + (leg.y2 - leg.y1) * t);
            Frames(2);
        }
    }
    finger(TouchPhase::Ended, legs.back().x2, legs.back().y2);
}

// Looks once before the first Step, so Frames(0) only notes and Frames(2) looks three times. Just
// the last entry is compared: a step that stays is noted once, one returned to later is noted
// again.
void Tutorial::Frames(int frames) {
    for (int i = 0; i <= frames; ++i) {
        if (i > 0) Step();
        const int number = StepNumber();
        if (number > 0 && (m_vecVisited.empty() || m_vecVisited.back() != number)) m_vecVisited.push_back(number);
    }
}

// Returns at once if the step has already changed. The end of the phase counts as a change too,
// since the number then falls to 0.
bool Tutorial::WaitForStepAfter(int number, int maxFrames) {
    for (int frame = 0; frame < maxFrames && StepNumber() == number; ++frame) Frames(1);
    return StepNumber() != number;
}

void Tutorial::DismissWelcome() {
    ASSERT_EQ(Manager()->GetPhase(), TUTORIAL_PHASE_WELCOME);
    TapOutside();
    TapOutside();
    ASSERT_EQ(Manager()->GetPhase(), TUTORIAL_PHASE_NONE);
    Step(15);  // the overlay's fade
}

void Tutorial::StartLesson() {
    Press(HUD()->GetTitleRoot()->GetHelpButton());
    ASSERT_TRUE(StepUntil([] { return Manager()->GetPhase() == TUTORIAL_PHASE_LESSON; }, 120));
    // The lesson phase can begin while the transition cover still shows, so wait for that as well
    // before touching anything.
    ASSERT_TRUE(StepUntil([this] { return !Scene()->GetTransitionCover()->isVisible(); }, 120));
}

namespace {

// Errs on the large side: a dot counts as a square of half-side r, a segment as its bounding box
// widened by w. A segment from (10, 10) to (50, 10) with w 5 covers x 5 to 55 and y 5 to 15, edges
// included.
bool InsideTouchArea(const STutorialCommand& step, const Vec2& p) {
    for (const STouchBox& b : step.vTouchBoxes) {
        if (std::fabs(p.x - b.x) <= b.w * 0.5f && std::fabs(p.y - b.y) <= b.h * 0.5f) return true;
    }
    for (const STouchDot& d : step.vTouchDots) {
        if (std::fabs(p.x - d.x) <= d.r && std::fabs(p.y - d.y) <= d.r) return true;
    }
    for (const STouchSegment& s : step.vTouchSegments) {
        if (p.x >= std::min(s.x1, s.x2) - s.w && p.x <= std::max(s.x1, s.x2) + s.w &&
            p.y >= std::min(s.y1, s.y2) - s.w && p.y <= std::max(s.y1, s.y2) + s.w) {
            return true;
        }
    }
    return false;
}

// Up-phases of one look-ahead drag, by the phase they reach.
class CUpPhaseCounter : public IBoardListener {
public:
    void OnBoardEvent(const SBoardEvent& event) override {
        if (event.nKind == BOARD_EVENT_UP_PHASE && event.pBead) m_vecPhases.push_back(event.pBead->nPhase);
    }
    bool TakeGoalFlight(const SBoardEvent&) override { return false; }
    std::vector<int> m_vecPhases;
};

struct SLookAheadDrag {
    int x0, y0, x1, y1;
};

// The straight drag on a copy of the board that makes a requested number
// (or, failing that, links most).
bool ChooseDragTowardGoals(const CTrackUserData& real, SLookAheadDrag& best) {
    std::vector<int> wanted;
    for (const SGoalBead* goal : real.m_vecGoalBead) {
        if (goal->nRemaining > 0) wanted.push_back(goal->nPhase);
    }
    int bestScore = -1;
    for (int x0 = 0; x0 < 4; ++x0) {
        for (int y0 = 0; y0 < 4; ++y0) {
            for (int x1 = 0; x1 < 4; ++x1) {
                for (int y1 = 0; y1 < 4; ++y1) {
                    // Skips a drag that goes nowhere and one that changes both column and row,
                    // leaving six targets for each of the 16 cells.
                    if ((x0 == x1) == (y0 == y1)) continue;
                    // A fresh model for each candidate, so one trial leaves nothing behind for the
                    // next.
                    CTrackUserData model;
                    CBoardDriver driver(model);
                    model.m_nGameMode = GAME_MODE_TUTORIAL;
                    driver.BuildBoard();
                    model.ModeTutorial_PrepareToPlay();
                    // Emptied before the real beads are copied in, so queued ones don't mix with
                    // them.
                    model.m_vecBeadPreCreationQueue.clear();
                    for (const SBeadEntity* bead : real.m_vecBeadEntity) driver.Place(bead->nX, bead->nY, bead->nPhase);
                    CUpPhaseCounter counter;
                    driver.Rules().SetListener(&counter);
                    driver.Rules().PlayFromRest();
                    int cx = x0, cy = y0;
                    bool swapped = true;
                    while (cx != x1 || cy != y1) {
                        // One cell nearer the target: each bracketed comparison pair gives -1, 0
                        // or 1.
                        const int nx = cx + (x1 > cx) - (x1 < cx), ny = cy + (y1 > cy) - (y1 < cy);
                        swapped &= driver.Drag(cx, cy, nx, ny);
                        cx = nx;
                        cy = ny;
                    }
                    if (!swapped) continue;
                    driver.Rules().PAD_ReleaseDrag(cx, cy);
                    // Runs the consequences to their end, so the counter has heard every up-phase
                    // before the score is taken.
                    driver.Rules().SettleInstantly();
                    int score = static_cast<int>(counter.m_vecPhases.size());
                    for (int phase : counter.m_vecPhases) {
                        // A wanted number outweighs plain links: three up-phases with one wanted
                        // score 103, five unwanted score 5.
                        for (int want : wanted) score += phase == want ? 100 : 0;
                    }
                    // On a tie the earlier candidate stays.
                    if (score > bestScore) {
                        bestScore = score;
                        best = {x0, y0, x1, y1};
                    }
                }
            }
        }
    }
    // A best score of 0 means no legal drag raised a bead, which is reported as no choice.
    return bestScore > 0;
}

}  // namespace

void Tutorial::ExpectOutsideTouchKeptFromBoard() {
    const STutorialCommand& step = Command(StepNumber());
    Vec2 point = OutsideTouchAreas();
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            const Vec2 cell = Board()->convertToWorldSpace(Board()->GetCellCentre(x, y));
            // The last uncovered cell wins; if the areas cover every cell, the corner point stays.
            if (!InsideTouchArea(step, cell)) point = cell;
        }
    }
    const int number = StepNumber();
    Finger(TouchPhase::Began, point);
    EXPECT_EQ(Board()->GetHeldTouchCount(), 0) << "step " << number;
    Finger(TouchPhase::Ended, point);
    Frames(0);
    // A tap-anywhere step may move on here; PlayCurrentStep checks that it did.
    if (step.eTrigger != TRIGGER_TAP_ANYWHERE) {
        EXPECT_EQ(StepNumber(), number) << "a tap moved a step that waits for the board";
    }
}

void Tutorial::PlayCurrentStep() {
    const int number = StepNumber();
    const STutorialCommand& step = Command(number);
    // Bounds each single wait, in frames, not the whole step.
    constexpr int WAIT = 60 * 20;
    switch (step.eTrigger) {
        case TRIGGER_TAP_ANYWHERE:
            ExpectOutsideTouchKeptFromBoard();
            EXPECT_NE(StepNumber(), number) << "a tap did not move step " << number;
            Frames(1);
            return;
        case TRIGGER_DRAG_BEGIN:
        case TRIGGER_DRAG_END:
            if (!step.vTouchSegments.empty()) {
                // As a player would: the board first comes to rest.
                EXPECT_TRUE(StepUntil([this] { return Board()->GetBoardState() == BOARD_STATE_WAIT_INPUT; }, WAIT))
                    << "the board before the drag of step " << number;
                ExpectOutsideTouchKeptFromBoard();
                DragAlong(step.vTouchSegments);
            }
            EXPECT_TRUE(WaitForStepAfter(number, WAIT)) << "the drag of step " << number;
            return;
        case TRIGGER_GOAL_ACHIEVED:
            // Free play: drags that make the requested numbers.
            for (int drag = 0; drag < 40 && StepNumber() == number && !step.vTouchBoxes.empty(); ++drag) {
                if (!StepUntil([this] { return Board()->GetBoardState() == BOARD_STATE_WAIT_INPUT; }, WAIT)) break;
                SLookAheadDrag next{};
                if (!ChooseDragTowardGoals(*Model(), next)) break;
                Drag(next.x0, next.y0, next.x1, next.y1);
                Frames(0);
                StepUntil(
                    [this, number] {
                        // Also stops on a step change, so no further drag is made for a step
                        // already left.
                        return StepNumber() != number || Board()->GetBoardState() == BOARD_STATE_WAIT_INPUT;
                    },
                    WAIT);
                // StepUntil doesn't note steps, so one reached during it is recorded here.
                Frames(0);
            }
            EXPECT_TRUE(WaitForStepAfter(number, WAIT)) << "goal of step " << number;
            return;
        default:
            EXPECT_TRUE(WaitForStepAfter(number, WAIT)) << "step " << number << " waits for the board";
            return;
    }
}

}  // namespace tutorial_test
