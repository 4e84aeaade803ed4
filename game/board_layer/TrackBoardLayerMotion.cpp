// The pictures of the rules' bead work. The rules time every appearance,
// fall, jump, bounce, merge slide, up-phase and goal delivery and say when
// each starts; here each start becomes an action on the bead's body holder
// (the other four follow it), with the sounds, sparks and the phase record
// that go with it. A move is played from the cell the rules name to the
// cell it ends on, so a frame's difference between the action and the
// rules' clock never shifts a bead.
#include "app/AppDataAccessHelper.h"
#include "app/AudioFront.h"
#include "board_layer/BeadHolders.h"
#include "board_layer/TrackBoardLayer.h"
#include "board_layer/TrackHUDInterface.h"
#include "bridges/GameCenterX.h"
#include "config/BridgeSettings.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteBatchNode.h"
#include "persistence/CommonUserData.h"
#include "ui/CustomAction.h"
#include "util/ParticleData.h"

using engine::Node;
using engine::Vec2;

namespace {

// Tags of the body holder's motion actions: a new one replaces the old.
constexpr int MOVE_ACTION_TAG = 401;
constexpr int BOUNCE_ACTION_TAG = 402;
constexpr float JUMP_HEIGHT = 0.36f;  // of a cell
constexpr float BOUNCE_HEIGHT = 0.05f;
constexpr float BOUNCE_HALF_TIME = 0.05f;
constexpr float SOUND_GAP = 0.05f;  // at most one drop (or merge) sound per gap
constexpr float BOINK_HEIGHT = 0.12f;
constexpr float BOINK_TIME = 0.166f;
constexpr int NUMBER_PICTURE_TAG = 5;

void RunTagged(Node* pNode, engine::Action* pAction, int nTag) {
    pNode->stopActionByTag(nTag);
    pAction->setTag(nTag);
    pNode->runAction(pAction);
}

}  // namespace

void CTrackBoardLayer::PlaySfx(const char* szName) { CAudioFront::getInstance()->AudioSFXPlay(szName); }

void CTrackBoardLayer::StartSparks(engine::ParticleBatchNode* pBatch, int nParticle, const Vec2& position) {
    engine::ParticleSystem* pSystem = engine::ParticleSystem::createWithDictionary(
        CParticleData::ToValueMap(CParticleData::GetParticleData(static_cast<PAR_ID>(nParticle))));
    if (pSystem == nullptr) {
        return;
    }
    pSystem->setAutoRemoveOnFinish(true);
    pSystem->setPosition(position * m_fInverseParticleScale);
    pBatch->addParticleSystem(pSystem);
}

void CTrackBoardLayer::OnBeadCreation(const SBoardEvent& event) {
    SBeadEntity* pBead = event.pBead;
    // Spawns start above the board, where the stencil hides them.
    BuildAllHolderForBeadEntity(pBead, pBead->nCreationKind == 0);
    BeadHolders::SetAllHolderPosition(*pBead, GetCellCentre(event.nX, event.nY));
}

void CTrackBoardLayer::OnBeadCreationFinish(SBeadEntity* pBead) {
    Node* apHolder[BEAD_BATCH_COUNT];
    BeadHolders::Get(*pBead, apHolder);
    for (int n = 0; n < BEAD_BATCH_COUNT; ++n) {
        Node* pHolder = apHolder[n];
        if (pHolder == nullptr || pHolder->getParent() != m_apcClippedBeadBatch[n]) {
            continue;
        }
        pHolder->retain();
        pHolder->removeFromParentAndCleanup(false);
        m_apcBeadBatch[n]->addChild(pHolder);
        pHolder->release();
    }
}

void CTrackBoardLayer::OnBeadMove(const SBoardEvent& event) {
    Node* pBody = event.pBead->pHolderBodyMain;
    if (pBody == nullptr) {
        return;
    }
    const Vec2 from = GetCellCentre(event.nX, event.nY);
    const Vec2 delta(static_cast<float>(event.nDX) * m_fCellWidth, static_cast<float>(event.nDY) * m_fCellHeight);
    pBody->stopActionByTag(BOUNCE_ACTION_TAG);
    pBody->setPosition(from);
    engine::ActionInterval* pMove = nullptr;
    if (event.nValue != 0) {
        pMove = engine::MoveBy::create(event.fDuration, delta);  // a fall that goes on keeps its speed
    } else if (event.nDX != 0) {
        pMove =
            engine::EaseSineIn::create(engine::JumpBy::create(event.fDuration, delta, JUMP_HEIGHT * m_fCellHeight, 1));
    } else {
        pMove = engine::EaseSineIn::create(engine::MoveBy::create(event.fDuration, delta));
    }
    RunTagged(pBody, pMove, MOVE_ACTION_TAG);
}

void CTrackBoardLayer::OnBeadBounce(SBeadEntity* pBead) {
    if (Node* pBody = pBead->pHolderBodyMain) {
        pBody->stopActionByTag(MOVE_ACTION_TAG);
        pBody->setPosition(GetCellCentre(pBead->ptHolderCell.x, pBead->ptHolderCell.y));
        engine::MoveBy* pUp = engine::MoveBy::create(BOUNCE_HALF_TIME, Vec2(0.f, BOUNCE_HEIGHT * m_fCellHeight));
        RunTagged(pBody, engine::Sequence::create(pUp, pUp->reverse()), BOUNCE_ACTION_TAG);
    }
    if (m_fDropSoundTimer < 0.f) {
        PlaySfx("se_bead_drop.wav");
        m_fDropSoundTimer = SOUND_GAP;
    }
}

void CTrackBoardLayer::OnBeadElimination(const SBoardEvent& event) {
    Node* pBody = event.pBead->pHolderBodyMain;
    if (pBody == nullptr) {
        return;
    }
    pBody->stopAllActions();
    RunTagged(pBody, engine::MoveTo::create(event.fDuration, GetCellCentre(event.nX, event.nY)), MOVE_ACTION_TAG);
    // The number goes as the slide ends; the rules drop the bead then.
    if (Node* pNumber = pBody->getChildByTag(NUMBER_PICTURE_TAG)) {
        pNumber->runAction(
            engine::Sequence::create(engine::DelayTime::create(event.fDuration), engine::Hide::create()));
    }
}

void CTrackBoardLayer::OnUpPhase(SBeadEntity* pBead) {
    if (m_fMergeSoundTimer < 0.f) {
        PlaySfx("se_base_activated.wav");
        m_fMergeSoundTimer = SOUND_GAP;
    }
    BeadHolders::ClearAllHolder(*pBead);
    TransformBeadEntity(pBead, pBead->nPhase, pBead->nBitChain);
    StartSparks(m_pcMergeParticleBatch, PAR_BASE_ACTIVATED,
                pBead->pHolderBodyMain != nullptr ? pBead->pHolderBodyMain->getPosition()
                                                  : GetCellCentre(pBead->nX, pBead->nY));
}

void CTrackBoardLayer::OnPokeGoal(SBeadEntity* pBead) {
    Node* apHolder[BEAD_BATCH_COUNT];
    BeadHolders::Get(*pBead, apHolder);
    for (Node* pHolder : apHolder) {
        if (pHolder != nullptr) {
            pHolder->runAction(CCustomAction::CreateBoink(m_fCellHeight * BOINK_HEIGHT, BOINK_TIME));
        }
    }
}

bool CTrackBoardLayer::TakeGoalFlight(const SBoardEvent& event) {
    return m_pcHUD != nullptr && m_pcHUD->PokeGoalOrder(event.pBead, this);
}

void CTrackBoardLayer::TransformBeadEntity(SBeadEntity* pBead, int nPhase, int nBitChain) {
    pBead->nPhase = nPhase;
    pBead->nBitChain = nBitChain;
    if (SBoardGrid* pCell = m_pcTrackUserData->GetBoardGridMatrix(pBead->nTargetX, pBead->nTargetY)) {
        pCell->nPhase = nPhase;
    }
    BuildAllHolderForBeadEntity(pBead, false);
    BeadHolders::SetAllHolderPosition(*pBead, GetCellCentre(pBead->nX, pBead->nY));
    RecordPhase(nPhase);
}

// The x2 event: the model raised every bead already; new pictures and sparks.
void CTrackBoardLayer::OnBonusDouble() {
    for (SBeadEntity* pBead : m_pcTrackUserData->m_vecBeadEntity) {
        if (pBead->pHolderBodyMain == nullptr) {
            continue;  // leaving the board: it has no pictures to redo
        }
        BuildAllHolderForBeadEntity(pBead, false);
        StartSparks(m_pcPortalParticleBatch, PAR_PORTAL_PASS, pBead->pHolderBodyMain->getPosition());
        RecordPhase(pBead->nPhase);
    }
}

void CTrackBoardLayer::RecordPhase(int nPhase) {
    if (m_pcTrackUserData->m_bTutorial) {
        return;
    }
    if (nPhase >= GAME_CENTER_ACHIEVEMENT_FIRST_PHASE &&
        nPhase - GAME_CENTER_ACHIEVEMENT_FIRST_PHASE < GAME_CENTER_ACHIEVEMENT_COUNT) {
        GameCenterX::sharedGameCenterX()->unlock(
            GAME_CENTER_ACHIEVEMENT_IDS[nPhase - GAME_CENTER_ACHIEVEMENT_FIRST_PHASE]);
    }
    if (m_pcCommonUserData != nullptr && m_pcCommonUserData->GetBestPhase() < nPhase) {
        m_pcCommonUserData->SetBestPhase(nPhase);
    }
}
