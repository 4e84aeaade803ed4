// CTitleSocialStrips: the title screen's two online strips, kept by the HUD
// in its title root. A button in the lower right corner slides the friend
// leaderboard strip (CPanelFriendList) up from the bottom edge and back;
// a strip of promotion icons rises into view whenever the online layer
// delivers promotions. It listens to the online user data for those
// deliveries through CParseActionTitleScreenDelegate.
#pragma once

#include <functional>

#include "engine/scene/Node.h"
#include "online/ParseActionForwarder.h"

namespace engine {
class Layer;
class Ref;
}  // namespace engine
class CCMenuItemSpriteBounce;
class CPanelFriendList;
class CParseUserData;
class CTitleSocialStrips;

using CParseActionTitleScreenDelegate = CParseActionForwarder<CTitleSocialStrips>;

class CTitleSocialStrips : public engine::Node {
public:
    static constexpr float FRIEND_BUTTON_LIFT = 122.f;
    static constexpr float PROMO_GAP = 16.f;

    // Adds itself to the title root; fTitleBottom is b, how far the title
    // root's origin sits above the screen's bottom edge. Null without the
    // online user data or the pictures.
    static CTitleSocialStrips* create(engine::Node* pcTitleRoot, float fTitleBottom);

    // Each display of the title screen: the friend strip's content again,
    // and the promotions asked for (the online layer keeps it hourly).
    void DisplayTitleScreen();

    // Told each time the friend list button sends the strip up (true) or down.
    void SetFriendListListener(std::function<void(bool)> fnShown) { m_fnFriendListShown = std::move(fnShown); }

    void MCB_FriendList(engine::Ref* pcSender);
    void MCB_OpenInAppSheet(engine::Ref* pcSender);
    void FriendListShow();
    void FriendListHide();
    void BuildPromoContent(float);

    void ForceDetachParseActionDelegate();
    void PromosGetDone(bool b);

    CPanelFriendList* GetFriendListPanel() const { return m_pcFriendListPanel; }
    CCMenuItemSpriteBounce* GetFriendListButton() const { return m_pcFriendListButton; }
    engine::Layer* GetPromoLayer() const { return m_pcPromoLayer; }
    bool IsFriendListShown() const { return m_bFriendListShown; }

private:
    CTitleSocialStrips() = default;
    ~CTitleSocialStrips() override;
    bool init(engine::Node* pcTitleRoot, float fTitleBottom);

    CParseUserData* m_pcParseUserData = nullptr;
    CParseActionTitleScreenDelegate* m_pcListener = nullptr;
    CCMenuItemSpriteBounce* m_pcFriendListButton = nullptr;
    CPanelFriendList* m_pcFriendListPanel = nullptr;
    engine::Layer* m_pcPromoLayer = nullptr;
    float m_fScreenHeight = 0.f;
    bool m_bFriendListShown = false;
    std::function<void(bool)> m_fnFriendListShown;
};
