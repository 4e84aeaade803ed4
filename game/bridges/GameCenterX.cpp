#include "bridges/GameCenterX.h"

#include "bridges/BridgeInstance.h"
#include "engine/jni/StaticMethod.h"

using engine::jni::callStaticBoolean;
using engine::jni::callStaticVoid;

namespace {

constexpr const char* CLASS_PATH = "com/orvane/GameCenterX/GameCenterXBridge";
constexpr const char* TAKES_STRING = "(Ljava/lang/String;)V";
constexpr const char* TAKES_NOTHING = "()V";

}  // namespace

GameCenterX* GameCenterX::sharedGameCenterX() { return BridgeInstance<GameCenterX>::Shared(); }

void GameCenterX::purgeGameCenterX() {
    callStaticVoid(CLASS_PATH, "destroyGameCenterXBridge", TAKES_NOTHING);
    BridgeInstance<GameCenterX>::Purge();
}

void GameCenterX::setup() { callStaticVoid(CLASS_PATH, "setup", TAKES_NOTHING); }

void GameCenterX::reSignIn() { callStaticVoid(CLASS_PATH, "reSignIn", TAKES_NOTHING); }

void GameCenterX::displayGameCenter() { callStaticVoid(CLASS_PATH, "displayGameCenter", TAKES_NOTHING); }

void GameCenterX::displayAchievements() { callStaticVoid(CLASS_PATH, "displayAchievements", TAKES_NOTHING); }

bool GameCenterX::isReady() { return callStaticBoolean(CLASS_PATH, "isReady", "()Z"); }

void GameCenterX::submitScore(const char* leaderboardId, int score) {
    callStaticVoid(CLASS_PATH, "submitScore", "(Ljava/lang/String;I)V", leaderboardId, score);
}

void GameCenterX::displayLeaderboard(const char* leaderboardId) {
    callStaticVoid(CLASS_PATH, "displayLeaderboard", TAKES_STRING, leaderboardId);
}

void GameCenterX::unlock(const char* achievementId) {
    callStaticVoid(CLASS_PATH, "unlock", TAKES_STRING, achievementId);
}
