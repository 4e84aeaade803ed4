// CModelRound: one seeded game of a mode played through the board model
// alone, in frames of 1/60 s, by any IBoardPlayer. The player is shown the
// board only while it waits for a drag; the drag goes in one cell a finger
// step at a time with the frames a finger takes, the lift settles in
// stepped frames with every timing, and goals are shown as the panel would
// show them. The benchmarks, the soak run and the tests play with it.
#pragma once

#include <cstdint>

#include "autoplay/AutoPlayer.h"
#include "board_model/TrackBoardRules.h"

// Frames a finger takes from one cell to the next.
constexpr int32_t FINGER_FRAMES_PER_CELL = 6;
// A settle longer than this is a board that never comes to rest.
constexpr int32_t SETTLE_FRAME_LIMIT = 60 * 60;

struct SRoundResult {
    int32_t nScore = 0;
    int32_t nMoves = 0;
    int32_t nRoundsCleared = 0;  // Relay and Relax
    int64_t nFrames = 0;
    int32_t nLongestSettle = 0;  // frames from a lift until the board waited again
    bool bGameOver = false;
    uint64_t nMoveHash = 0;  // of every drag chosen, in order
};

class CModelRound : private IBoardListener {
public:
    CModelRound() = default;
    CModelRound(const CModelRound&) = delete;
    CModelRound& operator=(const CModelRound&) = delete;

    // A fresh board of the mode with all 48 bits of the game's generator
    // set from the seed, settled until it waits for the first drag.
    void Start(K_GAME_MODE nMode, long nSeed);
    // Drags until the game is over or nMaxMoves were made.
    SRoundResult Play(IBoardPlayer& player, int32_t nMaxMoves);
    // One drag of the player's, made and settled; false when it had none or
    // the board is not waiting for one.
    bool PlayMove(IBoardPlayer& player);

    const CTrackUserData& Model() const { return m_model; }
    CTrackUserData& Model() { return m_model; }
    const CTrackBoardRules& Rules() const { return m_rules; }
    const SRoundResult& Result() const { return m_sResult; }

private:
    void OnBoardEvent(const SBoardEvent& event) override;
    void Frame();
    // Frames until the board waits for a drag or the game is over.
    int32_t RunUntilWaiting();

    CTrackUserData m_model;
    CTrackBoardRules m_rules{m_model};
    SPlayerDrag m_sDrag;
    SRoundResult m_sResult;
    bool m_bForcedEnd = false;
};
