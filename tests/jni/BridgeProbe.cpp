// The test's probe library: natives of velmo.jni.Probe. Loaded into the same
// VM after the game's library and linked against it, so it shares the
// game's bridge singletons and data as long as it reaches them through the
// game's own functions: the VM loads each library with local binding, so
// data defined inline in a header would get a second copy here.
#include <jni.h>
#include <jvmti.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/AdsDelegate.h"
#include "app/AppDataAccessHelper.h"
#include "app/ScreenGeometry.h"
#include "bridges/AdMobX.h"
#include "bridges/AnalyticsX.h"
#include "bridges/GameCenterX.h"
#include "bridges/OnlineUserSnapshot.h"
#include "bridges/ParseX.h"
#include "bridges/ViralX.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/jni/JavaString.h"
#include "engine/jni/StaticMethod.h"
#include "engine/storage/FileUtils.h"
#include "online/ParseUserData.h"
#include "persistence/CommonUserData.h"
#include "support/jni/RecordingDelegate.h"

using engine::jni::StringArgument;

namespace {

RecordingDelegate g_recorder;
CAdsDelegate g_adsDelegate;

std::mutex g_logMutex;
std::vector<std::string> g_logLines;

// The VM's own FindClass and GetStaticMethodID, wrapped to count the calls
// the game makes for its bridge classes.
std::atomic<int> g_bridgeClassLookups{0};
std::atomic<int> g_staticMethodLookups{0};
jclass(JNICALL* g_findClass)(JNIEnv*, const char*) = nullptr;
jmethodID(JNICALL* g_getStaticMethodId)(JNIEnv*, jclass, const char*, const char*) = nullptr;

jclass JNICALL CountingFindClass(JNIEnv* env, const char* name) {
    if (std::strncmp(name, "com/orvane/", 11) == 0) ++g_bridgeClassLookups;
    return g_findClass(env, name);
}

jmethodID JNICALL CountingGetStaticMethodId(JNIEnv* env, jclass owner, const char* name, const char* signature) {
    ++g_staticMethodLookups;
    return g_getStaticMethodId(env, owner, name, signature);
}

jobjectArray NewStringArray(JNIEnv* env, const std::vector<std::string>& lines) {
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
    for (size_t i = 0; i < lines.size(); ++i) {
        jstring line = engine::jni::newJavaString(env, lines[i].c_str());
        env->SetObjectArrayElement(array, static_cast<jsize>(i), line);
        env->DeleteLocalRef(line);
    }
    env->DeleteLocalRef(stringClass);
    return array;
}

}  // namespace

#define PROBE_NATIVE(type, name) extern "C" JNIEXPORT type JNICALL Java_velmo_jni_Probe_##name

PROBE_NATIVE(void, installRecorders)(JNIEnv*, jclass) {
    AdMobX::sharedAdMobX()->setDelegate(&g_recorder);
    GameCenterX::sharedGameCenterX()->setDelegate(&g_recorder);
    ParseX::sharedParseX()->setDelegate(&g_recorder);
    ViralX::sharedViralX()->setDelegate(&g_recorder);
}

PROBE_NATIVE(void, installAdsDelegate)(JNIEnv*, jclass) { AdMobX::sharedAdMobX()->setDelegate(&g_adsDelegate); }

PROBE_NATIVE(void, clearDelegates)(JNIEnv*, jclass) {
    AdMobX::sharedAdMobX()->setDelegate(nullptr);
    GameCenterX::sharedGameCenterX()->setDelegate(nullptr);
    ParseX::sharedParseX()->setDelegate(nullptr);
    ViralX::sharedViralX()->setDelegate(nullptr);
}

PROBE_NATIVE(jobjectArray, takeDelegateCalls)(JNIEnv* env, jclass) { return NewStringArray(env, g_recorder.Take()); }

// Puts the counting wrappers into every thread's JNI function table.
PROBE_NATIVE(jboolean, countLookups)(JNIEnv* env, jclass) {
    JavaVM* vm = nullptr;
    jvmtiEnv* jvmti = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK || vm->GetEnv(reinterpret_cast<void**>(&jvmti), JVMTI_VERSION_1_2) != JNI_OK) {
        return JNI_FALSE;
    }
    jniNativeInterface* table = nullptr;
    if (jvmti->GetJNIFunctionTable(&table) != JVMTI_ERROR_NONE) return JNI_FALSE;
    g_findClass = table->FindClass;
    g_getStaticMethodId = table->GetStaticMethodID;
    table->FindClass = CountingFindClass;
    table->GetStaticMethodID = CountingGetStaticMethodId;
    const bool installed = jvmti->SetJNIFunctionTable(table) == JVMTI_ERROR_NONE;
    jvmti->Deallocate(reinterpret_cast<unsigned char*>(table));
    return installed ? JNI_TRUE : JNI_FALSE;
}

// { bridge-class FindClass calls, GetStaticMethodID calls } so far.
PROBE_NATIVE(jintArray, lookupCounts)(JNIEnv* env, jclass) {
    const jint counts[2] = {g_bridgeClassLookups.load(), g_staticMethodLookups.load()};
    jintArray array = env->NewIntArray(2);
    env->SetIntArrayRegion(array, 0, 2, counts);
    return array;
}

// While on, the game's debug-log lines are kept for takeLog instead of
// going to stderr.
PROBE_NATIVE(void, captureLog)(JNIEnv*, jclass, jboolean on) {
    if (on == JNI_TRUE) {
        engine::setLogSink([](const std::string& line) {
            std::lock_guard<std::mutex> lock(g_logMutex);
            g_logLines.push_back(line);
        });
    } else {
        engine::setLogSink(nullptr);
    }
}

PROBE_NATIVE(jobjectArray, takeLog)(JNIEnv* env, jclass) {
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(g_logMutex);
        lines.swap(g_logLines);
    }
    return NewStringArray(env, lines);
}

// Every outgoing operation once, in a fixed order the Java side checks;
// some strings are null or beyond the BMP on purpose.
PROBE_NATIVE(void, callEveryOutgoing)(JNIEnv*, jclass) {
    AdMobX* ads = AdMobX::sharedAdMobX();
    ads->setAdUnitIdBanner("banner-id");
    ads->setAdUnitIdBoxPause("pause-id");
    ads->setAdUnitIdBoxExit("exit-id");
    ads->setAdUnitIdInterstitial(nullptr);
    ads->update(0.25f);
    ads->showBannerTop();
    ads->showBannerBottom();
    ads->hideBanner();
    ads->showBoxPause();
    ads->hideBoxPause();
    ads->showBoxExit();
    ads->hideBoxExit();
    ads->cacheInterstitial();
    ads->showInterstitial();

    AnalyticsX::sharedAnalyticsX()->reportEvent("screen", "boot", "", "");

    GameCenterX* games = GameCenterX::sharedGameCenterX();
    games->setup();
    games->reSignIn();
    games->displayGameCenter();
    games->displayAchievements();
    games->submitScore("board-relax", -7);
    games->displayLeaderboard("board-relax");
    games->unlock("phase-13");

    ParseX* online = ParseX::sharedParseX();
    online->setApplicationIdAndClientKey("app-id", "client-key");
    online->setFacebookAppId("123456789012345");
    online->establishAuthentication();
    online->saveParseUserToServer();
    online->refreshParseUserFromServer();
    online->copyParseDataToLocal();
    online->loginToFacebook();
    online->logoutFromFacebook();
    online->getInviteList();
    online->refreshMyFriends();
    online->sendFacebookRequest("get_invite", "1,2,3", "Invite Friends!", "Play together with Friends!");
    online->retreiveFacebookRequests();
    online->getPromo();

    ViralX* viral = ViralX::sharedViralX();
    viral->shareScore("Wow! \xC3\xA9\xE2\x82\xAC \xF0\x9F\x98\x80 #velmo");
    viral->shareTitle("");
    viral->offerToRate();
    viral->offerToLike();
    viral->goToRate();
    viral->goToLike();
    viral->goToPrivacyPolicy();  // throws in the fixture
    viral->openInAppSheet("com.example.promo");
}

PROBE_NATIVE(jboolean, callIsReady)(JNIEnv*, jclass) {
    return GameCenterX::sharedGameCenterX()->isReady() ? JNI_TRUE : JNI_FALSE;
}

// Lookups that must fail: an unknown method, a known one under another
// signature, an unknown class. True when any of them answered true.
PROBE_NATIVE(jboolean, callMissingMethods)(JNIEnv*, jclass) {
    using engine::jni::JavaClass;
    using engine::jni::StaticMethod;
    static JavaClass gameCenter("com/orvane/GameCenterX/GameCenterXBridge");
    static JavaClass noSuchBridge("com/orvane/GameCenterX/NoSuchBridge");
    static StaticMethod otherSignature(gameCenter, "submitScore", "(Ljava/lang/String;)V");
    static StaticMethod unknownMethod(gameCenter, "isSignedIn", "()Z");
    static StaticMethod otherBooleanSignature(gameCenter, "isReady", "(I)Z");
    static StaticMethod unknownClass(noSuchBridge, "isReady", "()Z");
    otherSignature.callVoid("board-relax");
    const bool anyAnswer =
        unknownMethod.callBoolean() || otherBooleanSignature.callBoolean(1) || unknownClass.callBoolean();
    return anyAnswer ? JNI_TRUE : JNI_FALSE;
}

PROBE_NATIVE(jboolean, callIsAppInstalled)(JNIEnv* env, jclass, jstring packageName) {
    return ViralX::sharedViralX()->isAppInstalled(StringArgument(env, packageName).get()) ? JNI_TRUE : JNI_FALSE;
}

// A thread the VM has never seen: the bridge must attach it to call Java.
PROBE_NATIVE(void, reportEventFromNativeThread)(JNIEnv* env, jclass, jstring action) {
    const std::string text = StringArgument(env, action).get();
    std::thread([text] { AnalyticsX::sharedAnalyticsX()->reportEvent("native", text.c_str(), "", ""); }).join();
}

PROBE_NATIVE(void, callAdsDelegateSlots)(JNIEnv* env, jclass, jstring errorText) {
    const StringArgument error(env, errorText);
    AdMobXDelegate& ads = g_adsDelegate;
    ads.AdMobBannerDidReceiveAd();
    ads.AdMobBannerDidFailToReceiveAdWithError(error.get());
    ads.AdMobBannerWillPresentScreen();
    ads.AdMobBannerWillDismissScreen();
    ads.AdMobBannerDidDismissScreen();
    ads.AdMobBannerWillLeaveApplication();
    ads.AdMobInterstitialDidReceiveAd();
    ads.AdMobInterstitialDidFailToReceiveAdWithError(error.get());
    ads.AdMobInterstitialWillPresentScreen();
    ads.AdMobInterstitialWillDismissScreen();
    ads.AdMobInterstitialDidDismissScreen();
    ads.AdMobInterstitialWillLeaveApplication();
    ads.IAdBannerWillLoadAd();
    ads.IAdBannerDidLoadAd();
    ads.IAdBannerDidFailToReceiveAdWithError(error.get());
    ads.IAdBannerActionShouldBegin();
    ads.IAdBannerActionDidFinish();
    ads.IAdInterstitialDidUnload();
    ads.IAdInterstitialDidFailWithError(error.get());
    ads.IAdInterstitialWillLoad();
    ads.IAdInterstitialDidLoad();
    ads.IAdInterstitialActionShouldBegin();
    ads.IAdInterstitialActionDidFinish();
}

PROBE_NATIVE(void, purgeBridges)(JNIEnv*, jclass) {
    AdMobX::purgeAdMobX();
    AnalyticsX::purgeAnalyticsX();
    GameCenterX::purgeGameCenterX();
    ParseX::purgeParseX();
    ViralX::purgeViralX();
}

PROBE_NATIVE(void, establishScreenGeometry)(JNIEnv*, jclass, jfloat width, jfloat height) {
    EstablishScreenGeometry(width, height, ComputeContentScaleFactor(width, height));
}

PROBE_NATIVE(void, publishOnlineUser)
(JNIEnv* env, jclass, jboolean loaded, jint score0, jint score1, jint score2, jint phase, jstring objectId,
 jstring facebookId, jboolean linked) {
    SOnlineUserSnapshot snapshot;
    snapshot.bMyDataLoaded = loaded == JNI_TRUE;
    snapshot.anMyBestScore[0] = score0;
    snapshot.anMyBestScore[1] = score1;
    snapshot.anMyBestScore[2] = score2;
    snapshot.nMyBestPhase = phase;
    snapshot.strObjectId = StringArgument(env, objectId).get();
    snapshot.strFacebookId = StringArgument(env, facebookId).get();
    snapshot.bFacebookLinked = linked == JNI_TRUE;
    COnlineUserSnapshot::Publish(snapshot);
}

PROBE_NATIVE(void, setWritablePath)(JNIEnv* env, jclass, jstring path) {
    engine::FileUtils::getInstance()->setWritablePath(StringArgument(env, path).get());
}

// The real common holder as the game-service delegate, as at launch.
PROBE_NATIVE(void, installCommonUserData)(JNIEnv*, jclass) {
    static CCommonUserData common;
    CAppDataAccessHelper::m_pcCommonUserData = &common;
    common.Establish();
}

// The real online holder as the online bridge's delegate, as at launch.
std::unique_ptr<CParseUserData> g_online;

PROBE_NATIVE(void, installOnlineUserData)(JNIEnv*, jclass) {
    g_online = std::make_unique<CParseUserData>();
    g_online->Establish();
}

// One frame of the main thread: the callbacks posted so far take effect,
// then every list is read. Answers { Facebook friends, friends who play,
// invitable friends, friends who play with a first name }.
PROBE_NATIVE(jintArray, onlineFrame)(JNIEnv* env, jclass) {
    engine::drainMainThreadQueue();
    jint named = 0;
    for (int i = 0; i < g_online->GetParseFriendsCount(); ++i) named += !g_online->GetParseFriend(i)->firstName.empty();
    for (int i = 0; i < g_online->GetFacebookFriendsCount(); ++i) (void)g_online->GetFacebookFriend(i)->name.size();
    for (int i = 0; i < g_online->GetInviteFriendsCount(); ++i) (void)g_online->GetInviteFriend(i)->pictureName.size();
    const jint counts[4] = {g_online->GetFacebookFriendsCount(), g_online->GetParseFriendsCount(),
                            g_online->GetInviteFriendsCount(), named};
    jintArray array = env->NewIntArray(4);
    env->SetIntArrayRegion(array, 0, 4, counts);
    return array;
}

PROBE_NATIVE(void, removeOnlineUserData)(JNIEnv*, jclass) {
    engine::drainMainThreadQueue();
    g_online.reset();
}
