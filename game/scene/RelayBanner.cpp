/*
 * Builds a framed line of text, hidden at first, and runs its fades as action sequences. Show
 * starts the timed run, a touch cuts it short through FadeAway, and Hide drops it at once. All
 * three stop the running actions first and keep m_bShowing in step, which decides whether a touch
 * still has anything to do.
 */
#include "scene/RelayBanner.h"

#include <algorithm>

#include "app/ScreenGeometry.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "ui/CustomUI.h"
#include "util/MessageData.h"

using namespace engine;

namespace {

constexpr float FONT_SIZE = 26.f;  // design pixels
constexpr float PADDING_X = 22.f;
constexpr float PADDING_Y = 14.f;
constexpr const char* FRAME_PICTURE = "ui_main_bubble_box.png";
constexpr int FRAME_INSETS = 5;  // the bubble box's (26, 26) corners

}  // namespace

CRelayBanner* CRelayBanner::create(float width) {
    auto* banner = new CRelayBanner();
    if (!banner->init(width)) {
        // Not yet autoreleased at this point, so a failed banner is deleted by hand.
        delete banner;
        return nullptr;
    }
    return autoreleased(banner);
}

bool CRelayBanner::init(float width) {
    const CCustomUI* ui = CCustomUI::getInstance();
    SFontDefinition font = ui->m_sFontBase;
    font.fFontSize = Px(FONT_SIZE);
    font.cFillColor = ui->m_acColor[1];
    Label* label = CCustomUI::CreateLabel(CMessageData::Get(MSG_RELAY_BANNER), font);
    NineSliceSprite* frame = NineSliceSprite::createWithSpriteFrameName(FRAME_PICTURE, ui->m_acCapInsets[FRAME_INSETS]);
    if (!label || !frame) return false;
    // One line: a text wider than the room is drawn smaller.
    const Size text = label->getContentSize();
    const float room = width - 2.f * Px(PADDING_X);
    // For a width of 600 design pixels the padding leaves 556; a text of 695 is drawn at 0.8 and
    // the box comes out 600 wide.
    const float scale = text.width > room ? room / text.width : 1.f;
    label->setScale(scale);
    const Size box(text.width * scale + 2.f * Px(PADDING_X), text.height * scale + 2.f * Px(PADDING_Y));
    setContentSize(box);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The fades act on the banner's own opacity; without this the frame and label would stay
    // opaque.
    setCascadeOpacityEnabled(true);
    frame->setPreferredSize(box);
    frame->setPosition(box.width * 0.5f, box.height * 0.5f);
    addChild(frame);
    label->setPosition(box.width * 0.5f, box.height * 0.5f);
    addChild(label, 1);
    setVisible(false);

    // Hears a finger come down and lets it go on: a drag is never held up.
    EventListenerTouchOneByOne* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(false);
    // Returning false declines the touch, so the listener gets none of its moves or its end.
    touches->onTouchBegan = [this](Touch*) {
        if (m_bShowing) FadeAway();
        return false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListener(touches, this);
    return true;
}

void CRelayBanner::Show() {
    stopAllActions();
    m_bShowing = true;
    setVisible(true);
    setOpacity(0);
    // The flag drops after 4.75 seconds, before the fade-out, so a touch during that fade does not
    // start it over. Hide needs its engine:: prefix because the banner's own Hide would be found
    // first.
    runAction(Sequence::create(FadeTo::create(FADE_IN, 255), DelayTime::create(SHOWN),
                               CallFunc::create([this] { m_bShowing = false; }), FadeTo::create(FADE_OUT, 0),
                               engine::Hide::create()));
}

void CRelayBanner::Hide() {
    stopAllActions();
    m_bShowing = false;
    setVisible(false);
}

void CRelayBanner::FadeAway() {
    // Cleared by hand, since stopping the sequence also discards the callback that would have done
    // it.
    m_bShowing = false;
    stopAllActions();
    runAction(Sequence::create(FadeTo::create(FADE_OUT, 0), engine::Hide::create()));
}
