/*
 * Builds and runs a modal invite window, with a dark underlay, a framed panel, an invite grid, a
 * search box and buttons. The dialog itself does little with friends: typed text goes to the grid
 * as a name filter, and the Check All and Invite buttons call the grid too. SetSelectedCount works
 * the other way, putting a number into the counter label. The window's parts are its children and
 * slide with it, except the search box, which hangs on the dialog and is placed and animated
 * separately. Exit starts the closing slides and removes the dialog after a fixed delay.
 */
#include "online_ui/CommonInviteDialog.h"

#include <cstdio>

#include "app/AppDataAccessHelper.h"
#include "app/ScreenGeometry.h"
#include "config/UiSettings.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "online_ui/OnlineVisuals.h"
#include "online_ui/PanelInviteList.h"
#include "online_ui/Widget.h"
#include "ui/CustomAction.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"
#include "util/MessageData.h"

using namespace engine;

namespace {
// Layout lengths in design units; they pass through OnlinePx before use.
constexpr float WINDOW_WIDTH = 533.f;
constexpr float WINDOW_HEIGHT = 784.f;
constexpr float WELL_WIDTH = 496.f;
constexpr float WELL_HEIGHT = 530.f;
constexpr float WELL_LIFT = 51.f;
constexpr float SIDE_MARGIN = 36.f;
constexpr float SLIDE_SECONDS = 0.3f;
// Drawing order among the dialog's direct children: the search box has to lie above the window
// because it is not part of it.
enum { Z_UNDERLAY = 0, Z_WINDOW = 1, Z_SEARCH = 2 };
}  // namespace

CCommonInviteDialog* CCommonInviteDialog::create(float fDelay) {
    auto* dialog = new CCommonInviteDialog();
    if (!dialog->init(fDelay)) {
        // The object made by new still holds its first reference here, so a failed init must
        // release it; on success autoreleased takes over that reference.
        dialog->release();
        return nullptr;
    }
    return autoreleased(dialog);
}

// Only the user data and the window frame are required. Most other parts are tested for null and
// skipped, so their pointers may stay null for the dialog's whole life and later code must test
// them too.
bool CCommonInviteDialog::init(float fDelay) {
    m_pcParseUserData = CAppDataAccessHelper::m_pcParseUserData;
    const CCustomUI* ui = CCustomUI::getInstance();
    m_pcWindow =
        NineSliceSprite::createWithSpriteFrameName(CWidget::PANEL_PICTURE, ui->m_acCapInsets[ONLINE_INSETS_PANEL]);
    // Checked before anything is added or registered, so a refusal leaves nothing to undo.
    if (!m_pcParseUserData || !m_pcWindow) return false;

    // Modal: every touch ends here (the dialog hears after all it holds).
    auto* swallow = EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on it goes no further to what lies
    // beneath the dialog.
    swallow->onTouchBegan = [](Touch*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListener(swallow, this);

    const Size screen(g_sScreen.fScreenWidth, g_sScreen.fScreenHeight);
    // Starts fully transparent; the fade below brings it to DARKEN_LAYER_ALPHA.
    m_pcUnderlay = LayerColor::create(Color4B(0, 0, 0, 0), screen.width, screen.height);
    addChild(m_pcUnderlay, Z_UNDERLAY);
    CCustomAction::PerformFadeIn(m_pcUnderlay, DARKEN_LAYER_ALPHA, fDelay, SLIDE_SECONDS);

    const Size window(OnlinePx(WINDOW_WIDTH), OnlinePx(WINDOW_HEIGHT));
    m_pcWindow->setPreferredSize(window);
    // With the anchor at the lower left corner, the window's position is also the origin of its
    // children's coordinates. The search box placement relies on that.
    m_pcWindow->setAnchorPoint(Vec2(0.f, 0.f));
    const Vec2 windowOrigin((screen.width - window.width) * 0.5f, (screen.height - window.height) * 0.5f);
    m_pcWindow->setPosition(windowOrigin);
    addChild(m_pcWindow, Z_WINDOW);

    if (NineSliceSprite* well = NineSliceSprite::createWithSpriteFrameName("ui_common_9parts_beveled_down.png",
                                                                           ui->m_acCapInsets[ONLINE_INSETS_WELL])) {
        well->setAnchorPoint(Vec2(0.5f, 0.5f));
        well->setPreferredSize(Size(OnlinePx(WELL_WIDTH), OnlinePx(WELL_HEIGHT)));
        // In design units the well's centre is at 392 + 51 = 443, so it spans 178 to 708 of the
        // window's 784. The lift leaves room below for the search row at 144 and the buttons at
        // 75.
        well->setPosition(window.width * 0.5f, window.height * 0.5f + OnlinePx(WELL_LIFT));
        m_pcWindow->addChild(well);
    }

    // A copy, so that the alignment change does not reach the shared font definition.
    SFontDefinition titleFont = ui->m_sFontTitle;
    titleFont.eVAlignment = TextVAlignment::CENTER;
    m_pcTitleLabel = CCustomUI::CreateLabel(CMessageData::Get(MSG_INVITE_FRIENDS), titleFont);
    if (m_pcTitleLabel) {
        m_pcTitleLabel->setAnchorPoint(Vec2(0.f, 0.5f));
        m_pcTitleLabel->setPosition(OnlinePx(SIDE_MARGIN), window.height - OnlinePx(42.f));
        m_pcWindow->addChild(m_pcTitleLabel);
    }
    SFontDefinition messageFont = ui->m_sFont24;
    messageFont.eVAlignment = TextVAlignment::CENTER;
    m_pcSearchLabel = CCustomUI::CreateLabel(CMessageData::Get(MSG_SEARCH), messageFont);
    if (m_pcSearchLabel) {
        m_pcSearchLabel->setAnchorPoint(Vec2(0.f, 0.5f));
        m_pcSearchLabel->setPosition(OnlinePx(SIDE_MARGIN), OnlinePx(144.f));
        m_pcWindow->addChild(m_pcSearchLabel);
    }
    m_pcSelectedLabel = CCustomUI::CreateLabel("", messageFont);
    if (m_pcSelectedLabel) {
        m_pcSelectedLabel->setAnchorPoint(Vec2(1.f, 0.5f));
        m_pcSelectedLabel->setPosition(window.width - OnlinePx(SIDE_MARGIN), OnlinePx(144.f));
        m_pcWindow->addChild(m_pcSelectedLabel);
    }
    // Needs the label made just above, and gives it its first text with a count of zero.
    SetSelectedCount(0);

    // The grid is handed the dialog, and comes after the counter label so that a count has
    // somewhere to go.
    m_pcInviteList = CPanelInviteList::create(this);
    if (m_pcInviteList) {
        const Size panel = m_pcInviteList->getContentSize();
        // Raised by the same lift as the well, so the grid sits over it, 13 units to the right of
        // centre.
        m_pcInviteList->setPosition((window.width - panel.width) * 0.5f + OnlinePx(13.f),
                                    (window.height - panel.height) * 0.5f + OnlinePx(WELL_LIFT));
        m_pcWindow->addChild(m_pcInviteList);
    }

    const Size searchSize(OnlinePx(204.f), OnlinePx(32.f));
    m_pcSearchBox = EditBox::create(searchSize, "ui_common_editbox.png", "ui_common_editbox_selected.png");
    if (m_pcSearchBox) {
        const Color3B text(246, 240, 230);
        m_pcSearchBox->setFont(CCustomUI::DEFAULT_FONT, OnlinePx(24.f));
        m_pcSearchBox->setFontColor(text);
        m_pcSearchBox->setPlaceholderFontColor(text);
        m_pcSearchBox->setPlaceholder("");
        m_pcSearchBox->setReturnKey(EditBox::ReturnKey::Done);
        // From here typing and Return reach onTextChanged and onReturn, which tolerate a missing
        // grid.
        m_pcSearchBox->setDelegate(this);
        // The box starts 8 units after the label's right end: a label 100 wide gives 36 + 100 + 8
        // = 144 from the window's left edge. Without a label it moves left to 44.
        const float labelRight =
            OnlinePx(SIDE_MARGIN) + (m_pcSearchLabel ? m_pcSearchLabel->getContentSize().width : 0.f);
        m_pcSearchBox->setAnchorPoint(Vec2(0.f, 0.5f));
        // As a child of the dialog, the box needs the window's origin added to what are window
        // coordinates.
        m_pcSearchBox->setPosition(windowOrigin.x + labelRight + OnlinePx(8.f), windowOrigin.y + OnlinePx(142.f));
        addChild(m_pcSearchBox, Z_SEARCH);
    }

    Menu* menu = Menu::create();
    // At the origin, so the button positions below can be given in window coordinates.
    menu->setPosition(0.f, 0.f);
    m_pcWindow->addChild(menu, 5);
    if (Sprite* close = Sprite::createWithSpriteFrameName(CWidget::EXIT_BUTTON_PICTURE)) {
        const Size closeSize = close->getContentSize();
        m_pcCloseButton = CCMenuItemSpriteBounce::create(
            close, [this](Ref* sender) { MCB_Exit(sender); }, 0.75f, 1.f);
        // Set in from the top right corner by a tenth of the button's own size, 6 units for one 60
        // wide.
        m_pcCloseButton->setPosition(window.width - 0.1f * closeSize.width, window.height - 0.1f * closeSize.height);
        menu->addChild(m_pcCloseButton);
        CCustomAction::StartEndlessPuddingActionForButtonExit(m_pcCloseButton);
    }
    m_pcCheckAllButton = CCustomUI::CreateButtonText([this](Ref* sender) { MCB_Check(sender); },
                                                     CMessageData::Get(MSG_CHECK_ALL), 40.f, Size(-1.f, -1.f));
    m_pcInviteButton = CCustomUI::CreateButtonText([this](Ref* sender) { MCB_Send(sender); },
                                                   CMessageData::Get(MSG_INVITE), 40.f, Size(-1.f, -1.f));
    if (m_pcCheckAllButton) {
        m_pcCheckAllButton->setPosition(window.width * 0.5f - OnlinePx(101.f), OnlinePx(75.f));
        menu->addChild(m_pcCheckAllButton);
        CCustomAction::StartEndlessPuddingActionForButtonColor(m_pcCheckAllButton);
    }
    if (m_pcInviteButton) {
        m_pcInviteButton->setPosition(window.width * 0.5f + OnlinePx(133.f), OnlinePx(75.f));
        menu->addChild(m_pcInviteButton);
        CCustomAction::StartEndlessPuddingActionForButtonColor(m_pcInviteButton);
    }

    // The window and the search box get the same delay and duration so that they move as one,
    // though they have different parents.
    CCustomAction::PerformEnteringDown(m_pcWindow, fDelay, SLIDE_SECONDS);
    if (m_pcSearchBox) CCustomAction::PerformEnteringDown(m_pcSearchBox, fDelay, SLIDE_SECONDS);
    // The bouncy entrances are staggered by 0.1: with fDelay 0 they begin at 0.3, 0.4, 0.5 and 0.6
    // seconds, the first of them as the window's slide ends.
    if (m_pcCloseButton) CCustomAction::PerformEnteringBouncy(m_pcCloseButton, fDelay + 0.3f, 1.f);
    if (m_pcSearchBox) CCustomAction::PerformEnteringBouncy(m_pcSearchBox, fDelay + 0.4f, 1.f);
    if (m_pcCheckAllButton) CCustomAction::PerformEnteringBouncy(m_pcCheckAllButton, fDelay + 0.5f, 1.f);
    if (m_pcInviteButton) CCustomAction::PerformEnteringBouncy(m_pcInviteButton, fDelay + 0.6f, 1.f);
    return true;
}

void CCommonInviteDialog::Exit() {
    // The close button and the back key both lead here, perhaps while the window is already
    // leaving; a second call must not start the slides and the removal again.
    if (m_bExiting) return;
    m_bExiting = true;
    if (m_pcSearchBox) {
        // Editing ends before the box slides away, so no text input is left open on a leaving
        // dialog.
        m_pcSearchBox->endEditing();
        CCustomAction::PerformExitingUp(m_pcSearchBox, 0.f, SLIDE_SECONDS);
    }
    CCustomAction::PerformExitingUp(m_pcWindow, 0.f, SLIDE_SECONDS);
    CCustomAction::PerformExitingUnderlayLayer(m_pcUnderlay, 0.f, SLIDE_SECONDS);
    // REMOVE_DELAY is 0.43 seconds against slides of 0.3, so the window is gone from view before
    // the node is removed. A longer slide needs a longer delay, or it would be cut off.
    runAction(Sequence::create(DelayTime::create(REMOVE_DELAY), engine::RemoveSelf::create()));
}

void CCommonInviteDialog::SetSelectedCount(int n) {
    if (!m_pcSelectedLabel) return;
    char text[96];
    // The number follows the message text directly, so any space between them has to be part of
    // the message. A text too long for the buffer is cut, not overrun.
    std::snprintf(text, sizeof text, "%s%d", CMessageData::Get(MSG_SELECTED), n);
    // Anchored at its right end: the edge stays 36 from the window's.
    m_pcSelectedLabel->setString(text);
}

void CCommonInviteDialog::MCB_Check(Ref*) {
    if (m_pcInviteList) m_pcInviteList->ToggleSelectAll();
}

void CCommonInviteDialog::MCB_Send(Ref*) {
    if (m_pcInviteList) m_pcInviteList->SendRequestsToSelectedFacebookIds();
}

void CCommonInviteDialog::onTextChanged(EditBox&, const std::string& text) {
    // Called for each change, with the whole text and not just the new letter.
    if (m_pcInviteList) m_pcInviteList->ApplyNameFilter(text.c_str());
}

void CCommonInviteDialog::onReturn(EditBox& box) {
    // Return brings no text of its own, so it is taken from the box; the filter applied is the
    // same as while typing.
    if (m_pcInviteList) m_pcInviteList->ApplyNameFilter(box.getText().c_str());
}
