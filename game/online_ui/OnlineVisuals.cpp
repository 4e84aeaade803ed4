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
}  // namespace

float OnlinePx(float fDesignPixels) { return fDesignPixels / Application::getInstance()->getContentScaleFactor(); }

Node* CreateLoadingPicture() {
    Sprite* loading = Sprite::createWithSpriteFrameName(ONLINE_LOADING_PICTURE);
    if (!loading) return nullptr;
    // A step, not a spin: an instant turn, then a pause.
    auto* step = CallFuncN::create([](Node* node) { node->setRotation(node->getRotation() + LOADING_STEP_DEGREES); });
    loading->runAction(RepeatForever::create(Sequence::create(step, DelayTime::create(LOADING_STEP_SECONDS))));
    return loading;
}

Label* CreateFittedLabel(const std::string& strText, const SFontDefinition& sFont, float fStartSize, float fMaxWidth) {
    SFontDefinition font = sFont;
    font.fFontSize = fStartSize;
    while (font.fFontSize > 1.f && Label::measure(strText, font.strFontFile, font.fFontSize).width > fMaxWidth) {
        font.fFontSize -= 1.f;
    }
    return CCustomUI::CreateLabel(strText, font);
}

void AddConnectPrompt(Node* pcParent, Menu* pcMenu, float fMessageLift, float fButtonDrop,
                      std::function<void(Ref*)> onConnect, Label*& pcLabel, Node*& pcButton) {
    const Size size = pcParent->getContentSize();
    SFontDefinition font = CCustomUI::getInstance()->m_sFont24;
    font.eHAlignment = TextHAlignment::CENTER;
    pcLabel = CCustomUI::CreateLabel(CMessageData::Get(MSG_CONNECT_PROMPT), font);
    if (pcLabel) {
        pcLabel->setWidth(OnlinePx(320.f));
        pcLabel->setPosition(size.width * 0.5f, size.height * 0.5f + OnlinePx(fMessageLift));
        pcParent->addChild(pcLabel, 2);
    }
    CCMenuItemSpriteBounce* connect =
        CCustomUI::CreateButtonText(std::move(onConnect), CMessageData::Get(MSG_CONNECT), 32.f, Size(-1.f, -1.f));
    pcButton = connect;
    if (!connect) return;
    connect->setPosition(size.width * 0.5f, size.height * 0.5f - OnlinePx(fButtonDrop));
    pcMenu->addChild(connect);
    CCustomAction::StartEndlessPuddingActionForButtonColor(connect);
}
