// The online-service bridge: the Parse backend user, Facebook login, friends,
// invitations, requests and promotions. Its callbacks may come on any Java
// thread and reach a ParseXDelegate.
#pragma once

#include <atomic>

#include "bridges/ParseXDelegate.h"

class ParseX {
public:
    static ParseX* sharedParseX();
    // Also tells the Java side to tear its bridge down.
    static void purgeParseX();

    ParseXDelegate* getDelegate() const { return m_pcDelegate.load(); }
    void setDelegate(ParseXDelegate* delegate) { m_pcDelegate.store(delegate); }

    void setApplicationIdAndClientKey(const char* appId, const char* clientKey);
    void setFacebookAppId(const char* facebookAppId);
    void establishAuthentication();
    void saveParseUserToServer();
    void refreshParseUserFromServer();
    void copyParseDataToLocal();
    void loginToFacebook();
    void logoutFromFacebook();
    void getInviteList();
    void refreshMyFriends();
    void sendFacebookRequest(const char* kind, const char* recipientIds, const char* title, const char* message);
    void retreiveFacebookRequests();
    void getPromo();

private:
    std::atomic<ParseXDelegate*> m_pcDelegate{nullptr};
};
