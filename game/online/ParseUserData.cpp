// CParseUserData: lifecycle, the MyData record and "dat0.bin", the server
// guards and the listener list. The callbacks are in
// ParseUserDataCallbacks.cpp, the social lists in ParseUserDataSocial.cpp.
#include "online/ParseUserData.h"

#include <cmath>  // trunc, for the cooldowns' whole seconds

#include "bridges/BridgeInstance.h"
#include "bridges/OnlineUserSnapshot.h"
#include "bridges/ParseX.h"
#include "config/PersistenceKeys.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/SettingsStore.h"
#include "online/OnlineFiles.h"
#include "online/SocialCaches.h"
#include "persistence/BinaryIO.h"
#include "persistence/HashCheckOutputStream.h"
#include "persistence/HmacSha256.h"
#include "util/Utility.h"

using engine::Value;
using engine::ValueMap;

namespace {

// The position in this table is the mode number, so the order must stay: mode 0 reads
// "MyBestScore01", mode 2 reads "MyBestScore03". These strings are also the keys inside the saved
// record, so a renamed key would no longer find scores already on disk.
const char* const BEST_SCORE_KEYS[SOnlineUserSnapshot::MODE_COUNT] = {"MyBestScore01", "MyBestScore02",
                                                                      "MyBestScore03"};
// Sections that PerformCleanAllData puts back as empty maps. The best scores and the best phase
// are plain numbers and are not listed, so after a clean they are absent and ReadInt gives 0 for
// them.
const char* const EMPTY_SECTIONS[] = {"MyUser",     "MyStageScore", "MyPurchase", "MyStatistic", "MyWarehouse",
                                      "MyWardrobe", "MyMailbox",    "MyBoard",    "MyMisc"};

// Modes outside 0 to 2 give null, which the callers test before they touch the record: mode 1
// gives "MyBestScore02", modes -1 and 3 give null.
const char* BestScoreKey(int mode) { return mode >= 0 && mode <= 2 ? BEST_SCORE_KEYS[mode] : nullptr; }

// Looks the key up with find, so reading a missing entry gives 0 without adding it to the record.
int ReadInt(const ValueMap& map, const char* key) {
    const auto it = map.find(key);
    return it == map.end() ? 0 : it->second.asInt();
}

}  // namespace

// m_pcAlive is a shared cell holding this object's address. Post hands out weak references to it,
// and since this object keeps the owning one, they expire when it is destroyed.
CParseUserData::CParseUserData(engine::HttpClient* client)
    : m_cGraphRequests(client), m_pcAlive(std::make_shared<CParseUserData*>(this)) {}

CParseUserData::~CParseUserData() {
    // The bridge must not hand later callbacks to a holder that is gone.
    if (ParseX* bridge = BridgeInstance<ParseX>::Peek()) {
        // Another holder may have become the delegate since Establish; its registration must
        // survive, so the link is cut only if it still points here.
        if (bridge->getDelegate() == this) bridge->setDelegate(nullptr);
    }
    m_mapMyData.clear();
    m_mapFacebookRequests.clear();
    // A listener may drop its own entry while detaching: walk a copy.
    const std::vector<CCParseActionDelegate*> listeners = std::move(m_vecParseActionDelegates);
    // The list is empty before anyone is told, so a listener that calls RemoveParseActionDelegate
    // while detaching finds no entry and cannot release the count that is dropped below.
    m_vecParseActionDelegates.clear();
    for (CCParseActionDelegate* listener : listeners) listener->ForceDetachParseActionDelegate();
    // Releasing is a second pass so that every listener has detached before any can be destroyed.
    // A listener entered twice is also still alive for its second call.
    for (CCParseActionDelegate* listener : listeners) listener->release();
}

void CParseUserData::Establish() { ParseX::sharedParseX()->setDelegate(this); }

void CParseUserData::PrepareToShutdown() { m_cGraphRequests.Shutdown(); }

// The record must come last. When "dat0.bin" is missing or unreadable, LoadMyDataLocal empties the
// three friend lists, and caches loaded after that would bring the old friends back. The promos
// are not part of that clean and stay.
void CParseUserData::LoadAllData() {
    LoadCacheInviteFriends();
    LoadCacheFacebookFriends();
    LoadCacheParseFriends();
    LoadCachePromos();
    LoadMyDataLocal();
}

// ---- the record -----------------------------------------------------------

ValueMap& CParseUserData::MyUser() { return m_mapMyData["MyUser"].asValueMap(); }

// Searches without creating anything, unlike MyUser, so the const getters can use it. The result
// points into the record and is good only until the record changes; null means that the section or
// the key is absent, which the getters turn into an empty string or false.
const Value* CParseUserData::MyUserEntry(const char* key) const {
    const auto user = m_mapMyData.find("MyUser");
    if (user == m_mapMyData.end()) return nullptr;
    const ValueMap& map = user->second.asValueMap();
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

std::string CParseUserData::GetMyObjectId() const {
    const Value* v = MyUserEntry("objectId");
    return v ? v->asString() : std::string();
}

std::string CParseUserData::GetMyFacebookId() const {
    const Value* v = MyUserEntry("facebookId");
    return v ? v->asString() : std::string();
}

std::string CParseUserData::GetMyFacebookName() const {
    const Value* v = MyUserEntry("facebookName");
    return v ? v->asString() : std::string();
}

bool CParseUserData::GetMyFacebookLinked() const {
    const Value* v = MyUserEntry("facebookLinked");
    return v && v->asBool();
}

int CParseUserData::GetMyBestScore(int mode) const {
    const char* key = BestScoreKey(mode);
    return key ? ReadInt(m_mapMyData, key) : 0;
}

void CParseUserData::SetMyBestScore(int mode, int score) {
    if (const char* key = BestScoreKey(mode)) {
        m_mapMyData[key] = Value(score);
        PublishSnapshot();
    }
    m_bMyDataDirty = true;
}

int CParseUserData::GetMyBestPhase() const { return ReadInt(m_mapMyData, "MyBestPhase"); }

void CParseUserData::SetMyBestPhase(int phase) {
    m_mapMyData["MyBestPhase"] = Value(phase);
    m_bMyDataDirty = true;
    PublishSnapshot();
}

void CParseUserData::SaveIfMyDataDirty(bool showWidget) {
    if (!m_bMyDataDirty) return;
    SaveMyDataLocal(false);
    TryToSaveMyDataToServer(showWidget);
    m_bMyDataDirty = false;
}

// Builds a full copy through the getters, so missing entries are published as 0, empty or false.
// Call it after the record or m_bMyDataLoaded has changed, since readers of the snapshot see
// nothing of a change before that.
void CParseUserData::PublishSnapshot() const {
    SOnlineUserSnapshot snapshot;
    snapshot.bMyDataLoaded = m_bMyDataLoaded;
    for (int mode = 0; mode < SOnlineUserSnapshot::MODE_COUNT; ++mode) {
        snapshot.anMyBestScore[mode] = GetMyBestScore(mode);
    }
    snapshot.nMyBestPhase = GetMyBestPhase();
    snapshot.strObjectId = GetMyObjectId();
    snapshot.strFacebookId = GetMyFacebookId();
    snapshot.bFacebookLinked = GetMyFacebookLinked();
    COnlineUserSnapshot::Publish(snapshot);
}

// ---- "dat0.bin" -----------------------------------------------------------

void CParseUserData::SaveMyDataLocal(bool fromServer) {
    const std::string path = OnlineFilePath(MY_DATA_FILE_NAME);
    std::string xml;
    engine::writePropertyList(m_mapMyData, xml);
    COutputHashCheckZipFileStreamT<CHmacSha256> stream;
    if (!stream.Open(path.c_str(), ONLINE_DATA_KEY, PERSISTENCE_KEY_LENGTH, ONLINE_FILE_CHUNK_SIZE,
                     ZIP_COMPRESS_DEFAULT)) {
        return;
    }
    // The record goes through memory as property list text and is written as one string, which
    // LoadMyDataLocal reads back in the same form.
    const bool written = WriteStringToBinary(stream, xml);
    // Only a record that is really in place moves the local time on.
    if (!stream.Close() || !written) return;
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    const double now = static_cast<double>(GetCurrentDateTime());
    // A record that came from the server takes the server's time, making the two stamps equal; a
    // local save takes the current time. With a server time of 500 and a clock at 900, fromServer
    // stores 500, otherwise 900.
    store->setDoubleForKey("MyDataLocalTime", fromServer ? store->getDoubleForKey("MyDataServerTime") : now);
}

void CParseUserData::LoadMyDataLocal() {
    const std::string path = OnlineFilePath(MY_DATA_FILE_NAME);
    if (!engine::FileUtils::getInstance()->isFileExist(path)) {
        // No file yet: start from an empty record and write it out at once, together with the
        // emptied friend caches.
        PerformCleanAllData(true);
        return;
    }
    CInputHashCheckZipFileStream stream;
    std::string xml;
    const bool read = stream.Open(path.c_str(), OnlineFileCheckInfo()) && ReadStringFromBinary(stream, xml);
    stream.Close();
    if (!read) {
        // Defaults in memory; the damaged file stays for the backend to replace.
        PerformCleanAllData(false);
        m_bMyDataLoaded = false;
        // PerformCleanAllData has already published, but with the earlier loaded flag, so the
        // snapshot is published again now that the flag is false.
        PublishSnapshot();
        return;
    }
    ValueMap loaded;
    engine::readPropertyList(xml, loaded);
    m_mapMyData = std::move(loaded);
    m_bMyDataLoaded = true;
    PublishSnapshot();
}

// Resets the record, the three friend lists and the stamps in memory and settings. With save false
// the files on disk are left untouched, which LoadMyDataLocal relies on for a damaged record.
void CParseUserData::PerformCleanAllData(bool save) {
    m_mapMyData.clear();
    for (const char* section : EMPTY_SECTIONS) m_mapMyData[section] = Value(ValueMap());
    if (save) SaveMyDataLocal(false);

    m_vecInviteFriends.clear();
    if (save) SaveCacheInviteFriends();
    m_vecFacebookFriends.clear();
    if (save) SaveCacheFacebookFriends();
    m_vecParseFriends.clear();
    if (save) SaveCacheParseFriends();

    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    // Must follow the save above, because SaveMyDataLocal stamps the current time; the fresh empty
    // record has to end with a local time of 0.
    store->setDoubleForKey("MyDataLocalTime", 0.0);
    store->setDoubleForKey("MyDataServerTime", 0.0);
    store->setIntegerForKey("TUTORIAL_LATEST", -1);
    PublishSnapshot();
}

// ---- server guards --------------------------------------------------------

bool CParseUserData::CooldownPassed(const char* key, int64_t limit) {
    const double stamp = std::trunc(engine::SettingsStore::getInstance()->getDoubleForKey(key));
    const double elapsed = std::fabs(static_cast<double>(GetCurrentDateTime()) - stamp);
    return elapsed > static_cast<double>(limit);
}

// A save and a refresh exclude each other, as both work on the same record; the refresh test below
// checks the same two flags.
bool CParseUserData::CanSaveMyDataToServer() const {
    return m_bAuthenticated && !m_bSavingMyDataToServer && !m_bRefreshingMyDataFromServer &&
           CooldownPassed("MyDataSaveToServerTime", SAVE_TO_SERVER_COOLDOWN);
}

bool CParseUserData::TryToSaveMyDataToServer(bool showWidget) {
    if (!CanSaveMyDataToServer()) return false;
    if (showWidget) Present(ONLINE_NOTICE_SAVE_MY_DATA_TO_SERVER);
    // Raised before the bridge is called, so that from here on further saves and refreshes are
    // refused while the flag is up. True means only that the request was started, not that the
    // save succeeded.
    m_bSavingMyDataToServer = true;
    ParseX::sharedParseX()->saveParseUserToServer();
    return true;
}

bool CParseUserData::CanRefreshMyDataFromServer() const {
    return m_bAuthenticated && !m_bSavingMyDataToServer && !m_bRefreshingMyDataFromServer &&
           CooldownPassed("MyDataRefreshedTime", REFRESH_FROM_SERVER_COOLDOWN);
}

bool CParseUserData::TryToRefreshMyDataFromServer(bool showWidget) {
    if (!CanRefreshMyDataFromServer()) return false;
    if (showWidget) Present(ONLINE_NOTICE_REFRESH_MY_DATA_FROM_SERVER);
    m_bRefreshingMyDataFromServer = true;
    ParseX::sharedParseX()->refreshParseUserFromServer();
    return true;
}

void CParseUserData::TryToLoginToFacebook() { ParseX::sharedParseX()->loginToFacebook(); }

void CParseUserData::TryToLogutFromFacebook() {
    Present(ONLINE_NOTICE_LOGOUT_FROM_FACEBOOK);
    ParseX::sharedParseX()->logoutFromFacebook();
}

void CParseUserData::ProcessEstablishAuthenticationResult() {
    // Each pending notice is shown, stacked in this order, its flag cleared as it is built.
    if (m_bRecoveringByRefresh) {
        // Cleared before the notice is presented, so a call that comes back in from the presenter
        // does not show it twice. The two blocks below do the same.
        m_bRecoveringByRefresh = false;
        Present(ONLINE_NOTICE_USER_RECOVERING_BY_REFRESH);
    }
    if (m_bRecoveringByLoginToFacebook) {
        m_bRecoveringByLoginToFacebook = false;
        Present(ONLINE_NOTICE_USER_RECOVERING_BY_LOGIN_TO_FACEBOOK);
    }
    if (m_bTempered) {
        m_bTempered = false;
        Present(ONLINE_NOTICE_USER_TEMPERED);
    }
}

// ---- listeners ------------------------------------------------------------

void CParseUserData::AddParseActionDelegate(CCParseActionDelegate* pcDelegate) {
    if (!pcDelegate) return;
    pcDelegate->retain();
    m_vecParseActionDelegates.push_back(pcDelegate);
}

void CParseUserData::RemoveParseActionDelegate(CCParseActionDelegate* pcDelegate) {
    for (auto it = m_vecParseActionDelegates.begin(); it != m_vecParseActionDelegates.end(); ++it) {
        if (*it == pcDelegate) {
            m_vecParseActionDelegates.erase(it);
            // The entry is erased first, since this release may destroy the listener. Erasing
            // invalidates the iterator, so the loop has to end here.
            pcDelegate->release();
            return;
        }
    }
}

void CParseUserData::Notify(const std::function<void(CCParseActionDelegate&)>& call) {
    // A listener may add or remove listeners (its own entry, typically)
    // while it is told: walk the list as it stood, each entry kept alive.
    const std::vector<CCParseActionDelegate*> listeners = m_vecParseActionDelegates;
    // All entries are retained before the first call, because that call may already remove a later
    // one. With A and B listed, if A removes B, B is still told this time; a listener added during
    // the walk waits for the next notification.
    for (CCParseActionDelegate* listener : listeners) listener->retain();
    for (CCParseActionDelegate* listener : listeners) call(*listener);
    for (CCParseActionDelegate* listener : listeners) listener->release();
}

void CParseUserData::Post(std::function<void(CParseUserData&)> work) {
    // Captures the weak reference instead of this: a raw pointer would dangle if the object were
    // destroyed before the main thread got to the work.
    engine::runOnMainThread([alive = std::weak_ptr<CParseUserData*>(m_pcAlive), work = std::move(work)]() {
        if (const std::shared_ptr<CParseUserData*> self = alive.lock()) work(**self);
    });
}
