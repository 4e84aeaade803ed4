// CPanelInviteList: the scrolling grid inside the invite dialog, three
// invitable friends per row, each with picture, first name and a check box.
// It filters by name, ticks one or all, counts the ticked, sends the
// requests in groups of fifty and darkens the friends once invited; when
// it goes, the invited friends leave the list and its cache. Not linked,
// it offers Connect; linked with a daily fetch due, it fetches first.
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
class CCommonInviteDialog;
class CParseUserData;
class CPanelInviteList;

struct SInviteListUnit {
    int inviteIndex = 0;  // position in the online data's invite list
    std::string name;
    bool selectable = true;
    bool selected = false;
    bool justToggled = false;  // the next redraw of its cell bounces it
};

using CParseActionPanelInviteListDelegate = CParseActionForwarder<CPanelInviteList>;

class CPanelInviteList : public COnlineListPanel {
public:
    static constexpr int UNITS_PER_ROW = 3;
    static constexpr size_t IDS_PER_REQUEST = 50;

    // pcDialog: the dialog that shows the count, or null.
    static CPanelInviteList* create(CCommonInviteDialog* pcDialog);

    void BuildContent(float);
    void DisplayRefreshing(float);
    void BuildListUnits();
    void BuildScrollbar();
    void ApplyNameFilter(const char* szText);
    void MCB_Select(int nUnit);
    void ToggleSelectAll();
    void ModifySelectedCount(int nDelta);
    void SendRequestsToSelectedFacebookIds();
    void RefreshUnitsDisplay(float);
    void MCB_LoginToFacebook(engine::Ref*);

    void ForceDetachParseActionDelegate();
    void FacebookLoginDone(bool b);
    void FacebookSetLinkedDone(bool b);
    void FriendsToInviteGetDone(bool b);
    void FacebookRequestsSendAllDone(bool b);

    const std::vector<SInviteListUnit>& GetUnits() const { return m_vecUnits; }
    const std::vector<int>& GetFilteredUnits() const { return m_vecFilteredUnits; }
    int GetSelectedCount() const { return m_nSelectedCount; }

private:
    CPanelInviteList() = default;
    ~CPanelInviteList() override;
    bool init(CCommonInviteDialog* pcDialog);
    void FillUnit(engine::Node* pcContent, int nColumn, int nUnit);
    void ShowCount();

    size_t cellCount(engine::TableView&) override;
    engine::Size cellSize(engine::TableView&, size_t) override;
    engine::TableViewCell* cellAt(engine::TableView& table, size_t nIndex) override;
    void onScroll(engine::ScrollView& view) override { m_cScrollbar.OnScroll(view); }
    void onCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

    CParseActionPanelInviteListDelegate* m_pcListener = nullptr;
    CCommonInviteDialog* m_pcDialog = nullptr;
    std::vector<SInviteListUnit> m_vecUnits;
    std::vector<int> m_vecFilteredUnits;
    std::string m_strFilterText;
    int m_nSelectedCount = 0;
    bool m_bAllSelected = false;
};
