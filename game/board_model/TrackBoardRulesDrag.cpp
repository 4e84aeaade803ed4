// The drag: the dragged bead swaps with every bead along the searched path,
// each swap registered at once and played as a four-frame slide; the first
// swap of a move enters the drag state, and after every swap the links the
// new arrangement would make are previewed.
#include "board_model/TrackBoardRules.h"

namespace {

// Limits n to the range nLow to nHigh, both ends included; nLow is tested first, so it wins should
// the range be empty.
int ClampInto(int n, int nLow, int nHigh) { return n < nLow ? nLow : (n > nHigh ? nHigh : n); }

}  // namespace

// The half cell takes the point from the cell's corner to its middle: with the default geometry,
// cell (2, 1) has its centre at (2.5, 1.5).
SBoardPosition CTrackBoardRules::GetCellCentre(int x, int y) const {
    return {m_sGeometry.fLeft + (static_cast<float>(x) + 0.5f) * m_sGeometry.fCellWidth,
            m_sGeometry.fBottom + (static_cast<float>(y) + 0.5f) * m_sGeometry.fCellHeight};
}

bool CTrackBoardRules::PAD_DragBead(int fromX, int fromY, int toX, int toY) {
    if (!CanDrag()) {
        return false;
    }
    // The swap comes before the state change, so a step that finds no path leaves the board
    // waiting and costs no Relax move.
    if (!TryToSlideBead(fromX, fromY, toX, toY, 0)) {
        return false;
    }
    if (m_nBoardState == BOARD_STATE_WAIT_INPUT) {
        PAD_SetBoardStateProcessTouchesInput();
    }
    PAD_PreviewBeadLinks();
    return true;
}

// Follows the path one neighbouring pair at a time. Over cells A, B, C the dragged bead swaps into
// B and then C, so the bead from B ends in A and the one from C in B. A path of a single cell
// swaps nothing and returns false.
bool CTrackBoardRules::TryToSlideBead(int fromX, int fromY, int toX, int toY, unsigned char) {
    const CListOfGrids* pPath = m_model.FindPath(fromX, fromY, toX, toY);
    if (pPath == nullptr) {
        return false;
    }
    bool bSwapped = false;
    const CListOfGrids::SNode* pStep = pPath->Head();
    for (; pStep != nullptr && pStep->pNext != nullptr; pStep = pStep->pNext) {
        SwapBead(pStep->x, pStep->y, pStep->pNext->x, pStep->pNext->y);
        bSwapped = true;
    }
    return bSwapped;
}

void CTrackBoardRules::SwapBead(int x1, int y1, int x2, int y2) {
    SBoardGrid* pFirst = m_model.GetBoardGridMatrix(x1, y1);
    SBoardGrid* pSecond = m_model.GetBoardGridMatrix(x2, y2);
    if (pFirst == nullptr || pSecond == nullptr) {
        return;
    }
    // Both beads are read before either cell is written, because the first write replaces the
    // second cell's bead. Either may be null: an empty cell trades places like a bead but has
    // nothing to slide.
    SBeadEntity* pA = pFirst->pBeadEntity;
    SBeadEntity* pB = pSecond->pBeadEntity;
    m_model.SetBoardGridMatrixBeadEntity(x2, y2, pA);
    if (pA != nullptr) {
        SlideBead(pA, x2 - x1, y2 - y1, false);
    }
    m_model.SetBoardGridMatrixBeadEntity(x1, y1, pB);
    if (pB != nullptr) {
        SlideBead(pB, x1 - x2, y1 - y2, false);
    }
}

void CTrackBoardRules::SlideBead(SBeadEntity* pBeadEntity, int dx, int dy, bool) {
    // Drops what is left of an earlier slide. A bead dragged over several cells in one step
    // therefore plays just its last swap.
    pBeadEntity->vecSlidePath.clear();
    const SBoardPosition start = GetCellCentre(pBeadEntity->nX, pBeadEntity->nY);
    pBeadEntity->vecRestPosition = start;
    pBeadEntity->nTargetX = pBeadEntity->nX + dx;
    pBeadEntity->nTargetY = pBeadEntity->nY + dy;
    pBeadEntity->fSlideTime = BEAD_SLIDE_TIME;
    // A fifth of the way per point: with cells 100 pixels wide, a step right gives offsets 20, 40,
    // 60 and 80, and the rest position set below completes the 100.
    const float fStepX = static_cast<float>(dx) * m_sGeometry.fCellWidth / 5.f;
    const float fStepY = static_cast<float>(dy) * m_sGeometry.fCellHeight / 5.f;
    for (int k = 1; k <= BEAD_SLIDE_POINTS; ++k) {
        pBeadEntity->vecSlidePath.push_back(
            {start.x + static_cast<float>(k) * fStepX, start.y + static_cast<float>(k) * fStepY});
    }
    // The bead belongs to its new cell before the slide is seen, so the next swap along the path
    // starts from the right place.
    pBeadEntity->nX = pBeadEntity->nTargetX;
    pBeadEntity->nY = pBeadEntity->nTargetY;
    pBeadEntity->ptHolderCell = {pBeadEntity->nX, pBeadEntity->nY};
    pBeadEntity->vecRestPosition = GetCellCentre(pBeadEntity->nX, pBeadEntity->nY);
}

void CTrackBoardRules::PAD_SetBoardStateProcessTouchesInput() {
    m_nBoardState = BOARD_STATE_PROCESS_TOUCHES_INPUT;
    // No cell has these coordinates, so they mean that the finger is still down; ForceReleaseDrag
    // replaces them with a real cell.
    m_ptReleased = {-1, -1};
    for (SBeadEntity* pBead : m_model.m_vecBeadEntity) {
        pBead->vecRestPosition = GetCellCentre(pBead->nX, pBead->nY);
    }
    // In this mode the score is the number of moves. PAD_DragBead comes here only from the waiting
    // state, so a drag counts once however many swaps it makes.
    if (m_model.m_nGameMode == GAME_MODE_02) {
        m_model.m_sActiveData.AddScore(1);
        Emit(BOARD_EVENT_MOVE_COUNTED, nullptr, m_model.m_sActiveData.GetScore());
    }
    Emit(BOARD_EVENT_DRAG_BEGIN);
}

void CTrackBoardRules::PAD_PreviewBeadLinks() {
    for (SBeadEntity* pBead : m_model.m_vecBeadEntity) {
        pBead->pLockNext = pBead->pLinkPrev = pBead->pLinkNext = nullptr;
    }
    m_model.PAD_ScanForBeadElimination(true, true);
    // The finger may still change this arrangement, so merges queued for it must not outlive the
    // preview.
    m_model.m_vecBeadEliminationQueue.clear();
    m_model.m_vecBeadClusterEliminationQueue.clear();
    for (SBeadEntity* pBead : m_model.m_vecBeadEntity) {
        pBead->bLocked = false;
    }
    Emit(BOARD_EVENT_LINKS_PREVIEWED);
}

void CTrackBoardRules::PAD_ReleaseDrag(int x, int y) {
    if (m_nBoardState != BOARD_STATE_PROCESS_TOUCHES_INPUT) {
        return;
    }
    ForceReleaseDrag(x, y);
}

void CTrackBoardRules::ForceReleaseDrag(int x, int y) {
    // A finger lifted outside the board counts for the nearest edge cell: on a board 4 cells wide,
    // x = 6 becomes 3 and x = -2 becomes 0. The board state is left as it is.
    m_ptReleased = {ClampInto(x, 0, m_model.m_nVisibleWidth - 1), ClampInto(y, 0, m_model.m_nVisibleHeight - 1)};
}
