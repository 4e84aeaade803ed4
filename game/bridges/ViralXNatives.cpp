// Native methods of com.orvane.ViralX.ViralXBridge: the rate and like
// callbacks, handed to the delegate (dropped without one), and the queries
// for paths, ids and the prompt texts.
#include <jni.h>

#include <string>

#include "bridges/BridgeQueries.h"
#include "bridges/IncomingCall.h"
#include "bridges/ViralX.h"
#include "engine/jni/JavaString.h"

using engine::jni::newJavaString;

// The JVM finds this function by its exported name, which spells out the package, class and
// method, so renaming either side breaks the link when Java first calls it.
extern "C" JNIEXPORT void JNICALL Java_com_orvane_ViralX_ViralXBridge_onViralRated(JNIEnv*, jclass) {
    BRIDGE_FORWARD(ViralX, onViralRated)();
}

extern "C" JNIEXPORT void JNICALL Java_com_orvane_ViralX_ViralXBridge_onViralLiked(JNIEnv*, jclass) {
    BRIDGE_FORWARD(ViralX, onViralLiked)();
}

// Pastes the first argument onto the JNI prefix, so it must match the Java method letter for
// letter; the second is the CBridgeQueries function that answers. Even if that answer is a
// temporary, it lives until the end of the full expression, so c_str() is still valid while
// newJavaString reads it.
#define VIRALX_STRING_QUERY(name, answer)                                                                  \
    extern "C" JNIEXPORT jstring JNICALL Java_com_orvane_ViralX_ViralXBridge_##name(JNIEnv* env, jclass) { \
        return newJavaString(env, CBridgeQueries::answer().c_str());                                       \
    }

VIRALX_STRING_QUERY(getScreenShotPanelScore, GetScreenShotPanelScore)
VIRALX_STRING_QUERY(getScreenShotPanelTitle, GetScreenShotPanelTitle)
VIRALX_STRING_QUERY(getAndroidAppId, GetAndroidAppId)
VIRALX_STRING_QUERY(getFacebookPageToLike, GetFacebookPageToLike)
VIRALX_STRING_QUERY(getPrivacyPolicyUrl, GetPrivacyPolicyUrl)
VIRALX_STRING_QUERY(getRateTitleMsg, GetRateTitleMsg)
VIRALX_STRING_QUERY(getRateContentMsg, GetRateContentMsg)
VIRALX_STRING_QUERY(getLikeTitleMsg, GetLikeTitleMsg)
VIRALX_STRING_QUERY(getLikeContentMsg, GetLikeContentMsg)
