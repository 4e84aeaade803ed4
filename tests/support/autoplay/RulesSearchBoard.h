// CRulesSearchBoard: the search board made of the board model itself, the
// yardstick the built-in player's own board is checked and timed against.
// A view is laid out as a fresh board at rest, a drag is made with the
// model's own drag, lift and instant settle (every state of the machine,
// frame by frame, with no time passing), and the board after it is read
// back as a view. Loads and drags as CSearchBoard does.
#pragma once

#include <cstdint>
#include <vector>

#include "autoplay/BoardView.h"
#include "board_model/TrackBoardRules.h"

// What the drags since the board was made set off: a sample of positions
// that never reached a rule says nothing about it.
struct SRulesTally {
    int64_t nMerges = 0;
    int64_t nDoublings = 0;      // the x2 bar filled
    int64_t nGoalClaims = 0;     // beads sent to a goal
    int64_t nSidewaysFills = 0;  // beads that jumped into a hole beside them
    int64_t nCreations = 0;
    int64_t nRoundsOver = 0;
};

class CRulesSearchBoard : private IBoardListener {
public:
    CRulesSearchBoard();
    CRulesSearchBoard(const CRulesSearchBoard&) = delete;
    CRulesSearchBoard& operator=(const CRulesSearchBoard&) = delete;

    // The view as a board waiting for a drag; refills lift to nLift.
    void Load(const SBoardView& view, int32_t nLift);
    // The drag from one cell to another, lifted over the target and settled
    // at once; false, changing nothing, when it makes no swap.
    bool PlayDrag(const SIntPoint& from, const SIntPoint& to);
    // The cells the model's path search gives a drag.
    void PathCells(const SIntPoint& from, const SIntPoint& to, std::vector<SIntPoint>& vecCells);

    SBoardView View() const;
    bool RoundOver() const { return m_rules.GetBoardState() == BOARD_STATE_GAME_END_EFFECT; }
    bool Refilled() const { return m_nCreations > 0; }
    const SRulesTally& Tally() const { return m_sTally; }

private:
    void OnBoardEvent(const SBoardEvent& event) override;

    CTrackUserData m_model;
    CTrackBoardRules m_rules{m_model};
    int32_t m_nRound = 0;
    int32_t m_nCreations = 0;
    SRulesTally m_sTally;
};
