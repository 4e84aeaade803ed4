// The rate/like bridge's callbacks: the player rated the game or liked its
// page. The Java side makes them on the game's main thread.
#pragma once

class ViralXDelegate {
public:
    virtual void onViralRated() = 0;
    virtual void onViralLiked() = 0;

protected:
    ~ViralXDelegate() = default;
};
