/*
 * Small helpers for the online widgets: converting design pixels, a stepping loading picture and a
 * label shrunk to a width.
 */
#include "online/OnlineVisuals.h"

#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/platform/Application.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/CustomUI.h"

using namespace engine;

namespace {
// Eight steps of 45 degrees make a full turn in about 0.8 seconds.
constexpr float LOADING_STEP_DEGREES = 45.f;
constexpr float LOADING_STEP_SECONDS = 0.1f;
}  // namespace

float OnlinePx(float fDesignPixels) {
    // At a content scale factor of 2, 30 design pixels become 15 units.
    return fDesignPixels / Application::getInstance()->getContentScaleFactor();
}

Node* CreateLoadingPicture() {
    Sprite* loading = Sprite::createWithSpriteFrameName(ONLINE_LOADING_PICTURE);
    if (!loading) return nullptr;
    // A step, not a spin: an instant turn, then a pause.
    auto* step = CallFuncN::create([](Node* node) { node->setRotation(node->getRotation() + LOADING_STEP_DEGREES); });
    loading->runAction(RepeatForever::create(Sequence::create(step, DelayTime::create(LOADING_STEP_SECONDS))));
    return loading;
}

// The size inside sFont is ignored; fStartSize replaces it in a copy.
Label* CreateFittedLabel(const std::string& strText, const SFontDefinition& sFont, float fStartSize, float fMaxWidth) {
    SFontDefinition font = sFont;
    font.fFontSize = fStartSize;
    // Stops at size 1 even if the text is still too wide, so a tiny or negative width can't loop
    // forever.
    while (font.fFontSize > 1.f && Label::measure(strText, font.strFontFile, font.fFontSize).width > fMaxWidth) {
        font.fFontSize -= 1.f;
    }
    return CCustomUI::CreateLabel(strText, font);
}
