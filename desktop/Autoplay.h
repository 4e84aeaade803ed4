// velmo --autoplay relax|linker|relay: the built-in player (game/autoplay)
// plays through the engine's input queue as one finger, so everything a
// person would see happens: it taps the title screen's button for the mode,
// the board to start the round, then drags (down, moves at 60 Hz along the
// finger path through the corner zones, up) whenever the board waits, and
// taps retry at game over, until --frames runs out.
//
// ShowDragHint, the H key: for a person at the keyboard, the player's
// suggested drag shown by the glove moving along its finger path for two
// seconds. Nothing is touched, so no Relax move is counted and Linker's
// clock keeps running.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "autoplay/AutoPlayer.h"
#include "board_model/GameMode.h"
#include "engine/base/Types.h"

class CTrackScene;
namespace engine {
class Node;
}

void ShowDragHint();

// The mode the host's "relax", "linker" or "relay" names (Relay for any other).
K_GAME_MODE AutoplayModeNamed(const std::string& name);

class CAutoplayDriver {
public:
    explicit CAutoplayDriver(K_GAME_MODE nMode) : m_nMode(nMode) {}
    // Steps once a frame on the director's scheduler until Stop().
    void Start();
    void Stop();

private:
    struct STouchStep {
        int nPhase;  // engine::TouchPhase, or -1 for a frame with no event
        engine::Vec2 point;
    };

    void Step();
    void Tap(const engine::Vec2& viewPoint);
    bool TapButton(engine::Node* pButton);
    void Drag();

    K_GAME_MODE m_nMode;
    CAutoPlayer m_cPlayer;
    SPlayerDrag m_sDrag;
    std::deque<STouchStep> m_queSteps;
    int m_nWait = 0;  // frames before the next look at the screen
};
