// The online-service bridge's callbacks: the backend user, Facebook login,
// friends, invitations, requests and promotions. They may arrive on any Java
// thread; strings may be null.
#pragma once

// An implementer must override every operation. Calls run directly on the Java caller's thread, so
// state shared with the main thread needs its own synchronisation. The object has to outlive any
// callback that has already fetched its pointer, since replacing the delegate doesn't wait for
// one.
class ParseXDelegate {
public:
    virtual void parseUserRegistering() = 0;
    virtual void parseUserTempered() = 0;
    virtual void parseUserRecoveringByRefresh() = 0;
    virtual void parseUserRecoveringByLoginToFacebook() = 0;
    // Here and below, string pointers are good only during the call; copy what must be kept.
    virtual void parseUserSetObjectId(const char* objectId) = 0;
    virtual void parseUserSetAuthenticated() = 0;
    virtual void parseUserLoginDone(bool succeeded) = 0;
    virtual void parseUserLogoutDone() = 0;
    // The text is passed on whatever the flag says.
    virtual void parseUserSaveToServerDone(bool succeeded, const char* text) = 0;
    virtual void parseUserRefreshFromServerDone(bool succeeded) = 0;
    // The mode arrives unchecked from Java, so an implementer that uses it as an index must check
    // its range first.
    virtual void parseUserSetMyBestScore(int mode, int score) = 0;
    virtual void parseUserSetMyBestPhase(int phase) = 0;
    virtual void parseUserSetDataDone() = 0;
    virtual void facebookSetIdAndName(const char* id, const char* name) = 0;
    // Two independent flags: whether the operation succeeded, and the link state it reports.
    virtual void facebookSetLinked(bool succeeded, bool linked) = 0;
    virtual void facebookSetAccessToken(const char* token) = 0;
    virtual void facebookLoginDone(bool succeeded) = 0;
    virtual void facebookLogoutDone(bool succeeded) = 0;
    virtual void inviteSetFriend(const char* id, const char* name, const char* pictureUrl) = 0;
    virtual void inviteFriendsGetDone(bool succeeded) = 0;
    virtual void socialSetFacebookFriend(const char* id, const char* name) = 0;
    virtual void socialFacebookFriendsRefreshDone() = 0;
    virtual void socialSetParseFriend(const char* objectId, const char* facebookId, int bestPhase) = 0;
    virtual void socialParseFriendsRefreshDone() = 0;
    virtual void socialMyFriendsRefreshDone(bool succeeded) = 0;
    virtual void socialSetFacebookSendRequest(const char* first, const char* recipientId) = 0;
    virtual void socialSetFacebookSendAllRequestsDone(bool succeeded) = 0;
    virtual void socialSetFacebookRetrieveRequest(const char* requestId, const char* senderFacebookId,
                                                  const char* requestData, const char* createdTime) = 0;
    virtual void socialFacebookRequestsRetrieveDone(bool succeeded) = 0;
    virtual void promoSetBegin() = 0;
    // Seven strings told apart by position alone, so the order must match the native method's.
    virtual void promoSetData(const char* s0, const char* s1, const char* s2, const char* s3, const char* s4,
                              const char* s5, const char* s6) = 0;
    virtual void promoSetEnd(bool succeeded) = 0;

protected:
    // Protected and non-virtual: nobody can delete an implementer through this interface, so the
    // bridge never owns its delegate.
    ~ParseXDelegate() = default;
};
