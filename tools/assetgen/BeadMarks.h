// The phase marks: for players who cannot tell the phase colours apart
// (16, 32 and 64 share a green, 8192 to 65536 one red), every phase from 2
// to 65536 gets a mark of its own under its number, a shape repeated one to
// four times along the bottom of the disc. The shape changes every four
// phases and the count runs 1 to 4 within a shape, so neighbouring phases
// differ at a glance and no count needs more than a glance to read.
#pragma once

#include "Image.h"

namespace assetgen {

enum class MarkShape { NONE, DOT, TICK, TRIANGLE, RING };

struct BeadMark {
    MarkShape shape = MarkShape::NONE;
    int count = 0;
};

// Phases 2 to 17 are marked; 0 and 1 (the glowless black bead) are not.
constexpr int FIRST_MARKED_PHASE = 2;
constexpr int LAST_MARKED_PHASE = 17;

BeadMark beadMark(int phase);
// The mark's coverage on the bead canvas; empty coverage for an unmarked phase.
Mask beadMarkMask(int phase);

}  // namespace assetgen
