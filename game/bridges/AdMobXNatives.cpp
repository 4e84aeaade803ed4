// Native methods of com.orvane.AdMobX.AdMobXBridge: the ad callbacks, handed
// to the delegate on the calling thread (dropped without one), and the two
// layout queries.
#include <jni.h>

#include "bridges/AdMobX.h"
#include "bridges/BridgeQueries.h"
#include "bridges/IncomingCall.h"
#include "engine/jni/JavaString.h"

using engine::jni::StringArgument;

// The JVM finds a native method by this exported name, built from package, class and method, so
// renaming any part breaks the link. extern "C" keeps the name unmangled.
#define ADMOBX_NATIVE(name) extern "C" JNIEXPORT void JNICALL Java_com_orvane_AdMobX_AdMobXBridge_##name

// The one name serves as both the Java method and the delegate method, so the two must be spelled
// alike.
#define ADMOBX_FORWARD(name) \
    ADMOBX_NATIVE(name)(JNIEnv*, jclass) { BRIDGE_FORWARD(AdMobX, name)(); }

// The converted text is a temporary that goes away after the statement, so a delegate that wants
// to keep it must copy it.
#define ADMOBX_FORWARD_ERROR(name)                                      \
    ADMOBX_NATIVE(name)(JNIEnv * env, jclass, jstring error) {          \
        BRIDGE_FORWARD(AdMobX, name)(StringArgument(env, error).get()); \
    }

ADMOBX_FORWARD(AdMobBannerDidReceiveAd)
ADMOBX_FORWARD_ERROR(AdMobBannerDidFailToReceiveAdWithError)
ADMOBX_FORWARD(AdMobBannerWillPresentScreen)
ADMOBX_FORWARD(AdMobBannerWillDismissScreen)
ADMOBX_FORWARD(AdMobBannerWillLeaveApplication)
ADMOBX_FORWARD(AdMobInterstitialDidReceiveAd)
ADMOBX_FORWARD_ERROR(AdMobInterstitialDidFailToReceiveAdWithError)
ADMOBX_FORWARD(AdMobInterstitialWillPresentScreen)
ADMOBX_FORWARD(AdMobInterstitialWillDismissScreen)
ADMOBX_FORWARD(AdMobInterstitialWillLeaveApplication)

extern "C" JNIEXPORT jfloat JNICALL Java_com_orvane_AdMobX_AdMobXBridge_getDesignPivotBottom(JNIEnv*, jclass) {
    // Answers Java directly, with no AdMobX instance or delegate involved here.
    return CBridgeQueries::GetDesignPivotBottom();
}

extern "C" JNIEXPORT jfloat JNICALL Java_com_orvane_AdMobX_AdMobXBridge_getDesignAdMobHeight(JNIEnv*, jclass) {
    return CBridgeQueries::GetDesignAdMobHeight();
}
