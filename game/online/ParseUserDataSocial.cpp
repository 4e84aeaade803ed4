// CParseUserData: the social lists (accessors, refresh guards, caches) and
// the Graph API operations that screens ask for.
#include "bridges/ParseX.h"
#include "online/OnlineFiles.h"
#include "online/ParseUserData.h"
#include "online/SocialCaches.h"

namespace {

// Bounds-checked access shared by the index getters: a negative index or one at or past the size
// gives null. The pointer leads into the vector, so adding, erasing or clearing entries can
// invalidate it; callers should not keep it across a refresh.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

// ---- accessors ------------------------------------------------------------

const SFacebookFriend* CParseUserData::GetFacebookFriend(int index) const { return At(m_vecFacebookFriends, index); }

// The text belongs to the friend's record, so it lives no longer than that entry of the list. Null
// means the index is out of range.
const char* CParseUserData::GetFacebookFriendId(int index) const {
    const SFacebookFriend* f = GetFacebookFriend(index);
    return f ? f->id.c_str() : nullptr;
}

const SFacebookFriend* CParseUserData::GetFacebookFriend(const char* id) const {
    // Comparing a std::string with a null pointer is undefined, so null is answered before the
    // search.
    if (!id) return nullptr;
    for (const SFacebookFriend& f : m_vecFacebookFriends) {
        // Compares the characters, not the pointers. If an id occurs twice, the entry that arrived
        // first wins.
        if (f.id == id) return &f;
    }
    return nullptr;
}

const SParseFriend* CParseUserData::GetParseFriend(int index) const { return At(m_vecParseFriends, index); }

const char* CParseUserData::GetParseFriendObjectId(int index) const {
    const SParseFriend* f = GetParseFriend(index);
    return f ? f->objectId.c_str() : nullptr;
}

const char* CParseUserData::GetParseFriendFacebookId(int index) const {
    const SParseFriend* f = GetParseFriend(index);
    return f ? f->facebookId.c_str() : nullptr;
}

// Searches by Facebook id, not by the backend's object id, so an id from the Facebook list can be
// looked up here directly.
const SParseFriend* CParseUserData::GetParseFriend(const char* facebookId) const {
    if (!facebookId) return nullptr;
    for (const SParseFriend& f : m_vecParseFriends) {
        if (f.facebookId == facebookId) return &f;
    }
    return nullptr;
}

SInviteFriend* CParseUserData::GetInviteFriend(int index) {
    // At only hands out const pointers. Casting that away is allowed because this method is not
    // const and the list itself is not either; callers can thus set bInvited, which
    // DeleteInvitedFriends reads.
    return const_cast<SInviteFriend*>(At(m_vecInviteFriends, index));
}

const SPromo* CParseUserData::GetPromo(int index) const { return At(m_vecPromos, index); }

std::string CParseUserData::InvitePictureName(const std::string& pictureUrl) {
    const size_t jpg = pictureUrl.find(".jpg");
    if (jpg == std::string::npos) return "dummy";
    // The text is cut at ".jpg" before the slash is searched, so slashes in a query behind it do
    // not count: "p/12_n.jpg?u=/a" becomes "p/12_n" and then "12_n". Without a slash, "pic.jpg"
    // gives "pic".
    const std::string before = pictureUrl.substr(0, jpg);
    const size_t slash = before.rfind('/');
    return slash == std::string::npos ? before : before.substr(slash + 1);
}

// ---- refresh guards -------------------------------------------------------

bool CParseUserData::SocialAllowed() const { return m_bAuthenticated && GetMyFacebookLinked(); }

// The Facebook link is read from the record, so a cleaned record also blocks this and the other
// friend operations until the link is set again.
bool CParseUserData::CanRefreshMyFriends() const {
    return SocialAllowed() && !m_bRefreshingMyFriends &&
           CooldownPassed("MyFriendsRefreshedTime", REFRESH_MY_FRIENDS_COOLDOWN);
}

bool CParseUserData::TryToRefreshMyFriends(bool showWidget) {
    if (!CanRefreshMyFriends()) return false;
    if (showWidget) Present(ONLINE_NOTICE_REFRESH_MY_FRIENDS);
    m_bRefreshingMyFriends = true;
    ParseX::sharedParseX()->refreshMyFriends();
    return true;
}

bool CParseUserData::CanGetFriendsToInvite() const {
    return SocialAllowed() && !m_bGettingFriendsToInvite &&
           CooldownPassed("GetFriendsToInviteTime", GET_FRIENDS_TO_INVITE_COOLDOWN);
}

bool CParseUserData::TryToGetFriendsToInvite(bool showWidget) {
    if (!CanGetFriendsToInvite()) return false;
    if (showWidget) Present(ONLINE_NOTICE_GET_FRIENDS_TO_INVITE);
    // Done only after the guard has passed, so a refused call keeps the old list. From here the
    // list and its cache are empty until new friends arrive, so a screen may see a count of 0
    // while the request runs.
    m_vecInviteFriends.clear();
    SaveCacheInviteFriends();
    m_bGettingFriendsToInvite = true;
    ParseX::sharedParseX()->getInviteList();
    return true;
}

bool CParseUserData::CanRetreiveFacebookRequests() const {
    return SocialAllowed() && !m_bRetrievingFacebookRequests &&
           CooldownPassed("FacebookRequestsRetrievedTime", RETRIEVE_REQUESTS_COOLDOWN);
}

bool CParseUserData::TryToRetrieveFacebookRequests(bool showWidget) {
    if (!CanRetreiveFacebookRequests()) return false;
    if (showWidget) Present(ONLINE_NOTICE_RETRIEVE_FACEBOOK_REQUESTS);
    m_bRetrievingFacebookRequests = true;
    ParseX::sharedParseX()->retreiveFacebookRequests();
    return true;
}

// Promos need neither a login nor a Facebook link, so SocialAllowed is not asked; only a running
// request or the cooldown refuses.
bool CParseUserData::CanGetPromo() const {
    return !m_bGettingPromo && CooldownPassed("GetPromoTime", GET_PROMO_COOLDOWN);
}

bool CParseUserData::TryToGetPromo() {
    if (!CanGetPromo()) return false;
    // As with the other requests, the flag goes up before the bridge call, so a second call is
    // refused while it is up. There is no progress toast for this one.
    m_bGettingPromo = true;
    ParseX::sharedParseX()->getPromo();
    return true;
}

// ---- caches ---------------------------------------------------------------

void CParseUserData::LoadCacheInviteFriends() {
    LoadSocialCache(OnlineFilePath(INVITE_FRIENDS_CACHE_NAME), m_vecInviteFriends);
}
void CParseUserData::LoadCacheFacebookFriends() {
    LoadSocialCache(OnlineFilePath(FACEBOOK_FRIENDS_CACHE_NAME), m_vecFacebookFriends);
}
void CParseUserData::LoadCacheParseFriends() {
    LoadSocialCache(OnlineFilePath(PARSE_FRIENDS_CACHE_NAME), m_vecParseFriends);
}
void CParseUserData::LoadCachePromos() { LoadSocialCache(OnlineFilePath(PROMOS_CACHE_NAME), m_vecPromos); }

void CParseUserData::SaveCacheInviteFriends() {
    SaveSocialCache(OnlineFilePath(INVITE_FRIENDS_CACHE_NAME), m_vecInviteFriends);
}
void CParseUserData::SaveCacheFacebookFriends() {
    SaveSocialCache(OnlineFilePath(FACEBOOK_FRIENDS_CACHE_NAME), m_vecFacebookFriends);
}
void CParseUserData::SaveCacheParseFriends() {
    SaveSocialCache(OnlineFilePath(PARSE_FRIENDS_CACHE_NAME), m_vecParseFriends);
}
void CParseUserData::SaveCachePromos() { SaveSocialCache(OnlineFilePath(PROMOS_CACHE_NAME), m_vecPromos); }

void CParseUserData::DeleteInvitedFriends() {
    const size_t before = m_vecInviteFriends.size();
    // Walks from the back, as erasing shifts only entries already visited. With a, b, c, d and b
    // and c invited, it keeps d, erases c and b, and keeps a. The test lowers the unsigned index
    // after comparing it, so the loop ends at 0 without wrapping into the body, and an empty list
    // is never entered.
    for (size_t i = before; i-- > 0;) {
        if (m_vecInviteFriends[i].bInvited) m_vecInviteFriends.erase(m_vecInviteFriends.begin() + long(i));
    }
    // Entries are only ever removed here, so a changed size is proof enough that the cache file is
    // out of date.
    if (m_vecInviteFriends.size() != before) SaveCacheInviteFriends();
}

// ---- Graph API ------------------------------------------------------------

void CParseUserData::DownloadFacebookProfilePictureFriendSingle(const char* facebookId) {
    // A null id is passed on as empty text, so the request code never receives a null pointer; the
    // invite variant below treats both its arguments the same way.
    m_cGraphRequests.DownloadProfilePicture(facebookId ? facebookId : "");
}

void CParseUserData::DownloadFacebookProfilePictureInviteSingle(const char* url, const char* pictureName) {
    m_cGraphRequests.DownloadInvitePicture(url ? url : "", pictureName ? pictureName : "");
}

void CParseUserData::PublishOpenGraphGiveItem(int, int) {
    // Without an access token nothing is sent, and the caller is not told.
    if (m_strFacebookAccessToken.empty()) return;
    m_cGraphRequests.PublishGiveItem(m_strFacebookAccessToken);
}
