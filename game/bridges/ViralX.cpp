/*
 * Sends sharing, rating, liking and app-lookup requests to static methods of the Java ViralXBridge
 * class. Each method handle is built on its first use and kept in a function-local static. Only
 * the text or package name travels with a call; screen-shot paths, page ids and dialog texts are
 * what Java asks CBridgeQueries for.
 */
#include "bridges/ViralX.h"

#include "bridges/BridgeInstance.h"
#include "engine/jni/StaticMethod.h"

using engine::jni::StaticMethod;

namespace {

engine::jni::JavaClass g_bridgeClass("com/orvane/ViralX/ViralXBridge");
// Shared by the operations that take one string; a Java method with other parameters needs its own
// signature.
constexpr const char* TAKES_STRING = "(Ljava/lang/String;)V";
constexpr const char* TAKES_NOTHING = "()V";

}  // namespace

ViralX* ViralX::sharedViralX() { return BridgeInstance<ViralX>::Shared(); }

void ViralX::purgeViralX() {
    // Java goes first, so the native instance outlasts its teardown.
    static StaticMethod method(g_bridgeClass, "destroyViralXBridge", TAKES_NOTHING);
    method.callVoid();
    BridgeInstance<ViralX>::Purge();
}

void ViralX::shareScore(const char* text) {
    static StaticMethod method(g_bridgeClass, "shareScore", TAKES_STRING);
    method.callVoid(text);
}

void ViralX::shareTitle(const char* text) {
    static StaticMethod method(g_bridgeClass, "shareTitle", TAKES_STRING);
    method.callVoid(text);
}

void ViralX::offerToRate() {
    static StaticMethod method(g_bridgeClass, "offerToRate", TAKES_NOTHING);
    method.callVoid();
}

void ViralX::offerToLike() {
    static StaticMethod method(g_bridgeClass, "offerToLike", TAKES_NOTHING);
    method.callVoid();
}

void ViralX::goToRate() {
    static StaticMethod method(g_bridgeClass, "goToRate", TAKES_NOTHING);
    method.callVoid();
}

void ViralX::goToLike() {
    static StaticMethod method(g_bridgeClass, "goToLike", TAKES_NOTHING);
    method.callVoid();
}

void ViralX::goToPrivacyPolicy() {
    static StaticMethod method(g_bridgeClass, "goToPrivacyPolicy", TAKES_NOTHING);
    method.callVoid();
}

bool ViralX::isAppInstalled(const char* package) {
    // The Z at the end is JNI's boolean, which is why this one uses callBoolean.
    static StaticMethod method(g_bridgeClass, "isAppInstalled", "(Ljava/lang/String;)Z");
    return method.callBoolean(package);
}

void ViralX::openInAppSheet(const char* package) {
    static StaticMethod method(g_bridgeClass, "openInAppSheet", TAKES_STRING);
    method.callVoid(package);
}
