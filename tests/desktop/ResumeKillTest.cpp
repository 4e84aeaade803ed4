// The real game, autoplaying, killed with SIGKILL at random moments, each
// run started again on the same data folder: a few times a mode in the
// short runs, a few dozen in the long ones. Every
// save names its round's check in the log before it writes, so after each
// kill the round on disk must be the last rest the run reached or the one
// before it (a save cut short), a sound board at rest by the model's own
// checks; the next run must reopen exactly that round and play it on. The
// clock-only updates between rests (named at the debug level) count as
// saves too, and a round on disk never holds more than a second above the
// last clock one of them named: a kill gives no seconds back. Nor does it
// lose what game over sums up: from one kill to the next, the round on disk
// holds at least the highest bead and the seconds given back of the one
// before. At the end of a long run a resumed Relay or Linker round is
// played to its end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "board_model/TrackBoardRules.h"
#include "resume/RoundSave.h"
#include "support/ScratchDirectory.h"
#include "support/board_model/BoardDriver.h"

namespace {

constexpr int END_TIMEOUT_SECONDS = 240;

struct SKillRun {
    const char* szMode;
    int nKills;
    bool bPlayToTheEnd;
};

// The host's debug log, read line by line as it writes it.
class HostRun {
public:
    HostRun(const std::string& dataDir, const std::string& mode, int seed) {
        int fds[2];
        if (pipe(fds) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            const std::string seedText = std::to_string(seed);
            execl(VELMO_HOST, VELMO_HOST, "--headless", "--fixed-step", "--frames", "1000000", "--size", "320x480",
                  "--data-dir", dataDir.c_str(), "--autoplay", mode.c_str(), "--seed", seedText.c_str(), "--debug-log",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        m_log = fdopen(fds[0], "r");
    }
    ~HostRun() {
        Kill();
        if (m_log) fclose(m_log);
    }

    // The next line, "" at the end of the log.
    std::string NextLine() {
        char buffer[1024];
        if (!m_log || !fgets(buffer, sizeof buffer, m_log)) return "";
        return buffer;
    }
    void Kill() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
    }
    bool Started() const { return m_pid > 0 && m_log; }

private:
    pid_t m_pid = -1;
    FILE* m_log = nullptr;
};

// The check a log line names after "(check ", or -1.
long CheckIn(const std::string& line, const char* what) {
    if (line.find(what) == std::string::npos) return -1;
    const size_t at = line.find("(check ");
    return at == std::string::npos ? -1 : std::stol(line.substr(at + 7, 8), nullptr, 16);
}

// What happened to the rounds in one run's log, on top of the rests before it.
struct SRests {
    std::vector<uint32_t> vecChecks;  // the rests saved or begun, oldest first, since the last round's end
    int nLastClock = -1;              // the clock the last clock-only update named, -1 for none since the rest
    // What game over would sum up, as the round on disk after the last kill held it.
    int nTimeBonus = 0;
    int nHighestPhase = 0;
    void Read(const std::string& line) {
        if (line.find("round over:") != std::string::npos) {
            vecChecks.clear();
            nTimeBonus = nHighestPhase = 0;
        }
        const long check = CheckIn(line, "saving the round at rest");
        if (check >= 0) {
            vecChecks.push_back(static_cast<uint32_t>(check));
            nLastClock = -1;
        }
        const char* szClock = "keeping the round's clock at ";
        const long clockCheck = CheckIn(line, szClock);
        if (clockCheck >= 0) {
            vecChecks.push_back(static_cast<uint32_t>(clockCheck));
            nLastClock = std::stoi(line.substr(line.find(szClock) + std::string(szClock).size()));
        }
    }
};

class ResumeKill : public ::testing::TestWithParam<SKillRun> {};

TEST_P(ResumeKill, EveryKillRestartsIntoTheLastRestOrTheOneBefore) {
    const std::string mode = GetParam().szMode;
    const int nKills = GetParam().nKills;
    ScratchDirectory dir;
    const std::string roundFile = dir.path() + ROUND_FILE_NAME;
    std::mt19937 random(20261224);
    SRests rests;
    int nResumed = 0;
    for (int nKill = 0; nKill < nKills; ++nKill) {
        SCOPED_TRACE("kill " + std::to_string(nKill));
        const bool bRoundOnDisk = !rests.vecChecks.empty();
        HostRun run(dir.path(), mode, nKill);
        ASSERT_TRUE(run.Started());
        // Killed after a random number of saves, a random moment later.
        const int nSavesToSee = 1 + static_cast<int>(random() % 3);
        int nSaves = 0;
        bool bReopenChecked = false;
        for (std::string line = run.NextLine(); !line.empty(); line = run.NextLine()) {
            const long reopened = CheckIn(line, "reopened the saved round");
            if (reopened >= 0) {
                ASSERT_FALSE(rests.vecChecks.empty()) << "a round came back that was never saved";
                EXPECT_EQ(static_cast<uint32_t>(reopened), rests.vecChecks.back()) << "not the round on disk";
                bReopenChecked = true;
                ++nResumed;
            }
            rests.Read(line);
            if (CheckIn(line, "saving the round at rest") >= 0 && ++nSaves == nSavesToSee) break;
        }
        usleep(static_cast<useconds_t>(random() % 30000));
        run.Kill();
        for (std::string line = run.NextLine(); !line.empty(); line = run.NextLine()) rests.Read(line);
        EXPECT_EQ(bReopenChecked, bRoundOnDisk) << "a saved round was not reopened, or one came from nowhere";

        CTrackUserData model;
        CBoardDriver driver(model);
        const K_ROUND_LOAD result = LoadRound(model, driver.Rules(), roundFile);
        ASSERT_NE(result, K_ROUND_LOAD::REFUSED) << "a torn round";
        if (result == K_ROUND_LOAD::NO_FILE) {
            // Before a round's first save finishes, there is no file yet (and
            // a second may wait behind it).
            ASSERT_LE(rests.vecChecks.size(), 2u) << "a saved round is gone";
            rests.vecChecks.clear();
            rests.nTimeBonus = rests.nHighestPhase = 0;
            continue;
        }
        // The round played on from the one the last kill left, so what it had
        // come to can only have grown: a kill loses none of the summary.
        EXPECT_GE(model.m_nTimeBonus, rests.nTimeBonus) << "seconds the goals gave back were lost";
        EXPECT_GE(model.m_nHighestPhase, rests.nHighestPhase) << "the highest bead made was lost";
        rests.nTimeBonus = model.m_nTimeBonus;
        rests.nHighestPhase = model.m_nHighestPhase;
        ASSERT_FALSE(rests.vecChecks.empty()) << "a round on disk after its end";
        EXPECT_EQ(driver.CheckConsistency(), "");
        EXPECT_TRUE(IsRoundAtRest(model, driver.Rules()));
        if (rests.nLastClock >= 0) {
            EXPECT_LE(model.m_sActiveData.GetTime(), rests.nLastClock + 1) << "a kill gave seconds back";
        }
        // Saves are written by a worker in the order asked: one may be on
        // its way to the disk and a later one waiting behind it, so a kill
        // leaves the last save asked or one of the two before it.
        const uint32_t check = GetRoundCheck(model, driver.Rules());
        size_t nBehind = 0;
        while (nBehind < 3 && nBehind < rests.vecChecks.size() &&
               rests.vecChecks[rests.vecChecks.size() - 1 - nBehind] != check) {
            ++nBehind;
        }
        ASSERT_TRUE(nBehind < 3 && nBehind < rests.vecChecks.size())
            << "neither the last save asked nor one of the two before it";
        rests.vecChecks.resize(rests.vecChecks.size() - nBehind);  // those saves never finished
    }
    EXPECT_GT(nResumed, nKills / 2) << "most runs reopen a round";

    if (!GetParam().bPlayToTheEnd) return;
    HostRun last(dir.path(), mode, nKills);
    bool bReopened = false, bOver = false;
    const time_t deadline = time(nullptr) + END_TIMEOUT_SECONDS;
    for (std::string line = last.NextLine(); !line.empty() && !bOver && time(nullptr) < deadline;
         line = last.NextLine()) {
        bReopened |= CheckIn(line, "reopened the saved round") >= 0;
        bOver = line.find("round over:") != std::string::npos;
    }
    EXPECT_TRUE(bReopened);
    EXPECT_TRUE(bOver) << "the resumed round never ended";
}

// Relax's rounds run for minutes: the model's kill test plays them out.
INSTANTIATE_TEST_SUITE_P(Short, ResumeKill,
                         ::testing::Values(SKillRun{"relay", 8, false}, SKillRun{"relax", 8, false},
                                           SKillRun{"linker", 8, false}));
INSTANTIATE_TEST_SUITE_P(Long, ResumeKill,
                         ::testing::Values(SKillRun{"relay", 40, true}, SKillRun{"relax", 40, false},
                                           SKillRun{"linker", 40, true}));

}  // namespace
