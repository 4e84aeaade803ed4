// The bead's canvas and its number, shared by the bead atlas and the marks
// drawn under the number for players who cannot tell the phase colours apart.
#pragma once

#include "Image.h"

namespace assetgen {

// Every bead picture is drawn on one square canvas, centred.
constexpr int BEAD_CANVAS = 128;
constexpr float BEAD_CENTRE = BEAD_CANVAS * 0.5f;
constexpr float BEAD_DISC_RADIUS = 40.f;

// The number a bead of this phase shows, as the ink of its picture.
Mask beadNumberMask(int phase);

}  // namespace assetgen
