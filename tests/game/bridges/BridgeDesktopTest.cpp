// The bridges on the desktop, where no Java VM exists: every outgoing call
// is skipped (one notice for the run, each method once at the debug level),
// boolean calls answer false, and incoming calls never create a bridge.
#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bridges/AdMobX.h"
#include "bridges/AnalyticsX.h"
#include "bridges/BridgeInstance.h"
#include "bridges/EveryplayX.h"
#include "bridges/GameCenterX.h"
#include "bridges/ParseX.h"
#include "bridges/ViralX.h"
#include "engine/base/Log.h"
#include "engine/jni/StaticMethod.h"
#include "support/LogCapture.h"

extern "C" {
// These definitions have no header here, so their signatures are repeated by hand. C linkage
// leaves parameter types out of the symbol name: a declaration that differs from its definition
// would still link, and the call would then be undefined behaviour.
void Java_com_orvane_AdMobX_AdMobXBridge_AdMobBannerDidFailToReceiveAdWithError(JNIEnv*, jclass, jstring);
void Java_com_orvane_GameCenterX_GameCenterXBridge_onSignIn(JNIEnv*, jclass, jboolean);
void Java_com_orvane_ParseX_ParseXBridge_parseUserSetObjectId(JNIEnv*, jclass, jstring);
void Java_com_orvane_ViralX_ViralXBridge_onViralRated(JNIEnv*, jclass);
}

namespace {

using engine_test::LogCapture;

// One skipped call and the Java method name its log line must carry. That name may differ from the
// C++ method: saveParseUserToServer() is expected as "doSaveParseUserToServer", and a purge as
// "destroy...Bridge".
struct OutgoingCall {
    const char* javaMethod;
    std::function<void()> call;
};

// Each row must cause exactly one skipped call to a Java method that no other row uses, since a
// method logs its name only once. The two rows with a boolean answer check it inside the lambda.
// The purge rows stand last, so every purge meets a bridge that the rows above have fetched; on a
// second pass the same rows create the bridges anew.
const std::vector<OutgoingCall>& EveryOutgoingCall() {
    static const std::vector<OutgoingCall> calls = {
        {"setAdUnitIdBanner", [] { AdMobX::sharedAdMobX()->setAdUnitIdBanner("id"); }},
        {"setAdUnitIdBoxPause", [] { AdMobX::sharedAdMobX()->setAdUnitIdBoxPause("id"); }},
        {"setAdUnitIdBoxExit", [] { AdMobX::sharedAdMobX()->setAdUnitIdBoxExit("id"); }},
        {"setAdUnitIdInterstitial", [] { AdMobX::sharedAdMobX()->setAdUnitIdInterstitial("id"); }},
        {"update", [] { AdMobX::sharedAdMobX()->update(1.f / 60); }},
        {"showBannerTop", [] { AdMobX::sharedAdMobX()->showBannerTop(); }},
        {"showBannerBottom", [] { AdMobX::sharedAdMobX()->showBannerBottom(); }},
        {"hideBanner", [] { AdMobX::sharedAdMobX()->hideBanner(); }},
        {"showBoxPause", [] { AdMobX::sharedAdMobX()->showBoxPause(); }},
        {"hideBoxPause", [] { AdMobX::sharedAdMobX()->hideBoxPause(); }},
        {"showBoxExit", [] { AdMobX::sharedAdMobX()->showBoxExit(); }},
        {"hideBoxExit", [] { AdMobX::sharedAdMobX()->hideBoxExit(); }},
        {"cacheInterstitial", [] { AdMobX::sharedAdMobX()->cacheInterstitial(); }},
        {"showInterstitial", [] { AdMobX::sharedAdMobX()->showInterstitial(); }},
        {"reportEvent", [] { AnalyticsX::sharedAnalyticsX()->reportEvent("a", "b", nullptr, ""); }},
        {"setup", [] { GameCenterX::sharedGameCenterX()->setup(); }},
        {"reSignIn", [] { GameCenterX::sharedGameCenterX()->reSignIn(); }},
        {"displayGameCenter", [] { GameCenterX::sharedGameCenterX()->displayGameCenter(); }},
        {"displayAchievements", [] { GameCenterX::sharedGameCenterX()->displayAchievements(); }},
        {"isReady", [] { EXPECT_FALSE(GameCenterX::sharedGameCenterX()->isReady()); }},
        {"submitScore", [] { GameCenterX::sharedGameCenterX()->submitScore("board", 5); }},
        {"displayLeaderboard", [] { GameCenterX::sharedGameCenterX()->displayLeaderboard("board"); }},
        {"unlock", [] { GameCenterX::sharedGameCenterX()->unlock("phase"); }},
        {"setApplicationIdAndClientKey", [] { ParseX::sharedParseX()->setApplicationIdAndClientKey("a", "k"); }},
        {"setFacebookAppId", [] { ParseX::sharedParseX()->setFacebookAppId("1"); }},
        {"establishAuthentication", [] { ParseX::sharedParseX()->establishAuthentication(); }},
        {"doSaveParseUserToServer", [] { ParseX::sharedParseX()->saveParseUserToServer(); }},
        {"doRefreshParseUserFromServer", [] { ParseX::sharedParseX()->refreshParseUserFromServer(); }},
        {"doCopyParseDataToLocal", [] { ParseX::sharedParseX()->copyParseDataToLocal(); }},
        {"doLoginToFacebook", [] { ParseX::sharedParseX()->loginToFacebook(); }},
        {"doLogoutFromFacebook", [] { ParseX::sharedParseX()->logoutFromFacebook(); }},
        {"doGetInviteList", [] { ParseX::sharedParseX()->getInviteList(); }},
        {"doRefreshMyFriends", [] { ParseX::sharedParseX()->refreshMyFriends(); }},
        {"doSendFacebookRequest", [] { ParseX::sharedParseX()->sendFacebookRequest("a", "b", "c", "d"); }},
        {"doRetreiveFacebookRequests", [] { ParseX::sharedParseX()->retreiveFacebookRequests(); }},
        {"doGetPromo", [] { ParseX::sharedParseX()->getPromo(); }},
        {"shareScore", [] { ViralX::sharedViralX()->shareScore("text"); }},
        {"shareTitle", [] { ViralX::sharedViralX()->shareTitle("text"); }},
        {"offerToRate", [] { ViralX::sharedViralX()->offerToRate(); }},
        {"offerToLike", [] { ViralX::sharedViralX()->offerToLike(); }},
        {"goToRate", [] { ViralX::sharedViralX()->goToRate(); }},
        {"goToLike", [] { ViralX::sharedViralX()->goToLike(); }},
        {"goToPrivacyPolicy", [] { ViralX::sharedViralX()->goToPrivacyPolicy(); }},
        {"isAppInstalled", [] { EXPECT_FALSE(ViralX::sharedViralX()->isAppInstalled("com.example")); }},
        {"openInAppSheet", [] { ViralX::sharedViralX()->openInAppSheet("com.example"); }},
        {"destroyAdMobXBridge", [] { AdMobX::purgeAdMobX(); }},
        {"destroyAnalyticsXBridge", [] { AnalyticsX::purgeAnalyticsX(); }},
        {"destroyGameCenterXBridge", [] { GameCenterX::purgeGameCenterX(); }},
        {"destroyParseXBridge", [] { ParseX::purgeParseX(); }},
        {"destroyViralXBridge", [] { ViralX::purgeViralX(); }},
    };
    return calls;
}

}  // namespace

// Must make the first skipped calls of the process. The notice comes once for the run, so a call
// skipped earlier would have used it up and the count below would be 0.
TEST(BridgeDesktop, EveryOutgoingCallIsSkippedWithOneLineForTheRunAndItsNameAtTheDebugLevel) {
    LogCapture log;
    // The lines with the method names are written at the debug level; with it off, the first row
    // would leave no line for the size check.
    engine::setLogDebugEnabled(true);
    int notices = 0;
    for (const OutgoingCall& outgoing : EveryOutgoingCall()) {
        outgoing.call();
        // Taking the lines also empties the capture, so each row is judged by the lines of its own
        // call alone.
        std::vector<std::string> lines = log.take();
        // The first row logs two lines, the notice and then its own. Dropping the notice leaves
        // one, so the checks below are the same for every row.
        if (!lines.empty() && lines[0] == "no Java VM: phone services are skipped") {
            ++notices;
            lines.erase(lines.begin());
        }
        // A fatal check, because the next lines read lines[0].
        ASSERT_EQ(lines.size(), 1u) << outgoing.javaMethod;
        EXPECT_NE(lines[0].find("no Java VM"), std::string::npos) << lines[0];
        // The dot before and the space after pin down the whole method name, so that a longer name
        // which merely contains it does not pass.
        EXPECT_NE(lines[0].find(std::string(".") + outgoing.javaMethod + " "), std::string::npos) << lines[0];
    }
    engine::setLogDebugEnabled(false);
    EXPECT_EQ(notices, 1) << "the run's notice comes once, with the first skipped call";
    // Once per method, not per call: the ad bridge's update runs every frame.
    // A listener still hears every skipped call.
    size_t heard = 0;
    // The listener holds a reference to a local counter, so it must be unset before the test
    // returns; otherwise a later skipped call would write to a dead variable.
    engine::jni::setSkippedCallListener([&heard](const char*, const char*) { ++heard; });
    for (const OutgoingCall& outgoing : EveryOutgoingCall()) outgoing.call();
    // The last rows have just purged the ad bridge, so the first of these updates creates it
    // again. Creating it adds no skipped call of its own, or the total below would not fit.
    for (int frame = 0; frame < 60; ++frame) AdMobX::sharedAdMobX()->update(1.f / 60);
    engine::jni::setSkippedCallListener(nullptr);
    EXPECT_TRUE(log.take().empty());
    // The table's 50 rows count once each, the purges included, and the 60 frames add one update
    // each: 110 in all.
    EXPECT_EQ(heard, EveryOutgoingCall().size() + 60);
}

// The capture opens before the bridge is fetched and is read once after the purge, so a captured
// line from any step between fails the test.
TEST(BridgeDesktop, VideoBridgeDoesNothingAtAll) {
    LogCapture log;
    EveryplayX* video = EveryplayX::sharedEveryplayX();
    video->establish("id", "secret");
    video->showEveryplay();
    video->startRecording();
    video->stopRecording();
    video->playLastRecording();
    video->showEveryplaySharingModal();
    video->setDeveloperData("Relax", "12");
    video->takeThumbnail();
    EveryplayX::purgeEveryplayX();
    EXPECT_TRUE(log.take().empty());
}

TEST(BridgeDesktop, IncomingCallsWithoutABridgeCreateNone) {
    // Earlier tests in the same process may have left bridges behind, the ad bridge for one. The
    // purges come before the capture opens, which keeps their own log lines out of the count
    // below.
    AdMobX::purgeAdMobX();
    GameCenterX::purgeGameCenterX();
    ParseX::purgeParseX();
    ViralX::purgeViralX();

    // No delegate means the Java strings are never read, so no env is needed.
    LogCapture log;
    const auto callEach = [] {
        Java_com_orvane_AdMobX_AdMobXBridge_AdMobBannerDidFailToReceiveAdWithError(nullptr, nullptr, nullptr);
        Java_com_orvane_GameCenterX_GameCenterXBridge_onSignIn(nullptr, nullptr, JNI_TRUE);
        Java_com_orvane_ParseX_ParseXBridge_parseUserSetObjectId(nullptr, nullptr, nullptr);
        Java_com_orvane_ViralX_ViralXBridge_onViralRated(nullptr, nullptr);
    };
    callEach();
    const std::vector<std::string> lines = log.take();
    // In the order of the calls in callEach, because the lines are compared by index.
    const char* const dropped[] = {"AdMobX.AdMobBannerDidFailToReceiveAdWithError dropped",
                                   "GameCenterX.onSignIn dropped", "ParseX.parseUserSetObjectId dropped",
                                   "ViralX.onViralRated dropped"};
    // A fatal check, since the loop uses the index of a line to read the array of expected texts.
    ASSERT_EQ(lines.size(), std::size(dropped));
    // Position 0 means that the line starts with the text; what follows it is left open.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].find(dropped[i]), 0u) << lines[i];
    // A Java side that keeps calling after the purge costs one line per method.
    callEach();
    EXPECT_TRUE(log.take().empty());

    // Peek() only looks. Asking through sharedAdMobX() would create the very bridge that must not
    // exist.
    EXPECT_EQ(BridgeInstance<AdMobX>::Peek(), nullptr);
    EXPECT_EQ(BridgeInstance<GameCenterX>::Peek(), nullptr);
    EXPECT_EQ(BridgeInstance<ParseX>::Peek(), nullptr);
    EXPECT_EQ(BridgeInstance<ViralX>::Peek(), nullptr);
}

TEST(BridgeDesktop, PurgeForgetsTheDelegate) {
    struct Rated : ViralXDelegate {
        void onViralRated() override {}
        void onViralLiked() override {}
    } delegate;
    ViralX::sharedViralX()->setDelegate(&delegate);
    // The hold is a temporary that ends with this statement, so nothing here still holds the
    // bridge when the purge runs.
    EXPECT_EQ(BridgeInstance<ViralX>::Hold().get()->getDelegate(), &delegate);
    ViralX::purgeViralX();
    // Has to come before the next check, where sharedViralX() creates a new bridge, one that
    // starts without a delegate.
    EXPECT_EQ(BridgeInstance<ViralX>::Hold().get(), nullptr);
    EXPECT_EQ(ViralX::sharedViralX()->getDelegate(), nullptr);
}
