// The game-service bridge: sign-in, leaderboards and achievements. Its
// sign-in callbacks come on the main thread and reach a GameCenterXDelegate.
#pragma once

#include <atomic>

#include "bridges/GameCenterXDelegate.h"

class GameCenterX {
public:
    static GameCenterX* sharedGameCenterX();
    // Also tells the Java side to tear its bridge down.
    static void purgeGameCenterX();

    GameCenterXDelegate* getDelegate() const { return m_pcDelegate.load(); }
    void setDelegate(GameCenterXDelegate* delegate) { m_pcDelegate.store(delegate); }

    void setup();
    void reSignIn();
    void displayGameCenter();
    void displayAchievements();
    // False when the Java side has no answer.
    bool isReady();
    void submitScore(const char* leaderboardId, int score);
    void displayLeaderboard(const char* leaderboardId);
    void unlock(const char* achievementId);

private:
    std::atomic<GameCenterXDelegate*> m_pcDelegate{nullptr};
};
