// The end of a round without a screen: which scores are a new best in each
// mode, how each game counts in its mode's stats, what is saved, recorded
// online, sent to the leaderboard and reported, the result the game-over
// panel is handed, and the order that keeps a new best and the stats
// through a kill between saving them and ending the round.
#include "round_end/RoundEnd.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "persistence/CommonUserData.h"
#include "persistence/SaveWorker.h"
#include "resume/RoundKeeper.h"
#include "round_end/GameRoundEnd.h"
#include "support/ScratchDirectory.h"

namespace {

// Every call in order, as one line each; the settings and the round go to
// the real files.
class CRecordingCalls : public IRoundEndCalls {
public:
    CRecordingCalls(CCommonUserData& common, const std::string& roundPath) : m_common(common), m_keeper(roundPath) {}

    bool SaveSettings() override {
        m_calls.push_back("save settings");
        return m_bSettingsSave && m_common.SaveData();
    }
    bool DeleteRound() override {
        m_calls.push_back("delete round");
        return m_keeper.EndRound();
    }
    void RecordOnlineBest(K_GAME_MODE nMode, int32_t nScore, int32_t nBestPhase) override {
        m_calls.push_back("online " + std::to_string(nMode) + " " + std::to_string(nScore) + " phase " +
                          std::to_string(nBestPhase));
    }
    void SubmitScore(const char* szLeaderboardId, int32_t nScore) override {
        m_calls.push_back(std::string("leaderboard ") + szLeaderboardId + " " + std::to_string(nScore));
    }
    void ReportPlaying(const char* szModeText, const char* szScore) override {
        m_calls.push_back(std::string("playing ") + szModeText + " " + szScore);
    }

    CCommonUserData& m_common;
    CRoundKeeper m_keeper;
    std::vector<std::string> m_calls;
    bool m_bSettingsSave = true;  // false: the save fails, as on a full disk
};

class RoundEnd : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousPath = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setWritablePath(m_dir.path());
    }
    void TearDown() override { engine::FileUtils::getInstance()->setWritablePath(m_previousPath); }

    std::string RoundPath() const { return m_dir.file("round.bin"); }
    bool RoundFileThere() const { return access(RoundPath().c_str(), F_OK) == 0; }
    void WriteRoundFile() const { ASSERT_TRUE(engine::writeFileAtomically(RoundPath(), "round", 5)); }

    // The settings as the next launch reads them.
    static int32_t SavedBest(K_GAME_MODE nMode) { return SavedStats(nMode).nBestScore; }
    static SModeStats SavedStats(K_GAME_MODE nMode) {
        CCommonUserData loaded;
        loaded.LoadData();
        return loaded.GetModeStats(nMode);
    }

    // A round that made a 1024 (phase 11) and cleared three rounds.
    static SRoundPlay Played() {
        SRoundPlay play;
        play.nHighestPhase = 11;
        play.nRoundsCleared = 3;
        play.nTimeBonus = 7;
        return play;
    }

    ScratchDirectory m_dir;
    std::string m_previousPath;
};

TEST_F(RoundEnd, TheResultTable) {
    const std::string ids[] = {"placeholder-leaderboard-relay", "placeholder-leaderboard-relax",
                               "placeholder-leaderboard-linker"};
    struct Case {
        const char* szName;
        K_GAME_MODE nMode;
        int32_t nBest, nScore;
        bool bSignedIn;
        bool bNewBest;
        std::vector<std::string> calls;  // after the settings' and the round's steps
    };
    const Case cases[] = {
        {"Linker above its best, signed in",
         GAME_MODE_03,
         100,
         120,
         true,
         true,
         {"online 2 120 phase 9", "leaderboard " + ids[2] + " 120", "playing Linker 120"}},
        {"Linker above its best, signed out",
         GAME_MODE_03,
         100,
         120,
         false,
         true,
         {"online 2 120 phase 9", "playing Linker 120"}},
        {"Linker equal to its best", GAME_MODE_03, 100, 100, true, false, {"playing Linker 100"}},
        {"Linker below its best", GAME_MODE_03, 100, 99, true, false, {"playing Linker 99"}},
        {"Relay above its best",
         GAME_MODE_01,
         300,
         700,
         true,
         true,
         {"online 0 700 phase 9", "leaderboard " + ids[0] + " 700", "playing Relay 700"}},
        {"Relay's first round", GAME_MODE_01, 0, 1, false, true, {"online 0 1 phase 9", "playing Relay 1"}},
        {"Relax: fewer moves than its best",
         GAME_MODE_02,
         20,
         12,
         true,
         true,
         {"online 1 12 phase 9", "leaderboard " + ids[1] + " 12", "playing Relax 12"}},
        {"Relax: more moves than its best", GAME_MODE_02, 20, 25, true, false, {"playing Relax 25"}},
        {"Relax: no best yet", GAME_MODE_02, 0, 30, false, true, {"online 1 30 phase 9", "playing Relax 30"}},
        {"the tutorial is never a best", GAME_MODE_TUTORIAL, 0, 50, true, false, {"playing Tutorial 50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CCommonUserData common;
        common.SetBestScore(c.nMode, c.nBest);
        if (c.bSignedIn) {
            common.onGameCenterSignIn(true);  // saves the best above too
        } else {
            common.onGameCenterSignOut(true);
        }
        WriteRoundFile();
        CRecordingCalls calls(common, RoundPath());

        const SRoundResult result = CRoundEnd(&common, calls).Finish(c.nMode, c.nScore, Played(), 9);

        EXPECT_EQ(result.nMode, c.nMode);
        EXPECT_EQ(result.nScore, c.nScore);
        EXPECT_EQ(result.nHighestBead, 1024);
        EXPECT_EQ(result.nRoundsCleared, 3);
        EXPECT_EQ(result.nTimeBonus, 7);
        EXPECT_EQ(result.nPreviousBest, c.nBest);
        EXPECT_EQ(result.bNewBest, c.bNewBest);
        EXPECT_EQ(result.bBestSaved, c.bNewBest);
        EXPECT_TRUE(result.bRoundEnded);
        // Every game of a mode counts in its stats, so the settings save before
        // the round goes, a new best or not; the tutorial counts in none.
        const bool bKeepsStats = c.nMode != GAME_MODE_TUTORIAL;
        std::vector<std::string> expected = {"delete round"};
        if (bKeepsStats) expected.insert(expected.begin(), "save settings");
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(calls.m_calls, expected);
        EXPECT_FALSE(RoundFileThere());
        const SModeStats saved = SavedStats(c.nMode);
        EXPECT_EQ(saved.nBestScore, c.bNewBest ? c.nScore : c.nBest);
        EXPECT_EQ(saved.nGamesPlayed, bKeepsStats ? 1 : 0);
        EXPECT_EQ(saved.nHighestPhase, bKeepsStats ? 11 : 0);
        EXPECT_EQ(saved.nRoundsCleared, bKeepsStats ? 3 : 0);
        // The last game, which the settings holder carries unsaved.
        EXPECT_EQ(common.GetLastScore(), c.nScore);
        EXPECT_EQ(common.GetLastBestScore(), c.nBest);
        EXPECT_EQ(common.IsNewBest(), c.bNewBest);
    }
}

TEST_F(RoundEnd, WithoutTheSettingsHolderTheRoundStillEnds) {
    CCommonUserData common;  // only the recorder's; the round end has none
    WriteRoundFile();
    CRecordingCalls calls(common, RoundPath());
    const SRoundResult result = CRoundEnd(nullptr, calls).Finish(GAME_MODE_03, 500, Played(), 9);
    EXPECT_FALSE(result.bNewBest);
    EXPECT_TRUE(result.bRoundEnded);
    EXPECT_EQ(calls.m_calls, (std::vector<std::string>{"delete round", "playing Linker 500"}));
}

TEST_F(RoundEnd, ABestThatDidNotSaveKeepsTheRound) {
    CCommonUserData common;
    common.SetBestScore(GAME_MODE_03, 100);
    ASSERT_TRUE(common.SaveData());
    WriteRoundFile();
    CRecordingCalls calls(common, RoundPath());
    calls.m_bSettingsSave = false;

    const SRoundResult result = CRoundEnd(&common, calls).Finish(GAME_MODE_03, 120, Played(), 9);

    EXPECT_TRUE(result.bNewBest);
    EXPECT_FALSE(result.bBestSaved);
    EXPECT_FALSE(result.bRoundEnded);
    EXPECT_TRUE(RoundFileThere()) << "the round went while its best is only in memory";
    EXPECT_EQ(SavedBest(GAME_MODE_03), 100);
    EXPECT_EQ(calls.m_calls, (std::vector<std::string>{"save settings", "online 2 120 phase 9", "playing Linker 120"}));
}

// A finished round never comes back, even when its stats did not save.
TEST_F(RoundEnd, AGameWithoutANewBestEndsItsRoundWhenItsStatsDoNotSave) {
    CCommonUserData common;
    common.SetBestScore(GAME_MODE_03, 100);
    WriteRoundFile();
    CRecordingCalls calls(common, RoundPath());
    calls.m_bSettingsSave = false;

    const SRoundResult result = CRoundEnd(&common, calls).Finish(GAME_MODE_03, 80, Played(), 9);

    EXPECT_FALSE(result.bNewBest);
    EXPECT_TRUE(result.bRoundEnded);
    EXPECT_FALSE(RoundFileThere());
    EXPECT_EQ(calls.m_calls, (std::vector<std::string>{"save settings", "delete round", "playing Linker 80"}));
}

// Games add up in their own mode: counted, the highest bead kept, the rounds summed.
TEST_F(RoundEnd, EachModesStatsAddUpOverItsGames) {
    CCommonUserData common;
    struct Game {
        K_GAME_MODE nMode;
        int32_t nScore, nHighestPhase, nRoundsCleared;
    };
    const Game games[] = {
        {GAME_MODE_02, 40, 9, 8}, {GAME_MODE_02, 35, 12, 8}, {GAME_MODE_02, 50, 10, 5}, {GAME_MODE_01, 900, 8, 2}};
    for (const Game& g : games) {
        WriteRoundFile();
        CRecordingCalls calls(common, RoundPath());
        SRoundPlay play;
        play.nHighestPhase = g.nHighestPhase;
        play.nRoundsCleared = g.nRoundsCleared;
        CRoundEnd(&common, calls).Finish(g.nMode, g.nScore, play, 9);
    }
    struct Expected {
        K_GAME_MODE nMode;
        int32_t nGames, nBest, nHighestPhase, nRounds;
    };
    const Expected expected[] = {
        {GAME_MODE_02, 3, 35, 12, 8 + 8 + 5},  // Relax: fewer moves are better
        {GAME_MODE_01, 1, 900, 8, 2},
        {GAME_MODE_03, 0, 0, 0, 0},  // Linker was not played
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.nMode);
        const SModeStats saved = SavedStats(e.nMode);
        EXPECT_EQ(saved.nGamesPlayed, e.nGames);
        EXPECT_EQ(saved.nBestScore, e.nBest);
        EXPECT_EQ(saved.nHighestPhase, e.nHighestPhase);
        EXPECT_EQ(saved.nRoundsCleared, e.nRounds);
    }
    // The same save lists each game among its mode's top games, ranked as its best.
    CCommonUserData loaded;
    loaded.LoadData();
    const std::vector<std::pair<int32_t, int32_t>> relax = {{35, 12}, {40, 9}, {50, 10}};
    const std::vector<STopGame> listed = loaded.GetTopGames(GAME_MODE_02);
    ASSERT_EQ(listed.size(), relax.size());
    for (size_t i = 0; i < relax.size(); ++i) {
        EXPECT_EQ(listed[i].nScore, relax[i].first) << i;
        EXPECT_EQ(listed[i].nHighestPhase, relax[i].second) << i;
    }
    ASSERT_EQ(loaded.GetTopGames(GAME_MODE_01).size(), 1u);
    EXPECT_EQ(loaded.GetTopGames(GAME_MODE_01)[0].nScore, 900);
    EXPECT_TRUE(loaded.GetTopGames(GAME_MODE_03).empty());
}

// The game's own calls, with the process killed right after the first of
// the two file steps, or after both: what the next launch finds.
class CKilledAfterSteps : public CGameRoundEndCalls {
public:
    CKilledAfterSteps(CCommonUserData* common, CRoundKeeper* keeper, int nSteps)
        : CGameRoundEndCalls(common, keeper), m_nStepsLeft(nSteps) {}
    bool SaveSettings() override { return Done(CGameRoundEndCalls::SaveSettings()); }
    bool DeleteRound() override { return Done(CGameRoundEndCalls::DeleteRound()); }
    void RecordOnlineBest(K_GAME_MODE, int32_t, int32_t) override {}
    void SubmitScore(const char*, int32_t) override {}
    void ReportPlaying(const char*, const char*) override {}

private:
    bool Done(bool bResult) {
        if (--m_nStepsLeft == 0) raise(SIGKILL);
        return bResult;
    }
    int m_nStepsLeft;
};

TEST_F(RoundEnd, AKillBetweenSavingTheBestAndEndingTheRoundKeepsTheBest) {
    constexpr int32_t OLD_BEST = 600000;
    constexpr int32_t NEW_BEST = 677144;
    constexpr int32_t BELOW_BEST = 500000;
    struct Case {
        int32_t nScore;
        int nSteps;
    };
    for (const Case c : {Case{NEW_BEST, 1}, Case{NEW_BEST, 2}, Case{BELOW_BEST, 1}}) {
        const int nSteps = c.nSteps;
        SCOPED_TRACE(std::to_string(c.nScore) + " killed after step " + std::to_string(nSteps));
        {
            CCommonUserData common;
            common.SetBestScore(GAME_MODE_03, OLD_BEST);
            ASSERT_TRUE(common.SaveData());
            // On disk before the child starts: its load must not race the write.
            ASSERT_TRUE(CSaveWorker::Shared().WaitUntilIdle());
        }
        WriteRoundFile();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CCommonUserData common;
            common.LoadData();
            CRoundKeeper keeper(RoundPath());
            CKilledAfterSteps calls(&common, &keeper, nSteps);
            CRoundEnd(&common, calls).Finish(GAME_MODE_03, c.nScore, Played(), 9);
            _exit(0);  // not reached: the second step kills
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the round's end was not killed";

        EXPECT_EQ(SavedBest(GAME_MODE_03), c.nScore == NEW_BEST ? NEW_BEST : OLD_BEST) << "the new best was lost";
        // The game is counted once the first step is done, a new best or not.
        EXPECT_EQ(SavedStats(GAME_MODE_03).nGamesPlayed, 1) << "the finished game was lost";
        // After the save alone the round stays, to be reopened; after both it is gone.
        EXPECT_EQ(RoundFileThere(), nSteps == 1);
    }
}

}  // namespace
