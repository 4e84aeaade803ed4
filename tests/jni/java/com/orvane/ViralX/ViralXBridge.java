// Stands for the application's rate/like/share bridge. goToPrivacyPolicy
// throws, to show that a Java exception does not stay pending in the game.
package com.orvane.ViralX;

import velmo.jni.CallLog;

public final class ViralXBridge {
    public static final String INSTALLED_PACKAGE = "com.example.installed";

    private static void record(String method, Object... args) {
        CallLog.record("ViralX", method, args);
    }

    public static void shareScore(String text) { record("shareScore", text); }
    public static void shareTitle(String text) { record("shareTitle", text); }
    public static void offerToRate() { record("offerToRate"); }
    public static void offerToLike() { record("offerToLike"); }
    public static void goToRate() { record("goToRate"); }
    public static void goToLike() { record("goToLike"); }
    public static void goToPrivacyPolicy() {
        record("goToPrivacyPolicy");
        throw new IllegalStateException("no browser in the fixture");
    }
    public static boolean isAppInstalled(String packageName) {
        record("isAppInstalled", packageName);
        return INSTALLED_PACKAGE.equals(packageName);
    }
    public static void openInAppSheet(String packageName) { record("openInAppSheet", packageName); }
    public static void destroyViralXBridge() { record("destroyViralXBridge"); }

    public static native void onViralRated();
    public static native void onViralLiked();

    public static native String getScreenShotPanelScore();
    public static native String getScreenShotPanelTitle();
    public static native String getAndroidAppId();
    public static native String getFacebookPageToLike();
    public static native String getPrivacyPolicyUrl();
    public static native String getRateTitleMsg();
    public static native String getRateContentMsg();
    public static native String getLikeTitleMsg();
    public static native String getLikeContentMsg();
}
