// Stands for the application's ad bridge: records every call from the game
// and declares the natives the game exports for it.
package com.orvane.AdMobX;

import velmo.jni.CallLog;

public final class AdMobXBridge {
    private static void record(String method, Object... args) {
        CallLog.record("AdMobX", method, args);
    }

    public static void setAdUnitIdBanner(String id) { record("setAdUnitIdBanner", id); }
    public static void setAdUnitIdBoxPause(String id) { record("setAdUnitIdBoxPause", id); }
    public static void setAdUnitIdBoxExit(String id) { record("setAdUnitIdBoxExit", id); }
    public static void setAdUnitIdInterstitial(String id) { record("setAdUnitIdInterstitial", id); }
    public static void update(float dt) { record("update", dt); }
    public static void showBannerTop() { record("showBannerTop"); }
    public static void showBannerBottom() { record("showBannerBottom"); }
    public static void hideBanner() { record("hideBanner"); }
    public static void showBoxPause() { record("showBoxPause"); }
    public static void hideBoxPause() { record("hideBoxPause"); }
    public static void showBoxExit() { record("showBoxExit"); }
    public static void hideBoxExit() { record("hideBoxExit"); }
    public static void cacheInterstitial() { record("cacheInterstitial"); }
    public static void showInterstitial() { record("showInterstitial"); }
    public static void destroyAdMobXBridge() { record("destroyAdMobXBridge"); }

    public static native void AdMobBannerDidReceiveAd();
    public static native void AdMobBannerDidFailToReceiveAdWithError(String error);
    public static native void AdMobBannerWillPresentScreen();
    public static native void AdMobBannerWillDismissScreen();
    public static native void AdMobBannerWillLeaveApplication();
    public static native void AdMobInterstitialDidReceiveAd();
    public static native void AdMobInterstitialDidFailToReceiveAdWithError(String error);
    public static native void AdMobInterstitialWillPresentScreen();
    public static native void AdMobInterstitialWillDismissScreen();
    public static native void AdMobInterstitialWillLeaveApplication();

    public static native float getDesignPivotBottom();
    public static native float getDesignAdMobHeight();
}
