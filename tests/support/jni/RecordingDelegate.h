// One delegate for the four bridges with callbacks; it records every call
// as a line in the Java fixture's form, Bridge.operation("text", 3, null).
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "bridges/AdMobXDelegate.h"
#include "bridges/GameCenterXDelegate.h"
#include "bridges/ParseXDelegate.h"
#include "bridges/ViralXDelegate.h"

// Implements all four delegate interfaces in one object, so that the same recorder can be given to
// each bridge. Their calls share one list, which lets a test check the order between bridges as
// well as within one. The overrides do nothing but record: none answers the caller or changes
// other state.
class RecordingDelegate : public AdMobXDelegate,
                          public GameCenterXDelegate,
                          public ViralXDelegate,
                          public ParseXDelegate {
public:
    // The lines recorded since the last Take, oldest first; an empty vector when nothing was
    // called. Taking them before the step under test keeps earlier calls out of its result.
    std::vector<std::string> Take();

    // The override on each callback makes the compiler reject one whose signature no longer
    // matches its interface, rather than leave it silently unrecorded.
    void AdMobBannerDidReceiveAd() override;
    void AdMobBannerDidFailToReceiveAdWithError(const char* error) override;
    void AdMobBannerWillPresentScreen() override;
    void AdMobBannerWillDismissScreen() override;
    void AdMobBannerDidDismissScreen() override;
    void AdMobBannerWillLeaveApplication() override;
    void AdMobInterstitialDidReceiveAd() override;
    void AdMobInterstitialDidFailToReceiveAdWithError(const char* error) override;
    void AdMobInterstitialWillPresentScreen() override;
    void AdMobInterstitialWillDismissScreen() override;
    void AdMobInterstitialDidDismissScreen() override;
    void AdMobInterstitialWillLeaveApplication() override;
    void IAdBannerWillLoadAd() override;
    void IAdBannerDidLoadAd() override;
    void IAdBannerDidFailToReceiveAdWithError(const char* error) override;
    void IAdBannerActionShouldBegin() override;
    void IAdBannerActionDidFinish() override;
    void IAdInterstitialDidUnload() override;
    void IAdInterstitialDidFailWithError(const char* error) override;
    void IAdInterstitialWillLoad() override;
    void IAdInterstitialDidLoad() override;
    void IAdInterstitialActionShouldBegin() override;
    void IAdInterstitialActionDidFinish() override;

    void onGameCenterSignIn(bool succeeded) override;
    void onGameCenterSignOut(bool succeeded) override;

    void onViralRated() override;
    void onViralLiked() override;

    void parseUserRegistering() override;
    void parseUserTempered() override;
    void parseUserRecoveringByRefresh() override;
    void parseUserRecoveringByLoginToFacebook() override;
    void parseUserSetObjectId(const char* objectId) override;
    void parseUserSetAuthenticated() override;
    void parseUserLoginDone(bool succeeded) override;
    void parseUserLogoutDone() override;
    // The text may be null; it is then recorded as null without quotes.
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

private:
    // Declared here but defined in the .cpp, so only code there can use it; an override written
    // inline in this header would find no definition to link. Arguments must be const char*, bool
    // or int: another type, such as double or std::string, needs its own Append overload first.
    template <typename... Args>
    void Record(const char* call, Args... args);

    // Guards m_vecCalls, which Record fills and Take empties, possibly on different threads.
    std::mutex m_mutex;
    // Finished lines that no Take has collected yet, in the order they were added.
    std::vector<std::string> m_vecCalls;
};
