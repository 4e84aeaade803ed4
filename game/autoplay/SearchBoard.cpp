#include "autoplay/SearchBoard.h"

#include <limits>

namespace {

bool Inside(const SIntPoint& cell) { return cell.x >= 0 && cell.x < VIEW_SIDE && cell.y >= 0 && cell.y < VIEW_SIDE; }

// A drag's path walks straight at its target, diagonally while both
// coordinates differ: the board's one free rectangle leaves no other way.
int32_t StepToward(int32_t n, int32_t nTarget) { return n < nTarget ? n + 1 : (n > nTarget ? n - 1 : n); }

}  // namespace

const std::array<SRefillCase, 3>& RefillCases() {
    static const std::array<SRefillCase, 3> asCase = [] {
        // Worked out once, on the first call. If 20 entries held 3 threes and 1 four, the weights
        // would be 0.8, 0.15 and 0.05; they add up to 1 because the no-lift case takes the rest.
        float fThree = 0.f;
        float fFour = 0.f;
        for (int32_t nPhase : aanPhaseRefresh[PLAY_TABLE_ROW]) {
            fThree += nPhase == 3 ? 1.f : 0.f;
            fFour += nPhase == 4 ? 1.f : 0.f;
        }
        const float fTotal = static_cast<float>(REFILL_BAG_SIZE);
        return std::array<SRefillCase, 3>{
            {{0, (fTotal - fThree - fFour) / fTotal}, {3, fThree / fTotal}, {4, fFour / fTotal}}};
    }();
    return asCase;
}

void CSearchBoard::Load(const SBoardView& view, int32_t nLift) {
    m_sView = view;
    m_nMode = view.nMode;
    for (int32_t i = 0; i < VIEW_CELLS; ++i) {
        const int32_t nPhase = view.anPhase[i];
        m_anPhase[i] = static_cast<int8_t>(nPhase == VIEW_EMPTY ? VIEW_EMPTY : ClampPhase(nPhase));
        m_anBitChain[i] = 0;
        m_anLinkNext[i] = m_anLinkPrev[i] = -1;
        m_anOrder[i] = i;  // laid out row by row from the bottom, as the model lists its beads
    }
    m_nNextOrder = VIEW_CELLS;
    m_nLocked = 0;

    m_nGoalBeadCount = 0;
    for (int32_t i = 0; i < view.nGoalBeadCount && i < VIEW_GOALS_MAX; ++i) {
        m_asGoalBead[m_nGoalBeadCount++] = {ClampPhase(view.asGoalBead[i].nPhase), view.asGoalBead[i].nRemaining};
    }
    m_nGoalBitChainCount = 0;
    for (int32_t i = 0; i < view.nGoalBitChainCount && i < VIEW_GOALS_MAX; ++i) {
        const SViewGoalBitChain& goal = view.asGoalBitChain[i];
        int32_t nBitChain = 0;
        for (int32_t nPhase = goal.nStartPhase; nPhase <= goal.nLastPhase; ++nPhase) {
            nBitChain |= PhaseBit(nPhase);
        }
        m_asGoalBitChain[m_nGoalBitChainCount++] = {goal.nStartPhase, goal.nLastPhase, nBitChain, goal.nRemaining};
    }

    const int8_t nBagPhase = static_cast<int8_t>(nLift > 0 ? nLift : 1);
    for (int8_t& nPhase : m_anBag) {
        nPhase = nBagPhase;
    }
    m_nBagSize = REFILL_BAG_SIZE;

    m_nScore = view.nScore;
    // A played board shows the bar in whole segments (see ReadBoardView).
    m_nBonusLevel = view.nBonusLevel;
    m_nBonusPoints = view.nBonusPoints;
    m_bRoundOver = false;
    m_nCreations = 0;
}

bool CSearchBoard::PlayDrag(const SIntPoint& from, const SIntPoint& to) {
    if (m_bRoundOver || !Inside(from) || !Inside(to) || (from.x == to.x && from.y == to.y)) {
        return false;
    }
    ++m_nPositions;
    // Each bead on the way takes the cell behind it; the dragged one ends on the target.
    int32_t nCell = from.x + from.y * VIEW_SIDE;
    const int8_t nDragged = m_anPhase[nCell];
    const int32_t nDraggedOrder = m_anOrder[nCell];
    for (SIntPoint at = from; at.x != to.x || at.y != to.y;) {
        at = {StepToward(at.x, to.x), StepToward(at.y, to.y)};
        const int32_t nNext = at.x + at.y * VIEW_SIDE;
        m_anPhase[nCell] = m_anPhase[nNext];
        m_anOrder[nCell] = m_anOrder[nNext];
        nCell = nNext;
    }
    m_anPhase[nCell] = nDragged;
    m_anOrder[nCell] = nDraggedOrder;
    if (m_nMode == GAME_MODE_02) {
        AddScore(1);  // a Relax drag is a move
    }

    // The preview after the last swap: its links steer the first merges.
    for (int32_t i = 0; i < VIEW_CELLS; ++i) {
        m_anLinkNext[i] = m_anLinkPrev[i] = -1;
    }
    ScanForMerges(true, true);
    m_nLocked = 0;

    const bool bRules =
        m_nMode == GAME_MODE_01 || m_nMode == GAME_MODE_02 || m_nMode == GAME_MODE_03 || m_nMode == GAME_MODE_TUTORIAL;
    if (bRules) {
        Settle();
    }
    WriteView();
    return true;
}

void CSearchBoard::Settle() {
    // The lift: a chain records this move's linking alone, and goals first
    // take the beads the drag brought them.
    for (int32_t& nBitChain : m_anBitChain) {
        nBitChain = 0;
    }
    if (m_nMode != GAME_MODE_TUTORIAL) {
        ClaimBeadsAtDragEnd();
    }
    // Merges and falls until nothing moves, the first scan sorted by how far each bead can link...
    for (bool bSorted = true;; bSorted = false) {
        const int32_t nMerges = ScanForMerges(bSorted, false);
        CarryOutMerges(nMerges);
        if (!Fall() && nMerges == 0) {
            break;
        }
    }
    // ...then with the sideways fills too. The board the first merges left
    // has no pair and nothing to fall: only a fill can start anything.
    for (bool bBusy = FillSideways(); bBusy;) {
        const int32_t nMerges = ScanForMerges(false, false);
        CarryOutMerges(nMerges);
        const bool bFell = Fall();
        const bool bFilled = FillSideways();
        bBusy = bFilled || bFell || nMerges > 0;
    }
    if (m_nMode == GAME_MODE_01 || m_nMode == GAME_MODE_02) {
        bool bGoalLeft = false;
        for (int32_t i = 0; i < m_nGoalBeadCount; ++i) {
            bGoalLeft |= m_asGoalBead[i].nRemaining > 0;
        }
        for (int32_t i = 0; i < m_nGoalBitChainCount; ++i) {
            bGoalLeft |= m_asGoalBitChain[i].nRemaining > 0;
        }
        if (!bGoalLeft) {
            m_bRoundOver = true;  // the board is left as the round ended, unfilled
            return;
        }
    }
    Refill();
}

void CSearchBoard::AddScore(int32_t nPoints) {
    const int64_t nSum = static_cast<int64_t>(m_nScore) + nPoints;
    m_nScore =
        nSum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(nSum);
}

void CSearchBoard::WriteView() {
    for (int32_t i = 0; i < VIEW_CELLS; ++i) {
        m_sView.anPhase[i] = m_anPhase[i];
    }
    m_sView.nGoalBeadCount = 0;
    for (int32_t i = 0; i < m_nGoalBeadCount; ++i) {
        if (m_asGoalBead[i].nRemaining > 0) {
            m_sView.asGoalBead[m_sView.nGoalBeadCount++] = {m_asGoalBead[i].nPhase, m_asGoalBead[i].nRemaining};
        }
    }
    m_sView.nGoalBitChainCount = 0;
    for (int32_t i = 0; i < m_nGoalBitChainCount; ++i) {
        const SGoalBitChain& goal = m_asGoalBitChain[i];
        if (goal.nRemaining > 0) {
            m_sView.asGoalBitChain[m_sView.nGoalBitChainCount++] = {goal.nStartPhase, goal.nLastPhase, goal.nRemaining};
        }
    }
    m_sView.nScore = m_nScore;
    m_sView.nBonusLevel = m_nBonusLevel;
    m_sView.nBonusPoints = m_nBonusPoints;
}

void CSearchBoard::PathCells(const SIntPoint& from, const SIntPoint& to, std::vector<SIntPoint>& vecCells) {
    vecCells.clear();
    if (!Inside(from) || !Inside(to)) {
        return;
    }
    SIntPoint at = from;
    vecCells.push_back(at);
    while (at.x != to.x || at.y != to.y) {
        at = {StepToward(at.x, to.x), StepToward(at.y, to.y)};
        vecCells.push_back(at);
    }
}
