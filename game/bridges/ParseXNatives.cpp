// Native methods of com.orvane.ParseX.ParseXBridge: one per ParseXDelegate
// operation, same names and argument order, handed to the delegate on the
// calling Java thread (dropped without one); then the local queries.
#include <jni.h>

#include <string>

#include "bridges/BridgeQueries.h"
#include "bridges/IncomingCall.h"
#include "bridges/ParseX.h"
#include "engine/jni/JavaString.h"

using engine::jni::newJavaString;
using engine::jni::StringArgument;

// Builds the exported name the JVM looks up: PARSEX_NATIVE(promoSetEnd) gives
// Java_com_orvane_ParseX_ParseXBridge_promoSetEnd. The parameter list follows the macro, and the
// name must equal the Java method's.
#define PARSEX_NATIVE(name) extern "C" JNIEXPORT void JNICALL Java_com_orvane_ParseX_ParseXBridge_##name

// BRIDGE_FORWARD ends in "delegate->parseUserRegistering", and the trailing () supplies the
// arguments. Without a bridge, the first call logs "ParseX.parseUserRegistering dropped: no bridge
// (logged once)" and later ones stay silent. The macro expands to several statements with
// declarations, so it needs a function body of its own.
PARSEX_NATIVE(parseUserRegistering)(JNIEnv*, jclass) { BRIDGE_FORWARD(ParseX, parseUserRegistering)(); }

PARSEX_NATIVE(parseUserTempered)(JNIEnv*, jclass) { BRIDGE_FORWARD(ParseX, parseUserTempered)(); }

PARSEX_NATIVE(parseUserRecoveringByRefresh)(JNIEnv*, jclass) { BRIDGE_FORWARD(ParseX, parseUserRecoveringByRefresh)(); }

PARSEX_NATIVE(parseUserRecoveringByLoginToFacebook)(JNIEnv*, jclass) {
    BRIDGE_FORWARD(ParseX, parseUserRecoveringByLoginToFacebook)();
}

PARSEX_NATIVE(parseUserSetObjectId)(JNIEnv* env, jclass, jstring objectId) {
    // The StringArgument temporary lives until the end of this full expression, so its pointer
    // holds through the delegate call and no longer. Without a delegate the arguments aren't
    // evaluated and no string is converted.
    BRIDGE_FORWARD(ParseX, parseUserSetObjectId)(StringArgument(env, objectId).get());
}

PARSEX_NATIVE(parseUserSetAuthenticated)(JNIEnv*, jclass) { BRIDGE_FORWARD(ParseX, parseUserSetAuthenticated)(); }

PARSEX_NATIVE(parseUserLoginDone)(JNIEnv*, jclass, jboolean succeeded) {
    // jboolean is an 8-bit integer; comparing with JNI_TRUE turns it into a real bool.
    BRIDGE_FORWARD(ParseX, parseUserLoginDone)(succeeded == JNI_TRUE);
}

PARSEX_NATIVE(parseUserLogoutDone)(JNIEnv*, jclass) { BRIDGE_FORWARD(ParseX, parseUserLogoutDone)(); }

PARSEX_NATIVE(parseUserSaveToServerDone)(JNIEnv* env, jclass, jboolean succeeded, jstring text) {
    BRIDGE_FORWARD(ParseX, parseUserSaveToServerDone)(succeeded == JNI_TRUE, StringArgument(env, text).get());
}

PARSEX_NATIVE(parseUserRefreshFromServerDone)(JNIEnv*, jclass, jboolean succeeded) {
    BRIDGE_FORWARD(ParseX, parseUserRefreshFromServerDone)(succeeded == JNI_TRUE);
}

PARSEX_NATIVE(parseUserSetMyBestScore)(JNIEnv*, jclass, jint mode, jint score) {
    // Only the type is converted; a mode outside the known range goes to the delegate as it came.
    BRIDGE_FORWARD(ParseX, parseUserSetMyBestScore)(static_cast<int>(mode), static_cast<int>(score));
}

PARSEX_NATIVE(parseUserSetMyBestPhase)(JNIEnv*, jclass, jint phase) {
    BRIDGE_FORWARD(ParseX, parseUserSetMyBestPhase)(static_cast<int>(phase));
}

PARSEX_NATIVE(parseUserSetDataDone)(JNIEnv*, jclass) { BRIDGE_FORWARD(ParseX, parseUserSetDataDone)(); }

PARSEX_NATIVE(facebookSetIdAndName)(JNIEnv* env, jclass, jstring id, jstring name) {
    // C++ doesn't fix which of the two conversions runs first; neither depends on the other.
    BRIDGE_FORWARD(ParseX, facebookSetIdAndName)(StringArgument(env, id).get(), StringArgument(env, name).get());
}

PARSEX_NATIVE(facebookSetLinked)(JNIEnv*, jclass, jboolean succeeded, jboolean linked) {
    // The flags are converted separately, so a successful answer of "not linked" arrives as (true,
    // false).
    BRIDGE_FORWARD(ParseX, facebookSetLinked)(succeeded == JNI_TRUE, linked == JNI_TRUE);
}

PARSEX_NATIVE(facebookSetAccessToken)(JNIEnv* env, jclass, jstring token) {
    BRIDGE_FORWARD(ParseX, facebookSetAccessToken)(StringArgument(env, token).get());
}

PARSEX_NATIVE(facebookLoginDone)(JNIEnv*, jclass, jboolean succeeded) {
    BRIDGE_FORWARD(ParseX, facebookLoginDone)(succeeded == JNI_TRUE);
}

PARSEX_NATIVE(facebookLogoutDone)(JNIEnv*, jclass, jboolean succeeded) {
    BRIDGE_FORWARD(ParseX, facebookLogoutDone)(succeeded == JNI_TRUE);
}

PARSEX_NATIVE(inviteSetFriend)(JNIEnv* env, jclass, jstring id, jstring name, jstring pictureUrl) {
    // The argument list on the next line belongs to the macro's unfinished call; a semicolon
    // between them would break it.
    BRIDGE_FORWARD(ParseX, inviteSetFriend)
    (StringArgument(env, id).get(), StringArgument(env, name).get(), StringArgument(env, pictureUrl).get());
}

PARSEX_NATIVE(inviteFriendsGetDone)(JNIEnv*, jclass, jboolean succeeded) {
    BRIDGE_FORWARD(ParseX, inviteFriendsGetDone)(succeeded == JNI_TRUE);
}

PARSEX_NATIVE(socialSetFacebookFriend)(JNIEnv* env, jclass, jstring id, jstring name) {
    BRIDGE_FORWARD(ParseX, socialSetFacebookFriend)(StringArgument(env, id).get(), StringArgument(env, name).get());
}

PARSEX_NATIVE(socialFacebookFriendsRefreshDone)(JNIEnv*, jclass) {
    BRIDGE_FORWARD(ParseX, socialFacebookFriendsRefreshDone)();
}

PARSEX_NATIVE(socialSetParseFriend)
(JNIEnv* env, jclass, jstring objectId, jstring facebookId, jint bestPhase) {
    // The strings may be null, but bestPhase is a plain integer and always carries a value.
    BRIDGE_FORWARD(ParseX, socialSetParseFriend)
    (StringArgument(env, objectId).get(), StringArgument(env, facebookId).get(), static_cast<int>(bestPhase));
}

PARSEX_NATIVE(socialParseFriendsRefreshDone)(JNIEnv*, jclass) {
    BRIDGE_FORWARD(ParseX, socialParseFriendsRefreshDone)();
}

PARSEX_NATIVE(socialMyFriendsRefreshDone)(JNIEnv*, jclass, jboolean succeeded) {
    BRIDGE_FORWARD(ParseX, socialMyFriendsRefreshDone)(succeeded == JNI_TRUE);
}

PARSEX_NATIVE(socialSetFacebookSendRequest)(JNIEnv* env, jclass, jstring first, jstring recipientId) {
    BRIDGE_FORWARD(ParseX, socialSetFacebookSendRequest)
    (StringArgument(env, first).get(), StringArgument(env, recipientId).get());
}

PARSEX_NATIVE(socialSetFacebookSendAllRequestsDone)(JNIEnv*, jclass, jboolean succeeded) {
    BRIDGE_FORWARD(ParseX, socialSetFacebookSendAllRequestsDone)(succeeded == JNI_TRUE);
}

PARSEX_NATIVE(socialSetFacebookRetrieveRequest)
(JNIEnv* env, jclass, jstring requestId, jstring senderFacebookId, jstring requestData, jstring createdTime) {
    // All four temporaries last until the delegate returns, so it can read the strings together.
    BRIDGE_FORWARD(ParseX, socialSetFacebookRetrieveRequest)
    (StringArgument(env, requestId).get(), StringArgument(env, senderFacebookId).get(),
     StringArgument(env, requestData).get(), StringArgument(env, createdTime).get());
}

PARSEX_NATIVE(socialFacebookRequestsRetrieveDone)(JNIEnv*, jclass, jboolean succeeded) {
    BRIDGE_FORWARD(ParseX, socialFacebookRequestsRetrieveDone)(succeeded == JNI_TRUE);
}

PARSEX_NATIVE(promoSetBegin)(JNIEnv*, jclass) { BRIDGE_FORWARD(ParseX, promoSetBegin)(); }

PARSEX_NATIVE(promoSetData)
(JNIEnv* env, jclass, jstring s0, jstring s1, jstring s2, jstring s3, jstring s4, jstring s5, jstring s6) {
    // s0 to s6 are passed in parameter order. They share one type, so the compiler wouldn't notice
    // two of them swapped.
    BRIDGE_FORWARD(ParseX, promoSetData)
    (StringArgument(env, s0).get(), StringArgument(env, s1).get(), StringArgument(env, s2).get(),
     StringArgument(env, s3).get(), StringArgument(env, s4).get(), StringArgument(env, s5).get(),
     StringArgument(env, s6).get());
}

PARSEX_NATIVE(promoSetEnd)(JNIEnv*, jclass, jboolean succeeded) {
    BRIDGE_FORWARD(ParseX, promoSetEnd)(succeeded == JNI_TRUE);
}

// The queries from here on open no incoming call: they read published values, and so answer even
// without a bridge or a delegate.
extern "C" JNIEXPORT jboolean JNICALL Java_com_orvane_ParseX_ParseXBridge_localParseIsMyDataLoaded(JNIEnv*, jclass) {
    return CBridgeQueries::IsMyDataLoaded() ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT jint JNICALL Java_com_orvane_ParseX_ParseXBridge_localParseMyBestScore(JNIEnv*, jclass,
                                                                                            jint mode) {
    // The range check is in GetMyBestScore: modes 0 to 2 read the snapshot, while -1 or 3 gives 0
    // instead of reading past the array.
    return CBridgeQueries::GetMyBestScore(static_cast<int>(mode));
}

extern "C" JNIEXPORT jint JNICALL Java_com_orvane_ParseX_ParseXBridge_localParseMyBestPhase(JNIEnv*, jclass) {
    return CBridgeQueries::GetMyBestPhase();
}

// Defines a whole function, so its uses take no semicolon. The std::string returned by the query
// lives until the return expression is complete, which keeps c_str() valid while newJavaString
// reads it.
#define PARSEX_STRING_QUERY(name, answer)                                                                  \
    extern "C" JNIEXPORT jstring JNICALL Java_com_orvane_ParseX_ParseXBridge_##name(JNIEnv* env, jclass) { \
        return newJavaString(env, CBridgeQueries::answer().c_str());                                       \
    }

// The first name is the Java method, the second the CBridgeQueries function: Java's
// localParsePlatform is answered by GetPlatform. The two names must be paired by hand, as any
// string query would compile.
PARSEX_STRING_QUERY(localParsePlatform, GetPlatform)
PARSEX_STRING_QUERY(localParseModel, GetModel)
PARSEX_STRING_QUERY(localParseLanguage, GetLanguage)
PARSEX_STRING_QUERY(localParseUserObjectId, GetUserObjectId)
PARSEX_STRING_QUERY(localParseUserFacebookId, GetUserFacebookId)

extern "C" JNIEXPORT jboolean JNICALL Java_com_orvane_ParseX_ParseXBridge_localParseUserLinkedToFacebook(JNIEnv*,
                                                                                                         jclass) {
    // Reads the last published snapshot, false before the first one.
    return CBridgeQueries::IsUserLinkedToFacebook() ? JNI_TRUE : JNI_FALSE;
}
