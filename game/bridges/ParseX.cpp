#include "bridges/ParseX.h"

#include "bridges/BridgeInstance.h"
#include "engine/jni/StaticMethod.h"

using engine::jni::callStaticVoid;

namespace {

constexpr const char* CLASS_PATH = "com/orvane/ParseX/ParseXBridge";
constexpr const char* TAKES_NOTHING = "()V";

}  // namespace

ParseX* ParseX::sharedParseX() { return BridgeInstance<ParseX>::Shared(); }

void ParseX::purgeParseX() {
    callStaticVoid(CLASS_PATH, "destroyParseXBridge", TAKES_NOTHING);
    BridgeInstance<ParseX>::Purge();
}

void ParseX::setApplicationIdAndClientKey(const char* appId, const char* clientKey) {
    callStaticVoid(CLASS_PATH, "setApplicationIdAndClientKey", "(Ljava/lang/String;Ljava/lang/String;)V", appId,
                   clientKey);
}

void ParseX::setFacebookAppId(const char* facebookAppId) {
    callStaticVoid(CLASS_PATH, "setFacebookAppId", "(Ljava/lang/String;)V", facebookAppId);
}

void ParseX::establishAuthentication() { callStaticVoid(CLASS_PATH, "establishAuthentication", TAKES_NOTHING); }

void ParseX::saveParseUserToServer() { callStaticVoid(CLASS_PATH, "doSaveParseUserToServer", TAKES_NOTHING); }

void ParseX::refreshParseUserFromServer() { callStaticVoid(CLASS_PATH, "doRefreshParseUserFromServer", TAKES_NOTHING); }

void ParseX::copyParseDataToLocal() { callStaticVoid(CLASS_PATH, "doCopyParseDataToLocal", TAKES_NOTHING); }

void ParseX::loginToFacebook() { callStaticVoid(CLASS_PATH, "doLoginToFacebook", TAKES_NOTHING); }

void ParseX::logoutFromFacebook() { callStaticVoid(CLASS_PATH, "doLogoutFromFacebook", TAKES_NOTHING); }

void ParseX::getInviteList() { callStaticVoid(CLASS_PATH, "doGetInviteList", TAKES_NOTHING); }

void ParseX::refreshMyFriends() { callStaticVoid(CLASS_PATH, "doRefreshMyFriends", TAKES_NOTHING); }

void ParseX::sendFacebookRequest(const char* kind, const char* recipientIds, const char* title, const char* message) {
    callStaticVoid(CLASS_PATH, "doSendFacebookRequest",
                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", kind, recipientIds,
                   title, message);
}

void ParseX::retreiveFacebookRequests() { callStaticVoid(CLASS_PATH, "doRetreiveFacebookRequests", TAKES_NOTHING); }

void ParseX::getPromo() { callStaticVoid(CLASS_PATH, "doGetPromo", TAKES_NOTHING); }
