/*
 * Plays drags on the real board model and rules, for comparison with the player's own board. Load
 * overwrites one reused model with a view, PlayDrag runs a drag until the board is at rest, and
 * View reads the result back. Along the way the rules report events to this object, which counts
 * them: creations since the last Load answer Refilled, while the tally keeps growing over the
 * object's life. Load has to come before the first drag.
 */
#include "support/autoplay/RulesSearchBoard.h"

CRulesSearchBoard::CRulesSearchBoard() {
    m_model.CreateStandardBoard();
    // Every bead of the board and as many again on their way in.
    m_model.ReserveRecords(2 * BOARD_MATRIX_WIDTH * BOARD_MATRIX_HEIGHT);
    m_rules.SetListener(this);
}

void CRulesSearchBoard::Load(const SBoardView& view, int32_t nLift) {
    // The model is reused, so beads, goals, queues, cooldowns and pending spawns of the previous
    // position must go first, or they would leak into this one.
    m_model.ReleaseBeadEntities();
    m_model.ReleaseGoals();
    m_model.m_vecBeadCreationQueue.clear();
    m_model.m_vecBeadEliminationQueue.clear();
    m_model.m_vecBeadClusterEliminationQueue.clear();
    for (int i = 0; i < m_model.m_nBoardWidth * m_model.m_nBoardHeight; ++i) {
        m_model.m_pBoardGridMatrix[i].fFallCooldown = -1.f;
        m_model.m_pBoardGridMatrix[i].fFillCooldown = -1.f;
    }
    for (int32_t& nPending : m_model.m_vecPendingSpawnCount) {
        nPending = 0;
    }
    // The bag holds one value throughout, so the order of draws cannot change a refill. A lift of
    // 0 or less becomes 1.
    m_model.m_vecRefillBag.assign(REFILL_BAG_SIZE, nLift > 0 ? nLift : 1);

    m_model.m_nGameMode = view.nMode;
    // The last round: one finished here ends the game instead of drawing the next round's goals.
    m_model.m_nCurrentRound = FINAL_ROUND;
    m_model.m_nTargetRound = FINAL_ROUND;
    // Kept aside because the model is told it is in the final round; View puts this number back.
    m_nRound = view.nRound;
    m_model.m_sActiveData.Reset();
    // Added onto a score just reset, so the total equals the view's.
    m_model.m_sActiveData.AddScore(view.nScore);
    m_model.m_sActiveData.SetTime(view.nTime);
    // The bar's points as the view holds them: whole segments on a played board.
    m_model.m_sActiveData.SetBonusLevel(view.nBonusLevel);
    m_model.m_sActiveData.SetBonusPoints(view.nBonusPoints);

    for (int y = 0; y < VIEW_SIDE; ++y) {
        for (int x = 0; x < VIEW_SIDE; ++x) {
            int nPhase = view.PhaseAt(x, y);
            if (nPhase == VIEW_EMPTY) {
                continue;
            }
            SIntPoint cell = {x, y};
            SBeadEntity* pBead = m_model.CreateBeadEntity(cell, cell, nPhase);
            if (pBead != nullptr) {
                pBead->ptHolderCell = cell;
            }
        }
    }
    // Goals are rebuilt in the view's order, with the remaining and pending counts starting equal.
    // A goal the model does not create is skipped.
    for (int32_t i = 0; i < view.nGoalBeadCount; ++i) {
        SGoalBead* pGoal = m_model.CreateGoalBead(view.asGoalBead[i].nPhase);
        if (pGoal != nullptr) {
            pGoal->nRemaining = pGoal->nPending = view.asGoalBead[i].nRemaining;
        }
    }
    for (int32_t i = 0; i < view.nGoalBitChainCount; ++i) {
        const SViewGoalBitChain& goal = view.asGoalBitChain[i];
        SGoalBitChain* pGoal = m_model.CreateGoalBitChain(goal.nStartPhase, goal.nLastPhase);
        if (pGoal != nullptr) {
            pGoal->nRemaining = pGoal->nPending = goal.nRemaining;
        }
    }
    m_model.ShowGoals();

    m_rules.DestroyContent();
    m_rules.PlayFromRest();
    // Cleared last, so creations reported while the board was being laid out do not make Refilled
    // true. The tally is not cleared here.
    m_nCreations = 0;
}

// Drag, release and settle must follow in this order. A refused drag returns before the release,
// so nothing settles and the board stays as loaded.
bool CRulesSearchBoard::PlayDrag(const SIntPoint& from, const SIntPoint& to) {
    if (!m_rules.PAD_DragBead(from.x, from.y, to.x, to.y)) {
        return false;
    }
    m_rules.PAD_ReleaseDrag(to.x, to.y);
    m_rules.SettleInstantly();
    return true;
}

void CRulesSearchBoard::PathCells(const SIntPoint& from, const SIntPoint& to, std::vector<SIntPoint>& vecCells) {
    vecCells.clear();
    // No path leaves the vector empty, as it was cleared first.
    const CListOfGrids* pPath = m_model.FindPath(from.x, from.y, to.x, to.y);
    for (const CListOfGrids::SNode* pStep = pPath != nullptr ? pPath->Head() : nullptr; pStep != nullptr;
         pStep = pStep->pNext) {
        vecCells.push_back({pStep->x, pStep->y});
    }
}

SBoardView CRulesSearchBoard::View() const {
    SBoardView view = ReadBoardView(m_model);
    view.nRound = m_nRound;
    return view;
}

// Creations are counted twice, for the current position and for the tally.
void CRulesSearchBoard::OnBoardEvent(const SBoardEvent& event) {
    m_nCreations += event.nKind == BOARD_EVENT_BEAD_CREATION ? 1 : 0;
    switch (event.nKind) {
        case BOARD_EVENT_UP_PHASE:
            ++m_sTally.nMerges;
            break;
        case BOARD_EVENT_BONUS:
            // Adds the event's flag, so a bonus event with flag 0 counts as no doubling.
            m_sTally.nDoublings += event.nFlag;
            break;
        case BOARD_EVENT_POKE_GOAL:
            ++m_sTally.nGoalClaims;
            break;
        case BOARD_EVENT_BEAD_MOVE:
            // Straight falls have no horizontal step and add nothing.
            m_sTally.nSidewaysFills += event.nDX != 0 ? 1 : 0;
            break;
        case BOARD_EVENT_BEAD_CREATION:
            ++m_sTally.nCreations;
            break;
        case BOARD_EVENT_GAME_END_FINISH:
            ++m_sTally.nRoundsOver;
            break;
        default:
            break;
    }
}
