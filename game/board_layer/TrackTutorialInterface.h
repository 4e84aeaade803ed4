// ITrackTutorial: the tutorial manager as the board sees it. In the
// tutorial the board asks it whether a finger may act and tells it where
// a lesson's drag and merges stand; outside the tutorial none is set.
#pragma once

namespace engine {
class Touch;
}

class ITrackTutorial {
public:
    virtual ~ITrackTutorial() = default;

    virtual bool IsTouchable(const engine::Touch* touch) = 0;
    // The script starts at its first lesson step.
    virtual void TryToStart(int phase) = 0;
    virtual void TrackDragBegin() = 0;
    virtual void TrackDragEnd() = 0;
    virtual void TrackMergeTick() = 0;
    virtual void TrackMergeDone() = 0;
    virtual void TrackGoalAchieved() = 0;
    virtual void TrackWaitTouchInput() = 0;
};
