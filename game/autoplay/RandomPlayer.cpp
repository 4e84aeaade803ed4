/*
 * Draws an occupied cell and a different target, then fills in the path; the same seed and views
 * give the same drags.
 */
#include "autoplay/RandomPlayer.h"

bool CRandomPlayer::ChooseDrag(const SBoardView& view, SPlayerDrag& drag) {
    int32_t anBead[VIEW_CELLS];
    int32_t nBeads = 0;
    for (int32_t i = 0; i < VIEW_CELLS; ++i) {
        if (view.anPhase[i] != VIEW_EMPTY) {
            anBead[nBeads++] = i;
        }
    }
    if (nBeads == 0) {
        return false;
    }
    const int32_t nFrom = anBead[m_cRandom() % static_cast<uint32_t>(nBeads)];
    // One value short of the cells: from cell 5, a draw of 4 stays and 5 becomes 6.
    int32_t nTo = static_cast<int32_t>(m_cRandom() % (VIEW_CELLS - 1));
    nTo += nTo >= nFrom ? 1 : 0;  // any cell but its own
    drag.ptFrom = ViewCell(nFrom);
    drag.ptTo = ViewCell(nTo);
    CSearchBoard::PathCells(drag.ptFrom, drag.ptTo, drag.vecCells);
    return !drag.vecCells.empty();
}
