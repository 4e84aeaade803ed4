// The social lists: what each callback makes of them, the refresh guards
// and cooldowns, and the four caches written, read back and damaged.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "config/PersistenceKeys.h"
#include "engine/storage/FileUtils.h"
#include "online/ParseUserData.h"
#include "online/SocialCaches.h"
#include "persistence/HashCheckOutputStream.h"
#include "persistence/HmacSha256.h"
#include "support/online/OnlineFixture.h"

using namespace online_test;

namespace {

// These tests drive CParseUserData as the platform side would: callbacks fill its lists, a Frame()
// follows, and the getters, stamps and cache files are then checked. A callback ending in Done or
// End closes a refresh, and on success it saves the list and stamps the time. A second
// CParseUserData with a Load call shows what really reached the file. Stamps and cache files
// outlive the holder that wrote them, so the order of save, clock change and load matters within a
// test. The last part damages saved files and builds sealed payloads by hand to check what loading
// accepts.
class SocialListsTest : public OnlineTest {};

// Both lists are keyed by an id and keep the order of first arrival. Id 1 arrives as Ada Lovelace,
// then as Ada King, so the count stays 2 and index 0 holds the new name. The Parse list does the
// same with p1, whose phase goes from 9 to 12.
TEST_F(SocialListsTest, FriendsAreUpdatedByIdAndNeverDropped) {
    CParseUserData data;
    data.socialSetFacebookFriend("1", "Ada Lovelace");
    data.socialSetFacebookFriend("2", "Grace Hopper");
    data.socialSetFacebookFriend("1", "Ada King");
    data.socialFacebookFriendsRefreshDone();
    data.socialSetParseFriend("p1", "1", 9);
    data.socialSetParseFriend("p3", "3", 4);  // no Facebook friend 3
    data.socialSetParseFriend("p1", "1", 12);
    data.socialParseFriendsRefreshDone();
    Frame();
    ASSERT_EQ(data.GetFacebookFriendsCount(), 2);
    EXPECT_EQ(data.GetFacebookFriend(0)->name, "Ada King");
    EXPECT_STREQ(data.GetFacebookFriendId(1), "2");
    EXPECT_EQ(data.GetFacebookFriend("2")->name, "Grace Hopper");
    // An unknown id and an index equal to the count both give null, so callers have to check
    // before reading a field.
    EXPECT_EQ(data.GetFacebookFriend("9"), nullptr);
    EXPECT_EQ(data.GetFacebookFriend(2), nullptr);
    ASSERT_EQ(data.GetParseFriendsCount(), 2);
    // The Parse callback carries no name. The first name comes from the Facebook friend with the
    // same Facebook id: p1 has id 1, now Ada King, hence Ada. p3 points to id 3, which is not in
    // that list, so its first name stays empty.
    EXPECT_EQ(data.GetParseFriend(0)->firstName, "Ada");
    EXPECT_EQ(data.GetParseFriend(0)->nBestPhase, 12);
    EXPECT_EQ(data.GetParseFriend(1)->firstName, "");
    EXPECT_STREQ(data.GetParseFriendObjectId(1), "p3");
    EXPECT_EQ(data.GetParseFriend("3")->objectId, "p3") << "looked up by Facebook id";
    EXPECT_EQ(data.GetParseFriend("p3"), nullptr);

    // A later refresh without friend 2 keeps it, in the list and the cache.
    data.socialSetFacebookFriend("1", "Ada Lovelace");
    data.socialFacebookFriendsRefreshDone();
    data.socialSetParseFriend("p3", "3", 5);  // still unknown: keeps its empty first name
    Frame();
    EXPECT_EQ(data.GetFacebookFriendsCount(), 2);
    // A fresh holder starts without these lists, so what it returns after loading comes from the
    // files and not from memory.
    CParseUserData next;
    next.LoadCacheFacebookFriends();
    next.LoadCacheParseFriends();
    EXPECT_EQ(next.GetFacebookFriendsCount(), 2);
    EXPECT_EQ(next.GetFacebookFriend(0)->name, "Ada Lovelace");
    EXPECT_EQ(next.GetParseFriendsCount(), 2);
    EXPECT_EQ(next.GetParseFriend(0)->nBestPhase, 12) << "the cache holds what the last refresh done saved";
}

// The name is what stands between the last slash of the path and the first .jpg. With
// abc_n.jpg?x=1.jpg the cut falls at the first .jpg, so the query does not leak into the name. A
// URL without .jpg gives the fallback dummy, while a bare .jpg gives an empty name, not the
// fallback.
TEST_F(SocialListsTest, InvitePictureNames) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://cdn.example/a/b/abc_n.jpg", "abc_n"},
        {"https://cdn.example/a/abc_n.jpg?x=1.jpg", "abc_n"},
        {"abc_n.jpg", "abc_n"},
        {"https://cdn.example/a/abc_n.png", "dummy"},
        {"", "dummy"},
        {"https://cdn.example/a/.jpg", ""},
    };
    for (const auto& [url, name] : cases) EXPECT_EQ(CParseUserData::InvitePictureName(url), name) << url;
}

// Unlike the other friend lists, this one does not merge by id: the same id 7 sent twice makes two
// entries. That is why a rebuild has to empty the list first, or the entries would pile up.
TEST_F(SocialListsTest, InvitableFriendsAreAppendedEachTime) {
    CParseUserData data;
    data.inviteSetFriend("7", "Alan Turing", "https://cdn.example/p/t_n.jpg");
    data.inviteSetFriend("7", "Alan Turing", "https://cdn.example/p/t_n.jpg");
    Frame();
    ASSERT_EQ(data.GetInviteFriendsCount(), 2);
    EXPECT_EQ(data.GetInviteFriend(0)->firstName, "Alan");
    EXPECT_EQ(data.GetInviteFriend(1)->pictureName, "t_n");

    // The panel marks who got a request; leaving it drops them.
    data.GetInviteFriend(0)->bInvited = true;
    // This saves both entries, so the single entry loaded further down shows that
    // DeleteInvitedFriends rewrites the file as well as the list in memory.
    data.inviteFriendsGetDone(true);
    Frame();
    data.DeleteInvitedFriends();
    EXPECT_EQ(data.GetInviteFriendsCount(), 1);
    CParseUserData next;
    next.LoadCacheInviteFriends();
    ASSERT_EQ(next.GetInviteFriendsCount(), 1);
    EXPECT_FALSE(next.GetInviteFriend(0)->bInvited);
}

// Each guard is tried without login, with authentication alone, and fully signed in, then against
// stamps around its limit. The distance from now counts in both directions, so a stamp in the
// future also holds the refresh back, but not beyond the limit. A clock that was set back
// therefore cannot block a refresh for good.
TEST_F(SocialListsTest, RefreshGuards) {
    using Test = bool (CParseUserData::*)() const;
    struct Case {
        Test test;
        const char* stamp;
        // In seconds, and inclusive: at exactly this distance the refresh is still refused.
        int64_t limit;
        bool needsLogin;
    };
    const std::vector<Case> cases = {
        {&CParseUserData::CanRefreshMyFriends, "MyFriendsRefreshedTime", 300, true},
        {&CParseUserData::CanGetFriendsToInvite, "GetFriendsToInviteTime", 86400, true},
        {&CParseUserData::CanRetreiveFacebookRequests, "FacebookRequestsRetrievedTime", 300, true},
        {&CParseUserData::CanGetPromo, "GetPromoTime", 3600, false},
    };
    for (const Case& c : cases) {
        CParseUserData data;
        data.PerformCleanAllData(false);
        EXPECT_EQ((data.*c.test)(), !c.needsLogin) << c.stamp;
        data.parseUserSetAuthenticated();
        Frame();
        EXPECT_EQ((data.*c.test)(), !c.needsLogin) << c.stamp << ": authenticated but not linked";
        SignIn(data, true);
        // No stamp has been set for this guard yet, so login is the one condition left and the
        // refresh is allowed.
        EXPECT_TRUE((data.*c.test)()) << c.stamp;
        // For a limit of 300 these are stamps at T0-300, T0+300 and T0+150, all of them refused.
        for (const int64_t offset : {-c.limit, c.limit, c.limit / 2}) {
            SetStamp(c.stamp, double(T0 + offset));
            EXPECT_FALSE((data.*c.test)()) << c.stamp << " " << offset;
        }
        // One second past the limit on either side, T0-301 and T0+301 for a limit of 300, opens
        // the guard again.
        for (const int64_t offset : {-c.limit - 1, c.limit + 1}) {
            SetStamp(c.stamp, double(T0 + offset));
            EXPECT_TRUE((data.*c.test)()) << c.stamp << " " << offset;
        }
    }
}

// Two separate things refuse a start: a refresh still in flight, and the cooldown after a success.
// A failed completion ends the first without beginning the second, so a retry is possible at once.
// The four refreshes follow the same pattern, which is why one table of callables covers them.
TEST_F(SocialListsTest, EachRefreshIsBusyUntilItsCompletion) {
    struct Case {
        std::function<bool(CParseUserData&)> start;
        const char* call;
        std::function<void(CParseUserData&, bool)> done;
        const char* stamp;
        const char* heard;
    };
    const std::vector<Case> cases = {
        {[](CParseUserData& d) { return d.TryToRefreshMyFriends(false); }, "doRefreshMyFriends",
         [](CParseUserData& d, bool ok) { d.socialMyFriendsRefreshDone(ok); }, "MyFriendsRefreshedTime",
         "MyFriendsRefreshDone"},
        {[](CParseUserData& d) { return d.TryToGetFriendsToInvite(false); }, "doGetInviteList",
         [](CParseUserData& d, bool ok) { d.inviteFriendsGetDone(ok); }, "GetFriendsToInviteTime",
         "FriendsToInviteGetDone"},
        {[](CParseUserData& d) { return d.TryToRetrieveFacebookRequests(false); }, "doRetreiveFacebookRequests",
         [](CParseUserData& d, bool ok) { d.socialFacebookRequestsRetrieveDone(ok); }, "FacebookRequestsRetrievedTime",
         "FacebookRequestsRetrieveDone"},
        {[](CParseUserData& d) { return d.TryToGetPromo(); }, "doGetPromo",
         [](CParseUserData& d, bool ok) { d.promoSetEnd(ok); }, "GetPromoTime", "PromosGetDone"},
    };
    for (const Case& c : cases) {
        CParseUserData data;
        data.PerformCleanAllData(false);
        SignIn(data, true);
        auto* listener = new CRecordingListener;
        data.AddParseActionDelegate(listener);
        EXPECT_TRUE(c.start(data)) << c.call;
        EXPECT_EQ(TakeCalls(), (std::vector<std::string>{c.call}));
        // The stamp is still zero here, as the check after the failure shows, so the refusal comes
        // from the refresh in flight and not from the cooldown.
        EXPECT_FALSE(c.start(data)) << c.call << " is in flight";
        c.done(data, false);
        Frame();
        EXPECT_EQ(Stamp(c.stamp), 0.0) << "a failure moves no stamp";
        EXPECT_TRUE(c.start(data)) << c.call << " again at once";
        c.done(data, true);
        Frame();
        EXPECT_EQ(Stamp(c.stamp), double(T0));
        EXPECT_FALSE(c.start(data)) << c.call << " cools down";
        // One entry per completion, with the result as 0 or 1. The refused starts told the
        // listener nothing.
        EXPECT_EQ(listener->m_vecHeard,
                  (std::vector<std::string>{std::string(c.heard) + " 0", std::string(c.heard) + " 1"}));
        listener->release();
        // The stamp is not part of the holder, so without this the success recorded here would
        // outlast the case.
        SetStamp(c.stamp, 0.0);
    }
}

TEST_F(SocialListsTest, InviteListIsRebuiltOnlyOnceADay) {
    CParseUserData data;
    data.PerformCleanAllData(false);
    SignIn(data, true);
    data.inviteSetFriend("7", "Alan Turing", "https://cdn.example/p/t_n.jpg");
    data.inviteFriendsGetDone(true);
    Frame();
    ASSERT_EQ(data.GetInviteFriendsCount(), 1);

    // 23 hours are 82800 seconds, under the limit of 86400. A refused start must leave the list
    // and its file alone, or the panel would lose its friends with no new ones on the way.
    SetNow(T0 + 23 * 3600);
    EXPECT_FALSE(data.TryToGetFriendsToInvite(false));
    EXPECT_EQ(data.GetInviteFriendsCount(), 1);
    CParseUserData cached;
    cached.LoadCacheInviteFriends();
    EXPECT_EQ(cached.GetInviteFriendsCount(), 1);

    // One second past the limit the start is accepted, and it empties the list before any answer
    // arrives. Since entries are appended, skipping this would put the new answer behind the old
    // one.
    SetNow(T0 + 86401);
    EXPECT_TRUE(data.TryToGetFriendsToInvite(false));
    EXPECT_EQ(data.GetInviteFriendsCount(), 0);
    CParseUserData emptied;
    emptied.LoadCacheInviteFriends();
    EXPECT_EQ(emptied.GetInviteFriendsCount(), 0) << "rewritten empty before the bridge is asked";
}

// promoSetBegin empties the list and promoSetData replaces an entry with the same id in its place:
// the second a becomes A2 at index 0 and the count stays 2. In the second round the end reports
// failure, so memory holds c alone while the file still has a and b.
TEST_F(SocialListsTest, PromotionsReplaceTheListAndAFailureSavesNothing) {
    CParseUserData data;
    data.promoSetBegin();
    data.promoSetData("a", "A", "All", "", "", "com.a", "https://x/a.png");
    data.promoSetData("b", "B", "Android", "", "", "com.b", "https://x/b.png");
    data.promoSetData("a", "A2", "All", "", "", "com.a", "https://x/a2.png");
    data.promoSetEnd(true);
    Frame();
    ASSERT_EQ(data.GetPromosCount(), 2);
    EXPECT_EQ(data.GetPromo(0)->astrField[SPromo::CAPTION], "A2");

    data.promoSetBegin();
    data.promoSetData("c", "C", "All", "", "", "com.c", "https://x/c.png");
    // The clock moves so that a stamp written by the failed end would read T0+4000 and could be
    // told from the T0 of the first round.
    SetNow(T0 + 4000);
    data.promoSetEnd(false);
    Frame();
    EXPECT_EQ(data.GetPromosCount(), 1) << "the list that came is kept";
    EXPECT_EQ(Stamp("GetPromoTime"), double(T0));
    CParseUserData next;
    next.LoadCachePromos();
    ASSERT_EQ(next.GetPromosCount(), 2);
    EXPECT_EQ(next.GetPromo(1)->astrField[SPromo::PACKAGE], "com.b");
    EXPECT_EQ(next.GetPromo(1)->astrField[SPromo::ICON_URL], "https://x/b.png");
}

TEST_F(SocialListsTest, RequestsNeedATokenAndComeFromOthers) {
    CParseUserData data;
    data.PerformCleanAllData(false);
    // An id and a name without an access token are not enough for requests to be accepted.
    data.facebookSetIdAndName("1001", "Ada Lovelace");
    data.socialSetFacebookRetrieveRequest("r1", "2002", "gift", "2026-01-01");
    Frame();
    EXPECT_TRUE(data.GetFacebookRequests().empty()) << "no token, nothing at all";

    data.facebookSetAccessToken("token");
    data.socialSetFacebookRetrieveRequest("r1", "2002", "gift", "2026-01-01");
    data.socialSetFacebookRetrieveRequest("r1", "2003", "life", "2026-01-02");
    Frame();
    ASSERT_EQ(data.GetFacebookRequests().size(), 1u) << "a later request of the same id replaces the earlier";
    // The map is keyed by request id, and each value is itself a map of the request's fields. All
    // three fields come from the second call, so the entry is replaced as a whole.
    const engine::ValueMap& r1 = data.GetFacebookRequests().at("r1").asValueMap();
    EXPECT_EQ(r1.at("senderFacebookId").asString(), "2003");
    EXPECT_EQ(r1.at("requestData").asString(), "life");
    EXPECT_EQ(r1.at("createdTime").asString(), "2026-01-02");
}

// ---- the cache files ------------------------------------------------------

struct CacheCase {
    // Name of the cache file within the test's folder, also used to label failures.
    const char* name;
    std::function<void(CParseUserData&)> fill;  // through the callbacks, then saved
    std::function<int(CParseUserData&)> load;   // a fresh holder's count after loading
};

// Each fill makes exactly two entries and ends with the callback that saves them, because the test
// below expects a count of 2 from every load. A new cache added here has to keep to that.
std::vector<CacheCase> CacheCases() {
    return {
        {"dat3.bin",
         [](CParseUserData& d) {
             d.socialSetFacebookFriend("1", "Ada Lovelace");
             d.socialSetFacebookFriend("2", "Grace Hopper");
             d.socialFacebookFriendsRefreshDone();
         },
         [](CParseUserData& d) {
             d.LoadCacheFacebookFriends();
             return d.GetFacebookFriendsCount();
         }},
        {"dat4.bin",
         [](CParseUserData& d) {
             d.socialSetParseFriend("p1", "1", 9);
             d.socialSetParseFriend("p2", "2", -3);
             d.socialParseFriendsRefreshDone();
         },
         [](CParseUserData& d) {
             d.LoadCacheParseFriends();
             return d.GetParseFriendsCount();
         }},
        {"dat5.bin",
         [](CParseUserData& d) {
             d.inviteSetFriend("7", "Alan Turing", "https://cdn.example/p/t_n.jpg");
             d.inviteSetFriend("8", "Edsger", "https://cdn.example/p/e_n.jpg");
             d.inviteFriendsGetDone(true);
         },
         [](CParseUserData& d) {
             d.LoadCacheInviteFriends();
             return d.GetInviteFriendsCount();
         }},
        {"dat6.bin",
         [](CParseUserData& d) {
             d.promoSetBegin();
             d.promoSetData("a", "A", "All", "3", "4", "com.a", "https://x/a.png");
             // Empty fields in the middle of a record have to survive the round trip, so that the
             // fields after them are still read from the right place.
             d.promoSetData("b", "", "Android", "", "", "com.b", "https://x/b.png");
             d.promoSetEnd(true);
         },
         [](CParseUserData& d) {
             d.LoadCachePromos();
             return d.GetPromosCount();
         }},
    };
}

// A damaged file and a missing file are treated differently: damage empties a list that was
// already filled, while a missing file leaves it untouched. Both are tested on a filled holder,
// since an empty one could not show the difference.
TEST_F(SocialListsTest, EveryCacheReadsBackAndDamageGivesAnEmptyList) {
    for (const CacheCase& c : CacheCases()) {
        {
            CParseUserData data;
            c.fill(data);
            Frame();
        }
        CParseUserData loaded;
        ASSERT_EQ(c.load(loaded), 2) << c.name;

        const std::vector<uint8_t> good = ReadFile(c.name);
        std::vector<std::vector<uint8_t>> damaged;
        // One flipped bit in the first, middle and last byte: a change at either end of the file
        // must be noticed as well as one in the data.
        for (size_t at : {size_t(0), good.size() / 2, good.size() - 1}) {
            std::vector<uint8_t> flipped = good;
            flipped[at] ^= 0x01;
            damaged.push_back(flipped);
        }
        // Cut files, from completely empty to one byte short. The ranges start at the beginning of
        // good, so the saved file must be at least 33 bytes long.
        for (size_t length : {size_t(0), size_t(32), size_t(33), good.size() - 1}) {
            damaged.emplace_back(good.begin(), good.begin() + long(length));
        }
        for (size_t i = 0; i < damaged.size(); ++i) {
            WriteFile(c.name, damaged[i]);
            CParseUserData data;
            c.fill(data);  // a list already there is emptied by the failed load
            Frame();
            // The fill above saved a good file over the damaged one, so the damage has to be
            // written again right before the load.
            WriteFile(c.name, damaged[i]);
            EXPECT_EQ(c.load(data), 0) << c.name << " damage " << i;
            EXPECT_EQ(ReadFile(c.name), damaged[i]) << "the file stays until the next save";
        }
        std::remove(m_cDir.file(c.name).c_str());
        CParseUserData missing;
        c.fill(missing);
        Frame();
        // Filling the holder saved the file anew, so it has to be removed once more for the load
        // to find nothing.
        std::remove(m_cDir.file(c.name).c_str());
        EXPECT_EQ(c.load(missing), 2) << c.name << ": a missing file leaves the list as it is";
    }
}

// The sealed payload as a cache writer would make it, for counts and items
// that no writer of the game makes.
class CPayload {
public:
    // Appends four bytes, lowest first: 1000 is 0x3E8 and becomes E8 03 00 00. The cast to
    // unsigned makes the shift well defined for negative values, so -1 becomes four FF bytes.
    CPayload& Int(int32_t v) {
        for (int i = 0; i < 4; ++i) m_strBytes += char(uint32_t(v) >> (8 * i));
        return *this;
    }
    // The length comes first, then the bytes without a terminator: Ada is 03 00 00 00 followed by
    // its three letters. An empty string is just four zero bytes.
    CPayload& Str(const std::string& s) {
        Int(int32_t(s.size()));
        m_strBytes += s;
        return *this;
    }
    void WriteAs(const std::string& path) const;

private:
    std::string m_strBytes;
};

// Seals the bytes with the same key and hash the cache reader expects, so a load gets past the
// seal and has to judge the content itself. The ASSERT macros need a function returning void, and
// a failure leaves this function but not the test that called it.
void CPayload::WriteAs(const std::string& path) const {
    COutputHashCheckZipFileStreamT<CHmacSha256> stream;
    ASSERT_TRUE(stream.Open(path.c_str(), ONLINE_DATA_KEY, PERSISTENCE_KEY_LENGTH, 256, ZIP_COMPRESS_DEFAULT));
    stream.Write(m_strBytes.data(), uint32_t(m_strBytes.size()));
    ASSERT_TRUE(stream.Close());
}

TEST_F(SocialListsTest, SealedButWrongPayloadsLoadAsEmptyLists) {
    const std::string path = m_cDir.file("dat3.bin");
    // The counts and lengths here disagree with the bytes that follow. In the first case two
    // complete records can be read before the third is missing, and the result must still be 0,
    // not 2: a partly read list is dropped. The huge count claims 2147483647 records where one is
    // present, so it must not be taken as a size to rely on.
    const std::vector<std::pair<const char*, CPayload>> cases = {
        {"a count beyond the records", CPayload().Int(3).Str("1").Str("Ada").Str("2").Str("Grace")},
        {"a negative count", CPayload().Int(-1)},
        {"a huge count", CPayload().Int(0x7fffffff).Str("1").Str("Ada")},
        {"a string longer than the stream", CPayload().Int(1).Str("1").Int(1000).Str("x")},
        {"an empty last string (an end-of-stream length counts as damage)", CPayload().Int(1).Str("1").Str("")},
        {"no count at all", CPayload()},
    };
    for (const auto& [what, payload] : cases) {
        payload.WriteAs(path);
        CParseUserData data;
        data.LoadCacheFacebookFriends();
        EXPECT_EQ(data.GetFacebookFriendsCount(), 0) << what;
    }
    // The counterpart to the cases above: one well-formed record written by the same helper loads
    // as one friend. This shows that the zeros come from the payloads and not from the way they
    // are sealed.
    CPayload().Int(1).Str("1").Str("Ada").WriteAs(path);
    CParseUserData data;
    data.LoadCacheFacebookFriends();
    EXPECT_EQ(data.GetFacebookFriendsCount(), 1);
}

}  // namespace
