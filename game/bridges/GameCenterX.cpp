/*
 * Turns each game-service call into a static call on the Java GameCenterXBridge class. Every
 * operation keeps its method handle in a function-local static, built on the first call and reused
 * afterwards. Sign-in results don't return here: Java reports them through the native methods,
 * which reach the delegate.
 */
#include "bridges/GameCenterX.h"

#include "bridges/BridgeInstance.h"
#include "engine/jni/StaticMethod.h"

using engine::jni::StaticMethod;

namespace {

engine::jni::JavaClass g_bridgeClass("com/orvane/GameCenterX/GameCenterXBridge");
// JNI finds a method by name and signature together, so these must match the Java declarations
// exactly.
constexpr const char* TAKES_STRING = "(Ljava/lang/String;)V";
constexpr const char* TAKES_NOTHING = "()V";

}  // namespace

GameCenterX* GameCenterX::sharedGameCenterX() { return BridgeInstance<GameCenterX>::Shared(); }

void GameCenterX::purgeGameCenterX() {
    // Java is torn down before the native instance goes, so a callback it makes meanwhile can
    // still find the bridge.
    static StaticMethod method(g_bridgeClass, "destroyGameCenterXBridge", TAKES_NOTHING);
    method.callVoid();
    BridgeInstance<GameCenterX>::Purge();
}

void GameCenterX::setup() {
    static StaticMethod method(g_bridgeClass, "setup", TAKES_NOTHING);
    method.callVoid();
}

void GameCenterX::reSignIn() {
    static StaticMethod method(g_bridgeClass, "reSignIn", TAKES_NOTHING);
    method.callVoid();
}

void GameCenterX::displayGameCenter() {
    static StaticMethod method(g_bridgeClass, "displayGameCenter", TAKES_NOTHING);
    method.callVoid();
}

void GameCenterX::displayAchievements() {
    static StaticMethod method(g_bridgeClass, "displayAchievements", TAKES_NOTHING);
    method.callVoid();
}

bool GameCenterX::isReady() {
    static StaticMethod method(g_bridgeClass, "isReady", "()Z");
    return method.callBoolean();
}

void GameCenterX::submitScore(const char* leaderboardId, int score) {
    // A String followed by an int, returning void; the arguments below must keep that order.
    static StaticMethod method(g_bridgeClass, "submitScore", "(Ljava/lang/String;I)V");
    method.callVoid(leaderboardId, score);
}

void GameCenterX::displayLeaderboard(const char* leaderboardId) {
    static StaticMethod method(g_bridgeClass, "displayLeaderboard", TAKES_STRING);
    method.callVoid(leaderboardId);
}

void GameCenterX::unlock(const char* achievementId) {
    static StaticMethod method(g_bridgeClass, "unlock", TAKES_STRING);
    method.callVoid(achievementId);
}
