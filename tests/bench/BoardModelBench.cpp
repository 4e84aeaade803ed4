// The board model's hot paths: the sorted merge scan after a drag, one
// settle cycle of the refill scans on a full board, and one path search.
#include <benchmark/benchmark.h>

#include "board_model/TrackUserData.h"

namespace {

// The 4 x 5 board with its spawners and the given visible rows, top first.
void BuildBoard(CTrackUserData& model, const int (&anRows)[4][4]) {
    model.CreateBoardGridMatrix(BOARD_MATRIX_WIDTH, BOARD_MATRIX_HEIGHT);
    for (int x = 0; x < BOARD_MATRIX_WIDTH; ++x) {
        model.CreateReplenishEntity({x, BOARD_MATRIX_HEIGHT - 1}, REPLENISH_TYPE_NORMAL, -1, -1, -1, -1);
    }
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

}  // namespace
