// Synthesised audio: the sound effects are listed in the catalogue; the
// music is one quiet loop of slow pad chords.
#pragma once

#include "Catalogue.h"

namespace assetgen {

// About sixteen seconds that end where they start, so a loop has no seam.
Samples musicLoop();

}  // namespace assetgen
