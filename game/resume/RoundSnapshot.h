// A round at rest as plain records: beads, goals and queue entries name
// one another by their index in the model's lists instead of by pointer,
// so the round can be written out and built again. Take copies a model and
// its rules into one; Check says whether one describes a sound board (every
// index in range, one bead a cell, links both ways); Apply rebuilds the
// model and rules from a checked one. The byte form is RoundCodec.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board_model/TrackBoardRules.h"

struct SCellRecord {
    int32_t nType = BOARD_GRID_NORMAL;
    float fFallCooldown = -1.f;
    float fFillCooldown = -1.f;
    int32_t nDepth = -1;  // the sorted scan's scratch, kept so a dump reads the same
};

// The bead's own values (its picture pointers, links and goals cleared)
// and the indices those pointed at, -1 for none.
struct SBeadRecord {
    SBeadEntity sBead;
    int32_t nLinkPrev = -1;
    int32_t nLinkNext = -1;
    int32_t nGoalBead = -1;
    int32_t nGoalBitChain = -1;
};

struct SEliminationRecord {
    SBeadEliminationQueue sEntry{};
    int32_t nBead = -1;
};

struct SClusterRecord {
    SBeadClusterEliminationQueue sEntry{};
    int32_t nBead = -1;
};

struct SRoundSnapshot {
    int32_t nGameMode = GAME_MODE_NONE;
    bool bTutorial = false;
    int32_t nTableRow = 1;
    float fMoveTimeScale = 1.f;
    float fMergeTimeScale = 1.f;
    int32_t nBoardWidth = 0;
    int32_t nBoardHeight = 0;
    std::vector<SCellRecord> vecCells;  // x + y * width
    std::vector<SReplenishEntity> vecSpawners;
    std::vector<SBeadRecord> vecBeads;
    std::vector<SBeadCreationQueue> vecCreations;
    std::vector<SEliminationRecord> vecEliminations;
    std::vector<SClusterRecord> vecClusterEliminations;
    std::vector<int32_t> vecPreCreation;
    std::vector<int32_t> vecRefillBag;
    std::vector<int32_t> vecPendingSpawnCount;
    std::vector<SGoalBead> vecGoalBeads;  // pictures cleared, shown again by the panel
    std::vector<SGoalBitChain> vecGoalBitChains;
    int32_t nCurrentRound = 0;
    int32_t nTargetRound = 1;
    int32_t nRoundVariant = 0;
    int32_t nScore = 0;
    int32_t nTime = 0;
    int32_t nBonusPoints = 0;
    int32_t nBonusLevel = 0;
    uint16_t anRandomState[3] = {0, 0, 0};  // lrand48's, as seed48 takes it
    SBoardRulesState sRules;
    // What the game-over panel will sum up: the highest phase made and the
    // seconds the goals gave back. A file from before they were kept has
    // none yet (0), and the highest phase then comes from the board.
    int32_t nHighestPhase = 0;
    int32_t nTimeBonus = 0;
};

// Also reads lrand48's state (and leaves it as it was).
SRoundSnapshot TakeRoundSnapshot(const CTrackUserData& model, const CTrackBoardRules& rules);
// "" for a sound snapshot, else what is wrong with it.
std::string CheckRoundSnapshot(const SRoundSnapshot& snapshot);
// For a checked snapshot only; also sets lrand48's state. False (the model
// emptied) when memory runs out while building.
bool ApplyRoundSnapshot(const SRoundSnapshot& snapshot, CTrackUserData& model, CTrackBoardRules& rules);
