// CTutorialManager: runs the tutorial's phases. It holds the running
// phase's steps, shows the current one through the overlay, applies a
// step's actions when it is entered moving forward, and moves on when the
// event the step waits for arrives (a tap, or one of the board's tracking
// calls). The board reaches it as its ITrackTutorial; it reaches the play
// screen through an ITutorialStage: the one the track scene names as the
// default, unless a test gives it another.
#pragma once

#include <vector>

#include "app/GameLayer.h"
#include "board_layer/TrackTutorialInterface.h"
#include "tutorial/TutorialCommand.h"

class CCommonUserData;
class CTrackUserData;
class CTutorialLayer;
class ITutorialStage;

class CTutorialManager : public ITrackTutorial {
public:
    static constexpr int OVERLAY_Z = 6;
    static constexpr int OVERLAY_TAG = CGameLayer::OVERLAY_TAG;
    static constexpr const char* LATEST_KEY = "TUTORIAL_LATEST";

    static CTutorialManager* sharedInstance();
    static void purge();

    // The play screen's stage, for every manager; null leaves none.
    static void SetDefaultStage(ITutorialStage* pcStage);
    // Null gives back the default stage.
    void SetStage(ITutorialStage* pcStage);

    bool CanStart(int nPhase) const;
    // True unless the phase cannot start at all.
    bool TryToStart(int nPhase) override;
    void TriggerCommandNext();
    void EndTutorialPhase();

    // --- completion events: each moves on only when the step waits for it
    void TapAnywhere();
    void TapButton();
    void TrackDragBegin() override { Complete(TRIGGER_DRAG_BEGIN); }
    void TrackDragEnd() override { Complete(TRIGGER_DRAG_END); }
    void TrackWaitTouchInput() override { Complete(TRIGGER_WAIT_TOUCH_INPUT); }
    void TrackMergeTick() override { Complete(TRIGGER_MERGE_TICK); }
    void TrackMergeDone() override { Complete(TRIGGER_MERGE_DONE); }
    void TrackGoalAchieved() override { Complete(TRIGGER_GOAL_ACHIEVED); }

    bool IsTouchable(const engine::Touch* pTouch) override;

    // --- read by tests and the inspector
    int GetPhase() const { return m_nPhase; }
    int GetCommandIndex() const { return m_nCommandIndex; }
    const std::vector<STutorialCommand>& GetCommands() const { return m_vecCommands; }
    const STutorialCommand* GetCurrentCommand() const;
    CTutorialLayer* GetLayer() const { return m_pcLayer; }

private:
    CTutorialManager();
    ~CTutorialManager();
    void Establish();
    bool TryPrepareCommandList(int nPhase);
    void Complete(K_TUTORIAL_TRIGGER eTrigger);
    void ApplyActions(const STutorialCommand& command);
    void ShowCommand(const STutorialCommand& command);
    void ForgetLayer(bool bRemoveNow);
    ITutorialStage* Stage() const;

    CCommonUserData* m_pcCommonUserData = nullptr;
    CTrackUserData* m_pcTrackUserData = nullptr;
    int m_nPhase = TUTORIAL_PHASE_NONE;
    std::vector<STutorialCommand> m_vecCommands;
    int m_nCommandIndex = -1;
    CTutorialLayer* m_pcLayer = nullptr;  // retained while shown
    ITutorialStage* m_pcStage = nullptr;  // null: the default stage
};
