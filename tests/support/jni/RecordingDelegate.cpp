/*
 * Turns each delegate callback into one line of text and keeps the lines in the order they came
 * until a test collects them. Every override hands its call name and its arguments, unchanged and
 * in order, to Record, which formats them through the Append overload that fits each argument's
 * type and adds the line to m_vecCalls. Take empties that list. Both reach the list under m_mutex,
 * so callbacks may come from another thread than the one that collects. The call names are spelled
 * out by hand, so a renamed callback needs its string changed too.
 */
#include "support/jni/RecordingDelegate.h"

#include <utility>

namespace {

// Text goes in double quotes and a null pointer as a bare null, so a missing text differs from the
// text "null" and from the empty text "". Without this overload a const char* would convert to
// bool and be written as true or false.
void Append(std::string& line, const char* text) {
    if (text == nullptr) {
        line += "null";
    } else {
        line += '"';
        line += text;
        line += '"';
    }
}

// An exact match for bool; without it the value would be promoted to int and appear as 1 or 0.
void Append(std::string& line, bool value) { line += value ? "true" : "false"; }

// Takes the int arguments: modes, scores and phases, written in decimal with no quotes.
void Append(std::string& line, int value) { line += std::to_string(value); }

}  // namespace

// Builds the whole line from the call name and any number of arguments. For example,
// parseUserSaveToServerDone(true, nullptr) becomes ParseX.parseUserSaveToServerDone(true, null),
// and a callback with no arguments ends in (). The texts are copied into the line here, so the
// caller's pointers need to live only as long as the call.
template <typename... Args>
void RecordingDelegate::Record(const char* call, Args... args) {
    std::string line = call;
    line += '(';
    // Empty before the first argument and ", " from then on, as the fold below changes it after
    // each one. With no arguments the fold expands to nothing and the variable goes unread, hence
    // maybe_unused.
    [[maybe_unused]] const char* separator = "";
    ((line += separator, Append(line, args), separator = ", "), ...);
    line += ')';
    // Taken only once the line is finished, so the lock covers no formatting. When two threads
    // call at once, the order of the lines is the order in which they get this lock.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_vecCalls.push_back(std::move(line));
}

// Swaps the list for an empty one under the lock, so each line is handed out once. A call that
// arrives meanwhile lands either in this batch or in the next, never in both.
std::vector<std::string> RecordingDelegate::Take() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::exchange(m_vecCalls, {});
}

void RecordingDelegate::AdMobBannerDidReceiveAd() { Record("AdMobX.AdMobBannerDidReceiveAd"); }

void RecordingDelegate::AdMobBannerDidFailToReceiveAdWithError(const char* error) {
    Record("AdMobX.AdMobBannerDidFailToReceiveAdWithError", error);
}

void RecordingDelegate::AdMobBannerWillPresentScreen() { Record("AdMobX.AdMobBannerWillPresentScreen"); }

void RecordingDelegate::AdMobBannerWillDismissScreen() { Record("AdMobX.AdMobBannerWillDismissScreen"); }

void RecordingDelegate::AdMobBannerDidDismissScreen() { Record("AdMobX.AdMobBannerDidDismissScreen"); }

void RecordingDelegate::AdMobBannerWillLeaveApplication() { Record("AdMobX.AdMobBannerWillLeaveApplication"); }

void RecordingDelegate::AdMobInterstitialDidReceiveAd() { Record("AdMobX.AdMobInterstitialDidReceiveAd"); }

// The error is recorded as given, so a failure without a message still shows, as null in the
// brackets.
void RecordingDelegate::AdMobInterstitialDidFailToReceiveAdWithError(const char* error) {
    Record("AdMobX.AdMobInterstitialDidFailToReceiveAdWithError", error);
}

void RecordingDelegate::AdMobInterstitialWillPresentScreen() { Record("AdMobX.AdMobInterstitialWillPresentScreen"); }

void RecordingDelegate::AdMobInterstitialWillDismissScreen() { Record("AdMobX.AdMobInterstitialWillDismissScreen"); }

void RecordingDelegate::AdMobInterstitialDidDismissScreen() { Record("AdMobX.AdMobInterstitialDidDismissScreen"); }

void RecordingDelegate::AdMobInterstitialWillLeaveApplication() {
    Record("AdMobX.AdMobInterstitialWillLeaveApplication");
}

// The iAd callbacks are recorded under the AdMobX prefix as well: the prefix names the bridge, not
// the ad network.
void RecordingDelegate::IAdBannerWillLoadAd() { Record("AdMobX.IAdBannerWillLoadAd"); }

void RecordingDelegate::IAdBannerDidLoadAd() { Record("AdMobX.IAdBannerDidLoadAd"); }

void RecordingDelegate::IAdBannerDidFailToReceiveAdWithError(const char* error) {
    Record("AdMobX.IAdBannerDidFailToReceiveAdWithError", error);
}

void RecordingDelegate::IAdBannerActionShouldBegin() { Record("AdMobX.IAdBannerActionShouldBegin"); }

void RecordingDelegate::IAdBannerActionDidFinish() { Record("AdMobX.IAdBannerActionDidFinish"); }

void RecordingDelegate::IAdInterstitialDidUnload() { Record("AdMobX.IAdInterstitialDidUnload"); }

void RecordingDelegate::IAdInterstitialDidFailWithError(const char* error) {
    Record("AdMobX.IAdInterstitialDidFailWithError", error);
}

void RecordingDelegate::IAdInterstitialWillLoad() { Record("AdMobX.IAdInterstitialWillLoad"); }

void RecordingDelegate::IAdInterstitialDidLoad() { Record("AdMobX.IAdInterstitialDidLoad"); }

void RecordingDelegate::IAdInterstitialActionShouldBegin() { Record("AdMobX.IAdInterstitialActionShouldBegin"); }

void RecordingDelegate::IAdInterstitialActionDidFinish() { Record("AdMobX.IAdInterstitialActionDidFinish"); }

void RecordingDelegate::onGameCenterSignIn(bool succeeded) { Record("GameCenterX.onGameCenterSignIn", succeeded); }

void RecordingDelegate::onGameCenterSignOut(bool succeeded) { Record("GameCenterX.onGameCenterSignOut", succeeded); }

void RecordingDelegate::onViralRated() { Record("ViralX.onViralRated"); }

void RecordingDelegate::onViralLiked() { Record("ViralX.onViralLiked"); }

// From here down each line carries the ParseX prefix, the Facebook, invite, social and promo
// callbacks included.
void RecordingDelegate::parseUserRegistering() { Record("ParseX.parseUserRegistering"); }

void RecordingDelegate::parseUserTempered() { Record("ParseX.parseUserTempered"); }

void RecordingDelegate::parseUserRecoveringByRefresh() { Record("ParseX.parseUserRecoveringByRefresh"); }

void RecordingDelegate::parseUserRecoveringByLoginToFacebook() {
    Record("ParseX.parseUserRecoveringByLoginToFacebook");
}

void RecordingDelegate::parseUserSetObjectId(const char* objectId) { Record("ParseX.parseUserSetObjectId", objectId); }

void RecordingDelegate::parseUserSetAuthenticated() { Record("ParseX.parseUserSetAuthenticated"); }

void RecordingDelegate::parseUserLoginDone(bool succeeded) { Record("ParseX.parseUserLoginDone", succeeded); }

void RecordingDelegate::parseUserLogoutDone() { Record("ParseX.parseUserLogoutDone"); }

void RecordingDelegate::parseUserSaveToServerDone(bool succeeded, const char* text) {
    Record("ParseX.parseUserSaveToServerDone", succeeded, text);
}

void RecordingDelegate::parseUserRefreshFromServerDone(bool succeeded) {
    Record("ParseX.parseUserRefreshFromServerDone", succeeded);
}

// Two ints stay apart only by position: mode 1 with score 250 gives (1, 250).
void RecordingDelegate::parseUserSetMyBestScore(int mode, int score) {
    Record("ParseX.parseUserSetMyBestScore", mode, score);
}

void RecordingDelegate::parseUserSetMyBestPhase(int phase) { Record("ParseX.parseUserSetMyBestPhase", phase); }

void RecordingDelegate::parseUserSetDataDone() { Record("ParseX.parseUserSetDataDone"); }

void RecordingDelegate::facebookSetIdAndName(const char* id, const char* name) {
    Record("ParseX.facebookSetIdAndName", id, name);
}

void RecordingDelegate::facebookSetLinked(bool succeeded, bool linked) {
    Record("ParseX.facebookSetLinked", succeeded, linked);
}

void RecordingDelegate::facebookSetAccessToken(const char* token) { Record("ParseX.facebookSetAccessToken", token); }

void RecordingDelegate::facebookLoginDone(bool succeeded) { Record("ParseX.facebookLoginDone", succeeded); }

void RecordingDelegate::facebookLogoutDone(bool succeeded) { Record("ParseX.facebookLogoutDone", succeeded); }

void RecordingDelegate::inviteSetFriend(const char* id, const char* name, const char* pictureUrl) {
    Record("ParseX.inviteSetFriend", id, name, pictureUrl);
}

void RecordingDelegate::inviteFriendsGetDone(bool succeeded) { Record("ParseX.inviteFriendsGetDone", succeeded); }

void RecordingDelegate::socialSetFacebookFriend(const char* id, const char* name) {
    Record("ParseX.socialSetFacebookFriend", id, name);
}

void RecordingDelegate::socialFacebookFriendsRefreshDone() { Record("ParseX.socialFacebookFriendsRefreshDone"); }

// Mixes text and a number: ids "p7" and "7" with phase 12 give ("p7", "7", 12).
void RecordingDelegate::socialSetParseFriend(const char* objectId, const char* facebookId, int bestPhase) {
    Record("ParseX.socialSetParseFriend", objectId, facebookId, bestPhase);
}

void RecordingDelegate::socialParseFriendsRefreshDone() { Record("ParseX.socialParseFriendsRefreshDone"); }

void RecordingDelegate::socialMyFriendsRefreshDone(bool succeeded) {
    Record("ParseX.socialMyFriendsRefreshDone", succeeded);
}

void RecordingDelegate::socialSetFacebookSendRequest(const char* first, const char* recipientId) {
    Record("ParseX.socialSetFacebookSendRequest", first, recipientId);
}

void RecordingDelegate::socialSetFacebookSendAllRequestsDone(bool succeeded) {
    Record("ParseX.socialSetFacebookSendAllRequestsDone", succeeded);
}

void RecordingDelegate::socialSetFacebookRetrieveRequest(const char* requestId, const char* senderFacebookId,
                                                         const char* requestData, const char* createdTime) {
    Record("ParseX.socialSetFacebookRetrieveRequest", requestId, senderFacebookId, requestData, createdTime);
}

void RecordingDelegate::socialFacebookRequestsRetrieveDone(bool succeeded) {
    Record("ParseX.socialFacebookRequestsRetrieveDone", succeeded);
}

void RecordingDelegate::promoSetBegin() { Record("ParseX.promoSetBegin"); }

// Seven texts, each kept in its place; a null one still takes its slot, so the texts after it do
// not shift.
void RecordingDelegate::promoSetData(const char* s0, const char* s1, const char* s2, const char* s3, const char* s4,
                                     const char* s5, const char* s6) {
    Record("ParseX.promoSetData", s0, s1, s2, s3, s4, s5, s6);
}

void RecordingDelegate::promoSetEnd(bool succeeded) { Record("ParseX.promoSetEnd", succeeded); }
