// Saving and loading "dat1.bin" with every key of the game set: the sealed,
// compressed, atomically replaced settings file. Saves include the fsync.
#include <benchmark/benchmark.h>
#include <stdlib.h>  // mkdtemp
#include <unistd.h>  // rmdir

#include <cstdio>

#include <string>

#include "engine/storage/FileUtils.h"
#include "persistence/CommonUserData.h"
#include "persistence/SaveWorker.h"

namespace {

// A directory of its own, emptied and removed when the run ends.
const std::string& ScratchPath() {
    // Never destroyed, so the exit handler below can still read it.
    static const std::string* path = [] {
        char pattern[] = "/tmp/velmo-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        auto* made_path = new std::string(std::string(made ? made : "/tmp") + "/");
        if (made) {
            std::atexit([] {
                std::remove((ScratchPath() + "dat1.bin").c_str());
                rmdir(ScratchPath().c_str());
            });
        }
        return made_path;
    }();
    return *path;
}

void FillEveryKey(CCommonUserData& data) {
    data.onGameCenterSignIn(true);
    data.onViralRated();
    data.SetBestScore(GAME_MODE_01, 4821);
    data.SetBestScore(GAME_MODE_02, 37);
    data.SetBestScore(GAME_MODE_03, 1234567);
    data.SetBestPhase(14);
    data.ModifyTotalPlayGlobal(250);
    // Five games a mode: each top list full.
    for (K_GAME_MODE mode : {GAME_MODE_01, GAME_MODE_02, GAME_MODE_03}) {
        for (int32_t game = 1; game <= TOP_GAMES_COUNT; ++game) data.RecordFinishedGame(mode, 1000 * game, 12, 8);
    }
}

void BM_SaveSettingsFile(benchmark::State& state) {
    engine::FileUtils::getInstance()->setWritablePath(ScratchPath());
    CCommonUserData data;
    FillEveryKey(data);
    for (auto _ : state) data.SaveData();
}

// What the end of every round waits for on its frame: the save handed to
// the worker and on disk.
void BM_SaveSettingsFileAndWait(benchmark::State& state) {
    engine::FileUtils::getInstance()->setWritablePath(ScratchPath());
    CCommonUserData data;
    FillEveryKey(data);
    for (auto _ : state) {
        data.SaveData();
        CSaveWorker::Shared().WaitUntilIdle();
    }
}

void BM_LoadSettingsFile(benchmark::State& state) {
    engine::FileUtils::getInstance()->setWritablePath(ScratchPath());
    CCommonUserData saved;
    FillEveryKey(saved);
    saved.SaveData();
    CCommonUserData data;
    for (auto _ : state) {
        data.LoadData();
        benchmark::DoNotOptimize(data.GetTotalPlayGlobal());
    }
}

}  // namespace

BENCHMARK(BM_SaveSettingsFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveSettingsFileAndWait)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSettingsFile)->Unit(benchmark::kMicrosecond);
