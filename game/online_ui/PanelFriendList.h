// CPanelFriendList: the friend leaderboard strip along the bottom of the
// title screen. Linked to Facebook, it shows in one horizontally scrolling
// row every friend who plays and the player, ranked by the best phase each
// reached (drawn as a bead), with the Invite cell at the far left and the
// leader at the far right, plus the Me and No.1 buttons that scroll to the
// player and the leader. Not linked, it offers Connect. It listens to the
// online user data to rebuild itself after a link and a friend refresh.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TableView.h"
#include "online/ParseActionForwarder.h"
#include "online_ui/OnlineListPanel.h"

namespace engine {
class Label;
class Menu;
}  // namespace engine
class CCTouchPointRecorder;
class CParseUserData;
class CPanelFriendList;

struct SFriendListUnit {
    std::string id;
    std::string name;
    int bestPhase = 0;
    bool isMe = false;
    bool isInvite = false;
};

using CParseActionPanelFriendListDelegate = CParseActionForwarder<CPanelFriendList>;

class CPanelFriendList : public COnlineListPanel {
public:
    static constexpr float CELL_WIDTH = 170.f;
    static constexpr float CELL_HEIGHT = 130.f;

    static CPanelFriendList* create();

    void BuildContent(float);
    void BuildListUnits();
    void BuildScrollbar();
    void DisplayRefreshing(float);

    void MCB_GoToMe(engine::Ref*);
    void MCB_GoToNo1(engine::Ref*);
    void MCB_Invite(engine::Ref*);
    void MCB_LoginToFacebook(engine::Ref*);
    void MCB_SendRequest(engine::Ref*) {}

    void ForceDetachParseActionDelegate();
    void FacebookLoginDone(bool b);
    void FacebookSetLinkedDone(bool b);
    void MyFriendsRefreshDone(bool b);
    void FacebookRequestSendDone(const char* szRecipientId);
    void FacebookRequestsSendAllDone(bool b);

    const std::vector<SFriendListUnit>& GetUnits() const { return m_vecUnits; }
    int GetMeIndex() const { return m_nMeIndex; }
    int GetNo1Index() const { return m_nNo1Index; }
    bool IsWaitingForFriends() const { return m_bWaitingForFriends; }
    engine::Node* GetMeButton() const { return m_pcMeButton; }
    engine::Node* GetNo1Button() const { return m_pcNo1Button; }

private:
    CPanelFriendList() = default;
    ~CPanelFriendList() override;
    bool init();
    void DropListener();
    void FillCell(engine::Node* pcContent, size_t nIndex);
    void OnNextFrame(const char* szKey, void (CPanelFriendList::*method)(float));

    size_t cellCount(engine::TableView&) override { return m_vecUnits.size(); }
    engine::Size cellSize(engine::TableView&, size_t) override;
    engine::TableViewCell* cellAt(engine::TableView& table, size_t nIndex) override;
    void onScroll(engine::ScrollView& view) override;
    void onCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

    CParseActionPanelFriendListDelegate* m_pcListener = nullptr;
    bool m_bWaitingForFriends = false;
    std::vector<SFriendListUnit> m_vecUnits;
    int m_nMeIndex = 0;
    int m_nNo1Index = 0;
    std::vector<size_t> m_vecCellsToRedraw;

    engine::Node* m_pcMeButton = nullptr;
    engine::Node* m_pcNo1Button = nullptr;
};
