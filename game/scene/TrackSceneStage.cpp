/*
 * Measures the live play screen for the tutorial and passes the tutorial's orders on to it. Calls
 * that need the scene look it up first; without one, the geometry keeps only its screen-wide
 * numbers and an order is dropped. Boxes are worked out from the node tree at the moment of the
 * call, in world coordinates, so they hold only until something moves or is rebuilt. An order goes
 * to either the board layer or the HUD, but both must exist before it is passed on.
 */
#include "scene/TrackSceneStage.h"

#include <algorithm>  // std::min, std::max

#include "app/AudioFront.h"
#include "app/SceneSwitcher.h"
#include "app/ScreenGeometry.h"
#include "board_layer/TrackBoardLayer.h"
#include "engine/scene/MenuItem.h"
#include "scene/HUDLayout.h"  // Px
#include "scene/TrackHUDGoalPanel.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDTitleScreen.h"
#include "scene/TrackScene.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace {

// What a node and everything under it draws, in screen points (a zero
// rectangle for none). HUD holders are bare nodes: their pictures say
// where they are.
void GrowByTree(const Node* node, bool& bAny, float& l, float& b, float& r, float& t) {
    const Size size = node->getContentSize();
    if (size.width > 0.f && size.height > 0.f) {
        const Vec2 p0 = node->convertToWorldSpace(Vec2(0.f, 0.f));
        const Vec2 p1 = node->convertToWorldSpace(Vec2(size.width, size.height));
        // A node flipped by a negative scale has its origin corner on the right or at the top, so
        // the two converted corners are sorted before they are used.
        const float x0 = std::min(p0.x, p1.x), x1 = std::max(p0.x, p1.x);
        const float y0 = std::min(p0.y, p1.y), y1 = std::max(p0.y, p1.y);
        // The first box replaces the starting zeros; taking a minimum against them would pin the
        // left and bottom edges at 0. Boxes spanning x 100 to 150 and then 140 to 200 give l = 100
        // and r = 200.
        l = bAny ? std::min(l, x0) : x0;
        b = bAny ? std::min(b, y0) : y0;
        r = bAny ? std::max(r, x1) : x1;
        t = bAny ? std::max(t, y1) : y1;
        bAny = true;
    }
    for (const Node* child : node->getChildren()) {
        // A hidden child takes its whole subtree out of the box. The node the walk starts from is
        // not tested, so a hidden node can still be measured.
        if (child->isVisible()) GrowByTree(child, bAny, l, b, r, t);
    }
}

// A null node and a tree that draws nothing both give the zero rectangle, so callers can pass a
// getter's result straight in.
Rect WorldBox(const Node* node) {
    if (!node) return Rect();
    bool bAny = false;
    float l = 0.f, b = 0.f, r = 0.f, t = 0.f;
    GrowByTree(node, bAny, l, b, r, t);
    return bAny ? Rect(l, b, r - l, t - b) : Rect();
}

// The buttons under a node that are on the screen (the social strips park
// theirs below it), as screen boxes.
void CollectButtons(const Node* node, const Rect& screen, std::vector<Rect>& out) {
    // Unlike GrowByTree, this tests the starting node too: a hidden root yields no buttons.
    if (!node->isVisible()) return;
    // The walk stops at a button. Its box takes in the visible pictures under it, and an item
    // nested inside it is not listed separately.
    if (dynamic_cast<const MenuItem*>(node)) {
        const Rect box = WorldBox(node);
        // The width test drops a button that draws nothing, whose zero rectangle lies on the
        // screen's corner. A button partly on the screen is kept with its full box, not clipped.
        if (box.size.width > 0.f && box.intersectsRect(screen)) out.push_back(box);
        return;
    }
    for (const Node* child : node->getChildren()) CollectButtons(child, screen, out);
}

}  // namespace

CTrackScene* CTrackSceneStage::GetTrackScene() {
    // The cast gives null both when there is no scene layer and when the current one is another
    // kind, such as the boot layer.
    return dynamic_cast<CTrackScene*>(ISceneSwitcher::CurrentTrackSceneChild());
}

STutorialGeometry CTrackSceneStage::GetGeometry() const {
    STutorialGeometry geometry;
    // These come from the screen alone and are filled in before the scene is looked up, so they
    // are valid on every return path.
    geometry.fScreenWidth = g_sScreen.fScreenWidth;
    geometry.fScreenHeight = g_sScreen.fScreenHeight;
    geometry.fPoint = Px(1.f);
    geometry.fBannerHeight = g_sScreen.fAdMobBannerHeight;
    geometry.fHUDHeight = g_sScreen.fHudMainMenuHeight;
    CTrackScene* scene = GetTrackScene();
    if (!scene) return geometry;
    if (CTrackBoardLayer* board = scene->GetTrackBoardLayer()) {
        // The board's corner is in the layer's own coordinates and has to be converted. The cell
        // sizes are passed on unconverted, which matches the screen as long as the layer is not
        // scaled.
        const Vec2 origin = board->convertToWorldSpace(Vec2(board->GetBoardLeft(), board->GetBoardBottom()));
        geometry.fBoardLeft = origin.x;
        geometry.fBoardBottom = origin.y;
        geometry.fCellWidth = board->GetCellWidth();
        geometry.fCellHeight = board->GetCellHeight();
    }
    if (CTrackHUDMainMenu* hud = scene->GetTrackHUDMainMenu()) {
        // A null help button ends up as a zero rectangle, and a hidden one keeps its box. The
        // title root and the goal panel must exist whenever the HUD does.
        geometry.sHelpButton = WorldBox(hud->GetTitleRoot()->GetHelpButton());
        geometry.sGoalPanel = WorldBox(hud->GetGoalPanel());
        geometry.sTimeBox = WorldBox(hud->GetGoalPanel()->GetLinkBar());
        const Rect screen(0.f, 0.f, geometry.fScreenWidth, geometry.fScreenHeight);
        CollectButtons(hud->GetTitleRoot(), screen, geometry.vTitleButtons);
    }
    return geometry;
}

Node* CTrackSceneStage::GetSceneLayer() const { return GetTrackScene(); }

void CTrackSceneStage::TutorialAction(K_TUTORIAL_ACTION eAction) {
    CTrackScene* scene = GetTrackScene();
    if (!scene) return;
    CTrackBoardLayer* board = scene->GetTrackBoardLayer();
    CTrackHUDMainMenu* hud = scene->GetTrackHUDMainMenu();
    // An order that comes before the layers are built is dropped, not kept for later.
    if (!board || !hud) return;
    switch (eAction) {
        case TUTORIAL_ACTION_SET_BOARD_STATE_NONE:
            board->TutorialActionSetBoardStateNone();
            break;
        case TUTORIAL_ACTION_SET_BOARD_STATE_MERGE:
            board->TutorialActionSetBoardStateMerge();
            break;
        case TUTORIAL_ACTION_SET_BOARD_STATE_REPLENISH:
            board->TutorialActionSetBoardStateReplenish();
            break;
        case TUTORIAL_ACTION_CLEAR_BEADS:
            board->TutorialActionClearBeads();
            break;
        case TUTORIAL_ACTION_BOARD_ARROW_CLEAR:
            board->TutorialActionBoardArrowClear();
            break;
        case TUTORIAL_ACTION_BOARD_ARROW_DISPLAY:
            board->TutorialActionBoardArrowDisplay();
            break;
        case TUTORIAL_ACTION_BLOCK_DEFRAG_ENABLED:
            board->TutorialActionBoardBlockDefragEnabled();
            break;
        case TUTORIAL_ACTION_BLOCK_DEFRAG_DISABLED:
            board->TutorialActionBoardBlockDefragDisabled();
            break;
        case TUTORIAL_ACTION_DISPLAY_RELAX_MODE_1:
            hud->TutorialActionDisplayRelaxMode1();
            break;
        case TUTORIAL_ACTION_DISPLAY_RELAX_MODE_2:
            hud->TutorialActionDisplayRelaxMode2();
            break;
        case TUTORIAL_ACTION_DISPLAY_LINKER_MODE:
            hud->TutorialActionDisplayLinkerMode();
            break;
        case TUTORIAL_ACTION_PLAYING_RELAX_1:
            board->TutorialActionBoardPlayingRelax1();
            break;
        case TUTORIAL_ACTION_PLAYING_RELAX_2:
            board->TutorialActionBoardPlayingRelax2();
            break;
        case TUTORIAL_ACTION_PLAYING_LINKER:
            board->TutorialActionBoardPlayingLinker();
            break;
        // Not an action, so nothing is done. With no default label, a compiler that checks
        // switches over enums can point out a new action left out here.
        case TUTORIAL_ACTION_COUNT:
            break;
    }
}

// This only starts the change: the scene's Prepare step follows 0.2 s later, so the title is not
// up yet when the call returns.
void CTrackSceneStage::TriggerTitleScreen() {
    if (CTrackScene* scene = GetTrackScene()) scene->TriggerTitleScreen();
}

// Goes straight to the audio front, so it needs no track scene.
void CTrackSceneStage::PlayTapSound() { CAudioFront::getInstance()->AudioSFXPlay("se_popup.wav"); }
