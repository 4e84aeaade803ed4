// The four toasts of background work: saving to the server, refreshing the
// friends who play, fetching the friends to invite, retrieving requests.
// Each shows its icon with the loading picture, then the result; a failure
// is tried again 2.8 s later, three times at most, and the toast closes
// 1.4 s after a success or the last failure. TryToCreate makes no second
// toast of a kind that is already up.
#pragma once

#include "online_ui/Widget.h"

class CWidgetRetryingToast : public CWidget {
public:
    static constexpr int MAX_RETRIES = 3;
    static constexpr float CLOSE_DELAY = 1.4f;
    static constexpr float RETRY_DELAY = 2.8f;

    int GetRetryCount() const { return m_nRetryCount; }

protected:
    // nStackType: the other kind of toast this one sits below, or -1.
    bool initToast(K_WIDGET_TYPE eType, const char* szIcon, int nStackType);
    void OnResult(bool bSucceeded);
    // The action again, without a widget of its own; false when refused.
    virtual bool TryAgain() = 0;

    template <class T>
    static T* Create() {
        auto* toast = new T();
        if (!toast->init()) {
            toast->release();
            return nullptr;
        }
        toast->Enter();
        toast->autorelease();
        return toast;
    }

    int m_nRetryCount = 0;

private:
    void Retry();
};

class CWidgetSaveMyDataToServer : public CWidgetRetryingToast {
public:
    static CWidgetSaveMyDataToServer* TryToCreate();
    void MyDataSaveToServerDone(bool b) override { OnResult(b); }

private:
    friend class CWidgetRetryingToast;
    bool init();
    bool TryAgain() override;
};

class CWidgetRefreshMyFriends : public CWidgetRetryingToast {
public:
    static CWidgetRefreshMyFriends* TryToCreate();
    void MyFriendsRefreshDone(bool b) override { OnResult(b); }

private:
    friend class CWidgetRetryingToast;
    bool init();
    bool TryAgain() override;
};

class CWidgetGetFriendsToInvite : public CWidgetRetryingToast {
public:
    static CWidgetGetFriendsToInvite* TryToCreate();
    void FriendsToInviteGetDone(bool b) override { OnResult(b); }

private:
    friend class CWidgetRetryingToast;
    bool init();
    bool TryAgain() override;
};

class CWidgetRetrieveFacebookRequests : public CWidgetRetryingToast {
public:
    static CWidgetRetrieveFacebookRequests* TryToCreate();
    void FacebookRequestsRetrieveDone(bool b) override { OnResult(b); }

private:
    friend class CWidgetRetryingToast;
    bool init();
    bool TryAgain() override;
};
