/*
 * Runs two strips at the bottom of the title: a friend list that a button slides in and out, and a
 * row of promotion icons that rises into place. The parse user data reports through a listener
 * that points back at this node; a good answer leads from PromosGetDone to BuildPromoContent,
 * which replaces the row, and a tapped icon finds its promotion again by index. The slides are
 * relative moves, so showing and hiding must cancel out exactly.
 */
#include "scene/TitleSocialStrips.h"

#include <string>

#include "app/AppDataAccessHelper.h"
#include "app/ScreenGeometry.h"
#include "bridges/ViralX.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "online/ParseUserData.h"
#include "online_ui/IconPromo.h"
#include "online_ui/OnlineVisuals.h"
#include "online_ui/PanelFriendList.h"
#include "scene/HUDLayout.h"
#include "ui/CustomAction.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace {

// The three add up to nothing, 32 - 44 + 12 = 0, so a rise ends exactly at its distance; change
// one and the others have to follow.
constexpr float OVERSHOOT = 32.f;
constexpr float FALL_BACK = 44.f;
constexpr float SETTLE = 12.f;
constexpr float PROMO_HEIGHT = 100.f;
constexpr float PROMO_RISE_TO = 50.f;

// The sign of ease picks the curve: negative starts slowly, positive ends slowly, 0 does both.
FiniteTimeAction* Move(float t, float dy, int ease) {
    ActionInterval* move = MoveBy::create(t, Vec2(0.f, dy));
    if (ease < 0) return EaseSineIn::create(move);
    if (ease > 0) return EaseSineOut::create(move);
    return EaseSineInOut::create(move);
}

// Up by a distance with the overshoot, fall back and settle of every slide.
FiniteTimeAction* RiseBy(float fDistance, float t1, float t2, float t3) {
    return Sequence::create(Move(t1, fDistance + Px(OVERSHOOT), 1), Move(t2, -Px(FALL_BACK), 0),
                            Move(t3, Px(SETTLE), -1));
}

// "All" must match exactly, while "Android" may stand anywhere, as in "iOS, Android"; a filter of
// "iOS" alone is turned down.
bool ShownOnThisPlatform(const std::string& filter) {
    return filter == "All" || filter.find("Android") != std::string::npos;
}

}  // namespace

CTitleSocialStrips* CTitleSocialStrips::create(Node* pcTitleRoot, float fTitleBottom) {
    auto* strips = new CTitleSocialStrips();
    if (!strips->init(pcTitleRoot, fTitleBottom)) {
        strips->release();
        return nullptr;
    }
    return autoreleased(strips);
}

bool CTitleSocialStrips::init(Node* pcTitleRoot, float fTitleBottom) {
    m_pcParseUserData = CAppDataAccessHelper::m_pcParseUserData;
    Sprite* picture = Sprite::createWithSpriteFrameName("ui_main_button_title_friendlist.png");
    if (!m_pcParseUserData || !picture) return false;
    m_pcFriendListPanel = CPanelFriendList::create();
    if (!m_pcFriendListPanel) return false;
    m_fScreenHeight = g_sScreen.fScreenHeight;
    // The reference from new stays with this node until the destructor or
    // ForceDetachParseActionDelegate releases it.
    m_pcListener = new CParseActionTitleScreenDelegate(this);
    m_pcParseUserData->AddParseActionDelegate(m_pcListener);
    pcTitleRoot->addChild(this);

    // Out of sight below the screen until the button calls it up.
    m_pcFriendListPanel->setPositionY(m_pcFriendListPanel->getPositionY() - g_sScreen.fScreenHeight - fTitleBottom);
    addChild(m_pcFriendListPanel, 1);

    m_pcFriendListButton = CCMenuItemSpriteBounce::create(
        picture, [this](Ref* sender) { MCB_FriendList(sender); }, 0.75f, 1.f);
    // Taking off fTitleBottom makes the height count from the bottom of the screen instead of the
    // root's own origin.
    m_pcFriendListButton->setPosition(g_sScreen.fScreenWidth - Px(62.f), Px(62.f) - fTitleBottom);
    CCustomAction::StartEndlessPuddingActionForButtonSprite(m_pcFriendListButton);
    Menu* menu = Menu::createWithItems({m_pcFriendListButton});
    menu->setPosition(0.f, 0.f);
    addChild(menu, 2);

    m_pcPromoLayer = Layer::create();
    m_pcPromoLayer->setContentSize(Size(g_sScreen.fScreenWidth, Px(PROMO_HEIGHT)));
    m_pcPromoLayer->setPosition(0.f, -fTitleBottom);
    addChild(m_pcPromoLayer, -1);
    BuildPromoContent(0.f);
    return true;
}

CTitleSocialStrips::~CTitleSocialStrips() {
    if (!m_pcListener) return;
    // The back pointer is cleared first, so a listener that outlives this node does not point at
    // freed memory. After ForceDetachParseActionDelegate the test above returns early and the user
    // data is not touched.
    m_pcListener->m_pcTarget = nullptr;
    m_pcParseUserData->RemoveParseActionDelegate(m_pcListener);
    m_pcListener->release();
}

void CTitleSocialStrips::DisplayTitleScreen() {
    m_pcFriendListPanel->BuildContent(0.f);
    m_pcParseUserData->TryToGetPromo();
}

// ---- the friend strip -------------------------------------------------------------

void CTitleSocialStrips::MCB_FriendList(Ref*) {
    m_bFriendListShown = !m_bFriendListShown;
    if (m_bFriendListShown) {
        FriendListShow();
    } else {
        FriendListHide();
    }
    if (m_fnFriendListShown) m_fnFriendListShown(m_bFriendListShown);
}

void CTitleSocialStrips::FriendListShow() {
    // Relative moves: a second tap mid-slide adds the opposite slide.
    m_pcFriendListPanel->runAction(RiseBy(m_fScreenHeight, 0.3f, 0.125f, 0.075f));
    // The button starts 0.1 s later but ends with the panel: 0.1 + 0.24 + 0.1 + 0.06 and 0.3 +
    // 0.125 + 0.075 both make 0.5 s.
    m_pcFriendListButton->runAction(
        Sequence::create(DelayTime::create(0.1f), RiseBy(Px(FRIEND_BUTTON_LIFT), 0.24f, 0.1f, 0.06f)));
}

void CTitleSocialStrips::FriendListHide() {
    // Up by the overshoot, then down by the distance plus the overshoot: the net move is the exact
    // opposite of FriendListShow, so repeated taps bring no drift.
    m_pcFriendListPanel->runAction(
        Sequence::create(Move(0.125f, Px(OVERSHOOT), 1), Move(0.3f, -m_fScreenHeight - Px(OVERSHOOT), -1)));
    m_pcFriendListButton->runAction(
        Sequence::create(Move(0.0825f, Px(OVERSHOOT), 1), Move(0.198f, -Px(FRIEND_BUTTON_LIFT) - Px(OVERSHOOT), -1)));
}

// ---- the promotion strip ---------------------------------------------------------------

void CTitleSocialStrips::BuildPromoContent(float) {
    const int count = m_pcParseUserData->GetPromosCount();
    // Returns before the clearing below, so an empty list leaves the row on show as it is.
    if (count < 1) return;
    m_pcPromoLayer->removeAllChildren();
    Layer* strip = Layer::create();
    m_pcPromoLayer->addChild(strip);
    Menu* menu = Menu::create();
    menu->setPosition(0.f, 0.f);
    strip->addChild(menu);

    float x = 0.f;
    for (int i = 0; i < count; ++i) {
        const SPromo* promo = m_pcParseUserData->GetPromo(i);
        if (!promo || !ShownOnThisPlatform(promo->astrField[SPromo::PLATFORM])) continue;
        if (ViralX::sharedViralX()->isAppInstalled(promo->astrField[SPromo::PACKAGE].c_str())) continue;
        CIconPromo* icon = CIconPromo::createIconPromo(promo->astrField[SPromo::KEY].c_str(),
                                                       promo->astrField[SPromo::ICON_URL].c_str(), 0.f);
        if (!icon) continue;
        auto* button = CCMenuItemSpriteBounce::create(
            icon, [this](Ref* sender) { MCB_OpenInAppSheet(sender); }, 0.75f, 1.f);
        // The index counts the whole promotion list, skipped entries included: if entry 0 is
        // filtered out, the first icon carries 1, which is what GetPromo is later asked for.
        button->m_nUserIndex = i;
        menu->addChild(button);
        const Size iconSize = icon->getContentSize();
        const std::string& caption = promo->astrField[SPromo::CAPTION];
        if (!caption.empty()) {
            // A caption wider than its icon and the gap would run into the next one's.
            const SFontDefinition& font = CCustomUI::getInstance()->m_sFontWarning;
            if (Label* label = CreateFittedLabel(caption, font, iconSize.width + Px(PROMO_GAP))) {
                const float labelHeight = label->getContentSize().height;
                button->AttachInfoText(label);
                button->AdjustInfoTextPosition(0.f, iconSize.height * 0.5f + labelHeight * 0.5f + Px(1.f));
            }
        }
        // x is the left edge of this icon. Two icons 100 wide with a gap of 20 get centres 50 and
        // 170, and x ends at 220, the width the strip is centred by.
        button->setPosition(x + iconSize.width * 0.5f, 0.f);
        x += iconSize.width;
        if (i < count - 1) x += Px(PROMO_GAP);
        CCustomAction::StartEndlessPuddingActionForButtonSprite(button);
    }
    strip->setContentSize(Size(x, 0.f));
    // Starts one screen height below its resting place, which is half of PROMO_HEIGHT, the middle
    // of the layer.
    strip->setPosition((g_sScreen.fScreenWidth - x) * 0.5f, Px(PROMO_RISE_TO) - g_sScreen.fScreenHeight);
    strip->runAction(RiseBy(g_sScreen.fScreenHeight, 0.3f, 0.125f, 0.075f));
}

void CTitleSocialStrips::MCB_OpenInAppSheet(Ref* pcSender) {
    auto* button = dynamic_cast<CCMenuItemSpriteBounce*>(pcSender);
    // The list may have changed since the icon was built, so the stored index is checked again.
    if (!button || button->m_nUserIndex < 0 || button->m_nUserIndex >= m_pcParseUserData->GetPromosCount()) return;
    const SPromo* promo = m_pcParseUserData->GetPromo(button->m_nUserIndex);
    if (promo) ViralX::sharedViralX()->openInAppSheet(promo->astrField[SPromo::PACKAGE].c_str());
}

// ---- notifications -------------------------------------------------------------------------

void CTitleSocialStrips::PromosGetDone(bool b) {
    // Deferred to the scheduler, so the row is not rebuilt inside the notification itself; a
    // failed request keeps the old one.
    if (b) scheduleOnce([this](float dt) { BuildPromoContent(dt); }, 0.f, "BuildPromoContent");
}

void CTitleSocialStrips::ForceDetachParseActionDelegate() {
    if (!m_pcListener) return;
    m_pcListener->m_pcTarget = nullptr;
    m_pcListener->release();
    m_pcListener = nullptr;
}
