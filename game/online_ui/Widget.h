// CWidget: a small overlay that shows the progress and the result of one
// online action. A toast is a 96 x 96 icon box in the top-left corner for
// background work; a panel is a bubble box in the middle of the screen over
// a darkened, touch-blocking background for actions the player waits for
// or acknowledges. Each widget listens to the online user data through its
// own CParseActionWidgetDelegate, sits in CWidgetManager's list while it
// lives, and keeps its kind (K_WIDGET_TYPE) in its node tag.
//
// Lifecycle: created (listener registered, added to the running scene on
// top of everything) -> Enter (slides in) -> Exit (leaves the manager and
// the listener list, slides out, removes itself from the scene).
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"
#include "online/ParseActionForwarder.h"

namespace engine {
class Menu;
}
class CParseUserData;
class CWidget;

enum K_WIDGET_TYPE : int32_t {
    WIDGET_TYPE_SAVE_TO_SERVER = 0,
    WIDGET_TYPE_FRIENDS = 1,
    WIDGET_TYPE_REQUESTS = 2,
    WIDGET_TYPE_PANEL = 4,
};

// Forwards the widget's notifications; forgets the widget when it goes.
using CParseActionWidgetDelegate = CParseActionForwarder<CWidget>;

// A place inside the panel: x, y and line width as fractions of its size.
struct SPanelPlace {
    float x;
    float y;
    float width;
};

class CWidget : public engine::Layer {
public:
    // Tags and z-orders of the pieces (they are the same number).
    enum {
        TAG_COLOR_BG = 1,
        TAG_PANEL_LAYER = 2,
        TAG_PANEL_BASE = 2,
        TAG_PANEL_TITLE = 3,
        TAG_PANEL_MESSAGE = 4,
        TAG_PANEL_MENU = 5,
        TAG_TOAST_NODE = 6,
        TAG_TOAST_BASE = 7,
        TAG_TOAST_TYPE = 8,
        TAG_TOAST_STATUS = 9,
        TAG_TOAST_LOADING = 10,
    };
    static constexpr const char* TOAST_BASE_PICTURE = "ui_main_widget_background.png";
    static constexpr const char* PANEL_PICTURE = "ui_main_bubble_box.png";
    static constexpr const char* EXIT_BUTTON_PICTURE = "ui_main_button_more_close.png";
    static constexpr float TOAST_SIZE = 96.f;

    virtual void Enter();
    virtual void EnterDone() {}
    virtual void Exit();
    virtual void ForceDetachParseActionDelegate();
    virtual void MyDataSaveToServerDone(bool) {}
    virtual void MyDataRefreshFromServerDone(bool) {}
    virtual void FacebookLoginDone(bool) {}
    virtual void FacebookSetLinkedDone(bool) {}
    virtual void FacebookLogoutDone(bool) {}
    virtual void MyFriendsRefreshDone(bool) {}
    virtual void FriendsToInviteGetDone(bool) {}
    virtual void FacebookRequestsRetrieveDone(bool) {}
    virtual void MCB_ButtonExit(engine::Ref* pcSender);
    virtual void MCB_ButtonOk(engine::Ref* pcSender);
    virtual void MCB_ButtonYes(engine::Ref*) {}
    virtual void MCB_ButtonNo(engine::Ref*) {}

    K_WIDGET_TYPE GetWidgetType() const { return static_cast<K_WIDGET_TYPE>(getTag()); }
    // The back key on a panel: its button (OK or exit) when it shows one;
    // while it waits without one the key does nothing.
    void OnKeyBack();
    engine::Node* GetToastNode() const { return m_pcToastNode; }
    engine::Layer* GetPanelLayer() const { return m_pcPanelLayer; }
    bool IsListening() const { return m_pcParseActionDelegate != nullptr; }

protected:
    CWidget();
    ~CWidget() override;
    // Registers the listener, joins the manager and the running scene, and
    // builds the toast node and the panel layer. False without a scene.
    bool initWidget(K_WIDGET_TYPE eType);
    CParseUserData* ParseUserData() const;

    void addColorBG();
    void addToastBase();
    void addToastType(const char* szFrameName);
    void addToastLoading();
    void addToastStatus(bool bOk);
    void addPanelBase(const char* szFrameName, const engine::Rect& insets);
    void addPanelTitle(const char* szText, const SPanelPlace& place);
    void addPanelMessage(const char* szText, const SPanelPlace& place);
    void addPanelButtonExit();
    void addPanelButtonOk();
    void setTouchBlocking(bool bBlocking);

    // The layouts of the two kinds.
    void PlaceToast();
    // Centres a panel of the design size, darkens and blocks what is under it.
    void PlacePanel(float fWidth, float fHeight);
    // The toast node of a panel, above its message (lift in design pixels).
    void PlacePanelToast(float fLift);
    // Swaps the loading picture for the result's status picture.
    void ShowToastResult(bool bOk);

    CParseActionWidgetDelegate* m_pcParseActionDelegate = nullptr;
    engine::Node* m_pcToastNode = nullptr;
    engine::Layer* m_pcPanelLayer = nullptr;
    engine::Menu* m_pcPanelMenu = nullptr;
    int m_nEnterDirection = 1;
    int m_nExitDirection = 0;

private:
    void DropListener();
    void AddLabel(const char* szText, const SPanelPlace& place, int nTag, bool bTitle);

    bool m_bExiting = false;
};
