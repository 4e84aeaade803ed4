// The goal panel's three tutorial displays: the lesson's requested numbers of
// Relax, its chain condition, and Linker's clock and link bar.
#include "board_model/TrackUserData.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/BitmapLabel.h"
#include "scene/HUDLayout.h"
#include "scene/HUDScene.h"
#include "scene/TrackHUDGoalPanel.h"

using namespace engine;

namespace {

constexpr int RELAX_GOAL_PHASES[3] = {4, 5, 6};
constexpr int CHAIN_GOAL_FIRST = 3;
constexpr int CHAIN_GOAL_LAST = 6;

// Relax has no clock: the infinity sign stands where Linker's time is.
void ShowNoClock(Node* infiniteMain, Node* infiniteGlow, Node* timeLabel, Node* linkBar) {
    infiniteMain->setVisible(true);
    infiniteGlow->setVisible(true);
    timeLabel->setVisible(false);
    linkBar->setVisible(false);
}

}  // namespace

void CTrackHUDGoalPanel::TutorialActionDisplayRelaxMode1() {
    for (int phase : RELAX_GOAL_PHASES) m_pcTrackUserData->CreateGoalBead(phase);
    GoalContentPanelRefresh(true);
    ShowNoClock(m_pcInfiniteIconMain, m_pcInfiniteIconGlow, m_pcTimeLabel, m_pcLinkBar);
}

void CTrackHUDGoalPanel::TutorialActionDisplayRelaxMode2() {
    std::vector<SGoalBead*>& goals = m_pcTrackUserData->m_vecGoalBead;
    while (!goals.empty()) ACB_PokeGoalBeadFinish(nullptr, goals.back());
    m_pcTrackUserData->CreateGoalBitChain(CHAIN_GOAL_FIRST, CHAIN_GOAL_LAST);
    GoalContentPanelRefresh(true);
    ShowNoClock(m_pcInfiniteIconMain, m_pcInfiniteIconGlow, m_pcTimeLabel, m_pcLinkBar);
}

void CTrackHUDGoalPanel::TutorialActionDisplayLinkerMode() {
    std::vector<SGoalBitChain*>& goals = m_pcTrackUserData->m_vecGoalBitChain;
    while (!goals.empty()) ACB_PokeGoalBitChainFinish(nullptr, goals.back());
    m_pcInfiniteIconMain->setVisible(false);
    m_pcInfiniteIconGlow->setVisible(false);
    m_pcTimeLabel->setVisible(true);
    // The lesson's own clock never runs: show the minute its text speaks of.
    PokeGoalTimeDisplay(LINKER_START_TIME);
    m_pcLinkBar->stopAllActions();
    m_pcLinkBar->runAction(Sequence::create(DelayTime::create(0.1f), Show::create(), FadeTo::create(0.2f, 255)));
    // The slots are empty by now: the bursts mark where Relax's numbers stood.
    BurstAtEverySlot();
    hud::PlaySfx(hud::SFX_TELEPORT);
}
