// CSearchBoard: the board model the built-in player thinks on. A view is
// laid out as a fresh board at rest, a drag is made with the model's own
// drag, lift and instant settle, and the board after it is read back as a
// view. One board is reused for every position searched.
//
// What the player cannot see is set so that thinking changes nothing
// outside: the refill bag is filled with one number (the case being
// averaged), and the round counters stand at the last round, so a round
// finished in thought ends the game there instead of drawing the next
// round's goals from the game's random generator.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "autoplay/BoardView.h"
#include "board_model/TrackBoardRules.h"

// The refills a drag brings: the spawners' neighbour rule is in plain
// sight, but whether a small new number is lifted to the 3 or 4 the refill
// bag holds next is hidden. One case per lift (0: none).
struct SRefillCase {
    int32_t nLift;
    float fWeight;
};

// Weighted by how often each number stands in the refill table, which
// anyone who plays long enough can count.
const std::array<SRefillCase, 3>& RefillCases();

class CSearchBoard : private IBoardListener {
public:
    CSearchBoard();
    CSearchBoard(const CSearchBoard&) = delete;
    CSearchBoard& operator=(const CSearchBoard&) = delete;

    // The view as a board waiting for a drag; refills lift to nLift.
    void Load(const SBoardView& view, int32_t nLift);
    // The drag from one cell to another, lifted over the target and settled
    // at once; false, changing nothing, when it makes no swap.
    bool PlayDrag(const SIntPoint& from, const SIntPoint& to);
    // The cells a drag passes, from its bead's cell to the target.
    void PathCells(const SIntPoint& from, const SIntPoint& to, std::vector<SIntPoint>& vecCells);

    SBoardView View() const;
    // The goals of the round were all met (the search ends the game there).
    bool RoundOver() const { return m_rules.GetBoardState() == BOARD_STATE_GAME_END_EFFECT; }
    // New beads came in during the last drag: the refill cases differ.
    bool Refilled() const { return m_nCreations > 0; }

    int64_t m_nPositions = 0;  // drags played, the player's thinking budget

private:
    void OnBoardEvent(const SBoardEvent& event) override;

    CTrackUserData m_model;
    CTrackBoardRules m_rules{m_model};
    int32_t m_nRound = 0;
    int32_t m_nCreations = 0;
};
