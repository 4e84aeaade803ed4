/*
 * Turns a list of board cells into layer points: the centre of each cell, plus a turning point
 * inside the cell being left when the step is diagonal.
 */
#include "autoplay/FingerPath.h"

namespace {

SBoardPosition CellCentre(const SBoardGeometry& geometry, const SIntPoint& cell) {
    return {geometry.fLeft + (static_cast<float>(cell.x) + 0.5f) * geometry.fCellWidth,
            geometry.fBottom + (static_cast<float>(cell.y) + 0.5f) * geometry.fCellHeight};
}

}  // namespace

void MakeFingerPath(const SBoardGeometry& geometry, const std::vector<SIntPoint>& vecCells,
                    std::vector<SBoardPosition>& vecPoints) {
    vecPoints.clear();
    if (vecCells.empty()) {
        return;
    }
    vecPoints.push_back(CellCentre(geometry, vecCells.front()));
    for (size_t i = 1; i < vecCells.size(); ++i) {
        const SIntPoint& from = vecCells[i - 1];
        const SIntPoint& to = vecCells[i];
        const int dx = to.x - from.x;
        const int dy = to.y - from.y;
        if (dx != 0 && dy != 0) {
            // Halfway into the corner zone, so no rounding puts it outside.
            const SBoardPosition centre = CellCentre(geometry, from);
            // With a ratio of 0.133 the inset is 0.5 - 0.0665 = 0.4335 of a cell from the centre.
            // The zone runs from 0.367 to 0.5, so the point sits in its middle; the signs of dx
            // and dy pick the corner.
            const float fInset = 0.5f - CORNER_ZONE_RATIO / 2.f;
            const float fInsetX = fInset * geometry.fCellWidth;
            const float fInsetY = fInset * geometry.fCellHeight;
            vecPoints.push_back(
                {centre.x + static_cast<float>(dx) * fInsetX, centre.y + static_cast<float>(dy) * fInsetY});
        }
        vecPoints.push_back(CellCentre(geometry, to));
    }
}
