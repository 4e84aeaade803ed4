#include "bridges/ViralX.h"

#include "bridges/BridgeInstance.h"
#include "engine/jni/StaticMethod.h"

using engine::jni::callStaticBoolean;
using engine::jni::callStaticVoid;

namespace {

constexpr const char* CLASS_PATH = "com/orvane/ViralX/ViralXBridge";
constexpr const char* TAKES_STRING = "(Ljava/lang/String;)V";
constexpr const char* TAKES_NOTHING = "()V";

}  // namespace

ViralX* ViralX::sharedViralX() { return BridgeInstance<ViralX>::Shared(); }

void ViralX::purgeViralX() {
    callStaticVoid(CLASS_PATH, "destroyViralXBridge", TAKES_NOTHING);
    BridgeInstance<ViralX>::Purge();
}

void ViralX::shareScore(const char* text) { callStaticVoid(CLASS_PATH, "shareScore", TAKES_STRING, text); }

void ViralX::shareTitle(const char* text) { callStaticVoid(CLASS_PATH, "shareTitle", TAKES_STRING, text); }

void ViralX::offerToRate() { callStaticVoid(CLASS_PATH, "offerToRate", TAKES_NOTHING); }

void ViralX::offerToLike() { callStaticVoid(CLASS_PATH, "offerToLike", TAKES_NOTHING); }

void ViralX::goToRate() { callStaticVoid(CLASS_PATH, "goToRate", TAKES_NOTHING); }

void ViralX::goToLike() { callStaticVoid(CLASS_PATH, "goToLike", TAKES_NOTHING); }

void ViralX::goToPrivacyPolicy() { callStaticVoid(CLASS_PATH, "goToPrivacyPolicy", TAKES_NOTHING); }

bool ViralX::isAppInstalled(const char* package) {
    return callStaticBoolean(CLASS_PATH, "isAppInstalled", "(Ljava/lang/String;)Z", package);
}

void ViralX::openInAppSheet(const char* package) {
    callStaticVoid(CLASS_PATH, "openInAppSheet", TAKES_STRING, package);
}
