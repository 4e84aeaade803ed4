/*
 * Shows one framed line of text at a time over the running scene. The toast is found again by its
 * tag rather than through a stored pointer, so it can end or leave with its scene without anything
 * to reset here. Showing a text removes the earlier toast, sizes a box around the wrapped label
 * and leaves the rest to an action sequence that ends by removing the node.
 */
#include "online_ui/MessageToast.h"

#include <algorithm>

#include "engine/action/DelayTime.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "online_ui/OnlineVisuals.h"
#include "online_ui/Widget.h"
#include "ui/CustomUI.h"

using namespace engine;

namespace {

constexpr int MESSAGE_TOAST_Z = 10000;  // over every screen and pop-up
constexpr float FADE_IN = 0.15f;
constexpr float FADE_OUT = 0.3f;
constexpr float MAX_WIDTH = 560.f;
constexpr float PADDING = 20.f;
constexpr float HEIGHT_SHARE = 0.2f;  // of the screen, from the bottom

}  // namespace

Node* GetMessageToast() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByTag(MESSAGE_TOAST_TAG) : nullptr;
}

void ShowMessageToast(const std::string& strText) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (Node* old = GetMessageToast()) old->removeFromParent();
    const Size win = Director::getInstance()->getWinSize();
    const CCustomUI* ui = CCustomUI::getInstance();
    SFontDefinition font = ui->m_sFont24;
    font.eHAlignment = TextHAlignment::CENTER;
    Label* label = CCustomUI::CreateLabel(strText, font);
    // The earlier toast is already gone here, so a label that cannot be made leaves none on
    // screen.
    if (!label) return;
    // The box adds 20 design pixels on each side of the text, so taking 80 off the window leaves
    // at least 20 free beside the box. A window 600 wide gives a text width of 520 and a box of
    // 560.
    const float fTextWidth = std::min(OnlinePx(MAX_WIDTH), win.width - OnlinePx(4.f * PADDING));
    label->setWidth(fTextWidth);
    const Size text = label->getContentSize();
    const Size box(fTextWidth + OnlinePx(2.f * PADDING), text.height + OnlinePx(2.f * PADDING));

    Node* toast = Node::create();
    toast->setContentSize(box);
    toast->setAnchorPoint(Vec2(0.5f, 0.5f));
    toast->setPosition(win.width * 0.5f, win.height * HEIGHT_SHARE);
    toast->setCascadeOpacityEnabled(true);
    if (NineSliceSprite* frame = NineSliceSprite::createWithSpriteFrameName(CWidget::PANEL_PICTURE,
                                                                            ui->m_acCapInsets[ONLINE_INSETS_PANEL])) {
        frame->setPreferredSize(box);
        frame->setPosition(box.width * 0.5f, box.height * 0.5f);
        toast->addChild(frame);
    }
    label->setPosition(box.width * 0.5f, box.height * 0.5f);
    toast->addChild(label);
    toast->setOpacity(0);
    // The hold is what the fades leave of the total: 2.5 - 0.15 - 0.3 = 2.05 s.
    toast->runAction(Sequence::create(FadeTo::create(FADE_IN, 255),
                                      DelayTime::create(MESSAGE_TOAST_TIME - FADE_IN - FADE_OUT),
                                      FadeTo::create(FADE_OUT, 0), RemoveSelf::create()));
    scene->addChild(toast, MESSAGE_TOAST_Z, MESSAGE_TOAST_TAG);
}
