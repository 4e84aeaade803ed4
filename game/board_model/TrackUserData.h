// CTrackUserData: everything a round of play knows about the board. The
// grid of cells, the beads, the spawners, the queues of pending bead work,
// the goals and rounds, and the guarded running values. It draws nothing:
// the board layer owns the pictures and drives these operations each frame.
//
// The operations live in one file per job: TrackUserDataGrid.cpp (cells,
// beads, spawners, reset), TrackUserDataLinkScan.cpp (links and merging),
// TrackUserDataRefill.cpp (falls, sideways fills, spawning, timers),
// TrackUserDataNavigation.cpp (mesh and path search),
// TrackUserDataModes.cpp (preparations), TrackUserDataGoals.cpp (goals,
// rounds, claims) and TrackUserDataScoring.cpp (chain score, bonus bar).
// The per-frame rules that drive these scans (the drag, bead motion, the
// state machine, the settles) are CTrackBoardRules in TrackBoardRules.h.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "board_model/BeadEntity.h"
#include "board_model/BoardGrid.h"
#include "board_model/BoardQueues.h"
#include "board_model/BoardTables.h"
#include "board_model/BoardTypes.h"
#include "board_model/EveryplayXDelegate.h"
#include "board_model/GameMode.h"
#include "board_model/GoalRecords.h"
#include "board_model/ListOfGrids.h"
#include "board_model/NavigationMesh.h"
#include "board_model/NavigationMeshSearchNode.h"
#include "board_model/RecordPool.h"
#include "board_model/ReplenishEntity.h"
#include "board_model/TrackActiveData.h"

// The board every play mode builds: 4 x 5 with the spawner row on top.
constexpr int32_t BOARD_MATRIX_WIDTH = 4;
constexpr int32_t BOARD_MATRIX_HEIGHT = 5;
// One merge slide, and its up-phase delay, before the mode's time scale.
constexpr float BEAD_MERGE_STEP_TIME = 0.166667f;
// How long a sideways fill keeps the filled column from being filled again.
constexpr float BEAD_FILL_COOLDOWN = 0.266f;
constexpr int32_t SEARCH_NODE_POOL_SIZE = 1000;
// The x2 bar: 12 points light one of its 14 segments.
constexpr int32_t BONUS_POINTS_PER_LEVEL = 12;
constexpr int32_t BONUS_LEVEL_FULL = 14;
constexpr int32_t FINAL_ROUND = 8;

class CTrackUserData : public EveryplayXDelegate {
public:
    CTrackUserData();
    ~CTrackUserData();
    CTrackUserData(const CTrackUserData&) = delete;
    CTrackUserData& operator=(const CTrackUserData&) = delete;

    // The video bridge never calls it here: recordings stay on the device.
    void onEveryplayThumbnailReadyAtFilePath(const char*) override {}

    // --- cells, beads, spawners, reset (TrackUserDataGrid.cpp)
    bool CreateBoardGridMatrix(int width, int height);
    // The play board: the 4 x 5 matrix with a spawner on each top cell.
    bool CreateStandardBoard();
    void ReleaseBoardGridMatrix();
    // Inline: the player's search reads cells millions of times a second.
    SBoardGrid* GetBoardGridMatrix(int x, int y) const {
        if (m_pBoardGridMatrix == nullptr || x < 0 || y < 0 || x >= m_nBoardWidth || y >= m_nBoardHeight) {
            return nullptr;
        }
        return &m_pBoardGridMatrix[x + y * m_nBoardWidth];
    }
    void SetBoardGridMatrixBeadEntity(int x, int y, SBeadEntity* pBeadEntity);
    SBeadEntity* CreateBeadEntity(SIntPoint& from, SIntPoint& to, int& phase);
    // Room made now for nBeads beads and their queued work, so that a board
    // played over and over (the built-in player's) needs no heap later.
    void ReserveRecords(size_t nBeads);
    void DestroyBeadEntity(SBeadEntity* pBeadEntity);
    SReplenishEntity* CreateReplenishEntity(SIntPoint cell, K_REPLENISH_TYPE type, int, int, int, int);
    void ClearBeadBitChain();
    void DestroyContent();
    void ReleaseBeadEntities();
    void ReleaseReplenishEntities();

    // --- links and merging (TrackUserDataLinkScan.cpp)
    bool PAD_ScanForBeadElimination(bool bSorted, bool bLink);
    int PAD_GetPhaseDepth(int x, int y, int nWantedPhase, int nDepth) const;
    int PAD_SetBeadLock(SBeadEntity* pBeadEntity, int nDepth);

    // --- refill and defragmentation (TrackUserDataRefill.cpp)
    bool PAD_ScanForBeadVerticalDefragmentation();
    bool PAD_ScanForBeadHorizontalDefragmentation();
    void PAD_ScanForBeadCreation();
    void PAD_UpdateCooldown(float dt);

    // --- navigation mesh and path search (TrackUserDataNavigation.cpp)
    void GenerateNavigationMesh();
    void ReleaseNavigationMesh();
    // A path from one cell to another whose steps move at most one column
    // and one row; null when there is none. The caller frees it with
    // CleanUp() and Release().
    CListOfGrids* startSearch(short fromX, short fromY, short toX, short toY, unsigned char layer);
    // The same path in the model's own list, good until the next call; the
    // drag uses it so that a drag allocates nothing.
    const CListOfGrids* FindPath(int fromX, int fromY, int toX, int toY);

    // --- modes (TrackUserDataModes.cpp)
    void Mode01_PrepareToPlay();
    void Mode02_PrepareToPlay();
    void Mode03_PrepareToPlay();
    void ModeTutorial_PrepareToPlay();
    // The preparation of m_nGameMode; false (nothing done) for a mode without a board.
    bool PrepareToPlay();
    void PAD_Prepare();
    // Whether a finished round's score beats the stored best of its mode.
    static bool IsNewBestScore(K_GAME_MODE nMode, int32_t nScore, int32_t nBest);

    // --- goals and rounds (TrackUserDataGoals.cpp)
    SGoalBead* CreateGoalBead(int nPhase);
    void DestroyGoalBead(SGoalBead* pGoal);
    SGoalBitChain* CreateGoalBitChain(int nStart, int nLast);
    void DestroyGoalBitChain(SGoalBitChain* pGoal);
    void ReleaseGoals();
    // Every goal shown at once, for a board played without the goal panel.
    void ShowGoals();
    bool IsGoalAchieved() const;
    // A claimed bead is still on its way to the goal panel.
    bool IsGoalInFlight() const;
    bool Mode01_ScanForGoalCreation();
    bool Mode02_ScanForGoalCreation();
    bool Mode01_IsFinalRound() const;
    // Claims after a drag: the first bead goal of the bead's phase. Locks
    // the bead and cuts the links after it; true when claimed.
    bool TryToClaimBeadForGoalBead(SBeadEntity* pBeadEntity);
    // Claims at an up-phase: chain goals first, then bead goals.
    bool TryToClaimSurvivorForGoal(SBeadEntity* pBeadEntity);

    // --- chain score and the x2 bar (TrackUserDataScoring.cpp)
    // How many phases q, q-1, ... (above 0) in a row have their bit in the chain.
    static int GetBitChainRunLength(int nPhase, int nBitChain);
    static int GetBitChainScore(int nPhase, int nBitChain);
    static int GetBitChainBonusPoints(int nPhase, int nBitChain, float fFactor);
    // Adds points to the bar and relevels it; true when the bar filled and
    // the x2 event is due (168 points are already taken off).
    bool ApplyBonusPoints(int nPoints);
    // One phase up (17 stays 17), copied into the bead's cell; the new phase.
    int RaiseBeadPhase(SBeadEntity* pBeadEntity);
    // The model half of the x2 event: every bead and every queued up-phase
    // rises one phase and the score gains the beads' new numbers, which
    // are returned. The board layer rebuilds the pictures.
    int PerformBonusDouble();

    // --- the round
    K_GAME_MODE m_nGameMode = GAME_MODE_NONE;
    bool m_bTitleScreen = false;
    bool m_bTutorial = false;
    int32_t m_nTableRow = 1;
    float m_fMoveTimeScale = 1.f;
    float m_fMergeTimeScale = 1.f;

    // --- the matrix: cell (x, y) at index x + y * width
    int32_t m_nBoardWidth = 0;
    int32_t m_nBoardHeight = 0;
    int32_t m_nVisibleWidth = 0;
    int32_t m_nVisibleHeight = 0;
    SBoardGrid* m_pBoardGridMatrix = nullptr;

    // --- owned elements
    std::vector<SBeadEntity*> m_vecBeadEntity;
    std::vector<SReplenishEntity*> m_vecReplenishEntity;
    std::vector<CNavigationMesh*> m_vecNavigationMesh;

    // --- queued work
    std::vector<SBeadCreationQueue> m_vecBeadCreationQueue;
    std::vector<SBeadEliminationQueue> m_vecBeadEliminationQueue;
    std::vector<SBeadClusterEliminationQueue> m_vecBeadClusterEliminationQueue;
    std::vector<SBeadPreCreationQueue> m_vecBeadPreCreationQueue;  // taken front first
    std::vector<int32_t> m_vecRefillBag;
    std::vector<int32_t> m_vecPendingSpawnCount;  // one per column

    // --- goals and rounds
    std::vector<SGoalBead*> m_vecGoalBead;
    std::vector<SGoalBitChain*> m_vecGoalBitChain;
    int32_t m_nCurrentRound = 0;
    int32_t m_nTargetRound = 1;
    int32_t m_nRoundVariant = 0;

    // --- what the round came to, for the game-over panel (kept with a saved round)
    int32_t m_nHighestPhase = 0;
    int32_t m_nTimeBonus = 0;  // seconds the goals gave back
    void NoteBeadPhase(int32_t nPhase) { m_nHighestPhase = std::max(m_nHighestPhase, nPhase); }
    // Rounds whose goals were all met.
    int32_t GetRoundsCleared() const;

    STrackActiveData m_sActiveData;

private:
    // Two equal beads side by side that may merge: without one no scan merges.
    bool HasMergeablePair() const;
    void PrepareMode(float fTimeScale, int32_t nTime);
    void LoadRefillBag(const int32_t (&anTable)[BOARD_TABLE_ROWS][REFILL_BAG_SIZE]);
    int32_t ChooseSpawnPhase(int x, int y);
    void TakeFromRefillBag(int32_t nPhase);
    bool ScanForGoalCreation();
    void CreateRoundGoals(int32_t nRound);
    void ClaimBead(SBeadEntity* pBeadEntity);
    void ForgetBead(const SBeadEntity* pBeadEntity);
    int32_t SafeTableRow() const;

    bool SearchPath(int fromX, int fromY, int toX, int toY, CListOfGrids& path);

    std::vector<SBoardGridDepth> m_vecBoardGridDepth;  // the sorted scan's scratch
    CRecordPool<SBeadEntity> m_cBeadPool;
    CRecordPool<SGoalBead> m_cGoalBeadPool;
    CRecordPool<SGoalBitChain> m_cGoalBitChainPool;
    CListOfGrids* m_pPath = nullptr;  // FindPath's list
    // One searcher for the board's life; its pool is made by the first
    // search that needs A* (none does on a board of one rectangle).
    AStarSearch<CNavigationMeshSearchNode> m_cPathSearch{SEARCH_NODE_POOL_SIZE};
};
