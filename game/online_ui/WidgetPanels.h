// The modal panels: the actions the player waits for (refreshing from the
// server, connecting to and disconnecting from Facebook), the two save-data
// recoveries that start on OK, and the notices that only inform. A panel
// darkens and blocks the screen, enters from below and leaves downwards;
// on a result it swaps the loading picture for the status picture and
// builds its success or failure layout on the next frame.
#pragma once

#include "online_ui/Widget.h"

// The shared shape: build once, lay out a result on the next frame.
class CWidgetPanel : public CWidget {
protected:
    struct SLayout {
        const char* szTitle;  // null: keep the title
        const char* szMessage;
        bool bOkButton;  // otherwise the exit button
    };

    bool initPanel(float fWidth, float fHeight);
    // Status picture now; the layout (replacing the buttons) next frame.
    void ShowResult(bool bStatusOk, const SLayout& layout);
    void ApplyLayout(const SLayout& layout);
    void AddToast(const char* szIcon, float fLift, bool bLoading);

    SPanelPlace m_sMessagePlace{0.5f, 0.38f, 0.96f};

    template <class T>
    static T* Create() {
        auto* panel = new T();
        if (!panel->init()) {
            panel->release();
            return nullptr;
        }
        panel->Enter();
        panel->autorelease();
        return panel;
    }
};

class CWidgetRefreshMyDataFromServer : public CWidgetPanel {
public:
    static CWidgetRefreshMyDataFromServer* create() { return Create<CWidgetRefreshMyDataFromServer>(); }
    void MyDataRefreshFromServerDone(bool b) override;

private:
    friend class CWidgetPanel;
    bool init();
};

class CWidgetLoginToFacebook : public CWidgetPanel {
public:
    static constexpr float ESCAPE_DELAY = 10.f;
    static CWidgetLoginToFacebook* create() { return Create<CWidgetLoginToFacebook>(); }
    void FacebookLoginDone(bool b) override;
    void FacebookSetLinkedDone(bool b) override;

private:
    friend class CWidgetPanel;
    bool init();
};

// The connecting panel, then the login through the online data.
void LoginToFacebookWithWidget(CParseUserData* pcParseUserData);

class CWidgetLogoutFromFacebook : public CWidgetPanel {
public:
    static CWidgetLogoutFromFacebook* create() { return Create<CWidgetLogoutFromFacebook>(); }
    void FacebookLogoutDone(bool b) override;

private:
    friend class CWidgetPanel;
    bool init();
};

// OK starts the recovery; the OK of the success layout closes.
class CWidgetUserRecovering : public CWidgetPanel {
public:
    void MCB_ButtonOk(engine::Ref* pcSender) override;
    bool IsOkPressed() const { return m_bOkPressed; }

protected:
    bool initRecovering(const char* szMessage);
    void OnRecovered(bool b, const char* szFailure);
    virtual void StartRecovery() = 0;

    bool m_bOkPressed = false;
};

class CWidgetUserRecoveringByRefresh : public CWidgetUserRecovering {
public:
    static CWidgetUserRecoveringByRefresh* create() { return Create<CWidgetUserRecoveringByRefresh>(); }
    void MyDataRefreshFromServerDone(bool b) override;

private:
    friend class CWidgetPanel;
    bool init();
    void StartRecovery() override;
};

class CWidgetUserRecoveringByLoginToFacebook : public CWidgetUserRecovering {
public:
    static CWidgetUserRecoveringByLoginToFacebook* create() { return Create<CWidgetUserRecoveringByLoginToFacebook>(); }
    void FacebookSetLinkedDone(bool b) override;

private:
    friend class CWidgetPanel;
    bool init();
    void StartRecovery() override;
};

// A notice with a title, a message and at most one button.
class CWidgetNotice : public CWidgetPanel {
protected:
    enum class K_BUTTON { NONE, OK, EXIT };
    bool initNotice(const char* szTitle, const char* szMessage, K_BUTTON eButton);
};

class CWidgetUserTempered : public CWidgetNotice {
public:
    static CWidgetUserTempered* create();

private:
    friend class CWidgetPanel;
    bool init();
};

class CWidgetHashFail : public CWidgetNotice {
public:
    static CWidgetHashFail* create() { return Create<CWidgetHashFail>(); }

private:
    friend class CWidgetPanel;
    bool init();
};

class CWidgetGameDataCorrupted : public CWidgetNotice {
public:
    static CWidgetGameDataCorrupted* create() { return Create<CWidgetGameDataCorrupted>(); }

private:
    friend class CWidgetPanel;
    bool init();
};
