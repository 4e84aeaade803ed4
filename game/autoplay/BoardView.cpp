/*
 * Flattens the live model into a plain record and sums the goals left in one. Goals are packed to
 * the front of fixed arrays, so readers go by the counts alone, and the record keeps no pointer
 * into the model.
 */
#include "autoplay/BoardView.h"

int32_t SBoardView::RemainingGoals() const {
    int32_t nCount = 0;
    for (int32_t i = 0; i < nGoalBeadCount; ++i) {
        nCount += asGoalBead[i].nRemaining;
    }
    for (int32_t i = 0; i < nGoalBitChainCount; ++i) {
        nCount += asGoalBitChain[i].nRemaining;
    }
    return nCount;
}

SBoardView ReadBoardView(const CTrackUserData& model) {
    SBoardView view;
    view.nMode = model.m_nGameMode;
    for (int y = 0; y < VIEW_SIDE; ++y) {
        for (int x = 0; x < VIEW_SIDE; ++x) {
            const SBoardGrid* pCell = model.GetBoardGridMatrix(x, y);
            const SBeadEntity* pBead = pCell != nullptr ? pCell->pBeadEntity : nullptr;
            // A missing cell and a cell without a bead both read as VIEW_EMPTY. Cell (1, 2) lands
            // at index 1 + 2 * 4 = 9.
            view.anPhase[x + y * VIEW_SIDE] = pBead != nullptr ? pBead->nPhase : VIEW_EMPTY;
        }
    }
    for (const SGoalBead* pGoal : model.m_vecGoalBead) {
        // The count is both the room check and the next free slot: goals beyond VIEW_GOALS_MAX are
        // dropped, not written past the array.
        if (pGoal->bShown && pGoal->nRemaining > 0 && view.nGoalBeadCount < VIEW_GOALS_MAX) {
            view.asGoalBead[view.nGoalBeadCount++] = {pGoal->nPhase, pGoal->nRemaining};
        }
    }
    for (const SGoalBitChain* pGoal : model.m_vecGoalBitChain) {
        if (pGoal->bShown && pGoal->nRemaining > 0 && view.nGoalBitChainCount < VIEW_GOALS_MAX) {
            view.asGoalBitChain[view.nGoalBitChainCount++] = {pGoal->nStartPhase, pGoal->nLastPhase, pGoal->nRemaining};
        }
    }
    view.nScore = model.m_sActiveData.GetScore();
    view.nTime = model.m_sActiveData.GetTime();
    view.nBonusLevel = model.m_sActiveData.GetBonusLevel();
    view.nBonusPoints = view.nBonusLevel * BONUS_POINTS_PER_LEVEL;
    view.nRound = model.m_nCurrentRound;
    return view;
}
