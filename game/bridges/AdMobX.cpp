#include "bridges/AdMobX.h"

#include "bridges/BridgeInstance.h"
#include "engine/jni/StaticMethod.h"

using engine::jni::callStaticVoid;

namespace {

constexpr const char* CLASS_PATH = "com/orvane/AdMobX/AdMobXBridge";
constexpr const char* TAKES_STRING = "(Ljava/lang/String;)V";
constexpr const char* TAKES_NOTHING = "()V";

}  // namespace

AdMobX* AdMobX::sharedAdMobX() { return BridgeInstance<AdMobX>::Shared(); }

void AdMobX::purgeAdMobX() {
    callStaticVoid(CLASS_PATH, "destroyAdMobXBridge", TAKES_NOTHING);
    BridgeInstance<AdMobX>::Purge();
}

void AdMobX::setAdUnitIdBanner(const char* adUnitId) {
    callStaticVoid(CLASS_PATH, "setAdUnitIdBanner", TAKES_STRING, adUnitId);
}

void AdMobX::setAdUnitIdBoxPause(const char* adUnitId) {
    callStaticVoid(CLASS_PATH, "setAdUnitIdBoxPause", TAKES_STRING, adUnitId);
}

void AdMobX::setAdUnitIdBoxExit(const char* adUnitId) {
    callStaticVoid(CLASS_PATH, "setAdUnitIdBoxExit", TAKES_STRING, adUnitId);
}

void AdMobX::setAdUnitIdInterstitial(const char* adUnitId) {
    callStaticVoid(CLASS_PATH, "setAdUnitIdInterstitial", TAKES_STRING, adUnitId);
}

void AdMobX::update(float dt) { callStaticVoid(CLASS_PATH, "update", "(F)V", dt); }

void AdMobX::showBannerTop() { callStaticVoid(CLASS_PATH, "showBannerTop", TAKES_NOTHING); }

void AdMobX::showBannerBottom() { callStaticVoid(CLASS_PATH, "showBannerBottom", TAKES_NOTHING); }

void AdMobX::hideBanner() { callStaticVoid(CLASS_PATH, "hideBanner", TAKES_NOTHING); }

void AdMobX::showBoxPause() { callStaticVoid(CLASS_PATH, "showBoxPause", TAKES_NOTHING); }

void AdMobX::hideBoxPause() { callStaticVoid(CLASS_PATH, "hideBoxPause", TAKES_NOTHING); }

void AdMobX::showBoxExit() { callStaticVoid(CLASS_PATH, "showBoxExit", TAKES_NOTHING); }

void AdMobX::hideBoxExit() { callStaticVoid(CLASS_PATH, "hideBoxExit", TAKES_NOTHING); }

void AdMobX::cacheInterstitial() { callStaticVoid(CLASS_PATH, "cacheInterstitial", TAKES_NOTHING); }

void AdMobX::showInterstitial() { callStaticVoid(CLASS_PATH, "showInterstitial", TAKES_NOTHING); }
