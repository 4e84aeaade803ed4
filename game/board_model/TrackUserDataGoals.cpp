// Goals and rounds: the goal records, the round generator shared by Relay
// and Relax, and the rules by which goals claim beads.
#include <algorithm>
#include <cstdlib>  // lrand48
#include <new>

#include "board_model/TrackUserData.h"

namespace {

// Creates the goals of a round, matches beads to them and releases them again. ScanForGoalCreation
// advances the round counter once the goals are achieved and has CreateRoundGoals fill the two
// goal lists with pool records. A goal takes beads after ShowGoals has set bShown. A claim lowers
// nRemaining and points the bead at its goal, while achievement is judged by nPending, which these
// methods only read. When goals are released, the beads' pointers to them are cleared before the
// records return to the pool.
constexpr int32_t CHAIN_SPAN_MAX = 4;
constexpr int32_t CHAIN_SPAN_MIN = 2;

// The bead rounds: per variant, the phases asked for, lower ones first.
struct SRoundVariant {
    int32_t nCount;
    // Slots from nCount on are zero and are not read, because CreateRoundGoals stops at nCount.
    int32_t anPhase[4];
};

// The variants of a round ask for the same amount of merging, since two equal beads make one of
// the next phase: 5, 5, 6 folds to 6, 6 and then to a single 7.
constexpr SRoundVariant ROUND_3[4] = {{1, {7}}, {2, {6, 6}}, {3, {5, 5, 6}}, {4, {5, 5, 5, 5}}};
constexpr SRoundVariant ROUND_5[4] = {{1, {8}}, {2, {7, 7}}, {3, {6, 6, 7}}, {4, {6, 6, 6, 6}}};
constexpr SRoundVariant ROUND_7[4] = {{1, {9}}, {2, {8, 8}}, {3, {7, 7, 8}}, {4, {7, 7, 7, 7}}};

// pClaim selects which claim pointer of a bead is tested, so one body serves both goal types.
// Beads that held a claim stay on the board and lose just the pointer; bLocked is left as it is.
template <class Goal>
void DestroyGoal(std::vector<Goal*>& vecGoal, Goal* pGoal, std::vector<SBeadEntity*>& vecBead,
                 Goal* SBeadEntity::*pClaim, CRecordPool<Goal>& pool) {
    auto it = std::find(vecGoal.begin(), vecGoal.end(), pGoal);
    if (it == vecGoal.end()) {
        // A pointer that is not listed, such as null or a goal destroyed earlier, must not reach
        // the pool.
        return;
    }
    vecGoal.erase(it);
    for (SBeadEntity* pBead : vecBead) {
        if (pBead->*pClaim == pGoal) {
            pBead->*pClaim = nullptr;
        }
    }
    pool.Give(pGoal);
}

}  // namespace

SGoalBead* CTrackUserData::CreateGoalBead(int nPhase) {
    SGoalBead* pGoal = m_cGoalBeadPool.Take();
    if (pGoal == nullptr) {
        return nullptr;
    }
    pGoal->nPhase = ClampPhase(nPhase);
    m_vecGoalBead.push_back(pGoal);
    return pGoal;
}

void CTrackUserData::DestroyGoalBead(SGoalBead* pGoal) {
    DestroyGoal(m_vecGoalBead, pGoal, m_vecBeadEntity, &SBeadEntity::pGoalBead, m_cGoalBeadPool);
}

// Fits the range to a span (last minus start) of 2 to 4. Too wide a range gives up its low end: 4
// to 9 becomes 5 to 9. A narrow or reversed one grows upwards from its start: 6 to 6 becomes 6 to
// 8, and 9 to 4 becomes 9 to 11. Returns null when the pool yields no record.
SGoalBitChain* CTrackUserData::CreateGoalBitChain(int nStart, int nLast) {
    nStart = ClampPhase(nStart);
    nLast = ClampPhase(nLast);
    if (nLast - nStart > CHAIN_SPAN_MAX) {
        nStart = nLast - CHAIN_SPAN_MAX;
    }
    if (nLast - nStart <= 1) {
        nLast = nStart + CHAIN_SPAN_MIN;
    }
    // Widening from 16 or 17 would run past the last phase: shift down instead.
    if (nLast > PHASE_MAX) {
        nLast = PHASE_MAX;
        nStart = PHASE_MAX - CHAIN_SPAN_MIN;
    }
    SGoalBitChain* pGoal = m_cGoalBitChainPool.Take();
    if (pGoal == nullptr) {
        return nullptr;
    }
    pGoal->nStartPhase = nStart;
    pGoal->nLastPhase = nLast;
    const int32_t nSpan = nLast - nStart;
    // Spans of 2 and 3 both get 3 slots and a span of 4 gets 4, so 4 to 7 covers four phases with
    // 3 slots.
    pGoal->nSlotCount = nSpan == CHAIN_SPAN_MIN ? 3 : nSpan;
    for (int32_t nPhase = nStart; nPhase <= nLast; ++nPhase) {
        // Bits are only added, so the record has to come from Take with nBitChain at 0.
        pGoal->nBitChain |= PhaseBit(nPhase);
    }
    m_vecGoalBitChain.push_back(pGoal);
    return pGoal;
}

void CTrackUserData::DestroyGoalBitChain(SGoalBitChain* pGoal) {
    DestroyGoal(m_vecGoalBitChain, pGoal, m_vecBeadEntity, &SBeadEntity::pGoalBitChain, m_cGoalBitChainPool);
}

// Clears both claim pointers of every bead in one pass, which avoids a search through the beads
// for each goal.
void CTrackUserData::ReleaseGoals() {
    for (SBeadEntity* pBead : m_vecBeadEntity) {
        pBead->pGoalBead = nullptr;
        pBead->pGoalBitChain = nullptr;
    }
    for (SGoalBead* pGoal : m_vecGoalBead) {
        m_cGoalBeadPool.Give(pGoal);
    }
    m_vecGoalBead.clear();
    for (SGoalBitChain* pGoal : m_vecGoalBitChain) {
        m_cGoalBitChainPool.Give(pGoal);
    }
    m_vecGoalBitChain.clear();
}

void CTrackUserData::ShowGoals() {
    for (SGoalBead* pGoal : m_vecGoalBead) {
        pGoal->bShown = true;
    }
    for (SGoalBitChain* pGoal : m_vecGoalBitChain) {
        pGoal->bShown = true;
    }
}

// Empty goal lists count as achieved, so a round without goals does not hold up
// ScanForGoalCreation.
bool CTrackUserData::IsGoalAchieved() const {
    for (const SGoalBead* pGoal : m_vecGoalBead) {
        if (pGoal->nPending != 0) {
            return false;
        }
    }
    for (const SGoalBitChain* pGoal : m_vecGoalBitChain) {
        if (pGoal->nPending != 0) {
            return false;
        }
    }
    return true;
}

// A claim lowers nRemaining but not nPending, so a difference between them marks a claim that has
// not been settled yet.
bool CTrackUserData::IsGoalInFlight() const {
    for (const SGoalBead* pGoal : m_vecGoalBead) {
        if (pGoal->nRemaining != pGoal->nPending) {
            return true;
        }
    }
    for (const SGoalBitChain* pGoal : m_vecGoalBitChain) {
        if (pGoal->nRemaining != pGoal->nPending) {
            return true;
        }
    }
    return false;
}

// Odd rounds create bead goals from a random variant, even rounds one fixed chain goal. Only odd
// rounds draw from lrand48, so adding a draw elsewhere shifts the sequence for later rounds.
void CTrackUserData::CreateRoundGoals(int32_t nRound) {
    const SRoundVariant* pVariants = nullptr;
    switch (nRound) {
        case 1:
            m_nRoundVariant = static_cast<int32_t>(lrand48() % 2);
            if (m_nRoundVariant == 0) {
                CreateGoalBead(6);
            } else {
                CreateGoalBead(5);
                CreateGoalBead(5);
            }
            return;
        case 2:
            CreateGoalBitChain(4, 6);
            return;
        case 4:
            CreateGoalBitChain(4, 7);
            return;
        case 6:
            CreateGoalBitChain(4, 8);
            return;
        case 8:
            CreateGoalBitChain(5, 9);
            return;
        case 3:
            pVariants = ROUND_3;
            break;
        case 5:
            pVariants = ROUND_5;
            break;
        case 7:
            pVariants = ROUND_7;
            break;
        default:
            return;  // past the last round: no goals
    }
    m_nRoundVariant = static_cast<int32_t>(lrand48() % 4);
    const SRoundVariant& variant = pVariants[m_nRoundVariant];
    for (int32_t i = 0; i < variant.nCount; ++i) {
        CreateGoalBead(variant.anPhase[i]);
    }
}

// Opens at most one round per call. After a reset the target is already one ahead of the current
// round, so round 1 opens without a look at the goals. Later the target moves ahead only when the
// goals are achieved. The result is true even if the new round has no goals.
bool CTrackUserData::ScanForGoalCreation() {
    if (m_nCurrentRound == m_nTargetRound && IsGoalAchieved()) {
        ++m_nTargetRound;
    }
    if (m_nTargetRound == m_nCurrentRound) {
        return false;
    }
    const int32_t nPrevious = m_nCurrentRound;
    ++m_nCurrentRound;
    // Chain rounds do not choose a variant, so the last one must not linger.
    m_nRoundVariant = 0;
    CreateRoundGoals(nPrevious + 1);
    return true;
}

bool CTrackUserData::Mode01_ScanForGoalCreation() { return ScanForGoalCreation(); }

bool CTrackUserData::Mode02_ScanForGoalCreation() { return ScanForGoalCreation(); }

// The current round counts once its goals are achieved: in round 3 the result is 2 with goals open
// and 3 afterwards.
int32_t CTrackUserData::GetRoundsCleared() const {
    // Past the final round the round count has moved on to one that is never played.
    const int32_t nCleared = m_nCurrentRound - (IsGoalAchieved() ? 0 : 1);
    return std::min(std::max(nCleared, 0), FINAL_ROUND);
}

bool CTrackUserData::Mode01_IsFinalRound() const { return m_nCurrentRound > FINAL_ROUND - 1; }

void CTrackUserData::ClaimBead(SBeadEntity* pBeadEntity) {
    pBeadEntity->bLocked = true;
    // The run after a claimed bead can no longer follow it.
    SBeadEntity* pNext = pBeadEntity->pLinkNext;
    pBeadEntity->pLinkNext = nullptr;
    while (pNext != nullptr) {
        // The successor is read before the links are cleared, or the rest of the run would be
        // lost. With a, b, c, d linked and b claimed, c and d both end up without links.
        SBeadEntity* pAfter = pNext->pLinkNext;
        pNext->pLinkPrev = nullptr;
        pNext->pLinkNext = nullptr;
        pNext = pAfter;
    }
}

// A bead can serve one goal of either kind. Among goals of equal phase the first in the list is
// filled before the next gets a bead.
bool CTrackUserData::TryToClaimBeadForGoalBead(SBeadEntity* pBeadEntity) {
    if (pBeadEntity == nullptr || pBeadEntity->pGoalBead != nullptr || pBeadEntity->pGoalBitChain != nullptr) {
        return false;
    }
    for (SGoalBead* pGoal : m_vecGoalBead) {
        if (pGoal->nRemaining > 0 && pGoal->bShown && pGoal->nPhase == pBeadEntity->nPhase) {
            --pGoal->nRemaining;
            pBeadEntity->pGoalBead = pGoal;
            ClaimBead(pBeadEntity);
            return true;
        }
    }
    return false;
}

// Chain goals come first; a bead goal of the same phase gets the bead only if no chain goal takes
// it.
bool CTrackUserData::TryToClaimSurvivorForGoal(SBeadEntity* pBeadEntity) {
    if (pBeadEntity == nullptr || pBeadEntity->pGoalBead != nullptr || pBeadEntity->pGoalBitChain != nullptr) {
        return false;
    }
    for (SGoalBitChain* pGoal : m_vecGoalBitChain) {
        // Every bit of the goal must be in the bead, while extra bits do no harm: a goal of 4 to 6
        // accepts bits 4 to 7 but not 5 to 7.
        if (pGoal->nRemaining > 0 && pGoal->bShown && (pBeadEntity->nBitChain & pGoal->nBitChain) == pGoal->nBitChain) {
            --pGoal->nRemaining;
            pBeadEntity->pGoalBitChain = pGoal;
            ClaimBead(pBeadEntity);
            return true;
        }
    }
    return TryToClaimBeadForGoalBead(pBeadEntity);
}
