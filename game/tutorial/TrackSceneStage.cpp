/*
 * Links the tutorial to the running track scene. The scene is looked up again through the
 * transition helper on every call that needs it, so a scene switch between two calls leaves no
 * stale pointer behind. Geometry flows out, as board origin, cell size and HUD boxes for laying
 * out the steps; step actions flow in and are handed to the board layer or the HUD. When the track
 * scene is not current, the geometry holds just the screen-wide values and the actions do nothing.
 */
#include "tutorial/TrackSceneStage.h"

#include "app/ScreenGeometry.h"
#include "app/TransitionHelper.h"
#include "board_layer/TrackBoardLayer.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackScene.h"
#include "ui/MenuItemSpriteBounce.h"
#include "scene/HUDLayout.h"  // Px

using namespace engine;

namespace {

// A node's box in screen points (a zero rectangle for none).
Rect WorldBox(const Node* node) {
    if (!node) return Rect();
    const Size size = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2(0.f, 0.f));
    const Vec2 b = node->convertToWorldSpace(Vec2(size.width, size.height));
    // Taking the smaller corner and absolute differences keeps the size positive for a mirrored
    // node: corners (300, 50) and (200, 90) give origin (200, 50) and size 100 x 40.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

}  // namespace

CTrackScene* CTrackSceneStage::GetTrackScene() {
    // Peeking avoids creating the helper just to ask. The cast also yields null when the tagged
    // child is absent or of another type, so callers have to test the result.
    CTransitionHelper* transition = CTransitionHelper::peekInstance();
    if (!transition || transition->GetCurrentScene() != SCENE_TRACK) return nullptr;
    return dynamic_cast<CTrackScene*>(transition->GetCurrentSceneChild());
}

STutorialGeometry CTrackSceneStage::GetGeometry() const {
    STutorialGeometry geometry;
    geometry.fScreenWidth = SCREEN_SIZE_WIDTH;
    geometry.fScreenHeight = SCREEN_SIZE_HEIGHT;
    geometry.fPoint = Px(1.f);
    geometry.fBannerHeight = ADMOB_BANNER_HEIGHT;
    geometry.fHUDHeight = HUD_MAINMENU_HEIGHT;
    // The screen values are already filled in here, so a caller without a track scene still gets
    // them, with the board and HUD fields at their defaults.
    CTrackScene* scene = GetTrackScene();
    if (!scene) return geometry;
    if (CTrackBoardLayer* board = scene->GetTrackBoardLayer()) {
        const Vec2 origin = board->convertToWorldSpace(Vec2(board->GetBoardLeft(), board->GetBoardBottom()));
        geometry.fBoardLeft = origin.x;
        geometry.fBoardBottom = origin.y;
        geometry.fCellWidth = board->GetCellWidth();
        geometry.fCellHeight = board->GetCellHeight();
    }
    if (CTrackHUDMainMenu* hud = scene->GetTrackHUDMainMenu()) {
        geometry.sHelpButton = WorldBox(hud->GetHelpButton());
        geometry.sGoalPanel = WorldBox(hud->GetGoalPanel());
        // The time box is the rectangle of the HUD's link bar.
        geometry.sTimeBox = WorldBox(hud->GetLinkBar());
    }
    return geometry;
}

Node* CTrackSceneStage::GetSceneLayer() const { return GetTrackScene(); }

void CTrackSceneStage::TutorialAction(K_TUTORIAL_ACTION eAction) {
    CTrackScene* scene = GetTrackScene();
    if (!scene) return;
    CTrackBoardLayer* board = scene->GetTrackBoardLayer();
    CTrackHUDMainMenu* hud = scene->GetTrackHUDMainMenu();
    // Both must exist even though an action uses one of them; otherwise the action is dropped, not
    // kept for later.
    if (!board || !hud) return;
    switch (eAction) {
        case TUTORIAL_ACTION_SET_BOARD_STATE_NONE: board->TutorialActionSetBoardStateNone(); break;
        case TUTORIAL_ACTION_SET_BOARD_STATE_MERGE: board->TutorialActionSetBoardStateMerge(); break;
        case TUTORIAL_ACTION_SET_BOARD_STATE_REPLENISH: board->TutorialActionSetBoardStateReplenish(); break;
        case TUTORIAL_ACTION_CLEAR_BEADS: board->TutorialActionClearBeads(); break;
        case TUTORIAL_ACTION_BOARD_ARROW_CLEAR: board->TutorialActionBoardArrowClear(); break;
        case TUTORIAL_ACTION_BOARD_ARROW_DISPLAY: board->TutorialActionBoardArrowDisplay(); break;
        case TUTORIAL_ACTION_BLOCK_DEFRAG_ENABLED: board->TutorialActionBoardBlockDefragEnabled(); break;
        case TUTORIAL_ACTION_BLOCK_DEFRAG_DISABLED: board->TutorialActionBoardBlockDefragDisabled(); break;
        case TUTORIAL_ACTION_DISPLAY_RELAX_MODE_1: hud->TutorialActionDisplayRelaxMode1(); break;
        case TUTORIAL_ACTION_DISPLAY_RELAX_MODE_2: hud->TutorialActionDisplayRelaxMode2(); break;
        case TUTORIAL_ACTION_DISPLAY_LINKER_MODE: hud->TutorialActionDisplayLinkerMode(); break;
        case TUTORIAL_ACTION_PLAYING_RELAX_1: board->TutorialActionBoardPlayingRelax1(); break;
        case TUTORIAL_ACTION_PLAYING_RELAX_2: board->TutorialActionBoardPlayingRelax2(); break;
        case TUTORIAL_ACTION_PLAYING_LINKER: board->TutorialActionBoardPlayingLinker(); break;
        case TUTORIAL_ACTION_COUNT: break;
    }
}

void CTrackSceneStage::TriggerTitleScreen() {
    if (CTrackScene* scene = GetTrackScene()) scene->TriggerTitleScreen();
}

void CTrackSceneStage::PlayTapSound() { CTransitionHelper::getInstance()->AudioSFXPlay("se_popup.wav"); }
