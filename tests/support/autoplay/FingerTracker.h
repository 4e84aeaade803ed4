// The board's touch handling as a person's finger meets it: a finger
// position picks the target cell (its own cell, or the diagonal one from a
// corner zone, after which the corner zones are ignored until the finger
// leaves them), and a target that differs from the dragged bead's cell
// drags the bead there. The tests replay the player's finger paths with it.
#pragma once

#include <vector>

#include "board_model/TrackBoardRules.h"

class CFingerTracker {
public:
    CFingerTracker(const SBoardGeometry& geometry, SIntPoint bead) : m_sGeometry(geometry), m_ptBead(bead) {}

    // One finger position; true when it moved the bead (to Bead()).
    bool Move(const SBoardPosition& point);
    SIntPoint Bead() const { return m_ptBead; }
    // The last move was taken from a corner zone.
    bool FromCorner() const { return m_bDiagonal; }

private:
    SBoardGeometry m_sGeometry;
    SIntPoint m_ptBead;
    bool m_bDiagonal = false;
};
