/*
 * Builds and moves the pop-up widgets, which consist of a toast node, a panel layer or both.
 * initWidget has to come first: it joins the widget to the online data, the manager and the
 * running scene, and creates the two nodes that the building blocks fill. The Place functions then
 * set sizes and directions, which the centred pictures, labels and buttons rely on. Enter slides
 * the finished widget in, and Exit cuts its ties before sliding it out and removing it from the
 * scene.
 */
#include "online_ui/Widget.h"

#include <climits>

#include "app/AppDataAccessHelper.h"
#include "app/ScreenGeometry.h"
#include "config/UiSettings.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseActions.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "online/ParseUserData.h"
#include "online_ui/OnlineVisuals.h"
#include "online_ui/WidgetManager.h"
#include "ui/CustomAction.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"
#include "ui/TouchNodes.h"
#include "util/MessageData.h"

using namespace engine;

namespace {

// The highest possible z order, so no other child of the scene can be given a place above a
// widget.
constexpr int WIDGET_Z = INT_MAX;
constexpr float SLIDE_OVERSHOOT = 32.f;
constexpr float SLIDE_FALL_BACK = 44.f;
// The three slide lengths cancel out: 32 too far, 44 back, 12 forward again. Changing one means
// changing another, or Enter will stop beside the intended place.
constexpr float SLIDE_SETTLE = 12.f;
constexpr float FADE_SECONDS = 0.3f;
constexpr float TOAST_MARGIN = 8.f;
constexpr const char* TOUCH_BLOCKER_NAME = "touchBlocker";

// The unit vector of a direction and the screen length along it.
// Entering: 0 from below, 1 from above, 2 from the right, 3 from the left
// (the vector points from the place to where the widget starts).
bool EnterVector(int nDirection, Vec2& v, float& fLength) {
    switch (nDirection) {
        case 0:
            v = Vec2(0.f, -1.f);
            fLength = g_sScreen.fScreenHeight;
            return true;
        case 1:
            v = Vec2(0.f, 1.f);
            fLength = g_sScreen.fScreenHeight;
            return true;
        case 2:
            v = Vec2(1.f, 0.f);
            fLength = g_sScreen.fScreenWidth;
            return true;
        case 3:
            v = Vec2(-1.f, 0.f);
            fLength = g_sScreen.fScreenWidth;
            return true;
        default:
            // Enter and Exit do not look at the result. With a zero vector their moves go nowhere,
            // so the widget appears or vanishes in place while the rest of the sequence still
            // runs.
            v = Vec2(0.f, 0.f);
            fLength = 0.f;
            return false;
    }
}

// Leaving: 0 upwards, 1 downwards, 2 to the left, 3 to the right; each is
// the vector of entering from the opposite side.
bool ExitVector(int nDirection, Vec2& v, float& fLength) {
    static const int OPPOSITE[] = {1, 0, 3, 2};
    // Leaving upwards (0) looks up 1, the vector for entering from above, which is (0, 1).
    // Directions out of range become -1 and end in the default case.
    return EnterVector(nDirection >= 0 && nDirection < 4 ? OPPOSITE[nDirection] : -1, v, fLength);
}

Vec2 Scaled(const Vec2& v, float s) { return Vec2(v.x * s, v.y * s); }

// A null child, as from a missing frame, is skipped without a word. The parent needs its content
// size beforehand, and nZ serves as both z order and tag, so the child can be found again by its
// layer.
void AddCentred(Node* pcParent, Node* pcChild, int nZ) {
    if (!pcChild) return;
    const Size size = pcParent->getContentSize();
    pcChild->setPosition(size.width * 0.5f, size.height * 0.5f);
    pcParent->addChild(pcChild, nZ, nZ);
}

}  // namespace

// ---- life ---------------------------------------------------------------------

CWidget::CWidget() = default;

// Does nothing if Exit or ForceDetachParseActionDelegate has already let go of the listener.
CWidget::~CWidget() { DropListener(); }

CParseUserData* CWidget::ParseUserData() const { return CAppDataAccessHelper::m_pcParseUserData; }

bool CWidget::initWidget(K_WIDGET_TYPE eType) {
    // Checked before anything is registered, so a failure here leaves nothing to undo.
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        log("Widget not shown: no running scene");
        return false;
    }
    setTag(eType);
    m_pcParseActionDelegate = new CParseActionWidgetDelegate(this);
    if (CParseUserData* parse = ParseUserData()) parse->AddParseActionDelegate(m_pcParseActionDelegate);
    CWidgetManager::getInstance()->AddWidget(this);
    scene->addChild(this, WIDGET_Z);

    m_pcToastNode = Node::create();
    addChild(m_pcToastNode, TAG_TOAST_NODE, TAG_TOAST_NODE);
    m_pcPanelLayer = Layer::create();
    addChild(m_pcPanelLayer, TAG_PANEL_LAYER, TAG_PANEL_LAYER);
    return true;
}

void CWidget::DropListener() {
    if (!m_pcParseActionDelegate) return;
    // Cut first, so that a forwarder still held by the online data no longer leads to this widget.
    m_pcParseActionDelegate->m_pcTarget = nullptr;
    if (CParseUserData* parse = ParseUserData()) parse->RemoveParseActionDelegate(m_pcParseActionDelegate);
    m_pcParseActionDelegate->release();
    m_pcParseActionDelegate = nullptr;
}

void CWidget::ForceDetachParseActionDelegate() {
    // The online data is going: it drops its own count, this drops ours.
    if (!m_pcParseActionDelegate) return;
    m_pcParseActionDelegate->m_pcTarget = nullptr;
    m_pcParseActionDelegate->release();
    m_pcParseActionDelegate = nullptr;
}

void CWidget::Enter() {
    Vec2 v;
    float length = 0.f;
    EnterVector(m_nEnterDirection, v, length);
    // The current position is taken as the final one: the widget jumps out by one screen length
    // and travels back by length + 32 - 44 + 12, exactly that length, in half a second.
    setPosition(getPosition() + Scaled(v, length));
    const Vec2 towards = Scaled(v, -1.f);
    runAction(
        Sequence::create(EaseSineOut::create(MoveBy::create(0.3f, Scaled(towards, length + OnlinePx(SLIDE_OVERSHOOT)))),
                         EaseSineInOut::create(MoveBy::create(0.125f, Scaled(towards, -OnlinePx(SLIDE_FALL_BACK)))),
                         EaseSineIn::create(MoveBy::create(0.075f, Scaled(towards, OnlinePx(SLIDE_SETTLE)))),
                         CallFunc::create([this] { EnterDone(); })));
    // Only widgets with a background darken the screen; PlacePanel adds one, PlaceToast does not.
    if (Node* background = getChildByTag(TAG_COLOR_BG)) {
        background->runAction(FadeTo::create(FADE_SECONDS, DARKEN_LAYER_ALPHA));
    }
}

void CWidget::Exit() {
    // A second tap during the slide must not start the exit again.
    if (m_bExiting) return;
    m_bExiting = true;
    // Whatever was pending (a retry, a late button) has no widget left to act on.
    unscheduleAllCallbacks();
    // Balanced by the autorelease at the end, which keeps the widget alive through this whole
    // function.
    retain();  // the manager may hold the last count
    CWidgetManager::getInstance()->RemoveWidget(this);
    // From here on no online answer reaches the widget, although it stays visible until the slide
    // ends.
    DropListener();

    Vec2 v;
    float length = 0.f;
    ExitVector(m_nExitDirection, v, length);
    // The entering slide may still be running and would pull against this one. If it is cut short,
    // its EnterDone is never called.
    stopAllActions();
    // A short swing of 32 the wrong way, then length + 32 outwards, so the widget ends one full
    // screen length away before it is removed.
    runAction(Sequence::create(EaseSineOut::create(MoveBy::create(0.125f, Scaled(v, -OnlinePx(SLIDE_OVERSHOOT)))),
                               EaseSineIn::create(MoveBy::create(0.3f, Scaled(v, length + OnlinePx(SLIDE_OVERSHOOT)))),
                               engine::RemoveSelf::create()));
    if (Node* background = getChildByTag(TAG_COLOR_BG)) background->runAction(FadeTo::create(FADE_SECONDS, 0));
    autorelease();
}

void CWidget::OnKeyBack() {
    if (!m_pcPanelMenu) return;
    const std::vector<Node*>& buttons = m_pcPanelMenu->getChildren();
    // Walks from the last button to the first: on a panel that got its exit button and then its OK
    // button, the back key presses OK. Hidden and disabled buttons are passed over.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        auto* button = dynamic_cast<CCMenuItemSpriteBounce*>(*it);
        if (button && button->isVisible() && button->isEnabled()) {
            button->activate();
            // Leave at once, as the callback may alter the list being walked.
            return;
        }
    }
}

void CWidget::MCB_ButtonExit(Ref*) { Exit(); }

void CWidget::MCB_ButtonOk(Ref*) { Exit(); }

// ---- building blocks ----------------------------------------------------------

void CWidget::addColorBG() {
    const float w = g_sScreen.fScreenWidth;
    const float h = g_sScreen.fScreenHeight;
    // Three screens wide and high with the widget's screen in the middle, so it still covers the
    // display while the widget is a whole screen away. With a height of 1000 and the widget 1000
    // too low, it reaches from -2000 to 1000. It starts fully transparent and Enter fades it in.
    LayerColor* background = LayerColor::create(Color4B(0, 0, 0, 0), 3.f * w, 3.f * h);
    background->setPosition(-w, -h);
    addChild(background, TAG_COLOR_BG, TAG_COLOR_BG);
}

void CWidget::addToastBase() {
    AddCentred(m_pcToastNode, Sprite::createWithSpriteFrameName(TOAST_BASE_PICTURE), TAG_TOAST_BASE);
}

void CWidget::addToastType(const char* szFrameName) {
    AddCentred(m_pcToastNode, Sprite::createWithSpriteFrameName(szFrameName), TAG_TOAST_TYPE);
}

void CWidget::addToastLoading() { AddCentred(m_pcToastNode, CreateLoadingPicture(), TAG_TOAST_LOADING); }

void CWidget::addToastStatus(bool bOk) {
    AddCentred(m_pcToastNode,
               Sprite::createWithSpriteFrameName(bOk ? "ui_main_widget_ok.png" : "ui_main_widget_fail.png"),
               TAG_TOAST_STATUS);
}

void CWidget::ShowToastResult(bool bOk) {
    // Both the loading picture and an earlier status are taken away, so a repeated call replaces
    // the result instead of stacking a second one.
    m_pcToastNode->removeChildByTag(TAG_TOAST_LOADING);
    m_pcToastNode->removeChildByTag(TAG_TOAST_STATUS);
    addToastStatus(bOk);
}

void CWidget::addPanelBase(const char* szFrameName, const Rect& insets) {
    if (NineSliceSprite* base = NineSliceSprite::createWithSpriteFrameName(szFrameName, insets)) {
        base->setPreferredSize(m_pcPanelLayer->getContentSize());
        base->setAnchorPoint(Vec2(0.5f, 0.5f));
        AddCentred(m_pcPanelLayer, base, TAG_PANEL_BASE);
    }
    // Made even when the base picture is missing, because the button functions do nothing without
    // a menu. At position 0, 0 its items use the coordinates of the panel layer.
    m_pcPanelMenu = Menu::create();
    m_pcPanelMenu->setPosition(0.f, 0.f);
    m_pcPanelLayer->addChild(m_pcPanelMenu, TAG_PANEL_MENU, TAG_PANEL_MENU);
}

void CWidget::AddLabel(const char* szText, const SPanelPlace& place, int nTag, bool bTitle) {
    // Removing the old label first lets the same call change a text later. If the new label cannot
    // be made, the place stays empty.
    m_pcPanelLayer->removeChildByTag(nTag);
    const CCustomUI* ui = CCustomUI::getInstance();
    SFontDefinition font = bTitle ? ui->m_sFontTitle : ui->m_sFont24;
    font.eHAlignment = TextHAlignment::CENTER;
    font.eVAlignment = TextVAlignment::CENTER;
    Label* label = CCustomUI::CreateLabel(szText, font);
    if (!label) return;
    const Size size = m_pcPanelLayer->getContentSize();
    // The place is given in fractions of the panel: on a panel 500 wide, a width of 0.8 wraps the
    // text at 400 and an x of 0.5 centres it.
    label->setWidth(size.width * place.width);
    label->setPosition(size.width * place.x, size.height * place.y);
    m_pcPanelLayer->addChild(label, nTag, nTag);
}

void CWidget::addPanelTitle(const char* szText, const SPanelPlace& place) {
    AddLabel(szText, place, TAG_PANEL_TITLE, true);
}

void CWidget::addPanelMessage(const char* szText, const SPanelPlace& place) {
    AddLabel(szText, place, TAG_PANEL_MESSAGE, false);
}

void CWidget::addPanelButtonExit() {
    Sprite* picture = Sprite::createWithSpriteFrameName(EXIT_BUTTON_PICTURE);
    if (!picture || !m_pcPanelMenu) return;
    const Size pictureSize = picture->getContentSize();
    auto* button = CCMenuItemSpriteBounce::create(
        picture, [this](Ref* sender) { MCB_ButtonExit(sender); }, 0.75f, 1.f);
    const Size size = m_pcPanelLayer->getContentSize();
    // Sits over the top right corner and sticks out a little: for a picture 50 wide the centre is
    // 10 inside the edge, so 15 lie beyond it.
    button->setPosition(size.width - 0.2f * pictureSize.width, size.height - 0.2f * pictureSize.height);
    m_pcPanelMenu->addChild(button);
    CCustomAction::StartEndlessPuddingActionForButtonExit(button);
    CCustomAction::PerformEnteringBouncy(button, 0.3f, 1.f);
}

void CWidget::addPanelButtonOk() {
    if (!m_pcPanelMenu) return;
    CCMenuItemSpriteBounce* button = CCustomUI::CreateButtonText([this](Ref* sender) { MCB_ButtonOk(sender); },
                                                                 CMessageData::Get(MSG_OK), 32.f, Size(-1.f, -1.f));
    if (!button) return;
    button->setPosition(m_pcPanelLayer->getContentSize().width * 0.5f, OnlinePx(64.f));
    m_pcPanelMenu->addChild(button);
    CCustomAction::StartEndlessPuddingActionForButtonColor(button);
    CCustomAction::PerformEnteringBouncy(button, 0.3f, 0.75f);
}

void CWidget::setTouchBlocking(bool bBlocking) {
    if (bBlocking) {
        // The name check keeps repeated calls from adding a second blocker. Z order -1 puts it
        // behind the widget's own content, so the buttons come before it.
        if (!getChildByName(TOUCH_BLOCKER_NAME)) addChild(CCTouchBlockerNode::create(), -1, TOUCH_BLOCKER_NAME);
    } else {
        removeChildByName(TOUCH_BLOCKER_NAME);
    }
}

// ---- layouts ---------------------------------------------------------------------

void CWidget::PlaceToast() {
    const float size = OnlinePx(TOAST_SIZE);
    const float margin = OnlinePx(TOAST_MARGIN);
    m_pcToastNode->setContentSize(Size(size, size));
    // Placed by its lower left corner, hence the toast's own size is taken off the screen height
    // to reach the top left of the screen.
    m_pcToastNode->setPosition(margin, g_sScreen.fScreenHeight - size - margin);
    // Comes in from above and leaves upwards, the same way it came.
    m_nEnterDirection = 1;
    m_nExitDirection = 0;
}

void CWidget::PlacePanel(float fWidth, float fHeight) {
    const Size size(OnlinePx(fWidth), OnlinePx(fHeight));
    // The size has to be set before addPanelBase, which stretches the base picture to it.
    m_pcPanelLayer->setContentSize(size);
    m_pcPanelLayer->setPosition((g_sScreen.fScreenWidth - size.width) * 0.5f,
                                (g_sScreen.fScreenHeight - size.height) * 0.5f);
    m_nEnterDirection = 0;
    m_nExitDirection = 1;
    addColorBG();
    addPanelBase(PANEL_PICTURE, CCustomUI::getInstance()->m_acCapInsets[ONLINE_INSETS_PANEL]);
    setTouchBlocking(true);
}

// Puts the toast in the middle of the screen, raised by fLift design pixels. It leaves both
// directions alone, so after PlacePanel toast and panel move together from below.
void CWidget::PlacePanelToast(float fLift) {
    const float size = OnlinePx(TOAST_SIZE);
    m_pcToastNode->setContentSize(Size(size, size));
    m_pcToastNode->setPosition((g_sScreen.fScreenWidth - size) * 0.5f,
                               (g_sScreen.fScreenHeight - size) * 0.5f + OnlinePx(fLift));
}
