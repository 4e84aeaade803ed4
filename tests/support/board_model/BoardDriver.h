// A stand-in for the board layer in tests: it carries out the model's
// queued work at once, with no animation, the way the mode loops would
// once every animation had finished.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board_model/TrackUserData.h"

struct SMergeRules {
    bool bScore = false;
    bool bBonus = false;
    float fBonusFactor = 1.f;
    bool bGoals = false;  // claim beads and deliver them to goals at once
};

class CBoardDriver {
public:
    explicit CBoardDriver(CTrackUserData& model, SMergeRules rules = {}) : m_model(model), m_rules(rules) {}

    // The 4 x 5 matrix with a spawner on each top cell.
    void BuildBoard();
    // Beads placed at rest; rows given from the top visible row down, 0 for none.
    void PlaceRows(const std::vector<std::vector<int>>& vecRowsTopDown);
    SBeadEntity* Place(int x, int y, int nPhase);

    void StartMoves();
    int ProcessCreations();
    // Slides, then up-phases with scoring and claims; returns merges done.
    int ProcessMerges();
    // One merge scan, noting any bead that took part in two merges.
    bool MergeScan(bool bSorted);
    // Merges and falls until quiet, then refills, until nothing moves.
    void SettleAndRefill(bool bSortedFirst);
    // Swaps along the searched path and runs the link preview; false when
    // no swap happened.
    bool Drag(int nFromX, int nFromY, int nToX, int nToY);
    // Lifts the finger: clears the bit chains, claims, and settles.
    void Release();
    void DeliverClaimedBeads();

    // "" when every registration, the bead list and the links agree.
    std::string CheckConsistency() const;
    // Phases, top visible row first, '.' for an empty cell.
    std::string Picture() const;

    int m_nDuplicateMerges = 0;
    int m_nMergeCount = 0;

private:
    void Swap(int ax, int ay, int bx, int by);

    CTrackUserData& m_model;
    SMergeRules m_rules;
    std::vector<SBeadEntity*> m_vecScratch;
};
