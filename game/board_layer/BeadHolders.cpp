/*
 * Applies one change to the five picture nodes a bead record points at: moving, fading or removing
 * them. Missing holders are skipped throughout, so a bead with only some of its pictures can be
 * passed in.
 */
#include "board_layer/BeadHolders.h"

#include "board_layer/EntityHelper.h"
#include "engine/action/FadeActions.h"
#include "engine/scene/Node.h"

using engine::Node;

namespace BeadHolders {

namespace {

// Takes the pointer by reference, so the field in the bead record itself becomes null and a second
// call does nothing.
void Drop(Node*& pHolder) {
    if (pHolder != nullptr) {
        pHolder->removeFromParent();
        pHolder = nullptr;
    }
}

void FadeTo(Node* pHolder, float d, uint8_t opacity) {
    if (pHolder != nullptr) {
        pHolder->runAction(engine::FadeTo::create(d, opacity));
    }
}

}  // namespace

void Get(const SBeadEntity& bead, Node* (&out)[5]) {
    // These are copies of the pointers: good for moving or fading the nodes, but clearing an entry
    // would not clear the record. That is why the Clear functions name each field.
    out[0] = bead.pHolderSurfacerMain;
    out[1] = bead.pHolderFrameGlow;
    out[2] = bead.pHolderFrameMain;
    out[3] = bead.pHolderBodyGlow;
    out[4] = bead.pHolderBodyMain;
}

void SetAllHolderPosition(SBeadEntity& bead, const engine::Vec2& position) {
    Node* apHolder[5];
    Get(bead, apHolder);
    for (Node* pHolder : apHolder) {
        if (pHolder != nullptr) {
            pHolder->setPosition(position);
        }
    }
}

void SyncAllHolderPositionToBodyMain(SBeadEntity& bead) {
    // The body is the reference for the others; without it there is no position to copy and they
    // stay where they are.
    if (bead.pHolderBodyMain != nullptr) {
        SetAllHolderPosition(bead, bead.pHolderBodyMain->getPosition());
    }
}

void ClearAllHolderExceptBodyMain(SBeadEntity& bead) {
    Drop(bead.pHolderSurfacerMain);
    Drop(bead.pHolderFrameGlow);
    Drop(bead.pHolderFrameMain);
    Drop(bead.pHolderBodyGlow);
}

void ClearAllHolder(SBeadEntity& bead) {
    ClearAllHolderExceptBodyMain(bead);
    Drop(bead.pHolderBodyMain);
}

void IncreaseOpacity(SBeadEntity& bead, float d) {
    FadeTo(bead.pHolderSurfacerMain, d, 255);
    FadeTo(bead.pHolderFrameGlow, d, 255);
    FadeTo(bead.pHolderBodyGlow, d, 255);
    // The line and number holders rest at BEAD_MAIN_OPACITY, not 255. This also restores the
    // uneven levels that FadeAllHolder flattens to one value.
    FadeTo(bead.pHolderFrameMain, d, BEAD_MAIN_OPACITY);
    FadeTo(bead.pHolderBodyMain, d, BEAD_MAIN_OPACITY);
}

void FadeAllHolder(SBeadEntity& bead, float d, uint8_t opacity) {
    Node* apHolder[5];
    Get(bead, apHolder);
    for (Node* pHolder : apHolder) {
        FadeTo(pHolder, d, opacity);
    }
}

}  // namespace BeadHolders
