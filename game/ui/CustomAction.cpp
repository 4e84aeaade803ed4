/*
 * Builds the animations shared by the game's screens: shows, hides, press feedback, pulses,
 * wobbles, bead pops and slides. The Create methods return an action for the caller to run, while
 * the Perform and Start methods run one on the node they are given, some setting its position,
 * scale or visibility first. Many chains use ScaleBy factors whose product is 1, so changing one
 * factor means changing another, or the node ends at the wrong size. Bead pops also read the grid
 * size held in two statics, which must be set before a pop is created.
 */
#include "ui/CustomAction.h"

#include <cstdlib>  // lrand48, for the bead pops' spin and landing column
#include <iterator>
#include <vector>

#include "config/UiSettings.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseActions.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/RotateAndSkewActions.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/action/TintActions.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"

using namespace engine;

// Colours for pressed nodes. NORMAL_COLOR is plain white, which is what a release puts back.
const Color3B DARKEN_COLOR(DARKEN_COLOR_R, DARKEN_COLOR_G, DARKEN_COLOR_B);
const Color3B DARKEN_COLOR_MORE(DARKEN_COLOR_MORE_R, DARKEN_COLOR_MORE_G, DARKEN_COLOR_MORE_B);
const Color3B NORMAL_COLOR(255, 255, 255);

// Shared cell size for the bead pops, read when a pop is created. While both are zero a pop fades
// and spins but goes nowhere.
float CCustomAction::s_fActiveGridWidth = 0.f;
float CCustomAction::s_fActiveGridHeight = 0.f;

namespace {

// Design pixels in points.
float Px(float n) { return n / Application::getInstance()->getContentScaleFactor(); }

ActionInterval* SineOut(ActionInterval* a) { return EaseSineOut::create(a); }
ActionInterval* SineIn(ActionInterval* a) { return EaseSineIn::create(a); }
ActionInterval* SineInOut(ActionInterval* a) { return EaseSineInOut::create(a); }
ActionInterval* EaseInOne(ActionInterval* a) { return EaseIn::create(a, 1.f); }

ActionInterval* ScaleByXY(float t, float fx, float fy) { return ScaleBy::create(t, fx, fy); }

// The squash steps of a press or a release: factors (1 + k·ax, 1 + k·ay).
struct SSquashStep {
    // k is the change for an amplitude of 1. It is scaled separately for each axis, so an
    // amplitude of 0 gives a factor of 1 and leaves that axis still.
    float k;
    float t;
};

void AppendSquashSteps(std::vector<FiniteTimeAction*>& steps, const SSquashStep* table, size_t count, float ax,
                       float ay) {
    // The factors multiply the scale the node has by then, so the table's order matters and the
    // caller must set a known scale first.
    for (size_t i = 0; i < count; ++i) {
        steps.push_back(SineOut(ScaleByXY(table[i].t, 1.f + table[i].k * ax, 1.f + table[i].k * ay)));
    }
}

// At amplitude 1 the factors 0.8, 1.2, 0.875, 1.095238 and 0.956522 take the scale through 0.8,
// 0.96, 0.84, 0.92 and 0.88, so a pressed node rests at 0.88 of its size.
constexpr SSquashStep TAP_IN_STEPS[] = {
    {-0.2f, 0.12f}, {0.2f, 0.1f}, {-0.125f, 0.08f}, {0.095238f, 0.08f}, {-0.043478f, 0.08f},
};
// At amplitude 1 the scale passes through 1.08, 0.92, 1.04 and 0.96 and comes back to 1.
constexpr SSquashStep TAP_OUT_STEPS[] = {
    {0.08f, 0.06f}, {-0.148148f, 0.1f}, {0.130435f, 0.08f}, {-0.076923f, 0.08f}, {0.041667f, 0.08f},
};

FiniteTimeAction* TintCallback(bool bDarken, bool bNoTint) {
    // The pointer is only a flag: the callbacks test it for null and never follow it. Non-null
    // means the colour is left alone.
    void* data = bNoTint ? reinterpret_cast<void*>(1) : nullptr;
    return CallFuncND::create(
        [bDarken](Node* node, void* noTint) {
            if (bDarken) {
                CCustomAction::getInstance()->ACB_TapDarken(node, noTint);
            } else {
                CCustomAction::getInstance()->ACB_TapLighten(node, noTint);
            }
        },
        data);
}

FiniteTimeAction* TapIn(float ax, float ay, float s, bool bNoTint) {
    // Sets the scale outright before the relative steps, so a press that interrupts another
    // animation does not build on a half-finished size.
    std::vector<FiniteTimeAction*> steps = {ScaleTo::create(0.f, s)};
    AppendSquashSteps(steps, TAP_IN_STEPS, std::size(TAP_IN_STEPS), ax, ay);
    // The tint runs beside the squash, so the colour changes at the start of the press and not
    // after it.
    return Spawn::create(TintCallback(true, bNoTint), Sequence::createWithList(steps));
}

FiniteTimeAction* TapOut(float ax, float ay, float s, bool bNoTint) {
    std::vector<FiniteTimeAction*> steps = {SineOut(ScaleTo::create(0.06f, s))};
    AppendSquashSteps(steps, TAP_OUT_STEPS, std::size(TAP_OUT_STEPS), ax, ay);
    // The factors return exactly to 1 only at amplitude 1. At 0.5 they multiply to about 1.007,
    // and this last step removes the difference, which would otherwise grow with each tap.
    steps.push_back(ScaleTo::create(0.f, s));
    return Spawn::create(TintCallback(false, bNoTint), Sequence::createWithList(steps));
}

// One highlight pulse: fade out while growing by s, then back at once.
FiniteTimeAction* HighlightPulse(float t, float s) {
    // The second half undoes the first in no time, so pulses can be chained without the size
    // creeping. It needs s other than zero, and it leaves the opacity at 255 whatever it was
    // before.
    return Sequence::create(Spawn::create(SineIn(FadeTo::create(t, 0)), SineIn(ScaleBy::create(t, s))),
                            Spawn::create(FadeTo::create(0.f, 255), ScaleBy::create(0.f, 1.f / s)));
}

// A bead's pop: fade after a wait, spin, and one hop to a random column
// below (k of 0 to 2 cells to the left of one cell right).
FiniteTimeAction* BeadPop(float t, float fWait, float fSpan, float fSpinBase, long nSpinRange, float fHeight) {
    const float w = CCustomAction::s_fActiveGridWidth;
    const float h = CCustomAction::s_fActiveGridHeight;
    // lrand48 is never negative, so r runs from 0 to nSpinRange - 1. A base of 360 with a range of
    // 720 gives a turn between 360 and -359 degrees, either way round.
    const long r = lrand48() % nSpinRange;
    const long k = lrand48() % 3;
    // The three run together. The fade ends at fWait + 0.4 of t, which is 0.5 for the body against
    // a flight of 0.6, so the bead is gone before it lands. With k as 0, 1 or 2 it drifts one cell
    // right, none, or one cell left.
    return Spawn::create(Sequence::create(DelayTime::create(fWait * t), FadeOut::create(0.4f * t)),
                         RotateBy::create(fSpan * t, fSpinBase - static_cast<float>(r)),
                         JumpBy::create(fSpan * t, Vec2(w - static_cast<float>(k) * w, -4.f * h), fHeight * h, 1));
}

// The screen length along a direction of motion.
float ScreenLength(const Vec2& dir, bool bAlwaysHeight) {
    const Size win = Director::getInstance()->getWinSize();
    // Any vertical part in the direction selects the height. Exits pass the flag, so they cover
    // the height even when moving sideways.
    return (dir.y != 0.f || bAlwaysHeight) ? win.height : win.width;
}

// Call it with the node at its final place: that position is where it comes to rest. The node is
// moved back a screen length at once, before the delay.
void PerformEntering(Node* node, float d, float t, const Vec2& dir) {
    const float travel = ScreenLength(dir, false);
    node->setPosition(node->getPosition() - dir * travel);
    // The moves add up to the travel exactly: 32 too far, 44 back, then 12 forward. They take 0.3,
    // 0.125 and 0.075 of t, so the slide lasts half of t after the delay.
    node->runAction(Sequence::create(
        DelayTime::create(d), Show::create(), SineOut(MoveBy::create(0.3f * t, dir * (travel + Px(32.f)))),
        SineInOut(MoveBy::create(0.125f * t, dir * -Px(44.f))), SineIn(MoveBy::create(0.075f * t, dir * Px(12.f)))));
}

// Exits wind up against the direction, then travel the screen height.
void PerformExiting(Node* node, float d, float t, const Vec2& dir, bool bRemove) {
    const float travel = ScreenLength(dir, true);
    FiniteTimeAction* windUp = SineOut(MoveBy::create(0.125f * t, dir * -Px(32.f)));
    FiniteTimeAction* leave = SineIn(MoveBy::create(0.3f * t, dir * (travel + Px(32.f))));
    if (bRemove) {
        node->runAction(Sequence::create(DelayTime::create(d), windUp, leave, RemoveSelf::create()));
        return;
    }
    // getPosition() is read now, before the node moves, so once hidden it goes back to where it
    // stood at the call and can be brought in again.
    node->runAction(Sequence::create(DelayTime::create(d), windUp, leave, Hide::create(),
                                     MoveTo::create(0.f, node->getPosition())));
}

const Vec2 UP(0.f, 1.f), DOWN(0.f, -1.f), LEFT(-1.f, 0.f), RIGHT(1.f, 0.f);

}  // namespace

// One instance, made on first use and kept until the program ends; callers must not delete it.
CCustomAction* CCustomAction::getInstance() {
    static CCustomAction instance;
    return &instance;
}

// --- Show and hide ----------------------------------------------------------

FiniteTimeAction* CCustomAction::CreateBouncyShow(float s) {
    // Scaling to 0 before Show keeps the node from flashing at its old size. The factors then take
    // it through 1.08, 0.92, 1.04 and 0.96 of s and back to s, in 0.6 seconds altogether.
    return Sequence::create(ScaleTo::create(0.f, 0.f), Show::create(), SineOut(ScaleTo::create(0.16f, s)),
                            SineOut(ScaleBy::create(0.08f, 1.08f)), SineOut(ScaleBy::create(0.12f, 0.851852f)),
                            SineOut(ScaleBy::create(0.08f, 1.130435f)), SineOut(ScaleBy::create(0.08f, 0.923077f)),
                            SineOut(ScaleBy::create(0.08f, 1.041667f)));
}

// A single overshoot: 1.08 times 0.925926 is 1, so it settles at s after 0.27 seconds.
FiniteTimeAction* CCustomAction::CreateBouncyShowFast(float s) {
    return Sequence::create(ScaleTo::create(0.f, 0.f), Show::create(), SineOut(ScaleTo::create(0.12f, s)),
                            SineOut(ScaleBy::create(0.06f, 1.08f)), SineOut(ScaleBy::create(0.09f, 0.925926f)));
}

// A larger overshoot in less time: 1.1 times 0.909091 is 1, and the whole takes 0.216 seconds.
FiniteTimeAction* CCustomAction::CreateBouncyShowFastMore(float s) {
    return Sequence::create(ScaleTo::create(0.f, 0.f), Show::create(), SineOut(ScaleTo::create(0.096f, s)),
                            SineOut(ScaleBy::create(0.048f, 1.1f)), SineOut(ScaleBy::create(0.072f, 0.909091f)));
}

// Leaves the node hidden at scale 0. Making it visible is not enough to bring it back; its scale
// must be set too, as the show actions do.
FiniteTimeAction* CCustomAction::CreateBouncyHideFast() {
    return Sequence::create(SineOut(ScaleBy::create(0.06f, 1.08f)), SineIn(ScaleTo::create(0.12f, 0.f)),
                            Hide::create());
}

FiniteTimeAction* CCustomAction::CreateShrinkAndHide() {
    return Sequence::create(EaseInOne(ScaleTo::create(0.133f, 0.f)), Hide::create());
}

// Ends at scale 1, so a node that normally has another scale loses it.
FiniteTimeAction* CCustomAction::CreateShowAndExpand() {
    return Sequence::create(ScaleTo::create(0.f, 0.f), Show::create(), EaseInOne(ScaleTo::create(0.133f, 1.f)));
}

// Lasts four times d. Width goes through 1.3, 0.9, 1.15 and 1 while height goes through 0.775,
// 1.15, 0.925 and 1, so one axis stretches as the other shrinks and both return to where they
// began.
FiniteTimeAction* CCustomAction::CreateEntityBouncy(float d) {
    return Sequence::create(SineOut(ScaleByXY(d, 1.3f, 0.775f)), SineIn(ScaleByXY(d, 0.692308f, 1.483871f)),
                            SineOut(ScaleByXY(d, 1.277778f, 0.804348f)), SineIn(ScaleByXY(d, 0.869565f, 1.081081f)));
}

// Five equal steps: narrow, rise by h, fall by h and flatten, stretch, settle. The factors on each
// axis multiply to 1 and the moves cancel, so it can be repeated without drift.
FiniteTimeAction* CCustomAction::CreateBoink(float h, float d) {
    const float step = d / 5.f;
    return Sequence::create(ScaleByXY(step, 0.933962f, 1.f),
                            Spawn::create(MoveBy::create(step, Vec2(0.f, h)), ScaleByXY(step, 0.958333f, 0.980952f)),
                            Spawn::create(MoveBy::create(step, Vec2(0.f, -h)), ScaleByXY(step, 1.152174f, 0.84466f)),
                            ScaleByXY(step, 0.969697f, 1.287356f), ScaleByXY(step, 1.f, 0.9375f));
}

// --- Press feedback -----------------------------------------------------------

FiniteTimeAction* CCustomAction::CreateTapBouncyIn(float ax, float ay, float s, bool bNoTint) {
    return TapIn(ax, ay, s, bNoTint);
}

FiniteTimeAction* CCustomAction::CreateTapBouncyOut(float ax, float ay, float s, bool bNoTint) {
    return TapOut(ax, ay, s, bNoTint);
}

FiniteTimeAction* CCustomAction::CreateTapBouncyOutCapped(float ax, float ay, float s, bool bNoTint) {
    return TapOut(ax, ay, s, bNoTint);
}

// The four single-axis versions pass an amplitude of 0 for the other axis and a resting scale of
// 1, so they suit nodes whose normal scale is 1; another scale would be overwritten on both axes.
FiniteTimeAction* CCustomAction::CreateBouncyInXOnly(float a, bool bNoTint) { return TapIn(a, 0.f, 1.f, bNoTint); }
FiniteTimeAction* CCustomAction::CreateBouncyInYOnly(float a, bool bNoTint) { return TapIn(0.f, a, 1.f, bNoTint); }
FiniteTimeAction* CCustomAction::CreateBouncyOutXOnly(float a, bool bNoTint) { return TapOut(a, 0.f, 1.f, bNoTint); }
FiniteTimeAction* CCustomAction::CreateBouncyOutYOnly(float a, bool bNoTint) { return TapOut(0.f, a, 1.f, bNoTint); }

void CCustomAction::ACB_TapDarken(Node* pcNode, void* pData) {
    if (!pData) pcNode->setColor(DARKEN_COLOR);
}

// Sets white and not the colour held before the press, so a node with a colour of its own needs
// bNoTint.
void CCustomAction::ACB_TapLighten(Node* pcNode, void* pData) {
    if (!pData) pcNode->setColor(NORMAL_COLOR);
}

// --- Endless and decorative ---------------------------------------------------

Action* CCustomAction::CreateEndlessSkew(float a, float b) {
    // The skew goes to a, back to 0, to -a and back to 0. The four parts cancel, so each
    // two-second round starts where the last one did.
    return RepeatForever::create(
        Sequence::create(EaseInOne(SkewBy::create(0.5f, a, b)), EaseInOne(SkewBy::create(0.5f, -a, -b)),
                         EaseInOne(SkewBy::create(0.5f, -a, -b)), EaseInOne(SkewBy::create(0.5f, a, b))));
}

void CCustomAction::StartEndlessPuddingAction(Node* pcNode, float t, float fXPeak, float fXStart, float fYPeak,
                                              float fYStart) {
    // Applies the start factors to the current scale, so starting it twice without restoring the
    // scale multiplies them again: 0.97 becomes 0.9409.
    pcNode->setScale(pcNode->getScaleX() * fXStart, pcNode->getScaleY() * fYStart);
    pcNode->runAction(
        RepeatForever::create(Sequence::create(EaseInOne(ScaleByXY(t, fXPeak / fXStart, fYPeak / fYStart)),
                                               EaseInOne(ScaleByXY(t, fXStart / fXPeak, fYStart / fYPeak)))));
}

Action* CCustomAction::CreateRicochet(float t, float dx, float dy) {
    // Out and back by the same amount, so one round takes twice t and ends at the starting point.
    return RepeatForever::create(
        Sequence::create(SineInOut(MoveBy::create(t, Vec2(dx, dy))), SineInOut(MoveBy::create(t, Vec2(-dx, -dy)))));
}

Action* CCustomAction::CreateColorful() {
    // Six tints of a tenth of a second each. The node's own colour is not restored when the action
    // is stopped.
    return RepeatForever::create(Sequence::create(
        TintTo::create(0.1f, 255, 100, 255), TintTo::create(0.1f, 100, 255, 100), TintTo::create(0.1f, 255, 255, 100),
        TintTo::create(0.1f, 100, 100, 255), TintTo::create(0.1f, 100, 255, 255), TintTo::create(0.1f, 255, 100, 100)));
}

Action* CCustomAction::CreateColorBlink() {
    return RepeatForever::create(
        Sequence::create(TintTo::create(0.33f, 255, 255, 100), TintTo::create(0.33f, 100, 255, 255)));
}

FiniteTimeAction* CCustomAction::CreateSineMoveTo(float t, float x, float y) {
    return SineInOut(MoveTo::create(t, Vec2(x, y)));
}

FiniteTimeAction* CCustomAction::CreateSineMoveBy(float t, float x, float y) {
    return SineInOut(MoveBy::create(t, Vec2(x, y)));
}

Action* CCustomAction::CreateHighlight(int nKind, float t, float s, bool bRemove, float fDelay) {
    // Endless form: the delay is part of the loop, so it also separates the pulses, and bRemove
    // has no effect.
    if (nKind == -1) {
        return RepeatForever::create(Sequence::create(DelayTime::create(fDelay), Show::create(), HighlightPulse(t, s)));
    }
    // Only 2 and 3 are taken as counts; other values apart from -1 give one pulse. With nKind 3
    // and t 0.4 the pulses last 1.2 seconds after the delay.
    const int pulses = (nKind == 2 || nKind == 3) ? nKind : 1;
    std::vector<FiniteTimeAction*> steps = {DelayTime::create(fDelay), Show::create()};
    for (int i = 0; i < pulses; ++i) steps.push_back(HighlightPulse(t, s));
    // The two branches have different pointer types, so one is cast to their common base for the
    // conditional to compile.
    steps.push_back(bRemove ? static_cast<FiniteTimeAction*>(RemoveSelf::create()) : Hide::create());
    return Sequence::createWithList(steps);
}

// --- Bead pops ------------------------------------------------------------------

FiniteTimeAction* CCustomAction::CreateBeadBodyPop(float t) { return BeadPop(t, 0.1f, 0.6f, 360.f, 720, 2.f); }

// Starts to fade later than the body, flies longer and higher, and may spin up to two full turns
// either way.
FiniteTimeAction* CCustomAction::CreateBeadAccessoryPop(float t) { return BeadPop(t, 0.2f, 0.75f, 720.f, 1440, 2.5f); }

// --- Perform ----------------------------------------------------------------------

void CCustomAction::PerformTransitionOut(Node* pcNode, float d, float t) {
    // Fades up from whatever opacity the node has, so set it to 0 beforehand for a full fade.
    pcNode->runAction(Sequence::create(DelayTime::create(d), Show::create(), FadeTo::create(t, 255)));
}

void CCustomAction::PerformTransitionIn(Node* pcNode, float d, float t) {
    pcNode->runAction(Sequence::create(DelayTime::create(d), FadeTo::create(t, 0), Hide::create()));
}

void CCustomAction::PerformFadeIn(Node* pcNode, uint8_t nOpacity, float d, float t) {
    // Hidden and cleared at once, before the delay, so the node is not seen while it waits.
    pcNode->setOpacity(0);
    pcNode->setVisible(false);
    pcNode->runAction(Sequence::create(DelayTime::create(d), Show::create(), FadeTo::create(t, nOpacity)));
}

void CCustomAction::PerformFadeOut(Node* pcNode, float t) {
    pcNode->runAction(Sequence::create(FadeTo::create(t, 0), Hide::create()));
}

void CCustomAction::PerformFadeOutAndRemoveSelf(Node* pcNode, float t) {
    pcNode->runAction(Sequence::create(FadeTo::create(t, 0), RemoveSelf::create()));
}

void CCustomAction::PerformEnteringUnderlayLayer(Node* pcNode, float d, float t, uint8_t nOpacity) {
    pcNode->runAction(Sequence::create(DelayTime::create(d), FadeTo::create(t, nOpacity)));
}

void CCustomAction::PerformExitingUnderlayLayer(Node* pcNode, float d, float t) {
    // Fades without hiding: the node stays visible at opacity 0, so the entering version, which
    // has no Show, can bring it back.
    pcNode->runAction(Sequence::create(DelayTime::create(d), FadeTo::create(t, 0)));
}

void CCustomAction::PerformEnteringUp(Node* pcNode, float d, float t) { PerformEntering(pcNode, d, t, UP); }
void CCustomAction::PerformEnteringDown(Node* pcNode, float d, float t) { PerformEntering(pcNode, d, t, DOWN); }
// For left and right the name gives the side the node comes from, so the motion is the opposite
// way. For up and down, and for the exits, it gives the direction of motion.
void CCustomAction::PerformEnteringLeft(Node* pcNode, float d, float t) { PerformEntering(pcNode, d, t, RIGHT); }
void CCustomAction::PerformEnteringRight(Node* pcNode, float d, float t) { PerformEntering(pcNode, d, t, LEFT); }

void CCustomAction::PerformExitingUp(Node* pcNode, float d, float t) { PerformExiting(pcNode, d, t, UP, false); }
void CCustomAction::PerformExitingDown(Node* pcNode, float d, float t) { PerformExiting(pcNode, d, t, DOWN, false); }
void CCustomAction::PerformExitingLeft(Node* pcNode, float d, float t) { PerformExiting(pcNode, d, t, LEFT, false); }
void CCustomAction::PerformExitingRight(Node* pcNode, float d, float t) { PerformExiting(pcNode, d, t, RIGHT, false); }

void CCustomAction::PerformRemovingUp(Node* pcNode, float d, float t) { PerformExiting(pcNode, d, t, UP, true); }
void CCustomAction::PerformRemovingDown(Node* pcNode, float d, float t) { PerformExiting(pcNode, d, t, DOWN, true); }
void CCustomAction::PerformRemovingLeft(Node* pcNode, float d, float t) { PerformExiting(pcNode, d, t, LEFT, true); }
void CCustomAction::PerformRemovingRight(Node* pcNode, float d, float t) { PerformExiting(pcNode, d, t, RIGHT, true); }

void CCustomAction::PerformEnteringBouncy(Node* pcNode, float d, float s) {
    // Hides the node during the delay; the bounce itself shows it again once the scale is 0.
    pcNode->setVisible(false);
    pcNode->runAction(Sequence::create(DelayTime::create(d), CreateBouncyShow(s)));
}

void CCustomAction::PerformEnteringBouncyFast(Node* pcNode, float d, float s) {
    pcNode->setVisible(false);
    pcNode->runAction(Sequence::create(DelayTime::create(d), CreateBouncyShowFast(s)));
}

void CCustomAction::PerformEnteringBouncyFastMore(Node* pcNode, float d, float s) {
    pcNode->setVisible(false);
    pcNode->runAction(Sequence::create(DelayTime::create(d), CreateBouncyShowFastMore(s)));
}

void CCustomAction::PerformEnteringBouncyFastMoreAndRemove(Node* pcNode, float d, float s, float fHold) {
    pcNode->setVisible(false);
    // The hold is counted from the end of the bounce, so the node is removed after d + 0.216 +
    // fHold seconds.
    pcNode->runAction(Sequence::create(DelayTime::create(d), CreateBouncyShowFastMore(s), DelayTime::create(fHold),
                                       RemoveSelf::create()));
}

void CCustomAction::PerformExitingBouncyFast(Node* pcNode, float d) {
    pcNode->runAction(Sequence::create(DelayTime::create(d), CreateBouncyHideFast()));
}

// --- Wobble presets ------------------------------------------------------------

void CCustomAction::StartEndlessPuddingActionForButtonSprite(Node* pcNode) {
    // The arguments are time, then peak and start for width, then for height. Width grows from
    // 0.97 to 1.03 while height shrinks from 1.03 to 0.97, so the sprite seems to keep its volume.
    StartEndlessPuddingAction(pcNode, 0.8f, 1.03f, 0.97f, 0.97f, 1.03f);
}
void CCustomAction::StartEndlessPuddingActionForButtonColor(Node* pcNode) {
    StartEndlessPuddingAction(pcNode, 0.8f, 1.02f, 0.98f, 0.96f, 1.04f);
}
void CCustomAction::StartEndlessPuddingActionForButtonExit(Node* pcNode) {
    // Starts wide and low, the reverse of the button sprite, and narrows first.
    StartEndlessPuddingAction(pcNode, 0.75f, 0.96f, 1.04f, 1.04f, 0.96f);
}
void CCustomAction::StartEndlessPuddingActionForItemCommon(Node* pcNode) {
    StartEndlessPuddingAction(pcNode, 0.775f, 0.97f, 1.03f, 1.03f, 0.97f);
}
void CCustomAction::StartEndlessPuddingActionForItemSmall(Node* pcNode) {
    StartEndlessPuddingAction(pcNode, 0.775f, 0.95f, 1.05f, 1.05f, 0.95f);
}
void CCustomAction::StartEndlessPuddingActionForIconArrow(Node* pcNode) {
    // The widest swing of these presets, 8 per cent either side of the normal size.
    StartEndlessPuddingAction(pcNode, 0.8f, 0.92f, 1.08f, 1.08f, 0.92f);
}
