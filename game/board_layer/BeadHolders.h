// The five picture holders of a bead (surfacer, frame glow, frame main,
// body glow, body main) handled together. The body holder carries every
// motion; the other four follow it. The bead record is the model's, so
// these live beside the board layer rather than on the record.
#pragma once

#include "board_model/BeadEntity.h"
#include "engine/base/Types.h"

namespace BeadHolders {

// The holders in batch order, 1 (surfacer) to 5 (body main); any may be null.
void Get(const SBeadEntity& bead, engine::Node* (&out)[5]);
void SetAllHolderPosition(SBeadEntity& bead, const engine::Vec2& position);
void SyncAllHolderPositionToBodyMain(SBeadEntity& bead);
// The four that are not the body leave their parents and are forgotten.
void ClearAllHolderExceptBodyMain(SBeadEntity& bead);
// All five leave their parents and are forgotten.
void ClearAllHolder(SBeadEntity& bead);
// Back to full looks over d seconds: lines and numbers to 216, the rest to 255.
void IncreaseOpacity(SBeadEntity& bead, float d);
// Every holder to the same opacity over d seconds (the dimmed bead under a finger).
void FadeAllHolder(SBeadEntity& bead, float d, uint8_t opacity);

}  // namespace BeadHolders
