// CParseUserData: the ParseX bridge's callbacks. Each may arrive on any
// Java thread: it writes its log line, copies its arguments (a null string
// reads as empty) and posts one closure that makes its change on the main
// thread and then tells the listeners, so the main thread sees every
// callback's effects in arrival order.
#include <cstdlib>  // strtod, for the server's time stamp

#include "bridges/ParseX.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "online/ParseUserData.h"
#include "util/Utility.h"

using engine::Value;
using engine::ValueMap;

namespace {

// Turns bridge events into changes of the player's state on the main thread. Data events fill the
// record and lists piece by piece in memory, and a later completion event saves the result where
// needed, stamps the cooldown, lowers the busy flag and notifies the listeners. This relies on the
// closures running in arrival order, so a completion finds the pieces that came before it. Login,
// link and refresh results also decide when the record counts as loaded, and some of them go on to
// establish authentication through the bridge.
std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

// Writes the stamp that CooldownPassed later reads under the same key, so the key must match the
// one in the guard. Callers stamp a completed request only when it succeeded, which leaves a
// failed one free to be retried.
void SetNow(const char* key) {
    engine::SettingsStore::getInstance()->setDoubleForKey(key, static_cast<double>(GetCurrentDateTime()));
}

}  // namespace

// ---- the backend user -----------------------------------------------------

void CParseUserData::parseUserRegistering() {
    engine::log("ParseXDelegate parseUserRegistering");
    Post([](CParseUserData& self) { self.m_bRegistering = true; });
}

// The empty record and friend caches are written to disk at once. The flag stays up until
// ProcessEstablishAuthenticationResult shows the notice, since cleaning does not reset it.
void CParseUserData::parseUserTempered() {
    engine::log("ParseXDelegate parseUserTempered");
    Post([](CParseUserData& self) {
        self.PerformCleanAllData(true);
        self.m_bTempered = true;
    });
}

void CParseUserData::parseUserRecoveringByRefresh() {
    engine::log("ParseXDelegate parseUserRecoveringByRefresh");
    Post([](CParseUserData& self) { self.m_bRecoveringByRefresh = true; });
}

void CParseUserData::parseUserRecoveringByLoginToFacebook() {
    engine::log("ParseXDelegate parseUserRecoveringByLoginToFacebook");
    Post([](CParseUserData& self) { self.m_bRecoveringByLoginToFacebook = true; });
}

void CParseUserData::parseUserSetObjectId(const char* objectId) {
    // Its log line names what it finds, so it is written on the main thread.
    Post([id = Text(objectId)](CParseUserData& self) { self.SetObjectIdOnMain(id); });
}

// Compares the id with the stored one. A first id is added to the record and keeps the data
// already there, the same id leaves the record alone, and a different id means another user, so
// the old data must go.
void CParseUserData::SetObjectIdOnMain(const std::string& objectId) {
    const std::string stored = GetMyObjectId();
    if (stored.empty()) {
        engine::log("ParseXDelegate parseUserSetObjectId = %s", objectId.c_str());
        MyUser()["objectId"] = Value(objectId);
        SaveMyDataLocal(false);
    } else if (stored == objectId) {
        engine::log("ParseXDelegate parseUserSetObjectId, user logged to facebook = %s", objectId.c_str());
    } else {
        engine::log("ParseXDelegate parseUserSetObjectId, user switched from = %s into = %s, UserData cleaned!",
                    stored.c_str(), objectId.c_str());
        // The clean comes before the new id is set, because it empties "MyUser" as well. It leaves
        // the files alone: the old user's file is not rewritten at this point.
        PerformCleanAllData(false);
        MyUser()["objectId"] = Value(objectId);
        ParseX::sharedParseX()->copyParseDataToLocal();
    }
    // Stamped last, since the clean above sets this time to 0. The 10 extra seconds put it ahead
    // of a local save made just now: at clock 1000 a first id gives local time 1000 and server
    // time 1010.
    engine::SettingsStore::getInstance()->setDoubleForKey("MyDataServerTime",
                                                          static_cast<double>(GetCurrentDateTime() + 10));
    PublishSnapshot();
}

// Opens the gate for CanSaveMyDataToServer and CanRefreshMyDataFromServer, which refuse until this
// closure has run; parseUserLogoutDone closes it again.
void CParseUserData::parseUserSetAuthenticated() {
    engine::log("ParseXDelegate parseUserSetAuthenticated!");
    Post([](CParseUserData& self) { self.m_bAuthenticated = true; });
}

// The record counts as loaded even after a failed login, so the game can go on with what it has.
// The registering flag is lowered only by a success and otherwise stays up.
void CParseUserData::parseUserLoginDone(bool succeeded) {
    engine::log("ParseXDelegate parseUserLoginDone! Succeeded : %d", succeeded ? 1 : 0);
    Post([succeeded](CParseUserData& self) {
        self.m_bMyDataLoaded = true;
        if (succeeded && self.m_bRegistering) self.m_bRegistering = false;
        self.PublishSnapshot();
    });
}

void CParseUserData::parseUserLogoutDone() {
    engine::log("ParseXDelegate parseUserLogoutDone!");
    Post([](CParseUserData& self) { self.m_bAuthenticated = false; });
}

void CParseUserData::parseUserSaveToServerDone(bool succeeded, const char* text) {
    const std::string serverTime = Text(text);
    engine::log("ParseXDelegate parseUserSaveToServerDone = %d - %s", succeeded ? 1 : 0, serverTime.c_str());
    Post([succeeded, serverTime](CParseUserData& self) {
        if (succeeded) {
            // The server's own time is taken from the text as a number, fractions included:
            // "1500.5" is stored as 1500.5. The two stamps below use the device's clock instead,
            // because the cooldowns are measured against it.
            engine::SettingsStore::getInstance()->setDoubleForKey("MyDataServerTime",
                                                                  std::strtod(serverTime.c_str(), nullptr));
            // A successful save also counts as a refresh, so CanRefreshMyDataFromServer refuses
            // for the next 3600 seconds.
            SetNow("MyDataRefreshedTime");
            SetNow("MyDataSaveToServerTime");
        }
        // Lowered on failure too, or both saving and refreshing would stay blocked. It happens
        // before the listeners are told, so one of them may start a new request from its
        // notification.
        self.m_bSavingMyDataToServer = false;
        self.Notify([succeeded](CCParseActionDelegate& l) { l.MyDataSaveToServerDone(succeeded); });
    });
}

void CParseUserData::parseUserRefreshFromServerDone(bool succeeded) {
    engine::log("ParseXDelegate parseUserRefreshFromServerDone! succeeded = %d", succeeded ? 1 : 0);
    Post([succeeded](CParseUserData& self) {
        // True when the local file was missing or damaged and nothing has marked the record as
        // loaded since. Authentication is then started from here, whether or not the refresh
        // succeeded.
        if (!self.m_bMyDataLoaded) {
            self.m_bMyDataLoaded = true;
            // Published before the bridge is called, so that its queries already find the record
            // marked as loaded.
            self.PublishSnapshot();
            ParseX::sharedParseX()->establishAuthentication();
        }
        // No cooldown is stamped here: parseUserSetDataDone does that once the data has been
        // delivered.
        self.m_bRefreshingMyDataFromServer = false;
        self.Notify([succeeded](CCParseActionDelegate& l) { l.MyDataRefreshFromServerDone(succeeded); });
    });
}

void CParseUserData::parseUserSetMyBestScore(int mode, int score) {
    engine::log("ParseXDelegate parseUserSetMyBestScore");
    Post([mode, score](CParseUserData& self) {
        // The server's copy only ever raises a best score, and is no local change.
        if (score > self.GetMyBestScore(mode)) {
            // SetMyBestScore raises the dirty flag, so its earlier value is put back afterwards. A
            // clean record stays clean and causes no upload of the server's own score, while a
            // local change still waiting to be saved is not forgotten. With 500 stored, a server
            // score of 300 is ignored and 800 is taken.
            const bool dirty = self.m_bMyDataDirty;
            self.SetMyBestScore(mode, score);
            self.m_bMyDataDirty = dirty;
        }
    });
}

void CParseUserData::parseUserSetMyBestPhase(int phase) {
    engine::log("ParseXDelegate parseUserSetMyBestPhase");
    Post([phase](CParseUserData& self) {
        // Same rule as for the scores: an equal or lower phase changes nothing, and the dirty flag
        // keeps the value it had before the call.
        if (phase > self.GetMyBestPhase()) {
            const bool dirty = self.m_bMyDataDirty;
            self.SetMyBestPhase(phase);
            self.m_bMyDataDirty = dirty;
        }
    });
}

void CParseUserData::parseUserSetDataDone() {
    engine::log("ParseXDelegate parseUserSetDataDone");
    Post([](CParseUserData& self) {
        // The setters before this event changed memory only; this one write puts them on disk
        // together. Passing true gives the local time the server's stamp instead of the clock.
        self.SaveMyDataLocal(true);
        SetNow("MyDataRefreshedTime");
    });
}

// ---- Facebook -------------------------------------------------------------

void CParseUserData::facebookSetIdAndName(const char* id, const char* name) {
    engine::log("ParseXDelegate facebookSetIdAndName");
    Post([id = Text(id), name = Text(name)](CParseUserData& self) {
        // MyUser() creates the section when it is absent, so this works on an empty record too.
        // The change stays in memory until a later save writes the record.
        ValueMap& user = self.MyUser();
        user["facebookId"] = Value(id);
        user["facebookName"] = Value(name);
        self.PublishSnapshot();
    });
}

void CParseUserData::facebookSetLinked(bool succeeded, bool linked) {
    engine::log("ParseXDelegate facebookSetLinked = %d - %d", succeeded ? 1 : 0, linked ? 1 : 0);
    Post([succeeded, linked](CParseUserData& self) {
        self.SetLinkedOnMain(succeeded, linked);
        self.Notify([succeeded](CCParseActionDelegate& l) { l.FacebookSetLinkedDone(succeeded); });
    });
}

// A successful answer updates the record in any case. A failed one matters only while the record
// is not loaded: the start must still go on, so it is marked loaded and authentication follows. A
// failure with a loaded record changes nothing.
void CParseUserData::SetLinkedOnMain(bool succeeded, bool linked) {
    ParseX* bridge = ParseX::sharedParseX();
    if (succeeded) {
        ValueMap& user = MyUser();
        user["facebookLinked"] = Value(linked);
        // Unlinking blanks the identity as well, so that GetMyFacebookId no longer returns the
        // account that was given up.
        if (!linked) {
            user["facebookId"] = Value("");
            user["facebookName"] = Value("");
        }
        if (m_bMyDataLoaded) {
            SaveMyDataLocal(false);
        } else {
            // Here the record in memory is not a loaded one, so it is not saved over the file; the
            // bridge is asked to copy its data instead.
            m_bMyDataLoaded = true;
            bridge->copyParseDataToLocal();
        }
        PublishSnapshot();
        bridge->establishAuthentication();
    } else if (!m_bMyDataLoaded) {
        m_bMyDataLoaded = true;
        PublishSnapshot();
        bridge->establishAuthentication();
    }
}

void CParseUserData::facebookSetAccessToken(const char* token) {
    // Never the token itself: it is a credential.
    engine::log("ParseXDelegate facebookSetAccessToken");
    // A null token keeps the one already held. An empty one does get through and replaces it,
    // after which HasFacebookAccessToken answers false.
    if (!token) return;
    Post([token = std::string(token)](CParseUserData& self) { self.m_strFacebookAccessToken = token; });
}

void CParseUserData::facebookLoginDone(bool succeeded) {
    engine::log("ParseXDelegate facebookLoginDone = %d", succeeded ? 1 : 0);
    Post([succeeded](CParseUserData& self) {
        self.Notify([succeeded](CCParseActionDelegate& l) { l.FacebookLoginDone(succeeded); });
    });
}

void CParseUserData::facebookLogoutDone(bool succeeded) {
    engine::log("ParseXDelegate facebookLogoutDone = %d", succeeded ? 1 : 0);
    Post([succeeded](CParseUserData& self) {
        self.Notify([succeeded](CCParseActionDelegate& l) { l.FacebookLogoutDone(succeeded); });
    });
}

// ---- friends, invitations, requests, promotions ---------------------------

void CParseUserData::inviteSetFriend(const char* id, const char* name, const char* pictureUrl) {
    engine::log("ParseXDelegate inviteSetFriend");
    Post([id = Text(id), name = Text(name), url = Text(pictureUrl)](CParseUserData& self) {
        SInviteFriend invite;
        invite.id = id;
        GetFirstName(name, invite.firstName);
        invite.pictureUrl = url;
        invite.pictureName = InvitePictureName(url);
        // Appended without a search for the same id, unlike the friend lists below, so a friend
        // delivered twice appears twice.
        self.m_vecInviteFriends.push_back(std::move(invite));
    });
}

void CParseUserData::inviteFriendsGetDone(bool succeeded) {
    engine::log("ParseXDelegate inviteFriendsGetDone = %d", succeeded ? 1 : 0);
    Post([succeeded](CParseUserData& self) {
        self.m_bGettingFriendsToInvite = false;
        if (succeeded) SetNow("GetFriendsToInviteTime");
        // Saved whatever the result, so friends that arrived before a failure are kept in the
        // cache. Only a success starts the cooldown of 86400 seconds.
        self.SaveCacheInviteFriends();
        self.Notify([succeeded](CCParseActionDelegate& l) { l.FriendsToInviteGetDone(succeeded); });
    });
}

void CParseUserData::socialSetFacebookFriend(const char* id, const char* name) {
    engine::log("ParseXDelegate socialSetFacebookFriend");
    Post([id = Text(id), name = Text(name)](CParseUserData& self) {
        std::vector<SFacebookFriend>& friends = self.m_vecFacebookFriends;
        // A known id gets its new name in place and keeps its position; only a new id is appended.
        // The search runs from the back, so the latest entry wins if an id occurs more than once.
        for (auto it = friends.rbegin(); it != friends.rend(); ++it) {
            if (it->id == id) {
                it->name = name;
                return;
            }
        }
        friends.push_back(SFacebookFriend{id, name});
    });
}

void CParseUserData::socialFacebookFriendsRefreshDone() {
    engine::log("ParseXDelegate socialFacebookFriendsRefreshDone");
    // One write after the last friend, instead of one for each friend delivered.
    Post([](CParseUserData& self) { self.SaveCacheFacebookFriends(); });
}

void CParseUserData::socialSetParseFriend(const char* objectId, const char* facebookId, int bestPhase) {
    engine::log("ParseXDelegate socialSetParseFriend");
    Post([objectId = Text(objectId), facebookId = Text(facebookId), bestPhase](CParseUserData& self) {
        std::vector<SParseFriend>& friends = self.m_vecParseFriends;
        // Points into the vector, so it stays valid only while nothing is inserted. The one
        // insertion happens when it is still null, and the pointer is taken afterwards.
        SParseFriend* found = nullptr;
        for (auto it = friends.rbegin(); it != friends.rend() && !found; ++it) {
            if (it->objectId == objectId) found = &*it;
        }
        if (!found) {
            friends.emplace_back();
            found = &friends.back();
        }
        found->objectId = objectId;
        found->facebookId = facebookId;
        found->nBestPhase = bestPhase;
        // The first name comes from the Facebook list, so those friends must have arrived or been
        // loaded earlier. Without a match the name is left as it was: empty for a new entry, the
        // former one for a known entry.
        if (const SFacebookFriend* known = self.GetFacebookFriend(facebookId.c_str())) {
            GetFirstName(known->name, found->firstName);
        }
    });
}

void CParseUserData::socialParseFriendsRefreshDone() {
    engine::log("ParseXDelegate socialParseFriendsRefreshDone");
    Post([](CParseUserData& self) { self.SaveCacheParseFriends(); });
}

void CParseUserData::socialMyFriendsRefreshDone(bool succeeded) {
    engine::log("ParseXDelegate socialMyFriendsRefreshDone = %d", succeeded ? 1 : 0);
    Post([succeeded](CParseUserData& self) {
        // Lowered on success and failure alike, before the listeners run; the stamp below is
        // written only on success.
        self.m_bRefreshingMyFriends = false;
        if (succeeded) SetNow("MyFriendsRefreshedTime");
        self.Notify([succeeded](CCParseActionDelegate& l) { l.MyFriendsRefreshDone(succeeded); });
    });
}

void CParseUserData::socialSetFacebookSendRequest(const char*, const char* recipientId) {
    engine::log("ParseXDelegate socialSetFacebookSendRequest");
    Post([recipient = Text(recipientId)](CParseUserData& self) {
        // Capturing by reference is enough because Notify makes its calls before it returns. The
        // pointer a listener gets is valid only during the call, so it must copy the text to keep
        // it.
        self.Notify([&recipient](CCParseActionDelegate& l) { l.FacebookRequestSendDone(recipient.c_str()); });
    });
}

void CParseUserData::socialSetFacebookSendAllRequestsDone(bool succeeded) {
    engine::log("ParseXDelegate socialSetFacebookSendAllRequestsDone = %d", succeeded ? 1 : 0);
    Post([succeeded](CParseUserData& self) {
        self.Notify([succeeded](CCParseActionDelegate& l) { l.FacebookRequestsSendAllDone(succeeded); });
    });
}

void CParseUserData::socialSetFacebookRetrieveRequest(const char* requestId, const char* senderFacebookId,
                                                      const char* requestData, const char* createdTime) {
    engine::log("ParseXDelegate socialSetFacebookRetrieveRequest");
    Post([requestId = Text(requestId), sender = Text(senderFacebookId), data = Text(requestData),
          created = Text(createdTime)](CParseUserData& self) {
        self.RetrieveRequestOnMain(requestId, sender, data, created);
    });
}

void CParseUserData::RetrieveRequestOnMain(const std::string& requestId, const std::string& senderFacebookId,
                                           const std::string& requestData, const std::string& createdTime) {
    // Without a token a request could not be deleted later, so it is dropped here. The token has
    // to arrive before the requests.
    if (m_strFacebookAccessToken.empty()) return;
    // Requests from other players are collected under their id, so a repeated delivery replaces
    // the entry instead of adding one. A request the player sent to himself is not stored but
    // deleted through the Graph API.
    if (senderFacebookId != GetMyFacebookId()) {
        ValueMap request;
        request["senderFacebookId"] = Value(senderFacebookId);
        request["requestData"] = Value(requestData);
        request["createdTime"] = Value(createdTime);
        m_mapFacebookRequests[requestId] = Value(std::move(request));
        return;
    }
    engine::log("ParseXDelegate request not valid!");
    m_cGraphRequests.DeleteRequest(requestId, m_strFacebookAccessToken, "");
}

void CParseUserData::socialFacebookRequestsRetrieveDone(bool succeeded) {
    engine::log("ParseXDelegate socialFacebookRequestsRetrieveDone = %d", succeeded ? 1 : 0);
    Post([succeeded](CParseUserData& self) {
        // Runs before the notification and after a failure too. As the entries stay in the map,
        // listeners can still read them through GetFacebookRequests.
        self.ConsumeFacebookRequests();
        self.m_bRetrievingFacebookRequests = false;
        if (succeeded) SetNow("FacebookRequestsRetrievedTime");
        self.Notify([succeeded](CCParseActionDelegate& l) { l.FacebookRequestsRetrieveDone(succeeded); });
    });
}

void CParseUserData::ConsumeFacebookRequests() {
    // The map is kept: its requests are deleted again at each later completion.
    for (const auto& [requestId, request] : m_mapFacebookRequests) {
        m_cGraphRequests.DeleteRequest(requestId, m_strFacebookAccessToken, requestId);
    }
}

void CParseUserData::promoSetBegin() {
    engine::log("ParseXDelegate promoSetBegin");
    // Empties only the list in memory. The cache file keeps the former promotions until a
    // successful promoSetEnd overwrites it.
    Post([](CParseUserData& self) { self.m_vecPromos.clear(); });
}

void CParseUserData::promoSetData(const char* s0, const char* s1, const char* s2, const char* s3, const char* s4,
                                  const char* s5, const char* s6) {
    engine::log("ParseXDelegate promoSetData");
    // The seven texts are copied on the calling thread, because the closure runs after this
    // callback has returned; the order s0 to s6 is the field order of SPromo.
    SPromo promo{{Text(s0), Text(s1), Text(s2), Text(s3), Text(s4), Text(s5), Text(s6)}};
    Post([promo = std::move(promo)](CParseUserData& self) {
        std::vector<SPromo>& promos = self.m_vecPromos;
        for (auto it = promos.rbegin(); it != promos.rend(); ++it) {
            // Two promotions are the same when their KEY fields match; the later one then replaces
            // the whole entry and keeps its place in the list.
            if (it->astrField[SPromo::KEY] == promo.astrField[SPromo::KEY]) {
                *it = promo;
                return;
            }
        }
        promos.push_back(promo);
    });
}

void CParseUserData::promoSetEnd(bool succeeded) {
    engine::log("ParseXDelegate promoSetEnd = %d", succeeded ? 1 : 0);
    Post([succeeded](CParseUserData& self) {
        self.m_bGettingPromo = false;
        // After a failure neither the stamp nor the cache changes: the next attempt is not held
        // back by a new cooldown, and a partial list never replaces the saved one.
        if (succeeded) {
            SetNow("GetPromoTime");
            self.SaveCachePromos();
        }
        self.Notify([succeeded](CCParseActionDelegate& l) { l.PromosGetDone(succeeded); });
    });
}
