// The finger's way along a drag's cells, as the board's touch handling
// reads it: the finger starts on the bead's cell, goes to the centre of the
// next cell for a step across or up and down, and for a diagonal step first
// into the corner zone of the cell it is on, toward the diagonal cell, then
// on to that cell's centre, leaving the corner zones before the next step.
#pragma once

#include <vector>

#include "board_model/TrackBoardRules.h"

// The corner zones of a cell: this share of its width and height.
constexpr float CORNER_ZONE_RATIO = 0.133f;

// Points on the board layer, in its pixels; one per turn of the way.
void MakeFingerPath(const SBoardGeometry& geometry, const std::vector<SIntPoint>& vecCells,
                    std::vector<SBoardPosition>& vecPoints);
