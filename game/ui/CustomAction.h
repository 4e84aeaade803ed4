// CCustomAction: the game's library of animations. Every pop-in, bounce,
// slide, wobble and fade is one of these recipes, built from the engine's
// elementary actions. Create* returns an action for the caller to run;
// Perform* and Start* run it on the node they are given.
//
// Lengths named px are design pixels, divided by the content scale factor;
// "screen" lengths are the window's size in points. Durations are seconds.
#pragma once

#include "engine/base/Types.h"

namespace engine {
class Action;
class FiniteTimeAction;
class Node;
}  // namespace engine

// The press tint of buttons and their normal tint (white).
extern const engine::Color3B DARKEN_COLOR;
extern const engine::Color3B DARKEN_COLOR_MORE;
extern const engine::Color3B NORMAL_COLOR;

class CCustomAction {
public:
    // The board's cell size, set by the board layer; the bead pops jump by it.
    static float s_fActiveGridWidth;
    static float s_fActiveGridHeight;

    // The shared instance whose members are the tint callbacks.
    static CCustomAction* getInstance();

    // --- Show and hide (s: the target scale) ------------------------------
    static engine::FiniteTimeAction* CreateBouncyShow(float s);
    static engine::FiniteTimeAction* CreateBouncyShowFast(float s);
    static engine::FiniteTimeAction* CreateBouncyShowFastMore(float s);
    static engine::FiniteTimeAction* CreateBouncyHideFast();
    static engine::FiniteTimeAction* CreateShrinkAndHide();
    static engine::FiniteTimeAction* CreateShowAndExpand();
    static engine::FiniteTimeAction* CreateEntityBouncy(float d);
    static engine::FiniteTimeAction* CreateBoink(float h, float d);

    // --- Press feedback (ax, ay: squash amplitudes; s: base scale) ---------
    static engine::FiniteTimeAction* CreateTapBouncyIn(float ax, float ay, float s, bool bNoTint);
    static engine::FiniteTimeAction* CreateTapBouncyOut(float ax, float ay, float s, bool bNoTint);
    static engine::FiniteTimeAction* CreateTapBouncyOutCapped(float ax, float ay, float s, bool bNoTint);
    static engine::FiniteTimeAction* CreateBouncyInXOnly(float a, bool bNoTint);
    static engine::FiniteTimeAction* CreateBouncyInYOnly(float a, bool bNoTint);
    static engine::FiniteTimeAction* CreateBouncyOutXOnly(float a, bool bNoTint);
    static engine::FiniteTimeAction* CreateBouncyOutYOnly(float a, bool bNoTint);

    // Set the node's colour to the press tint or back to white, unless
    // pData is set (the recipe was asked for no tint).
    void ACB_TapDarken(engine::Node* pcNode, void* pData);
    void ACB_TapLighten(engine::Node* pcNode, void* pData);

    // --- Endless and decorative -------------------------------------------
    static engine::Action* CreateEndlessSkew(float a, float b);
    static void StartEndlessPuddingAction(engine::Node* pcNode, float t, float fXPeak, float fXStart, float fYPeak,
                                          float fYStart);
    static engine::Action* CreateRicochet(float t, float dx, float dy);
    static engine::Action* CreateColorful();
    static engine::Action* CreateColorBlink();
    static engine::FiniteTimeAction* CreateSineMoveTo(float t, float x, float y);
    static engine::FiniteTimeAction* CreateSineMoveBy(float t, float x, float y);
    // Kind -1 pulses forever; 2 and 3 pulse that often, any other kind once,
    // and the finite kinds end removing the node (bRemove) or hiding it.
    static engine::Action* CreateHighlight(int nKind, float t, float s, bool bRemove, float fDelay);

    // --- Bead pops ----------------------------------------------------------
    static engine::FiniteTimeAction* CreateBeadBodyPop(float t);
    static engine::FiniteTimeAction* CreateBeadAccessoryPop(float t);

    // --- Perform on a node (d: delay, t: duration) --------------------------
    static void PerformTransitionOut(engine::Node* pcNode, float d, float t);
    static void PerformTransitionIn(engine::Node* pcNode, float d, float t);
    static void PerformFadeIn(engine::Node* pcNode, uint8_t nOpacity, float d, float t);
    static void PerformFadeOut(engine::Node* pcNode, float t);
    static void PerformFadeOutAndRemoveSelf(engine::Node* pcNode, float t);
    static void PerformEnteringUnderlayLayer(engine::Node* pcNode, float d, float t, uint8_t nOpacity);
    static void PerformExitingUnderlayLayer(engine::Node* pcNode, float d, float t);

    // Slide in from one screen away and settle with an overshoot, ending
    // where the node was.
    static void PerformEnteringUp(engine::Node* pcNode, float d, float t);
    static void PerformEnteringDown(engine::Node* pcNode, float d, float t);
    static void PerformEnteringLeft(engine::Node* pcNode, float d, float t);
    static void PerformEnteringRight(engine::Node* pcNode, float d, float t);
    // Wind up, leave the screen, then hide and come back to the start.
    static void PerformExitingUp(engine::Node* pcNode, float d, float t);
    static void PerformExitingDown(engine::Node* pcNode, float d, float t);
    static void PerformExitingLeft(engine::Node* pcNode, float d, float t);
    static void PerformExitingRight(engine::Node* pcNode, float d, float t);
    // The same exits, ending with the node removed.
    static void PerformRemovingUp(engine::Node* pcNode, float d, float t);
    static void PerformRemovingDown(engine::Node* pcNode, float d, float t);
    static void PerformRemovingLeft(engine::Node* pcNode, float d, float t);
    static void PerformRemovingRight(engine::Node* pcNode, float d, float t);

    static void PerformEnteringBouncy(engine::Node* pcNode, float d, float s);
    static void PerformEnteringBouncyFast(engine::Node* pcNode, float d, float s);
    static void PerformEnteringBouncyFastMore(engine::Node* pcNode, float d, float s);
    static void PerformEnteringBouncyFastMoreAndRemove(engine::Node* pcNode, float d, float s, float fHold);
    static void PerformExitingBouncyFast(engine::Node* pcNode, float d);

    // --- Wobble presets -----------------------------------------------------
    static void StartEndlessPuddingActionForButtonSprite(engine::Node* pcNode);
    static void StartEndlessPuddingActionForButtonColor(engine::Node* pcNode);
    static void StartEndlessPuddingActionForButtonExit(engine::Node* pcNode);
    static void StartEndlessPuddingActionForItemCommon(engine::Node* pcNode);
    static void StartEndlessPuddingActionForItemSmall(engine::Node* pcNode);
    static void StartEndlessPuddingActionForIconArrow(engine::Node* pcNode);

    // The tap sound hooks: the game plays no sound on taps.
    static void PlayTapSound() {}
    void ACB_SoundBounce() {}

private:
    CCustomAction() = default;
};
