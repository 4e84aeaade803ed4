/*
 * Finds the overlay open on a screen by its tag, builds the dimmed, touch-blocking backdrop with a
 * framed panel node, and closes once. The closing flag links the ends: MCB_Close sets it and
 * starts the delayed removal, and FindOpen treats a flagged overlay as gone.
 */
#include "scene/TitleOverlay.h"

#include "app/ScreenGeometry.h"
#include "config/UiSettings.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/LayerColor.h"
#include "scene/HUDLayout.h"
#include "scene/HUDNeonBox.h"
#include "ui/TouchNodes.h"

using namespace engine;

namespace {

constexpr int DIMMING_Z = 0;
constexpr int PANEL_Z = 1;

}  // namespace

CTitleOverlay* CTitleOverlay::FindOpen(Node* pcScreen) {
    auto* open = dynamic_cast<CTitleOverlay*>(pcScreen->getChildByTag(OVERLAY_TAG));
    if (!open || !open->m_bClosing) return open;
    open->removeFromParent();
    return nullptr;
}

Node* CTitleOverlay::AddDimmedPanel(float fDesignWidth, float fDesignHeight) {
    const Size size = getContentSize();
    addChild(CCTouchBlockerNode::create(), DIMMING_Z);
    addChild(LayerColor::create(Color4B(0, 0, 0, DARKEN_LAYER_ALPHA), size.width, size.height), DIMMING_Z);
    Node* panel = Node::create();
    panel->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(panel, PANEL_Z);
    // Divided by the scale that AddNeonFrame is given, so the frame ends up at the design size.
    const Size frame(Px(fDesignWidth) / NEON_SCALE, Px(fDesignHeight) / NEON_SCALE);
    return hud::AddNeonFrame(panel, frame, Vec2(0.f, 0.f), NEON_SCALE, hud::CYAN) ? panel : nullptr;
}

void CTitleOverlay::MCB_Close(Ref*) {
    // A tap and the back key can both arrive within the delay; the second must not start another
    // removal.
    if (m_bClosing) return;
    m_bClosing = true;
    runAction(Sequence::create(DelayTime::create(REMOVE_DELAY), engine::RemoveSelf::create()));
}
