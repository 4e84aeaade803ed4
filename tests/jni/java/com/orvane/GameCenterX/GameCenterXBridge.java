// Stands for the application's game-service bridge: records every call from
// the game and declares the natives the game exports for it. isReady answers
// true, so a found method tells itself apart from a missing one (false).
package com.orvane.GameCenterX;

import velmo.jni.CallLog;

public final class GameCenterXBridge {
    private static void record(String method, Object... args) {
        CallLog.record("GameCenterX", method, args);
    }

    public static void setup() { record("setup"); }
    public static void reSignIn() { record("reSignIn"); }
    public static void displayGameCenter() { record("displayGameCenter"); }
    public static void displayAchievements() { record("displayAchievements"); }
    public static boolean isReady() {
        record("isReady");
        return true;
    }
    public static void submitScore(String leaderboardId, int score) { record("submitScore", leaderboardId, score); }
    public static void displayLeaderboard(String leaderboardId) { record("displayLeaderboard", leaderboardId); }
    public static void unlock(String achievementId) { record("unlock", achievementId); }
    public static void destroyGameCenterXBridge() { record("destroyGameCenterXBridge"); }

    public static native void onSignIn(boolean succeeded);
    public static native void onSignOut(boolean succeeded);

    public static native boolean isGameCenterSignedIn();
}
