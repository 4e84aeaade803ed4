// test-label: threads
// Purging a bridge while Java threads call in (plain threads stand for them):
// the purge must not free the bridge under a call that is inside, and calls
// that come after it find no bridge.
#include <gtest/gtest.h>
#include <jni.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "bridges/BridgeInstance.h"
#include "bridges/ViralX.h"

extern "C" {
void Java_com_orvane_ViralX_ViralXBridge_onViralRated(JNIEnv*, jclass);
void Java_com_orvane_ViralX_ViralXBridge_onViralLiked(JNIEnv*, jclass);
}

namespace {

// Polls until the condition holds or ten seconds pass.
bool WaitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

struct CountingDelegate : ViralXDelegate {
    void onViralRated() override { ++nCalls; }
    void onViralLiked() override { ++nCalls; }
    std::atomic<int> nCalls{0};
};

}  // namespace

TEST(BridgePurge, PurgeReturnsOnlyAfterTheCallInsideHasLeft) {
    struct HeldInside : ViralXDelegate {
        void onViralRated() override {
            bInside = true;
            // Stays inside until the purge has taken the bridge away.
            bSawPurge = WaitFor([] { return BridgeInstance<ViralX>::Peek() == nullptr; });
            bLeft = true;
        }
        void onViralLiked() override {}
        std::atomic<bool> bInside{false};
        std::atomic<bool> bSawPurge{false};
        std::atomic<bool> bLeft{false};
    } delegate;
    ViralX::sharedViralX()->setDelegate(&delegate);

    std::thread java([] { Java_com_orvane_ViralX_ViralXBridge_onViralRated(nullptr, nullptr); });
    ASSERT_TRUE(WaitFor([&] { return delegate.bInside.load(); }));
    ViralX::purgeViralX();
    EXPECT_TRUE(delegate.bLeft.load()) << "the purge freed the bridge while a call was inside";
    java.join();
    EXPECT_TRUE(delegate.bSawPurge.load());
}

// Under ASan the old purge shows here as a use after free: a caller read the
// delegate from a bridge that the purge had just deleted.
TEST(BridgePurge, CallsRacingRepeatedPurgesNeverReadAFreedBridge) {
    CountingDelegate delegate;
    std::atomic<bool> stop{false};
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t) {
        callers.emplace_back([&stop] {
            while (!stop.load()) Java_com_orvane_ViralX_ViralXBridge_onViralLiked(nullptr, nullptr);
        });
    }
    for (int round = 0; round < 2000; ++round) {
        ViralX::sharedViralX()->setDelegate(&delegate);
        // Let some calls through before the next purge.
        const int before = delegate.nCalls.load();
        WaitFor([&] { return delegate.nCalls.load() != before; });
        ViralX::purgeViralX();
    }
    stop = true;
    for (std::thread& caller : callers) caller.join();
    EXPECT_EQ(BridgeInstance<ViralX>::Peek(), nullptr);
}
