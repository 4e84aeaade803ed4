/*
 * Runs a tutorial phase as an index walking through a list of steps. TryToStart builds the list
 * and shows step 0; after that the board's tracking calls and the taps go through a check against
 * the current step's trigger, and a match leads to TriggerCommandNext, which applies the new
 * step's actions and has the overlay rebuild its content. Running off the end of the list closes
 * the phase. Phase, index, list and overlay are reset together, so with no phase running
 * GetCurrentCommand gives null and late events fall through.
 */
#include "tutorial/TutorialManager.h"

#include "app/AppDataAccessHelper.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/CommonUserData.h"
#include "tutorial/TutorialLayer.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialStage.h"

using namespace engine;

namespace {

CTutorialManager* s_pcInstance = nullptr;

// The stage before the play screen names its own: no track scene, so no
// tutorial can start.
class CNoStage : public ITutorialStage {
public:
    bool IsTrackSceneCurrent() const override { return false; }
    STutorialGeometry GetGeometry() const override { return STutorialGeometry(); }
    engine::Node* GetSceneLayer() const override { return nullptr; }
    void TutorialAction(K_TUTORIAL_ACTION) override {}
    void TriggerTitleScreen() override {}
    void PlayTapSound() override {}
};

CNoStage s_sNoStage;
ITutorialStage* s_pcDefaultStage = &s_sNoStage;

}  // namespace

CTutorialManager* CTutorialManager::sharedInstance() {
    if (!s_pcInstance) {
        s_pcInstance = new CTutorialManager();
        s_pcInstance->Establish();
    }
    return s_pcInstance;
}

void CTutorialManager::purge() {
    delete s_pcInstance;
    s_pcInstance = nullptr;
}

CTutorialManager::CTutorialManager() = default;

// Takes the overlay off at once instead of through Exit, so none is left on the scene after purge.
CTutorialManager::~CTutorialManager() { ForgetLayer(true); }

// Copies the pointers once, when sharedInstance first creates the manager; if the helper's
// pointers change later, the copies stay as they are until purge and a new instance.
void CTutorialManager::Establish() {
    m_pcCommonUserData = CAppDataAccessHelper::m_pcCommonUserData;
    m_pcTrackUserData = CAppDataAccessHelper::m_pcTrackUserData;
}

// Null falls back to the empty stage, so Stage() has an object to return even before the play
// screen registers one.
void CTutorialManager::SetDefaultStage(ITutorialStage* pcStage) { s_pcDefaultStage = pcStage ? pcStage : &s_sNoStage; }

void CTutorialManager::SetStage(ITutorialStage* pcStage) { m_pcStage = pcStage; }

ITutorialStage* CTutorialManager::Stage() const { return m_pcStage ? m_pcStage : s_pcDefaultStage; }

bool CTutorialManager::CanStart(int nPhase) const {
    switch (nPhase) {
        case TUTORIAL_PHASE_WELCOME:
            // Without user data the welcome is refused; with it, a total of 0 plays passes and 1
            // does not.
            return m_pcCommonUserData && m_pcCommonUserData->GetTotalPlayGlobal() < 1;
        case TUTORIAL_PHASE_LESSON:
            return true;
        default:
            return false;
    }
}

const STutorialCommand* CTutorialManager::GetCurrentCommand() const {
    if (m_nCommandIndex < 0 || m_nCommandIndex >= static_cast<int>(m_vecCommands.size())) return nullptr;
    return &m_vecCommands[static_cast<size_t>(m_nCommandIndex)];
}

bool CTutorialManager::TryToStart(int nPhase) {
    if (nPhase != TUTORIAL_PHASE_WELCOME && nPhase != TUTORIAL_PHASE_LESSON) return false;
    // A running phase is dropped by hand rather than through EndTutorialPhase, which would send an
    // interrupted lesson to the title screen.
    if (m_nPhase != TUTORIAL_PHASE_NONE) {
        m_nPhase = TUTORIAL_PHASE_NONE;
        m_vecCommands.clear();
        m_nCommandIndex = -1;
    }
    ForgetLayer(true);
    if (!TryPrepareCommandList(nPhase)) {
        log("Tutorial: phase %d needs the play screen", nPhase);
        // Still true although nothing runs: m_nPhase stays at none, and false is kept for unknown
        // phase numbers.
        return true;
    }
    SettingsStore::getInstance()->setIntegerForKey(LATEST_KEY, nPhase);
    // Must be set before ShowCommand, which reads it to decide on the skip button.
    m_nPhase = nPhase;
    m_nCommandIndex = 0;
    // The first step's actions are not applied: the phase starts in the state it was given.
    ShowCommand(m_vecCommands.front());
    return true;
}

bool CTutorialManager::TryPrepareCommandList(int nPhase) {
    if (!Stage()->IsTrackSceneCurrent()) return false;
    const STutorialGeometry geometry = Stage()->GetGeometry();
    m_vecCommands = nPhase == TUTORIAL_PHASE_WELCOME ? BuildWelcomeScript(geometry) : BuildLessonScript(geometry);
    return !m_vecCommands.empty();
}

void CTutorialManager::TriggerCommandNext() {
    if (m_nPhase == TUTORIAL_PHASE_NONE) return;
    ++m_nCommandIndex;
    // With the welcome's two steps the index goes 0, 1, and the next advance makes it 2, which
    // ends the phase.
    if (m_nCommandIndex >= static_cast<int>(m_vecCommands.size())) {
        EndTutorialPhase();
        return;
    }
    const STutorialCommand& command = m_vecCommands[static_cast<size_t>(m_nCommandIndex)];
    ApplyActions(command);
    ShowCommand(command);
}

void CTutorialManager::ApplyActions(const STutorialCommand& command) {
    // Actions run in ascending enum order, whatever order the step listed them in.
    for (int i = 0; i < TUTORIAL_ACTION_COUNT; ++i) {
        const auto eAction = static_cast<K_TUTORIAL_ACTION>(i);
        if (command.IsActionSet(eAction)) Stage()->TutorialAction(eAction);
    }
}

void CTutorialManager::ShowCommand(const STutorialCommand& command) {
    // The overlay is made for the first step shown and reused by later ones, which only replace
    // its content.
    if (!m_pcLayer) {
        Node* parent = Stage()->GetSceneLayer();
        CTutorialLayer* layer = CTutorialLayer::create();
        if (!parent || !layer) return;
        m_pcLayer = layer;
        // The manager's own reference keeps the pointer valid even if the parent drops the layer;
        // ForgetLayer releases it.
        m_pcLayer->retain();
        if (Stage()->IsTrackSceneCurrent()) {
            const STutorialGeometry geometry = Stage()->GetGeometry();
            m_pcLayer->SetTrackGridSize(geometry.fCellWidth);
        }
        parent->addChild(m_pcLayer, OVERLAY_Z, OVERLAY_TAG);
        if (m_nPhase == TUTORIAL_PHASE_LESSON) m_pcLayer->ShowSkipButton();
    }
    m_pcLayer->BuildContent(&command);
}

void CTutorialManager::EndTutorialPhase() {
    // Saved because the state is cleared before the title screen is triggered, so anything that
    // calls back from there finds no phase running.
    const int nEnded = m_nPhase;
    m_nPhase = TUTORIAL_PHASE_NONE;
    m_nCommandIndex = -1;
    m_vecCommands.clear();
    ForgetLayer(false);
    if (nEnded == TUTORIAL_PHASE_LESSON && Stage()->IsTrackSceneCurrent()) Stage()->TriggerTitleScreen();
}

void CTutorialManager::ForgetLayer(bool bRemoveNow) {
    if (!m_pcLayer) return;
    if (bRemoveNow) {
        m_pcLayer->removeFromParent();
    } else {
        m_pcLayer->Exit();
    }
    m_pcLayer->release();
    m_pcLayer = nullptr;
}

void CTutorialManager::Complete(K_TUTORIAL_TRIGGER eTrigger) {
    const STutorialCommand* command = GetCurrentCommand();
    // A mismatch is ignored: a drag begin during a step waiting for a drag end leaves the index
    // alone.
    if (!command || command->eTrigger != eTrigger) return;
    TriggerCommandNext();
}

// Repeats the check in Complete so that the sound plays only for a tap that moves the tutorial on.
void CTutorialManager::TapAnywhere() {
    const STutorialCommand* command = GetCurrentCommand();
    if (!command || command->eTrigger != TRIGGER_TAP_ANYWHERE) return;
    Stage()->PlayTapSound();
    TriggerCommandNext();
}

void CTutorialManager::TapButton() { Complete(TRIGGER_TAP_BUTTON); }

// With no overlay up, every touch is let through to the board.
bool CTutorialManager::IsTouchable(const Touch* pTouch) { return !m_pcLayer || m_pcLayer->IsTouchable(pTouch); }
