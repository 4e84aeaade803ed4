// Native methods of com.orvane.GameCenterX.GameCenterXBridge: the sign-in
// callbacks, handed to the delegate (dropped without one), and the sign-in
// query.
#include <jni.h>

#include "bridges/BridgeQueries.h"
#include "bridges/GameCenterX.h"
#include "bridges/IncomingCall.h"

// The JVM binds this function by its name, built from package, class and method, so renaming
// either side alone breaks the link.
extern "C" JNIEXPORT void JNICALL Java_com_orvane_GameCenterX_GameCenterXBridge_onSignIn(JNIEnv*, jclass,
                                                                                         jboolean succeeded) {
    // The log name would read "GameCenterX.onSignIn". The delegate's operation is named
    // differently, so BRIDGE_FORWARD, which needs equal names, can't be used.
    BRIDGE_INCOMING_CALL(GameCenterX, onSignIn);
    if (GameCenterXDelegate* delegate = incomingCall.Delegate()) {
        delegate->onGameCenterSignIn(succeeded == JNI_TRUE);
    }
}

extern "C" JNIEXPORT void JNICALL Java_com_orvane_GameCenterX_GameCenterXBridge_onSignOut(JNIEnv*, jclass,
                                                                                          jboolean succeeded) {
    BRIDGE_INCOMING_CALL(GameCenterX, onSignOut);
    // Null both without a bridge and without a delegate, so one test covers the two cases.
    if (GameCenterXDelegate* delegate = incomingCall.Delegate()) {
        delegate->onGameCenterSignOut(succeeded == JNI_TRUE);
    }
}

// Opens no incoming call: the answer is a published atomic flag, readable even when no bridge
// exists, and false until something is published.
extern "C" JNIEXPORT jboolean JNICALL Java_com_orvane_GameCenterX_GameCenterXBridge_isGameCenterSignedIn(JNIEnv*,
                                                                                                         jclass) {
    return CBridgeQueries::IsGameCenterSignedIn() ? JNI_TRUE : JNI_FALSE;
}
