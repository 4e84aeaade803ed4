/*
 * Forwards each online-service request to a static method of the Java ParseXBridge class. The
 * requests return nothing; what Java has to report arrives through the native methods and the
 * ParseXDelegate, possibly on another thread. Each method handle is a function-local static, built
 * on the first call and then reused.
 */
#include "bridges/ParseX.h"

#include "bridges/BridgeInstance.h"
#include "engine/jni/StaticMethod.h"

using engine::jni::StaticMethod;

namespace {

// One class object serves all the handles below; the unnamed namespace lets the other bridges use
// the same variable name for theirs.
engine::jni::JavaClass g_bridgeClass("com/orvane/ParseX/ParseXBridge");
constexpr const char* TAKES_NOTHING = "()V";

}  // namespace

ParseX* ParseX::sharedParseX() { return BridgeInstance<ParseX>::Shared(); }

void ParseX::purgeParseX() {
    // The Java teardown comes first, while the native bridge still exists to receive callbacks;
    // Purge then waits for incoming calls that still hold it.
    static StaticMethod method(g_bridgeClass, "destroyParseXBridge", TAKES_NOTHING);
    method.callVoid();
    BridgeInstance<ParseX>::Purge();
}

void ParseX::setApplicationIdAndClientKey(const char* appId, const char* clientKey) {
    // Two strings of the same type: swapping them would still match the signature, so only the
    // order in callVoid keeps id and key apart.
    static StaticMethod method(g_bridgeClass, "setApplicationIdAndClientKey",
                               "(Ljava/lang/String;Ljava/lang/String;)V");
    method.callVoid(appId, clientKey);
}

void ParseX::setFacebookAppId(const char* facebookAppId) {
    static StaticMethod method(g_bridgeClass, "setFacebookAppId", "(Ljava/lang/String;)V");
    method.callVoid(facebookAppId);
}

void ParseX::establishAuthentication() {
    static StaticMethod method(g_bridgeClass, "establishAuthentication", TAKES_NOTHING);
    method.callVoid();
}

void ParseX::saveParseUserToServer() {
    // From here on the Java names carry a "do" prefix that the C++ names lack. The lookup uses the
    // string, so both spellings have to stay.
    static StaticMethod method(g_bridgeClass, "doSaveParseUserToServer", TAKES_NOTHING);
    method.callVoid();
}

void ParseX::refreshParseUserFromServer() {
    static StaticMethod method(g_bridgeClass, "doRefreshParseUserFromServer", TAKES_NOTHING);
    method.callVoid();
}

void ParseX::copyParseDataToLocal() {
    static StaticMethod method(g_bridgeClass, "doCopyParseDataToLocal", TAKES_NOTHING);
    method.callVoid();
}

void ParseX::loginToFacebook() {
    static StaticMethod method(g_bridgeClass, "doLoginToFacebook", TAKES_NOTHING);
    method.callVoid();
}

void ParseX::logoutFromFacebook() {
    static StaticMethod method(g_bridgeClass, "doLogoutFromFacebook", TAKES_NOTHING);
    method.callVoid();
}

void ParseX::getInviteList() {
    static StaticMethod method(g_bridgeClass, "doGetInviteList", TAKES_NOTHING);
    method.callVoid();
}

void ParseX::refreshMyFriends() {
    static StaticMethod method(g_bridgeClass, "doRefreshMyFriends", TAKES_NOTHING);
    method.callVoid();
}

void ParseX::sendFacebookRequest(const char* kind, const char* recipientIds, const char* title, const char* message) {
    // Four strings in, void out; the signature needs one String entry for each argument passed
    // below, in the same order.
    static StaticMethod method(g_bridgeClass, "doSendFacebookRequest",
                               "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    method.callVoid(kind, recipientIds, title, message);
}

void ParseX::retreiveFacebookRequests() {
    // The spelling is part of the lookup name and can change only together with the Java method.
    static StaticMethod method(g_bridgeClass, "doRetreiveFacebookRequests", TAKES_NOTHING);
    method.callVoid();
}

void ParseX::getPromo() {
    static StaticMethod method(g_bridgeClass, "doGetPromo", TAKES_NOTHING);
    method.callVoid();
}
