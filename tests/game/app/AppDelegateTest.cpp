// test-label: e2e
// The delegate's launch and shutdown sequences, run whole on the offscreen
// view: holders and saved data before the first scene, the volumes from the
// settings file, the bridges handed their settings (seen through the
// desktop bridges' log lines) in order, and the bridges released in order.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "app/AppDataAccessHelper.h"
#include "app/ScreenGeometry.h"
#include "bridges/AdMobX.h"
#include "bridges/BridgeInstance.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "persistence/CommonUserData.h"
#include "shell/AppDelegate.h"
#include "shell/TransitionHelper.h"
#include "support/app/LaunchedGame.h"
#include "util/MessageData.h"

using namespace engine;

namespace {

// Adds nothing to LaunchedGame beyond a suite name. The tests share one order: settings are
// written first, because Launch() is what reads them, and the state of the singletons and the
// recorded bridge calls is checked afterwards.
class AppDelegateTest : public app_test::LaunchedGame {};

TEST_F(AppDelegateTest, LaunchEstablishesHoldersAndLoadsDataBeforeTheFirstScene) {
    WriteSettings({{"TotalPlayGlobal", 7}, {"SettingBGM", 0}});
    Launch();

    EXPECT_TRUE(g_sScreen.bContentScaleApplied);
    EXPECT_FLOAT_EQ(g_sScreen.fScreenWidth, 640);
    EXPECT_FLOAT_EQ(g_sScreen.fPivotTop, 960);
    EXPECT_FLOAT_EQ(Application::getInstance()->getContentScaleFactor(), 1.f);

    CAppData* appData = Delegate()->GetAppData();
    // The helper's static pointers are compared by address with what the delegate owns, so a
    // helper pointing at a second, equal-looking object would fail here.
    EXPECT_EQ(CAppDataAccessHelper::m_pcApplication, Delegate());
    EXPECT_EQ(CAppDataAccessHelper::m_pcAppData, appData);
    // The casts compare raw addresses with no base-class adjustment, so this holds only if both
    // pointers name the very same start of the object.
    EXPECT_EQ(static_cast<void*>(CAppDataAccessHelper::m_pcUserData), static_cast<void*>(appData));
    EXPECT_EQ(CAppDataAccessHelper::m_pcCommonUserData, appData->GetUserData()->GetCommonUserData());
    EXPECT_EQ(CAppDataAccessHelper::m_pcAdsDelegate, appData->GetUserData()->GetAdsDelegate());
    EXPECT_EQ(AdMobX::sharedAdMobX()->getDelegate(), CAppDataAccessHelper::m_pcAdsDelegate);
    EXPECT_EQ(appData->GetWritablePath(), WritablePath());

    // The saved data is in before any scene layer exists: the root scene
    // holds only its three permanent layers until the first frames run.
    EXPECT_EQ(CAppDataAccessHelper::m_pcCommonUserData->GetTotalPlayGlobal(), 7);
    EXPECT_TRUE(CAppDataAccessHelper::m_pcCommonUserData->IsAdsStarted());
    Scene* root = CTransitionHelper::getInstance()->GetRootScene();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), root);
    EXPECT_EQ(root->getChildrenCount(), 3u);
    // Launch() alone steps no frame into a game scene, so the switcher has no current child yet.
    EXPECT_EQ(CTransitionHelper::getInstance()->GetCurrentSceneChild(), nullptr);
}

// One row: the two switches as stored in the settings file, then the music and effects volumes the
// audio engine must report after launch.
struct VolumeCase {
    int bgm, sfx;
    float music, effects;
};

// TEST_P needs a fixture that carries a parameter, hence a class apart from AppDelegateTest.
class AppDelegateVolumeTest : public app_test::LaunchedGame, public testing::WithParamInterface<VolumeCase> {};

TEST_P(AppDelegateVolumeTest, VolumesFollowTheSettings) {
    const VolumeCase& c = GetParam();
    WriteSettings({{"SettingBGM", c.bgm}, {"SettingSFX", c.sfx}});
    Launch();
    EXPECT_FLOAT_EQ(AudioEngine::getInstance().musicVolume(), c.music);
    EXPECT_FLOAT_EQ(AudioEngine::getInstance().effectsVolume(), c.effects);
}

// All four on/off combinations, so a switch that touched the wrong volume would show: {0, 1} must
// silence the music yet leave the effects at 0.6.
INSTANTIATE_TEST_SUITE_P(Settings, AppDelegateVolumeTest,
                         testing::Values(VolumeCase{1, 1, 0.3f, 0.6f}, VolumeCase{0, 1, 0.f, 0.6f},
                                         VolumeCase{1, 0, 0.3f, 0.f}, VolumeCase{0, 0, 0.f, 0.f}));

TEST_F(AppDelegateTest, BridgesAreHandedTheirSettingsInOrder) {
    WriteSettings({{"GameCenterSignedIn", 1}});
    Launch();
    // The whole list is compared, so a missing, extra or swapped call fails. "reSignIn" belongs in
    // it only because GameCenterSignedIn was written as 1.
    const std::vector<std::string> expected = {
        "setAdUnitIdBanner",
        "setAdUnitIdBoxPause",
        "setAdUnitIdBoxExit",
        "setAdUnitIdInterstitial",
        "setup",
        "reSignIn",
        "reportEvent",
        "setApplicationIdAndClientKey",
        "setFacebookAppId",
        "establishAuthentication",
    };
    EXPECT_EQ(TakeBridgeCalls(), expected);
}

TEST_F(AppDelegateTest, SilentSignInOnlyWhenSignedInBefore) {
    Launch();
    const std::vector<std::string> calls = TakeBridgeCalls();
    // Without this check an empty call list would satisfy the next expectation, and the test would
    // pass even if no bridge had been set up.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "setup"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "reSignIn"), calls.end());
}

TEST_F(AppDelegateTest, ShutdownReleasesBridgesThenTheSceneSwitcher) {
    LaunchToTrackScene();
    // Drops the calls made during launch, so the list taken after Terminate() holds the shutdown's
    // alone.
    TakeBridgeCalls();
    Terminate();
    const std::vector<std::string> expected = {"destroyAdMobXBridge", "destroyAnalyticsXBridge",
                                               "destroyGameCenterXBridge", "destroyParseXBridge",
                                               "destroyViralXBridge"};
    EXPECT_EQ(TakeBridgeCalls(), expected);
    // Read through the helper after Terminate(), so the common user data has to outlive the
    // shutdown sequence. Launch left this flag true.
    EXPECT_FALSE(CAppDataAccessHelper::m_pcCommonUserData->IsAdsStarted());
    // The peek calls can answer null, which is how the test sees that the instances are gone.
    EXPECT_EQ(CTransitionHelper::peekInstance(), nullptr);
    EXPECT_EQ(BridgeInstance<AdMobX>::Peek(), nullptr);
}

TEST_F(AppDelegateTest, BackgroundStopsFramesAndForegroundStartsThem) {
    LaunchToTrackScene();
    // No frame is stepped between the calls: each handler must change the animating state by
    // itself before it returns.
    Delegate()->applicationDidEnterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(Log().contains("Application entered the background"));
    Delegate()->applicationWillEnterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(Log().contains("Application returns to the foreground"));
}

TEST_F(AppDelegateTest, CacheDirectoriesAreMadeAndSearched) {
    // Taken before Launch(), which appends to this list. The final comparison therefore demands
    // the old paths first and unchanged, then the six new ones in the order of the loop.
    const std::vector<std::string> before = FileUtils::getInstance()->getSearchPaths();
    Launch();
    const std::string cache = WritablePath() + "cache/";
    EXPECT_EQ(Delegate()->GetAppData()->GetCacheDirectory(), cache);
    std::vector<std::string> expected = before;
    for (const std::string& path : {WritablePath(), cache, cache + "profile_pics/", cache + "invite_pics/",
                                    cache + "screen_shot/", cache + "icon_promo/"}) {
        expected.push_back(path);
        EXPECT_TRUE(FileUtils::getInstance()->isDirectoryExist(path)) << path;
        // The cache holds what came from outside: the player's alone.
        struct stat info {};
        // The writable path is exempt from the permission check. A failed stat skips it too, but a
        // missing folder has already failed the expectation above.
        if (path != WritablePath() && ::stat(path.c_str(), &info) == 0) {
            // The mask drops the file-type bits that st_mode also carries; 0700 leaves read, write
            // and search to the owner and nothing to group or others.
            EXPECT_EQ(info.st_mode & 0777, 0700u) << path;
        }
    }
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths(), expected);
}

TEST_F(AppDelegateTest, TheHostsLanguageReachesTheMessages) {
    // Set ahead of Launch(), so the choice is already in place when the launch sequence runs.
    Delegate()->setLanguageOverride("ja");  // what the host does with --lang
    Launch();
    EXPECT_STREQ(CMessageData::Get(MSG_WELCOME), CMessageData::Get(MSG_WELCOME, MESSAGE_LANGUAGE_JAPANESE));
    // Guards the check above: if the Japanese text were the same as the English, that one would
    // pass without the override having any effect.
    EXPECT_STRNE(CMessageData::Get(MSG_WELCOME), CMessageData::Get(MSG_WELCOME, MESSAGE_LANGUAGE_ENGLISH));
}

}  // namespace
