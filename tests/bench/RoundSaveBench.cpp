// The round kept across a kill: saved at every rest of the board, so its
// cost lands on the frame the board comes to rest. The whole save (snapshot,
// encoding, seal, compression, atomic replace with its fsync), the part
// before the disk, the rest's frame now that the disk is the save worker's,
// and the load a launch makes.
#include <benchmark/benchmark.h>

#include <string>

#include "persistence/SaveWorker.h"
#include "resume/RoundCodec.h"
#include "resume/RoundKeeper.h"
#include "resume/RoundSave.h"
#include "support/ScratchDirectory.h"
#include "support/board_model/BoardDriver.h"

namespace {

const std::string& RoundPath() {
    static const ScratchDirectory folder;
    static const std::string path = folder.path() + ROUND_FILE_NAME;
    return path;
}

// A Relay round after its first touch: a full board, goals shown.
struct SRestingRound {
    CTrackUserData model;
    CBoardDriver driver{model};
    SRestingRound() {
        model.m_nGameMode = GAME_MODE_01;
        driver.BuildBoard();
        model.Mode01_PrepareToPlay();
        driver.StartPlay();
        driver.ShowGoals();
    }
};

void BM_SaveRound(benchmark::State& state) {
    SRestingRound round;
    for (auto _ : state) benchmark::DoNotOptimize(SaveRound(round.model, round.driver.Rules(), RoundPath()));
}

void BM_SnapshotAndEncodeRound(benchmark::State& state) {
    SRestingRound round;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncodeRoundSnapshot(TakeRoundSnapshot(round.model, round.driver.Rules())));
    }
}

// The frame on which the board comes to rest, as the round keeper costs it:
// the snapshot and the hand-over to the save worker, which writes and
// syncs off the frame (BM_SaveRound is what that frame cost when the keeper
// wrote the file itself). Each rest waits for the one before, untimed, so
// a fixed count of rests keeps the run short.
void BM_RestFrameSave(benchmark::State& state) {
    SRestingRound round;
    for (auto _ : state) {
        state.PauseTiming();
        CSaveWorker::Shared().WaitUntilIdle();
        CRoundKeeper keeper(RoundPath());
        state.ResumeTiming();
        keeper.AfterFrame(round.model, round.driver.Rules());
    }
    CSaveWorker::Shared().WaitUntilIdle();
}

void BM_LoadRound(benchmark::State& state) {
    SRestingRound saved;
    SaveRound(saved.model, saved.driver.Rules(), RoundPath());
    SRestingRound round;
    for (auto _ : state) benchmark::DoNotOptimize(LoadRound(round.model, round.driver.Rules(), RoundPath()));
}

}  // namespace

BENCHMARK(BM_SaveRound)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapshotAndEncodeRound)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestFrameSave)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_LoadRound)->Unit(benchmark::kMicrosecond);
