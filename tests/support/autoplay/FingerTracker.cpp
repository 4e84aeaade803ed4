/*
 * Turns a finger position into a board cell and moves the tracked bead there, one call per
 * position. The diagonal flag is carried between calls, so the result depends on the order of the
 * positions.
 */
#include "support/autoplay/FingerTracker.h"

#include "autoplay/FingerPath.h"

namespace {

int ClampInto(int n, int nLow, int nHigh) { return n < nLow ? nLow : (n > nHigh ? nHigh : n); }

}  // namespace

bool CFingerTracker::Move(const SBoardPosition& point) {
    const float fX = point.x - m_sGeometry.fLeft;
    const float fY = point.y - m_sGeometry.fBottom;
    const int nColumn = static_cast<int>(fX / m_sGeometry.fCellWidth);
    const int nRow = static_cast<int>(fY / m_sGeometry.fCellHeight);
    // The sign is tested on the offsets because the casts truncate toward zero: half a cell left
    // of the board would still give column 0.
    if (fX < 0.f || fY < 0.f || nColumn >= 4 || nRow >= 4) {
        return false;
    }
    const int ix = static_cast<int>(fX) % static_cast<int>(m_sGeometry.fCellWidth);
    const int iy = static_cast<int>(fY) % static_cast<int>(m_sGeometry.fCellHeight);
    const float mx = m_sGeometry.fCellWidth * CORNER_ZONE_RATIO;
    const float my = m_sGeometry.fCellHeight * CORNER_ZONE_RATIO;
    const bool bLeft = ix < mx;
    const bool bRight = ix > m_sGeometry.fCellWidth - mx;
    const bool bDown = iy < my;
    const bool bUp = iy > m_sGeometry.fCellHeight - my;
    const bool bCorner = (bLeft || bRight) && (bDown || bUp);
    SIntPoint target = {nColumn, nRow};
    if (!m_bDiagonal && bCorner) {
        // From the lower left corner of cell (2, 1) the target is (1, 0).
        target = {nColumn + (bLeft ? -1 : 1), nRow + (bDown ? -1 : 1)};
        m_bDiagonal = true;
    } else if (m_bDiagonal) {
        if (bCorner) {
            return false;
        }
        m_bDiagonal = false;
    }
    // At the board's edge a diagonal can point outside: (-1, -1) becomes (0, 0). The flag stays
    // set even when the bead then has nowhere to go.
    target = {ClampInto(target.x, 0, 3), ClampInto(target.y, 0, 3)};
    if (target.x == m_ptBead.x && target.y == m_ptBead.y) {
        return false;
    }
    m_ptBead = target;
    return true;
}
