// The ads layer's pacing of the ad bridge under fixed-step frames: updates
// about once a frame while anything is shown, and for 3 s after the banner
// is hidden. The desktop bridge skips every call and tells a listener, which
// shows what the Java side would have been asked.
#include "app/AdsLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/jni/StaticMethod.h"
#include "engine/scene/Scene.h"
#include "support/FixedStepDirector.h"
#include "support/LogCapture.h"

using engine_test::LogCapture;

namespace {

class AdsLayerTest : public engine_test::FixedStepDirector {
protected:
    void SetUp() override {
        FixedStepDirector::SetUp();
        m_ads = CAdsLayer::create();
        scene()->addChild(m_ads);
        engine::jni::setSkippedCallListener([this](const char* classPath, const char* name) {
            m_calls.push_back(std::string(classPath) + "." + name);
        });
    }
    void TearDown() override {
        engine::jni::setSkippedCallListener(nullptr);
        FixedStepDirector::TearDown();
    }

    // Bridge calls of a name since the last count.
    int Count(const char* method) {
        int n = 0;
        const std::string call = std::string("com/orvane/AdMobX/AdMobXBridge.") + method;
        for (const std::string& made : m_calls) n += made == call;
        return n;
    }
    int TakeUpdates() {
        const int n = Count("update");
        m_calls.clear();
        return n;
    }

    CAdsLayer* m_ads = nullptr;
    std::vector<std::string> m_calls;  // the main thread's alone
};

TEST_F(AdsLayerTest, NothingShownMeansNoUpdates) {
    step(30);
    EXPECT_EQ(TakeUpdates(), 0);
}

TEST_F(AdsLayerTest, EachShownThingKeepsTheBridgeUpdated) {
    struct ShowCase {
        const char* name;
        bool (CAdsLayer::*start)();
        bool (CAdsLayer::*stop)();
    };
    const ShowCase cases[] = {
        {"pause box", &CAdsLayer::BoxPauseStartDisplayAds, &CAdsLayer::BoxPauseStopDisplayAds},
        {"exit box", &CAdsLayer::BoxExitStartDisplayAds, &CAdsLayer::BoxExitStopDisplayAds},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE((m_ads->*c.start)());
        EXPECT_FALSE((m_ads->*c.start)());
        TakeUpdates();
        // 1/60 s is just below the 0.016667 s threshold: every second frame.
        step(60);
        EXPECT_EQ(TakeUpdates(), 30);
        EXPECT_TRUE((m_ads->*c.stop)());
        EXPECT_FALSE((m_ads->*c.stop)());
        step(60);
        EXPECT_EQ(TakeUpdates(), 0) << "boxes have no countdown";
    }
}

TEST_F(AdsLayerTest, HidingTheBannerKeepsUpdatingForThreeSeconds) {
    EXPECT_TRUE(m_ads->BannerStartDisplayAds(true));
    EXPECT_FALSE(m_ads->BannerStartDisplayAds(false));
    EXPECT_EQ(Count("showBannerBottom"), 1);
    EXPECT_EQ(Count("showBannerTop"), 0);
    step(60);
    EXPECT_EQ(TakeUpdates(), 30);

    EXPECT_TRUE(m_ads->BannerStopDisplayAds());
    EXPECT_FALSE(m_ads->BannerStopDisplayAds());
    EXPECT_FLOAT_EQ(m_ads->GetPostBannerCountdown(), 3.f);
    TakeUpdates();
    // Every frame of the countdown updates the bridge with the frame time.
    struct CountdownCase {
        int frames;
        int updates;
    };
    const CountdownCase cases[] = {{60, 60}, {60, 60}, {60, 60}, {1, 1}, {60, 0}};
    for (const CountdownCase& c : cases) {
        step(c.frames);
        EXPECT_EQ(TakeUpdates(), c.updates) << "countdown " << m_ads->GetPostBannerCountdown();
    }
}

TEST_F(AdsLayerTest, ALayerDestroyedWithTheBannerUpHidesIt) {
    m_ads->BannerStartDisplayAds(false);
    EXPECT_EQ(Count("showBannerTop"), 1);
    m_ads->removeFromParent();
    m_ads = nullptr;
    step();
    EXPECT_EQ(Count("hideBanner"), 1);
}

}  // namespace
