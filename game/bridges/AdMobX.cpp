/*
 * Passes the game's ad requests to static methods of one Java class and keeps no ad state of its
 * own. Each request looks up its Java method on first use, through a function-local static, and
 * reuses it afterwards. The object itself comes from BridgeInstance, and the same class handle
 * serves all the calls.
 */
#include "bridges/AdMobX.h"

#include "bridges/BridgeInstance.h"
#include "engine/jni/StaticMethod.h"

using engine::jni::StaticMethod;

namespace {

engine::jni::JavaClass g_bridgeClass("com/orvane/AdMobX/AdMobXBridge");
// JNI signatures: one String in, nothing out. They must match the Java declarations exactly, or
// the method is not found.
constexpr const char* TAKES_STRING = "(Ljava/lang/String;)V";
constexpr const char* TAKES_NOTHING = "()V";

}  // namespace

AdMobX* AdMobX::sharedAdMobX() { return BridgeInstance<AdMobX>::Shared(); }

// Java is told first, while the native object still exists; Purge then waits for running callbacks
// and deletes it. A later sharedAdMobX creates a fresh object with no delegate, so setDelegate has
// to be called again.
void AdMobX::purgeAdMobX() {
    static StaticMethod method(g_bridgeClass, "destroyAdMobXBridge", TAKES_NOTHING);
    method.callVoid();
    BridgeInstance<AdMobX>::Purge();
}

void AdMobX::setAdUnitIdBanner(const char* adUnitId) {
    // Built on the first call only, and C++ makes that construction thread-safe; later calls go
    // straight to callVoid.
    static StaticMethod method(g_bridgeClass, "setAdUnitIdBanner", TAKES_STRING);
    method.callVoid(adUnitId);
}

void AdMobX::setAdUnitIdBoxPause(const char* adUnitId) {
    static StaticMethod method(g_bridgeClass, "setAdUnitIdBoxPause", TAKES_STRING);
    method.callVoid(adUnitId);
}

void AdMobX::setAdUnitIdBoxExit(const char* adUnitId) {
    static StaticMethod method(g_bridgeClass, "setAdUnitIdBoxExit", TAKES_STRING);
    method.callVoid(adUnitId);
}

void AdMobX::setAdUnitIdInterstitial(const char* adUnitId) {
    static StaticMethod method(g_bridgeClass, "setAdUnitIdInterstitial", TAKES_STRING);
    method.callVoid(adUnitId);
}

void AdMobX::update(float dt) {
    // The F in the signature stands for a Java float, so dt is passed as one.
    static StaticMethod method(g_bridgeClass, "update", "(F)V");
    method.callVoid(dt);
}

void AdMobX::showBannerTop() {
    static StaticMethod method(g_bridgeClass, "showBannerTop", TAKES_NOTHING);
    method.callVoid();
}

void AdMobX::showBannerBottom() {
    static StaticMethod method(g_bridgeClass, "showBannerBottom", TAKES_NOTHING);
    method.callVoid();
}

void AdMobX::hideBanner() {
    static StaticMethod method(g_bridgeClass, "hideBanner", TAKES_NOTHING);
    method.callVoid();
}

void AdMobX::showBoxPause() {
    static StaticMethod method(g_bridgeClass, "showBoxPause", TAKES_NOTHING);
    method.callVoid();
}

void AdMobX::hideBoxPause() {
    static StaticMethod method(g_bridgeClass, "hideBoxPause", TAKES_NOTHING);
    method.callVoid();
}

void AdMobX::showBoxExit() {
    static StaticMethod method(g_bridgeClass, "showBoxExit", TAKES_NOTHING);
    method.callVoid();
}

void AdMobX::hideBoxExit() {
    static StaticMethod method(g_bridgeClass, "hideBoxExit", TAKES_NOTHING);
    method.callVoid();
}

void AdMobX::cacheInterstitial() {
    static StaticMethod method(g_bridgeClass, "cacheInterstitial", TAKES_NOTHING);
    method.callVoid();
}

void AdMobX::showInterstitial() {
    static StaticMethod method(g_bridgeClass, "showInterstitial", TAKES_NOTHING);
    method.callVoid();
}
