/*
 * Draws one tutorial step at a time over the game and filters the touches that reach it.
 * BuildContent fades out the previous step, then sets up the dark sheet, the holes in it, the
 * touch areas, the bubbles, texts and pictures, and a glove that acts out the drag. A touch inside
 * a touch area is refused, so it goes on to the game below; any other is swallowed and reported to
 * the manager as a tap when it ends. The clipper, the dark sheet and the skip button can outlast a
 * step, while the rest is rebuilt. Exit turns the touch listener off before the layer fades away.
 */
#include "tutorial/TutorialLayer.h"

#include <algorithm>  // std::max, std::min
#include <cmath>      // std::fabs

#include "app/ScreenGeometry.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseActions.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "tutorial/TutorialManager.h"
#include "ui/CustomAction.h"
#include "ui/CustomUI.h"
#include "ui/Glove.h"
#include "ui/MenuItemSpriteBounce.h"
#include "util/MessageData.h"

using namespace engine;

namespace {

constexpr float STENCIL_SIDE = 64.f;  // design pixels of the stencil pictures
constexpr float GLOVE_PAUSE = 0.25f;
constexpr float GLOVE_FADE = 0.25f;
// This is a duration, so a larger value slows the glove; it is also the shortest time a leg may
// take.
constexpr float GLOVE_SPEED = 0.33f;  // seconds per cell
constexpr float GLOVE_LATE = 0.66f;   // after a delayed step's content
constexpr float SKIP_FONT_SIZE = 24.f;
constexpr float SKIP_MARGIN = 10.f;  // design pixels off the screen's corner
constexpr int SKIP_Z = 10;

}  // namespace

CTutorialLayer* CTutorialLayer::create() {
    auto* layer = new CTutorialLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return autoreleased(layer);
}

CTutorialLayer::~CTutorialLayer() {
    // Balances the retain in BuildContent; the stencil is still null if no step was ever built.
    if (m_pcStencil) m_pcStencil->release();
}

bool CTutorialLayer::init() {
    setPosition(0.f, 0.f);
    // The exit fades everything the layer shows.
    setCascadeOpacityEnabled(true);
    auto* listener = EventListenerTouchOneByOne::create();
    m_pcTouchListener = listener;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t) { return OnTouchBegan(t); };
    listener->onTouchEnded = [this](Touch* t) { OnTouchEnded(t); };
    // A cancelled touch ends like a lifted one, so it too reports the tap and clears the pending
    // flag.
    listener->onTouchCancelled = [this](Touch* t) { OnTouchEnded(t); };
    Director::getInstance()->getEventDispatcher()->addEventListener(listener, this);
    return true;
}

float CTutorialLayer::GloveMoveTime(const STouchSegment& s) const {
    // Segments run along one axis, so the sum of both differences is the length. With a grid size
    // of 40, a leg of 120 is 3 cells and takes 0.99 s; a leg of 20 would take 0.165 s and is
    // raised to 0.33 s. The grid size must be positive before a glove is built.
    const float fCells = (std::fabs(s.x2 - s.x1) + std::fabs(s.y2 - s.y1)) / m_fGridSize;
    return std::max(GLOVE_SPEED, fCells * GLOVE_SPEED);
}

void CTutorialLayer::BuildContent(const STutorialCommand* pCommand) {
    // A null command leaves the current step on screen untouched.
    if (!pCommand) return;
    const STutorialCommand& command = *pCommand;
    if (!m_pcClipper) {
        m_pcStencil = Node::create();
        // The layer keeps its own reference because it refills the stencil on later steps; the
        // destructor gives it back.
        m_pcStencil->retain();
        m_pcClipper = ClippingNode::create(m_pcStencil);
        // Inverted, the clipper draws its children where the stencil is empty, so the stencil
        // pictures become holes. The alpha threshold keeps the transparent corners of the rounded
        // picture from cutting too.
        m_pcClipper->setInverted(true);
        m_pcClipper->setAlphaThreshold(0.5f);
        m_pcClipper->setCascadeOpacityEnabled(true);
        addChild(m_pcClipper);
    }
    // m_bAnimateOut still holds the choice of the step now leaving; it is overwritten with the new
    // step's choice further down, so this has to be read first.
    const float fFadeOut = m_bAnimateOut ? FADE_TIME : 0.f;
    // Between two dark steps the sheet stays as it is, without a new fade. When it does go, the
    // pointer is cleared at once, since the node removes itself after fading and a later dark step
    // needs a fresh one.
    if (m_pcDarken && !command.bDarken) {
        CCustomAction::PerformFadeOutAndRemoveSelf(m_pcDarken, fFadeOut);
        m_pcDarken = nullptr;
    }
    for (Node* node : m_vecContent) {
        // Stops a fade-in still waiting on its delay, and the glove's endless loop, from working
        // against the fade-out.
        node->stopAllActions();
        CCustomAction::PerformFadeOutAndRemoveSelf(node, fFadeOut);
    }
    m_vecContent.clear();
    m_pcGlove = nullptr;

    const float fFadeIn = command.bAnimateIn ? FADE_TIME : 0.f;
    m_bAnimateOut = command.bAnimateOut;
    if (!m_pcDarken && command.bDarken) {
        m_pcDarken = Sprite::create(DARKEN_PICTURE);
        if (m_pcDarken) {
            const Size size = m_pcDarken->getContentSize();
            m_pcDarken->setScale(g_sScreen.fScreenWidth / size.width, g_sScreen.fScreenHeight / size.height);
            m_pcDarken->setPosition(g_sScreen.fScreenWidth * 0.5f, g_sScreen.fScreenHeight * 0.5f);
            CCustomAction::PerformFadeIn(m_pcDarken, DARKEN_OPACITY, command.fDelay, fFadeIn);
            // The sheet hangs under the clipper and so gets the holes; bubbles, texts, pictures
            // and the glove are children of the layer itself and are not cut.
            m_pcClipper->addChild(m_pcDarken);
        }
    }

    m_pcStencil->removeAllChildren();
    // These shapes are holes to look through: a touch in one is still swallowed. The touch shapes
    // below cut the same kind of hole and also let touches pass. Neither waits for the step's
    // delay.
    for (const STouchBox& box : command.vHoleBoxes) CutBox(box);
    for (const STouchDot& dot : command.vHoleDots) CutDot(dot);
    for (const STouchSegment& segment : command.vHoleSegments) CutSegment(segment);

    for (Node* node : m_vecTouchable) node->removeFromParent();
    m_vecTouchable.clear();
    for (const STouchBox& box : command.vTouchBoxes) {
        CutBox(box);
        AddTouchable(Rect(box.x - box.w * 0.5f, box.y - box.h * 0.5f, box.w, box.h));
    }
    for (const STouchDot& dot : command.vTouchDots) {
        CutDot(dot);
        AddTouchable(Rect(dot.x - dot.r, dot.y - dot.r, 2.f * dot.r, 2.f * dot.r));
    }
    for (const STouchSegment& s : command.vTouchSegments) {
        CutSegment(s);
        // The half width w is added on all sides: from (50, 80) to (200, 80) with w = 20, the area
        // starts at (30, 60) and measures 190 x 40.
        AddTouchable(Rect(std::min(s.x1, s.x2) - s.w, std::min(s.y1, s.y2) - s.w, std::fabs(s.x2 - s.x1) + 2.f * s.w,
                          std::fabs(s.y2 - s.y1) + 2.f * s.w));
    }

    for (const SMessageBoxPoint& box : command.vMessageBoxes) BuildMessageBox(box, command.fDelay, fFadeIn);
    for (const STutorialPicture& picture : command.vPictures) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(picture.strFrameName);
        if (!sprite) continue;
        sprite->setPosition(picture.x, picture.y);
        // Pictures use the full fade time even in a step that does not animate in, unlike the
        // message boxes.
        AddContent(sprite, 255, command.fDelay, FADE_TIME);
    }
    BuildGlove(command);
}

// --- holes and touch areas ---------------------------------------------------------------------

void CTutorialLayer::AddStencilPicture(const char* szFile, const Vec2& centre, float fWidth, float fHeight) {
    Sprite* sprite = Sprite::create(szFile);
    // A picture that fails to load leaves its part of the hole uncut; the remaining parts are
    // still added.
    if (!sprite) return;
    const Size size = sprite->getContentSize();
    sprite->setScale(fWidth / size.width, fHeight / size.height);
    sprite->setPosition(centre);
    m_pcStencil->addChild(sprite);
}

void CTutorialLayer::CutDot(const STouchDot& dot) {
    AddStencilPicture(STENCIL_ROUND_RECT, Vec2(dot.x, dot.y), 2.f * dot.r, 2.f * dot.r);
}

void CTutorialLayer::CutSegment(const STouchSegment& s) {
    const float fSide = 2.f * s.w;
    // A square end piece sits on both end points, and a bar joins their centres. From (50, 80) to
    // (200, 80) with w = 20, that is two 40 x 40 ends and a 150 x 40 bar around (125, 80).
    AddStencilPicture(STENCIL_ROUND_RECT, Vec2(s.x1, s.y1), fSide, fSide);
    AddStencilPicture(STENCIL_ROUND_RECT, Vec2(s.x2, s.y2), fSide, fSide);
    const Vec2 middle((s.x1 + s.x2) * 0.5f, (s.y1 + s.y2) * 0.5f);
    // Less than one point of horizontal difference counts as vertical, which absorbs rounding in
    // the coordinates.
    if (std::fabs(s.x2 - s.x1) < 1.f) {
        AddStencilPicture(STENCIL_RECT, middle, fSide, std::fabs(s.y2 - s.y1));
    } else {
        AddStencilPicture(STENCIL_RECT, middle, std::fabs(s.x2 - s.x1), fSide);
    }
}

void CTutorialLayer::CutBox(const STouchBox& box) {
    const float fSide = Px(STENCIL_SIDE);
    const Vec2 centre(box.x, box.y);
    // A box smaller than one corner piece in both directions is a single shrunken picture.
    if (box.w < fSide && box.h < fSide) {
        AddStencilPicture(STENCIL_ROUND_RECT, centre, box.w, box.h);
        return;
    }
    // A rounded rectangle: a corner in each corner, two crossed bars between.
    const float dx = box.w * 0.5f - fSide * 0.5f, dy = box.h * 0.5f - fSide * 0.5f;
    // With fSide = 32, a 100 x 80 box puts the corner centres 34 and 24 from the middle, so their
    // outer edges land at 50 and 40. The bars are then 100 x 48 and 68 x 80; their overlap does
    // not matter in a stencil.
    for (const Vec2 corner : {Vec2(-dx, -dy), Vec2(dx, -dy), Vec2(-dx, dy), Vec2(dx, dy)}) {
        AddStencilPicture(STENCIL_ROUND_RECT, centre + corner, fSide, fSide);
    }
    AddStencilPicture(STENCIL_RECT, centre, box.w, box.h - fSide);
    AddStencilPicture(STENCIL_RECT, centre, box.w - fSide, box.h);
}

void CTutorialLayer::AddTouchable(const Rect& rect) {
    Node* node = Node::create();
    // With the anchor at the lower left corner, the node's bounding box is exactly the given
    // rectangle. The node is never drawn and serves IsTouchable alone.
    node->setAnchorPoint(Vec2(0.f, 0.f));
    node->setPosition(rect.origin);
    node->setContentSize(rect.size);
    node->setVisible(false);
    addChild(node);
    m_vecTouchable.push_back(node);
}

bool CTutorialLayer::IsTouchable(const Touch* pTouch) const {
    if (!pTouch) return false;
    // The areas are children of this layer, so their bounding boxes are in its coordinates. A step
    // without areas makes every touch a tap.
    const Vec2 point = convertToNodeSpace(pTouch->getLocation());
    for (const Node* node : m_vecTouchable) {
        if (node->getBoundingBox().containsPoint(point)) return true;
    }
    return false;
}

// --- content -------------------------------------------------------------------------------------

void CTutorialLayer::AddContent(Node* pNode, uint8_t nOpacity, float fDelay, float fFade) {
    CCustomAction::PerformFadeIn(pNode, nOpacity, fDelay, fFade);
    addChild(pNode, 1);
    // The list holds plain pointers and relies on the layer's children to keep the nodes alive, so
    // BuildContent clears it once their removal has been started.
    m_vecContent.push_back(pNode);
}

void CTutorialLayer::BuildMessageBox(const SMessageBoxPoint& box, float fDelay, float fFade) {
    if (!box.strFrameName.empty()) {
        NineSliceSprite* bubble = NineSliceSprite::createWithSpriteFrameName(box.strFrameName, box.sCapInsets);
        if (bubble) {
            bubble->setPosition(box.x, box.y);
            bubble->setContentSize(Size(box.width, box.height));
            AddContent(bubble, 255, fDelay, fFade);
        }
    }
    if (box.strText.empty() || !box.pFont) return;
    Label* label = CCustomUI::CreateLabel(box.strText, *box.pFont);
    if (!label) return;
    // The inset covers both sides together: the label is centred, so half of it falls on the left
    // and half on the right.
    label->setWidth(box.width - Px(TUTORIAL_TEXT_INSET));
    // Centred in its box, whatever the style's own alignment.
    label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    label->setPosition(box.x, box.y);
    AddContent(label, 255, fDelay, fFade);
}

void CTutorialLayer::BuildGlove(const STutorialCommand& command) {
    // The glove demonstrates drags, so a step needs touch segments and a trigger other than the
    // button tap.
    if (command.eTrigger == TRIGGER_TAP_BUTTON || command.vTouchSegments.empty()) return;
    Sprite* glove = CreateGlove();
    if (!glove) return;
    const std::vector<STouchSegment>& legs = command.vTouchSegments;
    const Vec2 start(legs.front().x1, legs.front().y1);
    glove->setPosition(start);

    std::vector<FiniteTimeAction*> loop;
    auto jumpTo = [glove](const Vec2& p) { return CallFunc::create([glove, p] { glove->setPosition(p); }); };
    loop.push_back(jumpTo(start));
    loop.push_back(FadeTo::create(GLOVE_FADE, 255));
    loop.push_back(DelayTime::create(GLOVE_PAUSE));
    for (size_t i = 0; i < legs.size(); ++i) {
        const STouchSegment& leg = legs[i];
        // Legs need not join up: the glove is set on the start of each later leg before moving
        // along it.
        if (i > 0) loop.push_back(jumpTo(Vec2(leg.x1, leg.y1)));
        MoveTo* move = MoveTo::create(GloveMoveTime(leg), Vec2(leg.x2, leg.y2));
        if (i == 0) {
            loop.push_back(EaseSineInOut::create(move));
        } else {
            loop.push_back(EaseSineOut::create(move));
        }
    }
    // With a single leg of 3 cells, one round lasts 0.25 + 0.25 + 0.99 + 0.25 + 0.25 = 1.99 s. It
    // ends faded out, which hides the jump back to the start.
    loop.push_back(DelayTime::create(GLOVE_PAUSE));
    loop.push_back(FadeTo::create(GLOVE_FADE, 0));

    // A step delay of 1 s gives the glove 1.66 s, so the text comes first; without a delay it gets
    // no extra wait.
    const float fDelay = command.fDelay > 0.f ? command.fDelay + GLOVE_LATE : 0.f;
    addChild(glove, 2);
    // Added by hand rather than through AddContent to lie above the bubbles, yet still listed so
    // that the next step fades it out.
    m_vecContent.push_back(glove);
    CCustomAction::PerformFadeIn(glove, 255, fDelay, FADE_TIME);
    glove->runAction(RepeatForever::create(Sequence::createWithList(loop)));
    m_pcGlove = glove;
}

// --- touches, keys, exit -------------------------------------------------------------------------

bool CTutorialLayer::OnTouchBegan(Touch* pTouch) {
    if (IsTouchable(pTouch)) return false;
    m_bPendingTap = true;
    return true;
}

void CTutorialLayer::OnTouchEnded(Touch*) {
    // Exit clears the flag, so a finger lifted after the layer began to leave reports nothing.
    if (!m_bPendingTap) return;
    m_bPendingTap = false;
    // The manager may rebuild or remove this layer: keep it alive through the call.
    retain();
    CTutorialManager::sharedInstance()->TapAnywhere();
    release();
}

void CTutorialLayer::Exit() {
    m_bPendingTap = false;
    // While it fades the screen under it is live again.
    m_pcTouchListener->setEnabled(false);
    CCustomAction::PerformFadeOutAndRemoveSelf(this, FADE_TIME);
}

// The skip button calls this too, so both ways out end the phase alike.
void CTutorialLayer::OnKeyBack() { CTutorialManager::sharedInstance()->EndTutorialPhase(); }

void CTutorialLayer::ShowSkipButton() {
    // A second call keeps the existing button. It is not part of the step content, so it stays
    // through step changes until the layer goes.
    if (m_pcSkipButton) return;
    m_pcSkipButton = CCustomUI::CreateButtonText([this](Ref*) { OnKeyBack(); }, CMessageData::Get(MSG_SKIP),
                                                 SKIP_FONT_SIZE, Size(-1.f, -1.f));
    if (!m_pcSkipButton) return;
    const Size size = m_pcSkipButton->getContentSize();
    // Design pixels become points here: at a scale factor of 2, the margin of 10 is 5 points.
    const float fMargin = SKIP_MARGIN / Application::getInstance()->getContentScaleFactor();
    m_pcSkipButton->setPosition(g_sScreen.fScreenWidth - fMargin - size.width * 0.5f, fMargin + size.height * 0.5f);
    // Above the layer's own listener: the button takes its touches first.
    Menu* menu = Menu::createWithItems({m_pcSkipButton});
    menu->setPosition(0.f, 0.f);
    addChild(menu, SKIP_Z);
}
