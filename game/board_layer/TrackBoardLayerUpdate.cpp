// The board layer's frame and the events of the rules' state machine: the
// preparation of a round and the first touch, the HUD's pokes for score,
// moves, time, rounds, goals and the bonus bar, the tutorial's tracking
// calls, the end of a game (its result from the round's end, then the
// fade) and the board actions the tutorial script calls.
#include "board_layer/BeadHolders.h"
#include "board_layer/TrackBoardLayer.h"
#include "board_layer/TrackHUDInterface.h"
#include "board_layer/TrackTutorialInterface.h"
#include "engine/scene/ParticleBatchNode.h"
#include "resume/RoundKeeper.h"
#include "round_end/GameRoundEnd.h"
#include "util/ParticleData.h"

namespace {

// The lesson (phase 0 is the welcome over the title screen).
constexpr int TUTORIAL_FIRST_PHASE = 1;
// The tutorial's demo boards, filled bottom-up column by column.
constexpr int32_t TUTORIAL_RELAX2_PHASES[16] = {2, 3, 4, 5, 3, 1, 2, 1, 4, 2, 4, 5, 5, 1, 5, 1};
// Phases 1 to 14 in one snake, with a second 1 beside its start.
constexpr int32_t TUTORIAL_LINKER_PHASES[16] = {1, 6, 7, 14, 15, 5, 8, 13, 1, 4, 9, 12, 2, 3, 10, 11};

}  // namespace

// --- screen steps -------------------------------------------------------------------------------

void CTrackBoardLayer::PrepareToPlay() {
    // The old content goes before the grid is rebuilt and the model prepared, so nothing of the
    // last round is mixed into the new one.
    DestroyContent();
    BuildBoardGridAndEstablishDimension();
    CTrackUserData& model = *m_pcTrackUserData;
    // Clearing this keeps IsTutorialTracking false even in tutorial mode until the flag is set
    // again, so drag begins and merge ticks are not reported before then.
    model.m_bTutorial = false;
    model.PrepareToPlay();
    if (model.m_nGameMode == GAME_MODE_TUTORIAL) {
        if (m_pcTutorial != nullptr) {
            // Only the script needs the manager; with none set, the rules below still prepare the
            // tutorial board.
            m_pcTutorial->TryToStart(TUTORIAL_FIRST_PHASE);
        }
        m_pcRules->PrepareTutorial();
        // Nothing here lowers the flag for other modes, and nothing has to: the defrag event also
        // tests for tutorial mode, so a leftover true has no effect elsewhere.
        m_bTutorialDefragBlocked = true;
        // Tutorial drags never go diagonally.
        m_fCornerMarginX = m_fCornerMarginY = 0.f;
    }
}

// Puts a kept round back on the board. The content is destroyed before the keeper is even looked
// at, so false means the previous board is already gone and the caller must prepare another one.
bool CTrackBoardLayer::PrepareSavedRound() {
    DestroyContent();
    if (m_pcRoundKeeper == nullptr ||
        m_pcRoundKeeper->Restore(*m_pcTrackUserData, *m_pcRules) != K_ROUND_LOAD::LOADED) {
        return false;
    }
    // Pictures on this screen's cells (rest positions are set anew by each drag).
    EstablishDimension();
    return true;
}

void CTrackBoardLayer::KeepRoundForBackground() {
    if (m_pcRoundKeeper != nullptr) {
        m_pcRoundKeeper->SaveIfResting(*m_pcTrackUserData, *m_pcRules);
    }
}

// The rules enter play first, so the scene hears of it when the board is already playing. A
// missing scene does not stop the round from starting.
void CTrackBoardLayer::PerformPlaying() {
    m_pcRules->PerformPlaying();
    if (m_pcTrackScene != nullptr) {
        m_pcTrackScene->PerformPlaying();
    }
}

// --- the frame ----------------------------------------------------------------------------------

void CTrackBoardLayer::update(float dt) {
    // Outside play the whole frame is skipped: the rules' clocks, the round keeper and the two
    // sound timers below all stand still.
    if (!m_pcRules->IsPlaying()) {
        return;
    }
    // The state is read before Update because Update may leave the drag state, and the slide's
    // current point would then go undrawn.
    if (m_pcRules->GetBoardState() == BOARD_STATE_PROCESS_TOUCHES_INPUT) {
        PlaceSlidingBeads();  // this frame's point, before the rules drop it
    }
    m_pcRules->Update(dt);
    // Runs after Update so that the choice of beads to follow rests on the flags this frame's
    // rules have just set.
    SyncFollowingHolders();
    if (m_pcRoundKeeper != nullptr) {
        m_pcRoundKeeper->AfterFrame(*m_pcTrackUserData, *m_pcRules);
    }
    // Both timers run on below zero without a clamp, so any test of them has to treat negative
    // values as elapsed, not just an exact zero.
    m_fDropSoundTimer -= dt;
    m_fMergeSoundTimer -= dt;
}

// A swap slide shows one point a frame; beads at rest in the drag sit on their cells.
void CTrackBoardLayer::PlaceSlidingBeads() {
    for (SBeadEntity* pBead : m_pcTrackUserData->m_vecBeadEntity) {
        // A bead starts with null holders, so one whose pictures are not built yet is passed over.
        if (pBead->pHolderBodyMain == nullptr) {
            continue;
        }
        if (!pBead->vecSlidePath.empty()) {
            const SBoardPosition& point = pBead->vecSlidePath.front();
            BeadHolders::SetAllHolderPosition(*pBead, engine::Vec2(point.x, point.y));
        } else if (pBead->pHolderBodyMain->getActionByTag(BEAD_HOLD_ACTION_TAG) == nullptr) {
            BeadHolders::SetAllHolderPosition(*pBead, engine::Vec2(pBead->vecRestPosition.x, pBead->vecRestPosition.y));
        }
    }
}

// Actions run on the body holder alone, so the other holders are brought to it while the bead
// moves, bounces or settles. A new bead's settle time is -1, and zero counts as settled too, so
// resting beads cost nothing here.
void CTrackBoardLayer::SyncFollowingHolders() {
    for (SBeadEntity* pBead : m_pcTrackUserData->m_vecBeadEntity) {
        if (pBead->pHolderBodyMain != nullptr && (pBead->bMoving || pBead->bBouncing || pBead->fSettleTime > 0.f)) {
            BeadHolders::SyncAllHolderPositionToBodyMain(*pBead);
        }
    }
}

// The strictest of the tutorial tests: manager, mode and running lesson. Drag begin and merge tick
// use it, while drag end and the wait for touch need only manager and mode, so the manager can be
// told of a drag's end without having heard of its beginning.
bool CTrackBoardLayer::IsTutorialTracking() const {
    return m_pcTutorial != nullptr && m_pcTrackUserData->m_nGameMode == GAME_MODE_TUTORIAL &&
           m_pcTrackUserData->m_bTutorial;
}

void CTrackBoardLayer::OnBoardEvent(const SBoardEvent& event) {
    // May be null, so each case that pokes the HUD tests it and the board plays on without one.
    ITrackHUD* pHUD = m_pcHUD;
    switch (event.nKind) {
        case BOARD_EVENT_DRAG_BEGIN:
            if (IsTutorialTracking()) {
                m_pcTutorial->TrackDragBegin();
            }
            break;
        case BOARD_EVENT_MOVE_COUNTED:
            if (pHUD != nullptr) {
                pHUD->PokeMoveDisplay(event.nValue);
            }
            break;
        case BOARD_EVENT_LINKS_PREVIEWED:
            DrawPreviewArrows(false);
            break;
        case BOARD_EVENT_SLIDE_FINISH:
            // Only beads pushed aside by the drag make the sound; the one under the finger slides
            // silently.
            if (!event.pBead->bDragged) {
                PlaySfx("se_bead_move.wav");
            }
            break;
        case BOARD_EVENT_DRAG_END:
            if (m_pcTrackUserData->m_nGameMode == GAME_MODE_TUTORIAL && m_pcTutorial != nullptr) {
                m_pcTutorial->TrackDragEnd();
            }
            break;
        case BOARD_EVENT_BEAD_CREATION:
            OnBeadCreation(event);
            break;
        case BOARD_EVENT_BEAD_CREATION_FINISH:
            OnBeadCreationFinish(event.pBead);
            break;
        case BOARD_EVENT_BEAD_MOVE:
            OnBeadMove(event);
            break;
        case BOARD_EVENT_BEAD_BOUNCE:
            OnBeadBounce(event.pBead);
            break;
        case BOARD_EVENT_BEAD_ELIMINATION:
            OnBeadElimination(event);
            break;
        case BOARD_EVENT_BEAD_DESTROY:
            // The bead is freed right after this event, so a slot still holding it would be left
            // with a dangling pointer. The loop does not stop at the first match, which covers a
            // bead held in more than one slot.
            for (int nSlot = 0; nSlot < TOUCH_SLOT_COUNT; ++nSlot) {
                if (m_apDragBead[nSlot] == event.pBead) {
                    ReleaseDragSlot(nSlot);
                }
            }
            BeadHolders::ClearAllHolder(*event.pBead);
            break;
        case BOARD_EVENT_UP_PHASE:
            OnUpPhase(event.pBead);
            break;
        case BOARD_EVENT_SCORE:
            if (pHUD != nullptr) {
                pHUD->PokeScoreDisplay(event.nValue);
            }
            break;
        case BOARD_EVENT_BONUS:
            // The board's own doubling pictures do not depend on a HUD and come first. With nValue
            // 5 and nFlag 1 the order is OnBonusDouble, PokeGoalBonus(5), PokeGoalBonusDouble;
            // with nFlag 0 only PokeGoalBonus(5) remains.
            if (event.nFlag != 0) {
                OnBonusDouble();
            }
            if (pHUD != nullptr) {
                pHUD->PokeGoalBonus(event.nValue);
                if (event.nFlag != 0) {
                    pHUD->PokeGoalBonusDouble();
                }
            }
            break;
        case BOARD_EVENT_POKE_GOAL:
            OnPokeGoal(event.pBead);
            break;
        case BOARD_EVENT_MERGE_TICK:
            if (IsTutorialTracking()) {
                m_pcTutorial->TrackMergeTick();
            }
            break;
        case BOARD_EVENT_MERGE_DONE:
            if (m_pcTutorial != nullptr) {
                m_pcTutorial->TrackMergeDone();
            }
            break;
        case BOARD_EVENT_GOAL_PANEL_DEFRAG:
            // The lesson keeps its requested numbers where its holes show them.
            if (pHUD != nullptr &&
                !(m_bTutorialDefragBlocked && m_pcTrackUserData->m_nGameMode == GAME_MODE_TUTORIAL)) {
                pHUD->GoalContentPanelDefrag();
            }
            break;
        case BOARD_EVENT_ROUND:
            if (pHUD != nullptr) {
                pHUD->GoalContentPokeRound(event.nValue, event.nFlag != 0);
            }
            break;
        case BOARD_EVENT_GOAL_PANEL_REFRESH:
            if (pHUD != nullptr) {
                pHUD->GoalContentPanelRefresh(false);
            }
            break;
        case BOARD_EVENT_GOAL_ACHIEVED:
            if (m_pcTutorial != nullptr) {
                m_pcTutorial->TrackGoalAchieved();
            }
            break;
        case BOARD_EVENT_WAIT_TOUCH_INPUT:
            if (m_pcTrackUserData->m_nGameMode == GAME_MODE_TUTORIAL && m_pcTutorial != nullptr) {
                m_pcTutorial->TrackWaitTouchInput();
            }
            break;
        case BOARD_EVENT_TIME:
            if (pHUD != nullptr) {
                pHUD->PokeGoalTimeDisplay(event.nValue);
            }
            break;
        case BOARD_EVENT_FORCE_END_TOUCHES:
            PAD_ForceEndTouchesInput();
            break;
        case BOARD_EVENT_GAME_END_TIME_UP:
            StartGameEndEffect(true);
            break;
        case BOARD_EVENT_GAME_END_FINISH:
            StartGameEndEffect(false);
            break;
        case BOARD_EVENT_TIME_BONUS:
            // Played with or without a HUD; only the flash needs one.
            PlaySfx("se_objective_refresh.wav");
            if (pHUD != nullptr) {
                pHUD->PokeGoalTimeFlash();
            }
            break;
        case BOARD_EVENT_GAME_OVER:
            OnGameOver(event.nValue);
            break;
        case BOARD_EVENT_POKE_GOAL_FINISH:  // the flight is asked for through TakeGoalFlight
        case BOARD_EVENT_GOAL_COMPLETE:     // the HUD shows its own goals finishing
            break;
    }
}

// --- game over ----------------------------------------------------------------------------------

void CTrackBoardLayer::OnGameOver(int32_t nScore) {
    // Gathers what the model knows of the round, while the score comes with the event.
    SRoundPlay play;
    play.nHighestPhase = m_pcTrackUserData->m_nHighestPhase;
    play.nRoundsCleared = m_pcTrackUserData->GetRoundsCleared();
    play.nTimeBonus = m_pcTrackUserData->m_nTimeBonus;
    // The round is finished even when no scene is set; the scene only receives the result to show
    // it.
    const SRoundResult result =
        FinishGameRound(m_pcTrackUserData->m_nGameMode, nScore, play, m_pcCommonUserData, m_pcRoundKeeper);
    FadeOutForGameOver();
    if (m_pcTrackScene != nullptr) {
        m_pcTrackScene->TriggerGameOver(result);
    }
}

// --- the tutorial's board actions ---------------------------------------------------------------

void CTrackBoardLayer::TutorialActionClearBeads() {
    // Touches end first, so no drag is still holding a bead when the loop frees it.
    PAD_ForceEndTouchesInput();
    std::vector<SBeadEntity*>& vecBead = m_pcTrackUserData->m_vecBeadEntity;
    // vecBead refers to the model's own list, so the loop ends only because DestroyBeadEntity
    // takes the bead out of it. The sparks and holders still read the bead, which is why it is
    // destroyed last.
    while (!vecBead.empty()) {
        SBeadEntity* pBead = vecBead.back();
        StartSparks(m_pcPortalParticleBatch, PAR_PORTAL_PASS, GetCellCentre(pBead->nX, pBead->nY));
        BeadHolders::ClearAllHolder(*pBead);
        m_pcTrackUserData->SetBoardGridMatrixBeadEntity(pBead->nX, pBead->nY, nullptr);
        m_pcTrackUserData->DestroyBeadEntity(pBead);
    }
    PlaySfx("se_bead_teleport.wav");
}

void CTrackBoardLayer::TutorialActionBoardArrowDisplay() { DrawPreviewArrows(true); }

void CTrackBoardLayer::TutorialActionBoardPlayingRelax1() {
    // The queue and the refill bag are emptied after the replenish starts, so whatever they held
    // by then is dropped as well. The other two demos call this first and queue their own phases
    // afterwards; the other way round, their boards would be wiped.
    m_pcRules->StartReplenish();
    m_pcTrackUserData->m_vecBeadPreCreationQueue.clear();
    m_pcTrackUserData->m_vecRefillBag.clear();
}

void CTrackBoardLayer::TutorialActionBoardPlayingRelax2() {
    TutorialActionBoardPlayingRelax1();
    for (int32_t nPhase : TUTORIAL_RELAX2_PHASES) {
        m_pcTrackUserData->m_vecBeadPreCreationQueue.push_back({nPhase});
    }
}

void CTrackBoardLayer::TutorialActionBoardPlayingLinker() {
    TutorialActionBoardPlayingRelax1();
    m_pcRules->StartTutorialLinkerDemo();
    // Points gathered earlier would otherwise bring the x2 bar closer to doubling every bead in
    // the middle of the demo.
    m_pcTrackUserData->m_sActiveData.SetBonusPoints(0);
    // The order of the table is the order of the fill. Taken four to a column, its last two
    // columns read 1, 4, 9, 12 and 2, 3, 10, 11 from the bottom: the chain steps across from 1 to
    // 2, up to 3 and back across to 4. Moving one entry breaks the snake.
    for (int32_t nPhase : TUTORIAL_LINKER_PHASES) {
        m_pcTrackUserData->m_vecBeadPreCreationQueue.push_back({nPhase});
    }
}
