#include "autoplay/AutoPlayer.h"

#include <algorithm>

#include "autoplay/BoardEvaluation.h"

namespace {

constexpr float NO_GAIN = -1.0e30f;
// What a gain one drag later is worth against one now. A goal met now
// frees the next drag for the next goal (Relax, Relay, where the clock runs
// too); Linker's worth already counts the x2 events to come, so a gain
// there is worth as much a drag later. Measured over seeded games of each
// mode.
float NextDragDiscount(K_GAME_MODE nMode) {
    switch (nMode) {
        case GAME_MODE_01:
            return 0.5f;
        case GAME_MODE_03:
            return 1.f;
        default:
            return 0.4f;
    }
}

// Where goals are played for, the drag after is looked for on the first
// refill that leaves the round going and counted for the others too: the
// refills differ in a new number or two, and a third of the cost buys three
// times the drags looked at. Linker's score lives on the new numbers' links:
// there each refill gets its own look. Measured over seeded games of each mode.
bool ShareNextGain(K_GAME_MODE nMode) { return nMode != GAME_MODE_03; }

int64_t Spent(const CSearchBoard (&acBoard)[2]) { return acBoard[0].m_nPositions + acBoard[1].m_nPositions; }

}  // namespace

bool CAutoPlayer::ExpectedGain(const SBoardView& view, const SCandidate& candidate, bool bLookAhead, float& fGain) {
    fGain = 0.f;
    float fNext = 0.f;
    bool bNextKnown = false;
    for (const SRefillCase& refill : RefillCases()) {
        CSearchBoard& board = m_acBoard[0];
        board.Load(view, refill.nLift);
        if (!board.PlayDrag(candidate.ptFrom, candidate.ptTo)) {
            return false;
        }
        const SBoardView after = board.View();
        const bool bRoundOver = board.RoundOver();
        float fCase = EvaluateGain(view, after, bRoundOver);
        if (bLookAhead && !bRoundOver) {
            if (!bNextKnown || !ShareNextGain(view.nMode)) {
                fNext = BestNextGain(after);
                bNextKnown = true;
            }
            fCase += NextDragDiscount(view.nMode) * fNext;
        }
        if (!board.Refilled()) {
            fGain = fCase;  // no new beads: every case is this one
            return true;
        }
        fGain += refill.fWeight * fCase;
    }
    return true;
}

// The next drag is judged on the most likely refills alone: a third of the
// cost, and the cases differ little one drag further.
float CAutoPlayer::BestNextGain(const SBoardView& view) {
    float fBest = 0.f;
    bool bAny = false;
    CSearchBoard& board = m_acBoard[1];
    for (int nFrom = 0; nFrom < VIEW_CELLS; ++nFrom) {
        if (view.anPhase[nFrom] == VIEW_EMPTY) {
            continue;
        }
        for (int nTo = 0; nTo < VIEW_CELLS; ++nTo) {
            if (nTo == nFrom) {
                continue;
            }
            board.Load(view, RefillCases()[0].nLift);
            if (!board.PlayDrag(ViewCell(nFrom), ViewCell(nTo))) {
                continue;
            }
            const float fGain = EvaluateGain(view, board.View(), board.RoundOver());
            if (!bAny || fGain > fBest) {
                fBest = fGain;
                bAny = true;
            }
        }
    }
    return fBest;
}

bool CAutoPlayer::ValueOfDrag(const SBoardView& view, const SIntPoint& from, const SIntPoint& to, float& fValue) {
    const SCandidate candidate = {from, to, 0.f, 0};
    return ExpectedGain(view, candidate, m_sSettings.nLookAhead > 1, fValue);
}

bool CAutoPlayer::ChooseDrag(const SBoardView& view, SPlayerDrag& drag) {
    const int64_t nStart = Spent(m_acBoard);
    m_vecCandidate.clear();
    for (int nFrom = 0; nFrom < VIEW_CELLS; ++nFrom) {
        if (view.anPhase[nFrom] == VIEW_EMPTY) {
            continue;
        }
        for (int nTo = 0; nTo < VIEW_CELLS; ++nTo) {
            SCandidate candidate = {ViewCell(nFrom), ViewCell(nTo), 0.f, static_cast<int32_t>(m_vecCandidate.size())};
            if (nTo != nFrom && ExpectedGain(view, candidate, false, candidate.fValue)) {
                m_vecCandidate.push_back(candidate);
            }
        }
    }
    if (m_vecCandidate.empty()) {
        m_nLastPositions = Spent(m_acBoard) - nStart;
        return false;
    }
    // std::sort with the order as the tie-break: stable_sort would take a buffer from the heap.
    std::sort(m_vecCandidate.begin(), m_vecCandidate.end(), [](const SCandidate& a, const SCandidate& b) {
        return a.fValue > b.fValue || (a.fValue == b.fValue && a.nOrder < b.nOrder);
    });

    const SCandidate* pBest = &m_vecCandidate.front();
    m_fLastValue = pBest->fValue;
    if (m_sSettings.nLookAhead > 1) {
        // The best first, until the budget is spent; the look that spends
        // it is finished.
        float fBest = NO_GAIN;
        for (const SCandidate& candidate : m_vecCandidate) {
            if (&candidate != &m_vecCandidate.front() && Spent(m_acBoard) - nStart >= m_sSettings.nPositionBudget) {
                break;
            }
            float fGain = 0.f;
            if (ExpectedGain(view, candidate, true, fGain) && fGain > fBest) {
                fBest = fGain;
                pBest = &candidate;
            }
        }
        m_fLastValue = fBest;
    }
    drag.ptFrom = pBest->ptFrom;
    drag.ptTo = pBest->ptTo;
    m_acBoard[0].PathCells(drag.ptFrom, drag.ptTo, drag.vecCells);
    m_nLastPositions = Spent(m_acBoard) - nStart;
    return true;
}
