// test-label: threads
// The Java side asks its questions from its own threads while the game
// publishes new answers: every answer read is one that was published whole
// (never a torn mix of two snapshots), and the thread sanitizer sees no race.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "bridges/BridgeQueries.h"
#include "bridges/OnlineUserSnapshot.h"

TEST(BridgeQueriesThreads, JavaThreadsReadWholeAnswersWhileTheGamePublishes) {
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::vector<std::thread> javaThreads;
    for (int t = 0; t < 4; ++t) {
        javaThreads.emplace_back([&] {
            while (!stop.load()) {
                // Each snapshot's id repeats its best phase, so a mix of two shows.
                const std::string id = CBridgeQueries::GetUserObjectId();
                const int phase = CBridgeQueries::GetMyBestPhase();
                const SOnlineUserSnapshot snapshot = COnlineUserSnapshot::Read();
                if (!snapshot.strObjectId.empty() &&
                    snapshot.strObjectId != "id" + std::to_string(snapshot.nMyBestPhase))
                    ++torn;
                (void)id;
                (void)phase;
                (void)CBridgeQueries::GetDesignPivotBottom();
                (void)CBridgeQueries::IsGameCenterSignedIn();
            }
        });
    }
    for (int i = 0; i < 2000; ++i) {
        SOnlineUserSnapshot snapshot;
        snapshot.bMyDataLoaded = true;
        snapshot.nMyBestPhase = i;
        snapshot.strObjectId = "id" + std::to_string(i);
        COnlineUserSnapshot::Publish(snapshot);
        CBridgeQueries::PublishAdLayout(float(i), 100.f);
        CBridgeQueries::PublishGameCenterSignedIn(i % 2 == 0);
    }
    stop = true;
    for (std::thread& thread : javaThreads) thread.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(CBridgeQueries::GetMyBestPhase(), 1999);
    EXPECT_EQ(CBridgeQueries::GetUserObjectId(), "id1999");
}
