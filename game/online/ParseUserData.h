// CParseUserData: the game's model of the online player. It holds the
// player's identity on the backend and on Facebook, the cloud-saved record
// MyData (kept locally in the sealed "dat0.bin"), the social lists and their
// caches ("dat3.bin" to "dat6.bin"), the Facebook access token, the busy
// flags and the cooldowns (timestamps in the engine's settings store). It is
// the ParseX bridge's delegate and tells its listeners when an online action
// has finished.
//
// Threads: the bridge's callbacks may arrive on any Java thread. Each one
// only copies its arguments into one closure posted to the main thread
// (engine::runOnMainThread, in arrival order); there the closure updates
// the record, lists, flags and timestamps and then notifies the listeners.
// So nothing but the main thread touches this object's state, and every
// notification runs one frame after its callback at the earliest. Every
// change of the record is published to COnlineUserSnapshot for the
// bridge's queries, which run on Java threads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridges/ParseXDelegate.h"
#include "engine/base/Value.h"
#include "online/GraphRequests.h"
#include "online/OnlineNoticePresenter.h"
#include "online/ParseActionDelegate.h"
#include "online/SocialRecords.h"

class CParseUserData : public ParseXDelegate {
public:
    static constexpr const char* MY_DATA_FILE_NAME = "dat0.bin";

    // Cooldowns, in seconds.
    static constexpr int64_t SAVE_TO_SERVER_COOLDOWN = 60;
    static constexpr int64_t REFRESH_FROM_SERVER_COOLDOWN = 3600;
    static constexpr int64_t REFRESH_MY_FRIENDS_COOLDOWN = 300;
    static constexpr int64_t GET_FRIENDS_TO_INVITE_COOLDOWN = 86400;
    static constexpr int64_t RETRIEVE_REQUESTS_COOLDOWN = 300;
    static constexpr int64_t GET_PROMO_COOLDOWN = 3600;

    // client null: the application's HTTP client.
    explicit CParseUserData(engine::HttpClient* client = nullptr);
    virtual ~CParseUserData();
    CParseUserData(const CParseUserData&) = delete;
    CParseUserData& operator=(const CParseUserData&) = delete;

    // Becomes the ParseX delegate.
    void Establish();
    // Shuts the HTTP client down (application end).
    void PrepareToShutdown();
    // At launch: the four caches, then the record.
    void LoadAllData();

    // Local record.
    void LoadMyDataLocal();
    void SaveMyDataLocal(bool fromServer);
    void PerformCleanAllData(bool save);
    int GetMyBestScore(int mode) const;
    void SetMyBestScore(int mode, int score);
    int GetMyBestPhase() const;
    void SetMyBestPhase(int phase);
    bool GetMyFacebookLinked() const;
    std::string GetMyObjectId() const;
    std::string GetMyFacebookId() const;
    std::string GetMyFacebookName() const;
    void SaveIfMyDataDirty(bool showWidget);
    // Who shows the operations' toasts and notices (null: nobody). It
    // outlives this holder.
    void SetNoticePresenter(IOnlineNoticePresenter* pcPresenter) { m_pcNoticePresenter = pcPresenter; }
    const engine::ValueMap& GetMyData() const { return m_mapMyData; }

    // Server synchronisation: each Can… only tests; each TryTo… does nothing
    // and answers false when its test fails. With showWidget the presenter
    // is asked for the operation's progress toast.
    bool CanSaveMyDataToServer() const;
    bool TryToSaveMyDataToServer(bool showWidget);
    bool CanRefreshMyDataFromServer() const;
    bool TryToRefreshMyDataFromServer(bool showWidget);
    void TryToLoginToFacebook();
    void TryToLogutFromFacebook();
    // The pending recovery and tampering notices, in that order; each flag
    // is cleared as its notice is presented.
    void ProcessEstablishAuthenticationResult();

    // Social lists (arrival order).
    bool CanRefreshMyFriends() const;
    bool TryToRefreshMyFriends(bool showWidget);
    bool CanGetFriendsToInvite() const;
    bool TryToGetFriendsToInvite(bool showWidget);
    bool CanRetreiveFacebookRequests() const;
    bool TryToRetrieveFacebookRequests(bool showWidget);
    bool CanGetPromo() const;
    bool TryToGetPromo();

    int GetFacebookFriendsCount() const { return static_cast<int>(m_vecFacebookFriends.size()); }
    const SFacebookFriend* GetFacebookFriend(int index) const;
    const char* GetFacebookFriendId(int index) const;
    const SFacebookFriend* GetFacebookFriend(const char* id) const;
    int GetParseFriendsCount() const { return static_cast<int>(m_vecParseFriends.size()); }
    const SParseFriend* GetParseFriend(int index) const;
    const char* GetParseFriendObjectId(int index) const;
    const char* GetParseFriendFacebookId(int index) const;
    const SParseFriend* GetParseFriend(const char* facebookId) const;
    int GetInviteFriendsCount() const { return static_cast<int>(m_vecInviteFriends.size()); }
    SInviteFriend* GetInviteFriend(int index);
    int GetPromosCount() const { return static_cast<int>(m_vecPromos.size()); }
    const SPromo* GetPromo(int index) const;
    const engine::ValueMap& GetFacebookRequests() const { return m_mapFacebookRequests; }

    void LoadCacheInviteFriends();
    void LoadCacheFacebookFriends();
    void LoadCacheParseFriends();
    void LoadCachePromos();
    void SaveCacheInviteFriends();
    void SaveCacheFacebookFriends();
    void SaveCacheParseFriends();
    void SaveCachePromos();
    // Drops the friends the invite panel marked invited; rewrites "dat5.bin"
    // when any went.
    void DeleteInvitedFriends();

    // Graph API.
    void DownloadFacebookProfilePictureFriendSingle(const char* facebookId);
    void DownloadFacebookProfilePictureInviteSingle(const char* url, const char* pictureName);
    void PublishOpenGraphGiveItem(int, int);
    CGraphRequests& GetGraphRequests() { return m_cGraphRequests; }

    // Listeners: adding appends and retains; removing takes out the first
    // entry equal to the pointer and releases it, nothing when absent.
    void AddParseActionDelegate(CCParseActionDelegate* pcDelegate);
    void RemoveParseActionDelegate(CCParseActionDelegate* pcDelegate);
    int GetParseActionDelegateCount() const { return static_cast<int>(m_vecParseActionDelegates.size()); }

    // Flags, for the screens and the notices.
    bool IsMyDataLoaded() const { return m_bMyDataLoaded; }
    bool IsAuthenticated() const { return m_bAuthenticated; }
    bool IsRegistering() const { return m_bRegistering; }
    bool IsTempered() const { return m_bTempered; }
    bool IsRecoveringByRefresh() const { return m_bRecoveringByRefresh; }
    bool IsRecoveringByLoginToFacebook() const { return m_bRecoveringByLoginToFacebook; }
    bool IsMyDataDirty() const { return m_bMyDataDirty; }
    bool HasFacebookAccessToken() const { return !m_strFacebookAccessToken.empty(); }

    // ParseXDelegate: any thread; each posts its work to the main thread.
    void parseUserRegistering() override;
    void parseUserTempered() override;
    void parseUserRecoveringByRefresh() override;
    void parseUserRecoveringByLoginToFacebook() override;
    void parseUserSetObjectId(const char* objectId) override;
    void parseUserSetAuthenticated() override;
    void parseUserLoginDone(bool succeeded) override;
    void parseUserLogoutDone() override;
    void parseUserSaveToServerDone(bool succeeded, const char* text) override;
    void parseUserRefreshFromServerDone(bool succeeded) override;
    void parseUserSetMyBestScore(int mode, int score) override;
    void parseUserSetMyBestPhase(int phase) override;
    void parseUserSetDataDone() override;
    void facebookSetIdAndName(const char* id, const char* name) override;
    void facebookSetLinked(bool succeeded, bool linked) override;
    void facebookSetAccessToken(const char* token) override;
    void facebookLoginDone(bool succeeded) override;
    void facebookLogoutDone(bool succeeded) override;
    void inviteSetFriend(const char* id, const char* name, const char* pictureUrl) override;
    void inviteFriendsGetDone(bool succeeded) override;
    void socialSetFacebookFriend(const char* id, const char* name) override;
    void socialFacebookFriendsRefreshDone() override;
    void socialSetParseFriend(const char* objectId, const char* facebookId, int bestPhase) override;
    void socialParseFriendsRefreshDone() override;
    void socialMyFriendsRefreshDone(bool succeeded) override;
    void socialSetFacebookSendRequest(const char* first, const char* recipientId) override;
    void socialSetFacebookSendAllRequestsDone(bool succeeded) override;
    void socialSetFacebookRetrieveRequest(const char* requestId, const char* senderFacebookId, const char* requestData,
                                          const char* createdTime) override;
    void socialFacebookRequestsRetrieveDone(bool succeeded) override;
    void promoSetBegin() override;
    void promoSetData(const char* s0, const char* s1, const char* s2, const char* s3, const char* s4, const char* s5,
                      const char* s6) override;
    void promoSetEnd(bool succeeded) override;

    // The picture name an invitable friend's address gives: the last path
    // segment before the first ".jpg", or "dummy" without one.
    static std::string InvitePictureName(const std::string& pictureUrl);

private:
    void Present(K_ONLINE_NOTICE eNotice) {
        if (m_pcNoticePresenter) m_pcNoticePresenter->PresentOnlineNotice(eNotice);
    }
    // Runs work on the main thread, next drain; dropped when this object
    // has gone by then.
    void Post(std::function<void(CParseUserData&)> work);
    void Notify(const std::function<void(CCParseActionDelegate&)>& call);
    // The record's "MyUser" map, created when absent.
    engine::ValueMap& MyUser();
    const engine::Value* MyUserEntry(const char* key) const;
    // Seconds since the timestamp under key, compared with limit.
    static bool CooldownPassed(const char* key, int64_t limit);
    bool SocialAllowed() const;
    void PublishSnapshot() const;

    void SetObjectIdOnMain(const std::string& objectId);
    void SetLinkedOnMain(bool succeeded, bool linked);
    void RetrieveRequestOnMain(const std::string& requestId, const std::string& senderFacebookId,
                               const std::string& requestData, const std::string& createdTime);
    void ConsumeFacebookRequests();

    engine::ValueMap m_mapMyData;
    std::vector<SInviteFriend> m_vecInviteFriends;
    std::vector<SFacebookFriend> m_vecFacebookFriends;
    std::vector<SParseFriend> m_vecParseFriends;
    std::vector<SPromo> m_vecPromos;
    std::vector<CCParseActionDelegate*> m_vecParseActionDelegates;
    IOnlineNoticePresenter* m_pcNoticePresenter = nullptr;
    bool m_bMyDataLoaded = false;
    bool m_bRecoveringByRefresh = false;
    bool m_bRecoveringByLoginToFacebook = false;
    bool m_bRegistering = false;
    bool m_bTempered = false;
    bool m_bAuthenticated = false;
    std::string m_strFacebookAccessToken;
    engine::ValueMap m_mapFacebookRequests;
    bool m_bSavingMyDataToServer = false;
    bool m_bRefreshingMyDataFromServer = false;
    bool m_bRefreshingMyFriends = false;
    bool m_bRetrievingFacebookRequests = false;
    bool m_bGettingFriendsToInvite = false;
    bool m_bGettingPromo = false;
    bool m_bMyDataDirty = false;

    CGraphRequests m_cGraphRequests;
    // Posted work holds a weak copy: it finds this object gone, never dangling.
    std::shared_ptr<CParseUserData*> m_pcAlive;
};
