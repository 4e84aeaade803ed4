// COnlineListPanel: what the friend strip and the invite list share. Both
// are table views of the online user data's lists, and their content is in
// one of four states: the offer to connect (player not linked), refreshing
// (the turning loading picture while the list is asked for), the error
// line, and the list itself (the table and its scrollbar). A touch-point
// recorder on top tells which button of a tapped cell was under the finger.
#pragma once

#include <functional>

#include "engine/scene/Layer.h"
#include "engine/scene/TableView.h"
#include "online_ui/ListScrollbar.h"

namespace engine {
class Label;
class Menu;
class NineSliceSprite;
}  // namespace engine
class CCTouchPointRecorder;
class CParseUserData;

class COnlineListPanel : public engine::Layer,
                         protected engine::TableViewDataSource,
                         protected engine::TableViewDelegate {
public:
    static constexpr int CELL_CONTENT_TAG = 777;

    // The error state: the loading picture goes, the message line says so.
    void DisplayError(float);

    engine::TableView* GetTableView() const { return m_pcTableView; }
    engine::Label* GetMessageLabel() const { return m_pcMessageLabel; }
    engine::Node* GetLoading() const { return m_pcLoading; }
    engine::Node* GetConnectButton() const { return m_pcConnectButton; }
    const CListScrollbar& GetScrollbar() const { return m_cScrollbar; }

protected:
    COnlineListPanel() = default;
    ~COnlineListPanel() override;

    // The online user data and the touch-point recorder; false without the data.
    bool InitPanel();
    // Takes the message, the loading picture and the content menu away and,
    // with bTable, the table and its scrollbar too.
    void RemoveContent(bool bTable);
    // Starts the content over with an empty content menu; when the player is
    // not linked it becomes the offer to connect (its button's drop in
    // design pixels) and the answer is true.
    bool StartContentOrConnect(float fButtonDrop, std::function<void(engine::Ref*)> onConnect);
    // The refreshing state, over the table if there is one.
    void DisplayLoading();
    // The list state: a table of the size at the position, reloaded.
    void AddTable(const engine::Size& size, engine::ScrollView::Direction eDirection, const engine::Vec2& position);
    // A cell's plate ("ui_main_9parts_avatar_panel.png") of the size, with
    // the anchor, passing its colour and opacity on; null without the picture.
    static engine::NineSliceSprite* CreateAvatarPlate(const engine::Size& size, const engine::Vec2& anchor);
    // The ParseUserData went away: it is not asked again.
    void ForgetParseUserData() { m_pcParseUserData = nullptr; }

    CParseUserData* m_pcParseUserData = nullptr;
    engine::Label* m_pcMessageLabel = nullptr;
    engine::Node* m_pcLoading = nullptr;
    engine::TableView* m_pcTableView = nullptr;
    engine::Menu* m_pcContentMenu = nullptr;
    engine::Node* m_pcConnectButton = nullptr;
    CListScrollbar m_cScrollbar;
    CCTouchPointRecorder* m_pcTouchPoints = nullptr;
};
