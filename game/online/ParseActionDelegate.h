// CCParseActionDelegate: a listener of online-action completions (the
// widgets, the friend and invite panels, the title screen). Listeners are
// reference counted: the online user data holds one count for each entry
// of its listener list. Every notification arrives on the main thread.
#pragma once

#include "engine/base/Ref.h"

class CCParseActionDelegate : public engine::Ref {
public:
    virtual ~CCParseActionDelegate() = default;

    // The online user data is going away: drop every link to this listener.
    virtual void ForceDetachParseActionDelegate() = 0;
    virtual void MyDataSaveToServerDone(bool) {}
    virtual void MyDataRefreshFromServerDone(bool) {}
    virtual void FacebookLoginDone(bool) {}
    virtual void FacebookSetLinkedDone(bool) {}
    virtual void FacebookLogoutDone(bool) {}
    virtual void MyFriendsRefreshDone(bool) {}
    virtual void FriendsToInviteGetDone(bool) {}
    virtual void FacebookRequestSendDone(const char*) {}
    virtual void FacebookRequestsSendAllDone(bool) {}
    virtual void FacebookRequestsRetrieveDone(bool) {}
    virtual void PromosGetDone(bool) {}
};
