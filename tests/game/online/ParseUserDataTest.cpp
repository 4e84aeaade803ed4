// The online record: first launch, "dat0.bin" read back or damaged, the
// user check, best scores, linking, the server cooldowns, the listener list
// and the hand-off of every callback to the main thread.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bridges/OnlineUserSnapshot.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "online/ParseActionForwarder.h"
#include "online/ParseUserData.h"
#include "online/SocialCaches.h"
#include "support/LogCapture.h"
#include "support/online/OnlineFixture.h"

using engine_test::LogCapture;
using namespace online_test;

namespace {

// Tests the record as the backend and the screens use it. Backend callbacks only post their work,
// so a test calls Frame() before it looks for the effect, while the record's own setters and the
// TryTo methods act at once. The fixture supplies a settable clock, time stamps in the settings
// store, a scratch folder and a list of outgoing calls that TakeCalls() empties as it reads. Since
// files and stamps outlive a CParseUserData, a second object in the same test stands for the next
// launch.
class ParseUserDataTest : public OnlineTest {};

TEST_F(ParseUserDataTest, FirstLaunchWritesTheRecordAndThreeCaches) {
    // A value other than -1, so that the reset by the first launch can be seen.
    engine::SettingsStore::getInstance()->setIntegerForKey("TUTORIAL_LATEST", 4);
    CParseUserData data;
    data.LoadAllData();
    // The promotions cache is not among them.
    EXPECT_EQ(OnlineFiles(), (std::vector<std::string>{"dat0.bin", "dat3.bin", "dat4.bin", "dat5.bin"}));
    EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("TUTORIAL_LATEST"), -1);
    // Loaded means that a record was read; writing a fresh one doesn't count.
    EXPECT_FALSE(data.IsMyDataLoaded());
    EXPECT_EQ(Stamp("MyDataLocalTime"), 0.0);
    for (const char* section : {"MyUser", "MyStageScore", "MyPurchase", "MyStatistic", "MyWarehouse", "MyWardrobe",
                                "MyMailbox", "MyBoard", "MyMisc"}) {
        // Asserted, not just expected: at() on the next line throws when the section is absent.
        ASSERT_EQ(data.GetMyData().count(section), 1u) << section;
        EXPECT_EQ(data.GetMyData().at(section).getType(), engine::Value::Type::MAP) << section;
    }

    // The next launch reads that record back.
    CParseUserData next;
    next.LoadAllData();
    EXPECT_TRUE(next.IsMyDataLoaded());
}

TEST_F(ParseUserDataTest, RecordReadsBackWhole) {
    {
        CParseUserData data;
        data.LoadAllData();
        data.parseUserSetObjectId("user-1");
        data.facebookSetIdAndName("1001", "Ada Lovelace");
        // The id and the name were posted and need this frame; the scores and the phase below are
        // set directly.
        Frame();
        data.SetMyBestScore(0, 120);
        data.SetMyBestScore(2, 3400);
        data.SetMyBestPhase(11);
        SetNow(T0 + 5);
        // The argument chooses the stamp: false takes the current time, true copies the server's
        // stamp, which is 777 further down.
        data.SaveMyDataLocal(false);
        EXPECT_EQ(Stamp("MyDataLocalTime"), double(T0 + 5));
        SetStamp("MyDataServerTime", 777.0);
        data.SaveMyDataLocal(true);
        EXPECT_EQ(Stamp("MyDataLocalTime"), 777.0);
    }
    CParseUserData again;
    again.LoadAllData();
    EXPECT_TRUE(again.IsMyDataLoaded());
    EXPECT_EQ(again.GetMyObjectId(), "user-1");
    EXPECT_EQ(again.GetMyFacebookId(), "1001");
    EXPECT_EQ(again.GetMyFacebookName(), "Ada Lovelace");
    EXPECT_EQ(again.GetMyBestScore(0), 120);
    // Stage 1 was never set, and reads as zero between its two neighbours that were.
    EXPECT_EQ(again.GetMyBestScore(1), 0);
    EXPECT_EQ(again.GetMyBestScore(2), 3400);
    EXPECT_EQ(again.GetMyBestPhase(), 11);
    // What the Java side's queries read.
    const SOnlineUserSnapshot snapshot = COnlineUserSnapshot::Read();
    EXPECT_TRUE(snapshot.bMyDataLoaded);
    EXPECT_EQ(snapshot.strObjectId, "user-1");
    EXPECT_EQ(snapshot.strFacebookId, "1001");
    EXPECT_EQ(snapshot.anMyBestScore[2], 3400);
    EXPECT_EQ(snapshot.nMyBestPhase, 11);
}

TEST_F(ParseUserDataTest, DamagedRecordGivesDefaultsAndStays) {
    {
        CParseUserData data;
        data.LoadAllData();
        data.SetMyBestScore(1, 900);
        data.SaveMyDataLocal(false);
    }
    const std::vector<uint8_t> good = ReadFile("dat0.bin");
    // Makes sure that the cut to 20 bytes below really drops part of the record.
    ASSERT_GT(good.size(), 40u);
    std::vector<uint8_t> flipped = good;
    // One bit changes and the length stays, so the damage can be noticed only from the content.
    flipped[good.size() / 2] ^= 0x10;
    // Four kinds of damage: a changed bit, a missing last byte, an early cut and an empty file.
    const std::vector<std::vector<uint8_t>> damaged = {flipped,
                                                       std::vector<uint8_t>(good.begin(), good.end() - 1),
                                                       std::vector<uint8_t>(good.begin(), good.begin() + 20),
                                                       {}};
    for (const std::vector<uint8_t>& bytes : damaged) {
        WriteFile("dat0.bin", bytes);
        // A stamp other than zero, so that its reset can be seen in each round.
        SetStamp("MyDataLocalTime", 55.0);
        CParseUserData data;
        data.LoadMyDataLocal();
        EXPECT_FALSE(data.IsMyDataLoaded()) << bytes.size();
        // The intact record held 900, so the zero shows that nothing from a damaged file gets
        // through.
        EXPECT_EQ(data.GetMyBestScore(1), 0) << bytes.size();
        EXPECT_EQ(data.GetMyData().count("MyUser"), 1u);
        EXPECT_EQ(ReadFile("dat0.bin"), bytes) << "the damaged file is left as it is";
        EXPECT_EQ(Stamp("MyDataLocalTime"), 0.0);
    }
}

TEST_F(ParseUserDataTest, UserCheckByObjectId) {
    struct Case {
        const char* stored;
        const char* incoming;
        const char* logLine;
        std::vector<std::string> calls;
        bool friendsKept;
    };
    // A first id is simply taken, the same id changes nothing, and a different id wipes the data
    // and asks for the server's copy.
    const std::vector<Case> cases = {
        {"", "user-1", "ParseXDelegate parseUserSetObjectId = user-1", {}, true},
        {"user-1", "user-1", "ParseXDelegate parseUserSetObjectId, user logged to facebook = user-1", {}, true},
        {"user-1",
         "user-2",
         "ParseXDelegate parseUserSetObjectId, user switched from = user-1 into = user-2, UserData cleaned!",
         {"doCopyParseDataToLocal"},
         false},
    };
    for (const Case& c : cases) {
        CParseUserData data;
        data.LoadAllData();
        // An empty stored id stands for a record that has had no user yet.
        if (*c.stored) data.parseUserSetObjectId(c.stored);
        data.SetMyBestScore(1, 800);
        data.socialSetFacebookFriend("1002", "Grace Hopper");
        Frame();
        // Setting up may itself have produced calls; they are dropped so that the comparison
        // covers the check alone.
        TakeCalls();
        SetNow(T0 + 100);
        LogCapture log;
        data.parseUserSetObjectId(c.incoming);
        EXPECT_EQ(data.GetMyObjectId(), c.stored) << "nothing changes before the main thread runs";
        Frame();
        EXPECT_TRUE(log.contains(c.logLine)) << c.incoming;
        EXPECT_EQ(data.GetMyObjectId(), c.incoming);
        EXPECT_EQ(TakeCalls(), c.calls);
        EXPECT_EQ(data.GetFacebookFriendsCount(), c.friendsKept ? 1 : 0);
        // The score goes the same way as the friends: kept for the same or a first user, back to
        // zero after a switch.
        EXPECT_EQ(data.GetMyBestScore(1), c.friendsKept ? 800 : 0);
        // The stamp lands ten seconds ahead of the clock in all three cases: the clock stands at
        // T0 + 100, the stamp at T0 + 110.
        EXPECT_EQ(Stamp("MyDataServerTime"), double(T0 + 110));
        EXPECT_EQ(COnlineUserSnapshot::Read().strObjectId, c.incoming);
        // The clock belongs to the fixture, so it is put back before the next case.
        SetNow(T0);
    }
}

TEST_F(ParseUserDataTest, BestScoresFromTheServerOnlyRise) {
    struct Case {
        std::function<void(CParseUserData&)> step;
        int score1, phase;
        bool dirty;
    };
    // Each case starts from score 800 and phase 9. Server values count only when higher: 500 is
    // dropped, 900 taken. The local setters also lower a value. Stage 4 is stored by neither,
    // though the local call still marks the record dirty.
    const std::vector<Case> cases = {
        {[](CParseUserData& d) { d.parseUserSetMyBestScore(1, 500); }, 800, 9, false},
        {[](CParseUserData& d) { d.parseUserSetMyBestScore(1, 900); }, 900, 9, false},
        {[](CParseUserData& d) { d.parseUserSetMyBestScore(4, 5000); }, 800, 9, false},
        {[](CParseUserData& d) { d.parseUserSetMyBestPhase(8); }, 800, 9, false},
        {[](CParseUserData& d) { d.parseUserSetMyBestPhase(12); }, 800, 12, false},
        {[](CParseUserData& d) { d.SetMyBestScore(1, 500); }, 500, 9, true},
        {[](CParseUserData& d) { d.SetMyBestScore(4, 5000); }, 800, 9, true},
        {[](CParseUserData& d) { d.SetMyBestPhase(3); }, 800, 3, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        CParseUserData data;
        data.PerformCleanAllData(false);
        data.SetMyBestScore(1, 800);
        data.SetMyBestPhase(9);
        // Saving clears the dirty flag raised by the two setters, so the flag checked later comes
        // from the step alone.
        data.SaveIfMyDataDirty(false);
        ASSERT_FALSE(data.IsMyDataDirty());
        cases[i].step(data);
        // Needed by the server cases, whose work is posted; the local ones have already taken
        // effect.
        Frame();
        EXPECT_EQ(data.GetMyBestScore(1), cases[i].score1) << i;
        EXPECT_EQ(data.GetMyBestPhase(), cases[i].phase) << i;
        EXPECT_EQ(data.IsMyDataDirty(), cases[i].dirty) << i;
        EXPECT_EQ(data.GetMyBestScore(4), 0) << i;
        // The refused stage must leave no key behind either, since the whole map is what gets
        // saved.
        EXPECT_EQ(data.GetMyData().count("MyBestScore04"), 0u) << i;
    }
}

TEST_F(ParseUserDataTest, ServerCooldowns) {
    using Test = bool (CParseUserData::*)() const;
    // The pointer to a member function lets one loop put both cooldowns through the same offsets.
    struct Case {
        Test test;
        const char* stamp;
        int64_t limit;
    };
    const std::vector<Case> tests = {
        {&CParseUserData::CanSaveMyDataToServer, "MyDataSaveToServerTime", 60},
        {&CParseUserData::CanRefreshMyDataFromServer, "MyDataRefreshedTime", 3600},
    };
    // The stamp is T0 + limits * limit + seconds. With a limit of 60, {-30, 0} gives T0 - 30 and
    // {-1, -1} gives T0 - 61.
    struct Offset {
        double seconds;  // the stamp, relative to now, in multiples of the limit plus this
        int64_t limits;
        bool allowed;
    };
    // A stamp in the future blocks as one in the past does; stamps are cut
    // to whole seconds first.
    const std::vector<Offset> offsets = {{0, 0, false},  {-30, 0, false}, {0, -1, false}, {-1, -1, true},
                                         {30, 0, false}, {0, 1, false},   {1, 1, true},   {-0.5, -1, true}};
    for (const Case& c : tests) {
        CParseUserData data;
        data.PerformCleanAllData(false);
        // Signing in is a condition of its own, checked before any stamp is set.
        EXPECT_FALSE((data.*c.test)()) << c.stamp << ": not authenticated";
        SignIn(data);
        for (const Offset& o : offsets) {
            SetStamp(c.stamp, double(T0 + o.limits * c.limit) + o.seconds);
            // Exactly the limit still blocks: T0 - 60 is refused and T0 - 61 allowed. T0 - 60.5 is
            // allowed because cutting it to whole seconds makes it T0 - 61. The same distances
            // hold for stamps ahead of the clock.
            EXPECT_EQ((data.*c.test)(), o.allowed) << c.stamp << " " << o.limits << " limits " << o.seconds;
        }
        SetStamp(c.stamp, 0.0);
        EXPECT_TRUE((data.*c.test)()) << c.stamp << ": a missing stamp reads 0";
    }
}

TEST_F(ParseUserDataTest, ServerSaveAndRefreshRunOneAtATime) {
    CParseUserData data;
    data.PerformCleanAllData(false);
    SignIn(data);
    EXPECT_TRUE(data.TryToSaveMyDataToServer(false));
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"doSaveParseUserToServer"}));
    // The save has had no answer yet, and until one comes it blocks a second save and a refresh
    // alike.
    EXPECT_FALSE(data.TryToSaveMyDataToServer(false));
    EXPECT_FALSE(data.TryToRefreshMyDataFromServer(false));
    EXPECT_TRUE(TakeCalls().empty());

    // A failure moves no stamp: the next attempt may follow at once.
    data.parseUserSaveToServerDone(false, "");
    Frame();
    EXPECT_TRUE(data.TryToRefreshMyDataFromServer(false));
    // The lock works the other way round too: a running refresh holds off a save.
    EXPECT_FALSE(data.TryToSaveMyDataToServer(false));
    data.parseUserRefreshFromServerDone(true);
    Frame();
    // The successful refresh stamps its own cooldown, not that of the save, so a save may start
    // right away.
    EXPECT_TRUE(data.TryToSaveMyDataToServer(false));
    data.parseUserSaveToServerDone(true, "1700000123.75");
    Frame();
    // The server's time comes as text and keeps its fraction, while the two cooldown stamps below
    // come from the local clock.
    EXPECT_EQ(Stamp("MyDataServerTime"), 1700000123.75);
    EXPECT_EQ(Stamp("MyDataSaveToServerTime"), double(T0));
    EXPECT_EQ(Stamp("MyDataRefreshedTime"), double(T0));
    EXPECT_FALSE(data.TryToSaveMyDataToServer(false)) << "within 60 s";

    // Logged out, nothing goes to the server.
    SetNow(T0 + 7200);
    // Two hours have passed, more than either limit, so the refusals that follow come from the
    // logout and not from a cooldown.
    data.parseUserLogoutDone();
    Frame();
    EXPECT_FALSE(data.CanSaveMyDataToServer());
    EXPECT_FALSE(data.CanRefreshMyDataFromServer());
}

TEST_F(ParseUserDataTest, DirtyRecordSavesLocallyAndTriesTheServer) {
    CParseUserData data;
    data.LoadAllData();
    SignIn(data);
    SetStamp("MyDataSaveToServerTime", double(T0 - 30));
    data.SetMyBestScore(2, 4000);
    // The local save goes ahead and clears the dirty flag even though the cooldown holds back the
    // server save.
    data.SaveIfMyDataDirty(false);
    EXPECT_FALSE(data.IsMyDataDirty());
    EXPECT_TRUE(TakeCalls().empty()) << "within 60 s of the last server save";
    CParseUserData reread;
    reread.LoadMyDataLocal();
    EXPECT_EQ(reread.GetMyBestScore(2), 4000);

    SetNow(T0 + 31);
    // The last server save is now 61 s old, so the cooldown no longer blocks. Only the clean
    // record keeps this call from sending.
    data.SaveIfMyDataDirty(false);
    EXPECT_TRUE(TakeCalls().empty()) << "nothing is dirty";
    data.SetMyBestPhase(13);
    data.SaveIfMyDataDirty(false);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"doSaveParseUserToServer"}));
}

TEST_F(ParseUserDataTest, LinkingAndUnlinking) {
    // The first three fields are the situation and the arguments of facebookSetLinked; the rest is
    // what must hold after the frame. The field saved tells whether the call wrote dat0.bin.
    struct Case {
        bool loaded, succeeded, linked;
        bool expectLinked;
        const char* expectFacebookId;
        std::vector<std::string> calls;
        bool saved;
    };
    // A failure leaves the link, id and name alone, whatever its second flag says. A successful
    // unlink clears id and name. A record not yet loaded counts as loaded afterwards and
    // authenticates in either case, but asks for the server's copy only when the linking
    // succeeded.
    const std::vector<Case> cases = {
        {true, true, true, true, "1001", {"establishAuthentication"}, true},
        {true, true, false, false, "", {"establishAuthentication"}, true},
        {true, false, false, true, "1001", {}, false},
        {true, false, true, true, "1001", {}, false},
        {false, true, true, true, "1001", {"doCopyParseDataToLocal", "establishAuthentication"}, false},
        {false, false, true, false, "1001", {"establishAuthentication"}, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        CParseUserData data;
        data.PerformCleanAllData(false);
        // A loaded record is linked already, so that a change shows.
        if (c.loaded) {
            data.parseUserLoginDone(true);
            data.facebookSetLinked(true, true);
        }
        data.facebookSetIdAndName("1001", "Ada Lovelace");
        Frame();
        // The preparation may have written the file; with it removed, finding it later proves that
        // the call under test saved.
        std::remove(m_cDir.file("dat0.bin").c_str());
        TakeCalls();
        auto* listener = new CRecordingListener;
        // The list takes a count of its own, so the test still has to release the one it got from
        // new, at the end of the round.
        data.AddParseActionDelegate(listener);

        data.facebookSetLinked(c.succeeded, c.linked);
        EXPECT_TRUE(listener->m_vecHeard.empty()) << "the notice waits for the main thread";
        Frame();
        EXPECT_EQ(data.GetMyFacebookLinked(), c.expectLinked) << i;
        EXPECT_EQ(data.GetMyFacebookId(), c.expectFacebookId) << i;
        EXPECT_EQ(data.GetMyFacebookName(), *c.expectFacebookId ? "Ada Lovelace" : "") << i;
        EXPECT_TRUE(data.IsMyDataLoaded()) << i;
        EXPECT_EQ(TakeCalls(), c.calls) << i;
        EXPECT_EQ(engine::FileUtils::getInstance()->isFileExist(m_cDir.file("dat0.bin")), c.saved) << i;
        EXPECT_EQ(listener->m_vecHeard,
                  (std::vector<std::string>{std::string("FacebookSetLinkedDone ") + (c.succeeded ? "1" : "0")}));
        // The snapshot must follow the record within the same frame, since it is read without
        // going through this object.
        EXPECT_EQ(COnlineUserSnapshot::Read().bFacebookLinked, c.expectLinked) << i;
        listener->release();
    }
}

TEST_F(ParseUserDataTest, ListenerListAddAndRemove) {
    auto* a = new CRecordingListener;
    auto* b = new CRecordingListener;
    auto* c = new CRecordingListener;
    {
        CParseUserData data;
        data.AddParseActionDelegate(a);
        data.AddParseActionDelegate(b);
        data.AddParseActionDelegate(a);
        // One count from new and one for each of its two entries.
        EXPECT_EQ(a->getReferenceCount(), 3u) << "one count per entry";
        EXPECT_EQ(b->getReferenceCount(), 2u);

        data.RemoveParseActionDelegate(c);  // not listed
        EXPECT_EQ(data.GetParseActionDelegateCount(), 3);
        // Asking to remove a listener that isn't listed must not release it, or its owner's count
        // would be lost.
        EXPECT_EQ(c->getReferenceCount(), 1u);

        data.RemoveParseActionDelegate(a);  // only its first entry goes
        EXPECT_EQ(data.GetParseActionDelegateCount(), 2);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        data.facebookLoginDone(true);
        Frame();
        EXPECT_EQ(b->m_vecHeard, (std::vector<std::string>{"FacebookLoginDone 1"}));
        // One of its two entries is left, so it hears the notice once.
        EXPECT_EQ(a->m_vecHeard, (std::vector<std::string>{"FacebookLoginDone 1"}));
    }
    // Going away, the holder detaches and releases every entry.
    EXPECT_EQ(a->m_nDetached, 1);
    EXPECT_EQ(b->m_nDetached, 1);
    EXPECT_EQ(c->m_nDetached, 0);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    // These are the counts from new, the last ones: reading the listeners' fields is possible only
    // before this.
    a->release();
    b->release();
    c->release();
}

// A listener that leaves the list when told, as a widget does when its action ends.
class CLeavingListener : public CRecordingListener {
public:
    explicit CLeavingListener(CParseUserData& data) : m_rcData(data) {}
    // The notice is recorded first because the removal may give up the last count and destroy this
    // object; nothing may touch a member after it.
    void PromosGetDone(bool b) override {
        CRecordingListener::PromosGetDone(b);
        m_rcData.RemoveParseActionDelegate(this);
    }

private:
    // A plain reference, so the listener must not be told anything once the holder has gone.
    CParseUserData& m_rcData;
};

TEST_F(ParseUserDataTest, NotificationsRunOnTheMainThreadInArrivalOrder) {
    CParseUserData data;
    data.PerformCleanAllData(false);
    auto* leaving = new CLeavingListener(data);
    auto* staying = new CRecordingListener;
    data.AddParseActionDelegate(leaving);
    data.AddParseActionDelegate(staying);
    leaving->release();  // the list's count keeps it

    // The calls mix promotions, requests and the logout on purpose: sorting or merging by kind
    // would change the order that is checked below.
    data.promoSetBegin();
    data.promoSetData("k", "", "All", "", "", "com.example", "https://x/k.png");
    data.promoSetEnd(true);
    data.socialSetFacebookSendRequest("ignored", "1005");
    data.socialSetFacebookSendAllRequestsDone(false);
    data.facebookLogoutDone(true);
    data.promoSetEnd(false);  // the same kind twice: both are told
    // Neither the notices nor the data may change before the frame, as callbacks can arrive on
    // another thread.
    EXPECT_TRUE(staying->m_vecHeard.empty());
    EXPECT_EQ(data.GetPromosCount(), 0);
    Frame();
    EXPECT_EQ(data.GetPromosCount(), 1);
    // The listener that leaves stands ahead of this one in the list. Its removal in the middle of
    // the round must not make this one miss the first notice.
    EXPECT_EQ(staying->m_vecHeard,
              (std::vector<std::string>{"PromosGetDone 1", "FacebookRequestSendDone 1005",
                                        "FacebookRequestsSendAllDone 0", "FacebookLogoutDone 1", "PromosGetDone 0"}));
    EXPECT_EQ(data.GetParseActionDelegateCount(), 1) << "the leaving listener left during its call";
    staying->release();
}

TEST_F(ParseUserDataTest, WorkPostedForAHolderThatWentIsDropped) {
    {
        // The object dies while its work is still queued, so the queued work must notice this
        // before it touches the object.
        CParseUserData data;
        data.parseUserSetObjectId("user-9");
        data.promoSetEnd(true);
    }
    Frame();  // nothing to touch, nothing crashes
    // The dropped id must not reach the disk either.
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(m_cDir.file("dat0.bin")));
}

TEST_F(ParseUserDataTest, FlagsOfTheBackendUser) {
    CParseUserData data;
    data.LoadAllData();
    data.socialSetFacebookFriend("1002", "Grace Hopper");
    data.parseUserRegistering();
    data.parseUserRecoveringByRefresh();
    data.parseUserRecoveringByLoginToFacebook();
    Frame();
    EXPECT_TRUE(data.IsRegistering());
    EXPECT_TRUE(data.IsRecoveringByRefresh());
    EXPECT_TRUE(data.IsRecoveringByLoginToFacebook());
    data.parseUserLoginDone(false);
    Frame();
    // The failed login leaves the flag standing, so the registration can still be completed by a
    // later one.
    EXPECT_TRUE(data.IsRegistering()) << "only a successful login ends the registration";
    data.parseUserLoginDone(true);
    Frame();
    EXPECT_FALSE(data.IsRegistering());

    // Tampered: everything is wiped and saved empty at once.
    data.SaveCacheFacebookFriends();
    data.parseUserTempered();
    Frame();
    EXPECT_TRUE(data.IsTempered());
    EXPECT_EQ(data.GetFacebookFriendsCount(), 0);
    // One friend was in the cache before the wipe, so reading zero back shows that the empty lists
    // reached the disk too.
    CParseUserData reread;
    reread.LoadAllData();
    EXPECT_EQ(reread.GetFacebookFriendsCount(), 0);

    // Handling the result clears the three flags together; the registration flag had already ended
    // with the login.
    data.ProcessEstablishAuthenticationResult();
    EXPECT_FALSE(data.IsTempered());
    EXPECT_FALSE(data.IsRecoveringByRefresh());
    EXPECT_FALSE(data.IsRecoveringByLoginToFacebook());
}

TEST_F(ParseUserDataTest, ServerPushIsSavedAsServerData) {
    CParseUserData data;
    data.LoadAllData();
    // Far from the clock, so that the two sources of time can't be mistaken for each other.
    SetStamp("MyDataServerTime", 1234.0);
    SetNow(T0 + 40);
    data.parseUserSetMyBestScore(2, 6000);
    data.parseUserSetDataDone();
    Frame();
    // Data from the server is saved under the server's stamp; T0 + 40 here would make it look like
    // a local change.
    EXPECT_EQ(Stamp("MyDataLocalTime"), 1234.0);
    EXPECT_EQ(Stamp("MyDataRefreshedTime"), double(T0 + 40));
    CParseUserData reread;
    reread.LoadMyDataLocal();
    EXPECT_EQ(reread.GetMyBestScore(2), 6000);
}

TEST_F(ParseUserDataTest, FirstRefreshCompletesTheRecordAndAuthenticates) {
    CParseUserData data;
    data.PerformCleanAllData(false);
    // Even a failed first refresh completes the record, so a launch without a connection still
    // gets as far as authenticating.
    data.parseUserRefreshFromServerDone(false);
    Frame();
    EXPECT_TRUE(data.IsMyDataLoaded());
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"establishAuthentication"}));
    // The record is loaded by now, so a further refresh, though it succeeds, doesn't authenticate
    // again.
    data.parseUserRefreshFromServerDone(true);
    Frame();
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(ParseUserDataTest, TheAccessTokenIsNeverLogged) {
    LogCapture log;
    CParseUserData data;
    data.PerformCleanAllData(false);
    data.facebookSetAccessToken("EAAB-secret-token");
    data.facebookSetAccessToken(nullptr);  // ignored
    Frame();
    // The null call must leave the earlier token in place, not clear it.
    EXPECT_TRUE(data.HasFacebookAccessToken());
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

// What the player would see of the operations goes to the presenter the
// launch injects: one notice for each operation asked with its widget that
// starts, none for one that is refused or asked without, and the pending
// start-up notices in their fixed order. Without a presenter the same calls
// run unseen.
TEST_F(ParseUserDataTest, EachStartedOperationAskedWithItsWidgetIsPresentedOnce) {
    struct CRecordingPresenter : IOnlineNoticePresenter {
        std::vector<K_ONLINE_NOTICE> vecNotices;
        void PresentOnlineNotice(K_ONLINE_NOTICE eNotice) override { vecNotices.push_back(eNotice); }
    };
    {
        // Declared before the data object and so destroyed after it: the data object is handed a
        // bare pointer to it.
        CRecordingPresenter presenter;
        CParseUserData data;
        data.PerformCleanAllData(false);
        data.SetNoticePresenter(&presenter);
        EXPECT_FALSE(data.TryToSaveMyDataToServer(true)) << "not signed in";
        SignIn(data, true);
        // Zeroed stamps lie far in the past, so no cooldown gets in the way of the calls below.
        for (const char* stamp : {"MyDataSaveToServerTime", "MyFriendsRefreshedTime", "GetFriendsToInviteTime",
                                  "FacebookRequestsRetrievedTime"}) {
            engine::SettingsStore::getInstance()->setDoubleForKey(stamp, 0.0);
        }
        EXPECT_TRUE(data.TryToSaveMyDataToServer(true));
        EXPECT_FALSE(data.TryToSaveMyDataToServer(true)) << "the save is still under way";
        EXPECT_FALSE(data.TryToRefreshMyDataFromServer(true)) << "one server operation at a time";
        // Starts like the others but is asked without its widget, which is why no notice for the
        // friends appears in the expected list.
        EXPECT_TRUE(data.TryToRefreshMyFriends(false));
        EXPECT_TRUE(data.TryToGetFriendsToInvite(true));
        EXPECT_TRUE(data.TryToRetrieveFacebookRequests(true));
        // The flags are raised in the reverse of the order in which they are presented, so the
        // order checked below can't come from their arrival.
        data.parseUserTempered();
        data.parseUserRecoveringByLoginToFacebook();
        data.parseUserRecoveringByRefresh();
        Frame();
        data.ProcessEstablishAuthenticationResult();
        data.ProcessEstablishAuthenticationResult();  // each flag was cleared by its notice
        // Three notices from the operations and three from the flags. The refused calls and the
        // second round of processing add nothing.
        EXPECT_EQ(presenter.vecNotices,
                  (std::vector<K_ONLINE_NOTICE>{
                      ONLINE_NOTICE_SAVE_MY_DATA_TO_SERVER, ONLINE_NOTICE_GET_FRIENDS_TO_INVITE,
                      ONLINE_NOTICE_RETRIEVE_FACEBOOK_REQUESTS, ONLINE_NOTICE_USER_RECOVERING_BY_REFRESH,
                      ONLINE_NOTICE_USER_RECOVERING_BY_LOGIN_TO_FACEBOOK, ONLINE_NOTICE_USER_TEMPERED}));

        data.SetNoticePresenter(nullptr);
        data.parseUserRecoveringByRefresh();
        Frame();
        data.ProcessEstablishAuthenticationResult();
        EXPECT_FALSE(data.IsRecoveringByRefresh()) << "handled even with nobody to show it";
        // Still the six from before: once taken away, the presenter is not called again.
        EXPECT_EQ(presenter.vecNotices.size(), 6u);
    }
}

// A screen's listener forwards exactly the notifications its target has a
// method for, under the same name, and nothing once the target has gone.
TEST_F(ParseUserDataTest, TheForwardingListenerReachesOnlyWhatItsTargetTakes) {
    // It has three of the notification methods and no base class, so the forwarder has to find out
    // from the type itself which ones it can pass on.
    struct STarget {
        std::vector<std::string> vecHeard;
        void ForceDetachParseActionDelegate() { vecHeard.push_back("detach"); }
        void FacebookLoginDone(bool b) { vecHeard.push_back(b ? "login 1" : "login 0"); }
        void FacebookRequestSendDone(const char* szId) { vecHeard.push_back(std::string("sent ") + szId); }
    } target;
    auto* forwarder = new CParseActionForwarder<STarget>(&target);
    // The calls go through the base type, as they do from the listener list, so those the target
    // lacks must still be accepted.
    CCParseActionDelegate* listener = forwarder;
    listener->MyDataSaveToServerDone(true);
    listener->FacebookLoginDone(false);
    listener->MyFriendsRefreshDone(true);
    listener->FacebookRequestSendDone("1002");
    listener->PromosGetDone(true);
    listener->ForceDetachParseActionDelegate();
    // Six notifications went in and three came out, in their order; the other three have no method
    // here and are dropped.
    EXPECT_EQ(target.vecHeard, (std::vector<std::string>{"login 0", "sent 1002", "detach"}));

    // Clearing this pointer is how a target that goes away takes its leave. The forwarder itself
    // may live on in a list, so it must then stay silent, even for the detach notice.
    forwarder->m_pcTarget = nullptr;
    listener->FacebookLoginDone(true);
    listener->ForceDetachParseActionDelegate();
    EXPECT_EQ(target.vecHeard.size(), 3u);
    listener->release();
}

}  // namespace
