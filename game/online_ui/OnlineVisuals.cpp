/*
 * Gives the online screens their common measures and pieces. OnlinePx turns design pixels into
 * points, and the layout here goes through it. Both text helpers fit by measuring at falling font
 * sizes before a label is made, so only the final size becomes a node. AddConnectPrompt hands its
 * label and button back through references, and the caller's pointers are set even when a piece
 * could not be made.
 */
#include "online_ui/OnlineVisuals.h"

#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/platform/Application.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "ui/CustomAction.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"
#include "util/MessageData.h"

using namespace engine;

namespace {
constexpr float LOADING_STEP_DEGREES = 45.f;
constexpr float LOADING_STEP_SECONDS = 0.1f;
// The connect message's room: off the parent's sides and top, and over the button.
constexpr float PROMPT_MARGIN = 16.f;
constexpr float PROMPT_GAP = 4.f;
}  // namespace

// With a content scale factor of 2, 16 design pixels are 8 points.
float OnlinePx(float fDesignPixels) { return fDesignPixels / Application::getInstance()->getContentScaleFactor(); }

Node* CreateLoadingPicture() {
    Sprite* loading = Sprite::createWithSpriteFrameName(ONLINE_LOADING_PICTURE);
    if (!loading) return nullptr;
    // A step, not a spin: an instant turn, then a pause.
    auto* step = CallFuncN::create([](Node* node) { node->setRotation(node->getRotation() + LOADING_STEP_DEGREES); });
    // Eight steps of 45 degrees make a full turn, about 0.8 s.
    loading->runAction(RepeatForever::create(Sequence::create(step, DelayTime::create(LOADING_STEP_SECONDS))));
    return loading;
}

Label* CreateFittedLabel(const std::string& strText, const SFontDefinition& sFont, float fMaxWidth) {
    SFontDefinition font = sFont;
    // A text that first fits at 21 from a style of 24 is measured four times: 24, 23, 22, 21. The
    // floor of 1 ends the loop when no size can fit.
    while (font.fFontSize > 1.f && Label::measure(strText, font.strFontFile, font.fFontSize).width > fMaxWidth) {
        font.fFontSize -= 1.f;
    }
    return CCustomUI::CreateLabel(strText, font);
}

void AddConnectPrompt(Node* pcParent, Menu* pcMenu, float fButtonDrop, std::function<void(Ref*)> onConnect,
                      Label*& pcLabel, Node*& pcButton) {
    const Size size = pcParent->getContentSize();
    CCMenuItemSpriteBounce* connect =
        CCustomUI::CreateButtonText(std::move(onConnect), CMessageData::Get(MSG_CONNECT), 32.f, Size(-1.f, -1.f));
    pcButton = connect;
    // This starts as the button's centre and is raised by half its height to its top edge. Without
    // a button the message stands just above the centre point.
    float fButtonTop = size.height * 0.5f - OnlinePx(fButtonDrop);
    if (connect) {
        connect->setPosition(size.width * 0.5f, fButtonTop);
        fButtonTop += connect->getContentSize().height * 0.5f;
        pcMenu->addChild(connect);
        CCustomAction::StartEndlessPuddingActionForButtonColor(connect);
    }
    // Across the parent and above the button: a longer translation takes a
    // smaller size rather than a line under the button.
    SFontDefinition font = CCustomUI::getInstance()->m_sFont24;
    font.eHAlignment = TextHAlignment::CENTER;
    const std::string text = CMessageData::Get(MSG_CONNECT_PROMPT);
    const float fBottom = fButtonTop + OnlinePx(PROMPT_GAP);
    // In a parent 153 design pixels high with a drop of 40, a button 60 high has its centre at
    // 36.5 and its top at 66.5. The text then starts at 70.5 and has 153 - 16 - 70.5 = 66.5 to
    // fill.
    const Size box(size.width - OnlinePx(2.f * PROMPT_MARGIN), size.height - OnlinePx(PROMPT_MARGIN) - fBottom);
    while (font.fFontSize > 1.f &&
           Label::measure(text, font.strFontFile, font.fFontSize, Size(box.width, 0.f)).height > box.height) {
        font.fFontSize -= 1.f;
    }
    pcLabel = CCustomUI::CreateLabel(text, font);
    if (!pcLabel) return;
    pcLabel->setWidth(box.width);
    // Anchored at its bottom edge, the text grows upwards from the gap and not into the button.
    pcLabel->setAnchorPoint(Vec2(0.5f, 0.f));
    pcLabel->setPosition(size.width * 0.5f, fBottom);
    pcParent->addChild(pcLabel, 2);
}
