// A process autoplaying rounds and saving each rest is killed with SIGKILL
// at random moments, a few hundred times. Each time the file left behind
// loads (or none was written yet): never torn, always a sound board at rest
// (the model's consistency checks hold), which can be played on to its end;
// and the temporaries of the saves cut short do not pile up.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>  // srand48, _Exit
#include <random>
#include <string>

#include "resume/RoundSave.h"
#include "support/ScratchDirectory.h"
#include "support/board_model/BoardDriver.h"

namespace {

struct SRound {
    CTrackUserData model;
    CBoardDriver driver{model};
};

void StartGame(SRound& round, K_GAME_MODE nMode) {
    round.model.DestroyContent();
    round.driver.Rules().DestroyContent();
    round.model.m_nGameMode = nMode;
    round.driver.BuildBoard();
    if (nMode == GAME_MODE_01) round.model.Mode01_PrepareToPlay();
    if (nMode == GAME_MODE_02) round.model.Mode02_PrepareToPlay();
    if (nMode == GAME_MODE_03) round.model.Mode03_PrepareToPlay();
    round.driver.StartPlay();
}

// Any swap at all from a cell chosen by the move number; settled at once.
bool PlayMove(SRound& round, int nMove) {
    for (int i = 0; i < 64; ++i) {
        const int nCell = (nMove * 7 + i / 4) % 16, nWay = i % 4;
        const int x = nCell % 4, y = nCell / 4;
        const int toX = x + (nWay == 0) - (nWay == 1), toY = y + (nWay == 2) - (nWay == 3);
        if (toX < 0 || toY < 0 || toX > 3 || toY > 3 || !round.driver.Drag(x, y, toX, toY)) continue;
        round.driver.Release();
        return true;
    }
    return false;
}

// The child: rounds of each mode one after another, a save at every rest.
[[noreturn]] void AutoplayAndSave(const std::string& path) {
    srand48(7);
    SRound round;
    const K_GAME_MODE modes[] = {GAME_MODE_01, GAME_MODE_02, GAME_MODE_03};
    for (int nMove = 0;; ++nMove) {
        StartGame(round, modes[nMove % 3]);
        for (int i = 0; i < 40 && IsRoundAtRest(round.model, round.driver.Rules()); ++i) {
            SaveRound(round.model, round.driver.Rules(), path);
            if (!PlayMove(round, nMove + i)) break;
        }
    }
}

TEST(RoundSaveKill, AKilledSaverAlwaysLeavesARoundThatLoadsAndPlaysOn) {
    ScratchDirectory dir;
    const std::string path = dir.path() + ROUND_FILE_NAME;
    std::mt19937 random(20261224);
    int nLoaded = 0;
    for (int nKill = 0; nKill < 300; ++nKill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) AutoplayAndSave(path);
        usleep(static_cast<useconds_t>(random() % 20000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself";

        SRound resumed;
        const K_ROUND_LOAD result = LoadRound(resumed.model, resumed.driver.Rules(), path);
        ASSERT_NE(result, K_ROUND_LOAD::REFUSED) << "kill " << nKill << " left a torn round";
        if (result == K_ROUND_LOAD::NO_FILE) continue;
        ++nLoaded;
        ASSERT_EQ(resumed.driver.CheckConsistency(), "") << "kill " << nKill;
        ASSERT_TRUE(IsRoundAtRest(resumed.model, resumed.driver.Rules()));
        // Every tenth resumed round is played on until it ends or stalls.
        if (nKill % 10 != 0) continue;
        resumed.driver.ShowGoals();
        for (int nMove = 0; nMove < 200 && IsRoundAtRest(resumed.model, resumed.driver.Rules()); ++nMove) {
            if (!PlayMove(resumed, nMove)) break;
            ASSERT_EQ(resumed.driver.CheckConsistency(), "") << "kill " << nKill << ", move " << nMove;
        }
    }
    EXPECT_GT(nLoaded, 200) << "most kills come after the first save";
    // The last load swept what the killed saves left half written.
    int nFiles = 0;
    if (DIR* folder = opendir(dir.path().c_str())) {
        while (const dirent* entry = readdir(folder)) nFiles += entry->d_name[0] != '.';
        closedir(folder);
    }
    EXPECT_EQ(nFiles, 1) << "only round.bin stays";
}

}  // namespace
