// What a merge is worth: the chain score, the points it adds to the x2
// bar, and the model half of the x2 event that doubles every number.
#include "board_model/TrackUserData.h"

// Works out what a merge chain earns and applies it to the score state in m_sActiveData. A chain
// is a bit mask of phases, and GetBitChainRunLength, which counts the unbroken bits downward from
// the top phase, feeds both the score and the bonus points. ApplyBonusPoints reports when the bar
// has filled, and PerformBonusDouble raises the beads and the queued chains by one phase.
int CTrackUserData::GetBitChainRunLength(int nPhase, int nBitChain) {
    int nRun = 0;
    for (int p = ClampPhase(nPhase); p > PHASE_MIN && (nBitChain & PhaseBit(p)) != 0; --p) {
        ++nRun;
    }
    return nRun;
}

int CTrackUserData::GetBitChainScore(int nPhase, int nBitChain) {
    // The top run-1 phases of the run: a plain merge scores its new number.
    const int nTop = ClampPhase(nPhase);
    const int nRun = GetBitChainRunLength(nTop, nBitChain);
    int nScore = 0;
    // A run of 3 adds the values of the top two phases, a run of 2 only the top one, and a run of
    // 0 or 1 nothing.
    for (int p = nTop; p > nTop - (nRun - 1); --p) {
        nScore += anPhaseValue[p];
    }
    return nScore;
}

int CTrackUserData::GetBitChainBonusPoints(int nPhase, int nBitChain, float fFactor) {
    const int nRun = GetBitChainRunLength(nPhase, nBitChain);
    // The fraction is cut off: a run of 2 with factor 1.5 gives 3 * 1.5 = 4.5, so 4 points.
    return static_cast<int>(static_cast<float>(2 * nRun - 1) * fFactor);
}

bool CTrackUserData::ApplyBonusPoints(int nPoints) {
    if (!m_sActiveData.AddBonusPoints(nPoints)) {
        return false;
    }
    const int nLevel = m_sActiveData.GetBonusLevel();
    if (nLevel >= BONUS_LEVEL_FULL) {
        return false;
    }
    int nNewLevel = m_sActiveData.GetBonusPoints() / BONUS_POINTS_PER_LEVEL;
    nNewLevel = nNewLevel > BONUS_LEVEL_FULL ? BONUS_LEVEL_FULL : nNewLevel;
    if (nNewLevel == nLevel) {
        return false;
    }
    m_sActiveData.SetBonusLevel(nNewLevel);
    if (nNewLevel < BONUS_LEVEL_FULL) {
        return false;
    }
    // Only one full bar is paid for, and points beyond it count towards the next level.
    m_sActiveData.AddBonusPoints(-BONUS_LEVEL_FULL * BONUS_POINTS_PER_LEVEL);
    int nRest = m_sActiveData.GetBonusPoints() / BONUS_POINTS_PER_LEVEL;
    nRest = nRest > BONUS_LEVEL_FULL ? BONUS_LEVEL_FULL : nRest;
    m_sActiveData.SetBonusLevel(nRest);
    return true;
}

int CTrackUserData::RaiseBeadPhase(SBeadEntity* pBeadEntity) {
    if (pBeadEntity == nullptr) {
        return PHASE_MIN;
    }
    pBeadEntity->nPhase = ClampPhase(pBeadEntity->nPhase + 1);
    NoteBeadPhase(pBeadEntity->nPhase);
    SBoardGrid* pCell = GetBoardGridMatrix(pBeadEntity->nTargetX, pBeadEntity->nTargetY);
    // The cell's copy of the phase is updated only if the target cell really holds this bead.
    if (pCell != nullptr && pCell->pBeadEntity == pBeadEntity) {
        pCell->nPhase = pBeadEntity->nPhase;
    }
    return pBeadEntity->nPhase;
}

int CTrackUserData::PerformBonusDouble() {
    int nGained = 0;
    for (SBeadEntity* pBead : m_vecBeadEntity) {
        nGained += anPhaseValue[RaiseBeadPhase(pBead)];
    }
    m_sActiveData.AddScore(nGained);
    for (SBeadClusterEliminationQueue& record : m_vecBeadClusterEliminationQueue) {
        record.nPhase = ClampPhase(record.nPhase + 1);
        // The new phase needs its bit, or the run counted from it would be 0; with it, a run of 2
        // becomes 3.
        record.nBitChain |= PhaseBit(record.nPhase);
    }
    return nGained;
}
