// CCommonInviteDialog: the modal window in which a player linked to
// Facebook picks friends who do not play yet and invites them: title,
// search box, selected counter, Check All, Invite and close around the
// invite grid (CPanelInviteList). Opened from the friend strip's Invite
// cell; the close button and the back key close it.
#pragma once

#include "app/GameLayer.h"
#include "engine/scene/EditBox.h"

namespace engine {
class Label;
class LayerColor;
class NineSliceSprite;
}  // namespace engine
class CCMenuItemSpriteBounce;
class CPanelInviteList;
class CParseUserData;

class CCommonInviteDialog : public CGameLayer, private engine::EditBoxDelegate {
public:
    static constexpr float REMOVE_DELAY = 0.43f;

    static CCommonInviteDialog* create(float fDelay);

    void Exit();
    void SetSelectedCount(int n);
    void MCB_Exit(engine::Ref*) { Exit(); }
    void MCB_Check(engine::Ref*);
    void MCB_Send(engine::Ref*);
    void RefreshInvited() {}
    void OnKeyBack() override { Exit(); }

    CPanelInviteList* GetInviteList() const { return m_pcInviteList; }
    engine::EditBox* GetSearchBox() const { return m_pcSearchBox; }
    engine::Label* GetSelectedLabel() const { return m_pcSelectedLabel; }
    CCMenuItemSpriteBounce* GetCheckAllButton() const { return m_pcCheckAllButton; }
    CCMenuItemSpriteBounce* GetInviteButton() const { return m_pcInviteButton; }
    CCMenuItemSpriteBounce* GetCloseButton() const { return m_pcCloseButton; }
    engine::NineSliceSprite* GetWindow() const { return m_pcWindow; }

private:
    CCommonInviteDialog() = default;
    bool init(float fDelay);
    // The grid narrows with each letter typed, and again on Return.
    void onTextChanged(engine::EditBox& box, const std::string& text) override;
    void onReturn(engine::EditBox& box) override;

    CParseUserData* m_pcParseUserData = nullptr;
    engine::LayerColor* m_pcUnderlay = nullptr;
    engine::NineSliceSprite* m_pcWindow = nullptr;
    CPanelInviteList* m_pcInviteList = nullptr;
    engine::EditBox* m_pcSearchBox = nullptr;
    engine::Label* m_pcTitleLabel = nullptr;
    engine::Label* m_pcSearchLabel = nullptr;
    engine::Label* m_pcSelectedLabel = nullptr;
    CCMenuItemSpriteBounce* m_pcCheckAllButton = nullptr;
    CCMenuItemSpriteBounce* m_pcInviteButton = nullptr;
    CCMenuItemSpriteBounce* m_pcCloseButton = nullptr;
    bool m_bExiting = false;
};
