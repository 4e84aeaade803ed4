// The board model's hot paths: the sorted merge scan after a drag, one
// settle cycle of the refill scans on a full board, path searches on the
// standard board and on one with blocked cells, a drag's registration, and
// whole moves settled instantly as a player searching ahead makes them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "board_model/TrackBoardRules.h"

namespace {

// The 4 x 5 board with its spawners and the given visible rows, top first.
void BuildBoard(CTrackUserData& model, const int (&anRows)[4][4]) {
    model.CreateStandardBoard();
    for (int r = 0; r < 4; ++r) {
        for (int x = 0; x < 4; ++x) {
            SIntPoint cell = {x, 3 - r};
            int nPhase = anRows[r][x];
            model.CreateBeadEntity(cell, cell, nPhase);
        }
    }
}

// One pair whose survivor starts a long ascending run: the deepest search.
constexpr int LONG_RUN_BOARD[4][4] = {{9, 8, 7, 6}, {10, 11, 12, 5}, {13, 14, 15, 4}, {1, 2, 2, 3}};
constexpr int QUIET_BOARD[4][4] = {{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, 1, 2, 3}};

void BM_SortedMergeScan(benchmark::State& state) {
    CTrackUserData model;
    BuildBoard(model, LONG_RUN_BOARD);
    model.m_fMergeTimeScale = 0.9f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.PAD_ScanForBeadElimination(true, false));
        // Undo the queued merge so every pass scans the same board.
        model.m_vecBeadEliminationQueue.clear();
        model.m_vecBeadClusterEliminationQueue.clear();
        for (SBeadEntity* pBead : model.m_vecBeadEntity) {
            pBead->bLocked = false;
        }
    }
}
BENCHMARK(BM_SortedMergeScan);

void BM_SettleCycleOnFullBoard(benchmark::State& state) {
    CTrackUserData model;
    BuildBoard(model, QUIET_BOARD);
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.PAD_ScanForBeadVerticalDefragmentation());
        benchmark::DoNotOptimize(model.PAD_ScanForBeadHorizontalDefragmentation());
        model.PAD_ScanForBeadCreation();
        benchmark::DoNotOptimize(model.m_vecBeadCreationQueue.size());
    }
}
BENCHMARK(BM_SettleCycleOnFullBoard);

void BM_StartSearchAcrossTheBoard(benchmark::State& state) {
    CTrackUserData model;
    BuildBoard(model, QUIET_BOARD);
    for (auto _ : state) {
        CListOfGrids* pPath = model.startSearch(0, 0, 3, 2, 0);
        benchmark::DoNotOptimize(pPath);
        pPath->CleanUp();
        pPath->Release();
    }
}
BENCHMARK(BM_StartSearchAcrossTheBoard);

// Blocked cells cut the board into several rectangles: A* has to run.
//   # # # #
//   . . . .
//   . . # .
//   . # . .
//   . . . .
void BM_StartSearchAroundBlockedCells(benchmark::State& state) {
    CTrackUserData model;
    model.CreateBoardGridMatrix(BOARD_MATRIX_WIDTH, BOARD_MATRIX_HEIGHT);
    model.GetBoardGridMatrix(1, 1)->nType = BOARD_GRID_BLOCKED;
    model.GetBoardGridMatrix(2, 2)->nType = BOARD_GRID_BLOCKED;
    model.GenerateNavigationMesh();
    for (auto _ : state) {
        CListOfGrids* pPath = model.startSearch(0, 0, 3, 3, 0);
        benchmark::DoNotOptimize(pPath);
        pPath->CleanUp();
        pPath->Release();
    }
    state.counters["rectangles"] = static_cast<double>(model.m_vecNavigationMesh.size());
}
BENCHMARK(BM_StartSearchAroundBlockedCells);

// One finger step of a drag: a path across the bottom row, three swaps and
// the link preview; the next step drags back, so every pass sees the same board.
void BM_DragRegistration(benchmark::State& state) {
    CTrackUserData model;
    BuildBoard(model, QUIET_BOARD);
    model.m_nGameMode = GAME_MODE_03;
    CTrackBoardRules rules(model);
    bool bBack = false;
    for (auto _ : state) {
        rules.PlayFromRest();
        benchmark::DoNotOptimize(bBack ? rules.PAD_DragBead(3, 0, 0, 0) : rules.PAD_DragBead(0, 0, 3, 0));
        bBack = !bBack;
    }
}
BENCHMARK(BM_DragRegistration);

// Moves of a Linker game: a random drag, then the instant settle (merges,
// falls, fills and the refill). A new game starts, untimed, when one ends.
// Timed whole, or the settle alone (the drag untimed).
void RunInstantMoves(benchmark::State& state, bool bSettleOnly) {
    CTrackUserData model;
    CTrackBoardRules rules(model);
    std::mt19937 random(7u);
    auto newGame = [&] {
        srand48(7);
        model.DestroyContent();
        rules.DestroyContent();
        model.m_nGameMode = GAME_MODE_03;
        model.CreateStandardBoard();
        model.Mode03_PrepareToPlay();
        rules.PerformPlaying();
        rules.SettleInstantly();
    };
    newGame();
    for (auto _ : state) {
        if (bSettleOnly) {
            state.PauseTiming();
        }
        for (bool bSwapped = false; !bSwapped;) {
            const int fromX = static_cast<int>(random() % 4);
            const int fromY = static_cast<int>(random() % 4);
            const int toX = std::max(0, std::min(3, fromX + static_cast<int>(random() % 7) - 3));
            const int toY = std::max(0, std::min(3, fromY + static_cast<int>(random() % 7) - 3));
            bSwapped = rules.PAD_DragBead(fromX, fromY, toX, toY);
        }
        if (bSettleOnly) {
            state.ResumeTiming();
        }
        rules.SettleInstantly();
        if (rules.GetBoardState() != BOARD_STATE_WAIT_INPUT) {
            state.PauseTiming();
            newGame();
            state.ResumeTiming();
        }
    }
}

void BM_MoveSettledInstantly(benchmark::State& state) { RunInstantMoves(state, false); }
BENCHMARK(BM_MoveSettledInstantly);

void BM_SettleInstantly(benchmark::State& state) { RunInstantMoves(state, true); }
BENCHMARK(BM_SettleInstantly);

}  // namespace
