// The game-service bridge's callbacks: sign-in and sign-out. The Java side
// makes them on the game's main thread.
#pragma once

class GameCenterXDelegate {
public:
    virtual void onGameCenterSignIn(bool succeeded) = 0;
    virtual void onGameCenterSignOut(bool succeeded) = 0;

protected:
    ~GameCenterXDelegate() = default;
};
