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
#include "support/resume/ResumeRounds.h"

namespace {

using namespace resume_test;

// A drag settled at once; false when no drag moves a bead.
bool PlayMove(SRound& round, int nMove) {
    if (!DragSomething(round, nMove)) return false;
    round.driver.Release();
    return true;
}

// The child: rounds of each mode one after another, a save at every rest.
[[noreturn]] void AutoplayAndSave(const std::string& path) {
    srand48(7);
    SRound round;
    const K_GAME_MODE modes[] = {GAME_MODE_01, GAME_MODE_02, GAME_MODE_03};
    for (int nMove = 0;; ++nMove) {
        StartGame(round, modes[nMove % 3]);
        for (int i = 0; i < 40 && round.Resting(); ++i) {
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
        ASSERT_TRUE(resumed.Resting());
        // Every tenth resumed round is played on until it ends or stalls.
        if (nKill % 10 != 0) continue;
        resumed.driver.ShowGoals();
        for (int nMove = 0; nMove < 200 && resumed.Resting(); ++nMove) {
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
