// The board model's test fixture: builds the standard board, places beads
// at rest, and runs the board rules (CTrackBoardRules) with a listener that
// counts merges and notes any bead merged twice by one scan. It holds no
// rule of its own; consistency checks and a picture of the board are for
// the assertions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board_model/TrackBoardRules.h"

class CBoardDriver : private IBoardListener {
public:
    explicit CBoardDriver(CTrackUserData& model) : m_model(model), m_rules(model) { m_rules.SetListener(this); }

    // The 4 x 5 matrix with a spawner on each top cell.
    void BuildBoard();
    // Beads placed at rest; rows given from the top visible row down, 0 for none.
    void PlaceRows(const std::vector<std::vector<int>>& vecRowsTopDown);
    SBeadEntity* Place(int x, int y, int nPhase);

    // Every bead at its target, as if its move had ended.
    void StartMoves();
    // Carries out the queued creations; returns the beads made.
    int ProcessCreations();
    // The first touch of the board: it settles, makes its first goals and fills.
    void StartPlay();
    // One finger step of a drag; false when no swap happened.
    bool Drag(int nFromX, int nFromY, int nToX, int nToY) { return m_rules.PAD_DragBead(nFromX, nFromY, nToX, nToY); }
    // Lifts the finger and settles the board instantly; then shows every goal.
    void Release();
    void ShowGoals();

    // "" when every registration, the bead list and the links agree.
    std::string CheckConsistency() const;
    // Phases, top visible row first, '.' for an empty cell.
    std::string Picture() const;

    CTrackBoardRules& Rules() { return m_rules; }

    int m_nDuplicateMerges = 0;
    int m_nMergeCount = 0;

private:
    void OnBoardEvent(const SBoardEvent& event) override;

    CTrackUserData& m_model;
    CTrackBoardRules m_rules;
};
