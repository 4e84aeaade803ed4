// test-label: threads
// The bridge's callbacks from several plain threads at once (as Java
// threads make them) while the main thread reads the lists and the record
// every frame: under ThreadSanitizer nothing may race, and once everything
// has arrived each thread's callbacks have all taken effect, in its order.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "bridges/OnlineUserSnapshot.h"
#include "online/ParseUserData.h"
#include "support/online/OnlineFixture.h"

using namespace online_test;

namespace {

class CallbackThreadsTest : public OnlineTest {};

TEST_F(CallbackThreadsTest, CallbacksFromManyThreadsReachOnlyTheMainThread) {
    constexpr int THREADS = 4;
    constexpr int FRIENDS_PER_THREAD = 200;
    CParseUserData data;
    data.PerformCleanAllData(false);
    auto* listener = new CRecordingListener;
    data.AddParseActionDelegate(listener);

    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&data, &finished, t] {
            const std::string prefix = "t" + std::to_string(t) + "-";
            for (int i = 0; i < FRIENDS_PER_THREAD; ++i) {
                const std::string id = prefix + std::to_string(i);
                data.socialSetFacebookFriend(id.c_str(), "Friend Name");
                data.socialSetParseFriend(("p" + id).c_str(), id.c_str(), i);
                data.inviteSetFriend(id.c_str(), "Invite Me", "https://cdn.example/p/x_n.jpg");
                data.parseUserSetMyBestScore(t % 3, i);
                data.facebookSetIdAndName(id.c_str(), "Me");
            }
            data.socialMyFriendsRefreshDone(true);
            finished.fetch_add(1);
        });
    }
    // The main thread reads everything each frame while the threads write,
    // and at least until it has read something of theirs (fast threads may
    // be done before its first frame).
    size_t reads = 0;
    for (int frame = 0; (finished.load() < THREADS || reads == 0) && frame < 100000; ++frame) {
        Frame();
        for (int i = 0; i < data.GetFacebookFriendsCount(); ++i) reads += data.GetFacebookFriend(i)->name.size();
        for (int i = 0; i < data.GetParseFriendsCount(); ++i) reads += data.GetParseFriend(i)->firstName.size();
        reads += size_t(data.GetInviteFriendsCount() + data.GetMyBestScore(1)) + data.GetMyFacebookId().size();
        reads += COnlineUserSnapshot::Read().strFacebookId.size();
    }
    for (std::thread& thread : threads) thread.join();
    Frame();
    EXPECT_GT(reads, 0u);

    EXPECT_EQ(data.GetFacebookFriendsCount(), THREADS * FRIENDS_PER_THREAD);
    EXPECT_EQ(data.GetParseFriendsCount(), THREADS * FRIENDS_PER_THREAD);
    EXPECT_EQ(data.GetInviteFriendsCount(), THREADS * FRIENDS_PER_THREAD);
    for (int i = 0; i < data.GetParseFriendsCount(); ++i) {
        EXPECT_EQ(data.GetParseFriend(i)->firstName, "Friend") << "each thread's friend came before its player";
    }
    for (int mode = 0; mode < 3; ++mode) EXPECT_EQ(data.GetMyBestScore(mode), FRIENDS_PER_THREAD - 1);
    EXPECT_EQ(listener->m_vecHeard, std::vector<std::string>(THREADS, "MyFriendsRefreshDone 1"));
    listener->release();
}

}  // namespace
