// test-label: e2e
// The player's own stats: a round played to its end counts in its mode's
// row after the game is reopened, the title names each mode's best, and
// the trophy opens the stats view unless a game service is signed in; the
// view takes every touch while open and closes by its button or the back
// key.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>  // atoi
#include <string>
#include <vector>

#include "board_model/TrackUserData.h"
#include "bridges/JavaSide.h"
#include "engine/platform/Director.h"
#include "online_ui/MessageToast.h"
#include "scene/StatsView.h"
#include "scene/TitleBests.h"
#include "scene/TrackHUDGameOver.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDPlaying.h"
#include "scene/TrackHUDTitleScreen.h"
#include "scene/TrackScene.h"
#include "support/scene/PlayScreenFixture.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace scene_test {
namespace {

// The table's rows, as the title orders the modes.
constexpr int RELAX_ROW = 0;
constexpr int LINKER_ROW = 1;
constexpr int RELAY_ROW = 2;

class StatsViewE2E : public PlayScreen {
protected:
    CStatsView* View() const { return dynamic_cast<CStatsView*>(Scene()->getChildByTag(CStatsView::OVERLAY_TAG)); }
    CCMenuItemSpriteBounce* Trophy() const { return HUD()->GetTitleRoot()->GetLeaderboardButton(); }

    void ExpectRow(const CStatsView* view, int row, const std::vector<std::string>& figures) {
        SCOPED_TRACE("row " + std::to_string(row));
        for (int c = 0; c < CStatsView::COLUMN_COUNT; ++c) {
            EXPECT_EQ(view->GetFigureText(row, static_cast<CStatsView::K_COLUMN>(c)), figures[c]) << "column " << c;
        }
    }
};

TEST_F(StatsViewE2E, AFinishedRoundCountsInItsModeAfterTheGameIsReopened) {
    SkipWelcome();
    LaunchToTrackScene();
    EXPECT_EQ(HUD()->GetTitleRoot()->GetBests()->GetText(), "Best   Relax -   Linker -   Relay -");

    // Linker has no goals to carry beads off: the highest bead made stays on
    // the board at least a frame, where the watch below sees it.
    StartFromTitle(HUD()->GetTitleRoot()->GetLinkerButton());
    int highestPhase = 0;
    auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(1);
            for (const SBeadEntity* bead : Model()->m_vecBeadEntity)
                highestPhase = std::max(highestPhase, bead->nPhase);
        }
    };
    watch(1);
    const int moves[][4] = {{0, 0, 3, 0}, {3, 3, 0, 3}, {1, 0, 1, 3}, {2, 3, 2, 0}, {0, 2, 3, 2}, {3, 1, 0, 1}};
    for (const auto& m : moves) {
        Drag(m[0], m[1], m[2], m[3]);
        watch(90);
    }
    for (int i = 0; i < 60 * 90 && !HUD()->GetGameOverLayer()->isVisible(); ++i) watch(1);
    ASSERT_TRUE(WaitForGameOverButtons());
    const std::string score = HUD()->GetGameOverLayer()->GetResultScoreText();
    ASSERT_GT(std::atoi(score.c_str()), 0);
    ASSERT_GT(highestPhase, 0);
    const int highestBead = 1 << (highestPhase - 1);  // a bead of phase p shows 2^(p-1)

    Relaunch();
    ExpectTitleScreen();
    EXPECT_EQ(HUD()->GetTitleRoot()->GetBests()->GetText(), "Best   Relax -   Linker " + score + "   Relay -");
    TakeBridgeCalls();
    Press(Trophy());
    Step(5);
    const CStatsView* view = View();
    ASSERT_NE(view, nullptr) << "the trophy opened no stats";
    for (const std::string& call : TakeBridgeCalls()) EXPECT_NE(call, "displayGameCenter");
    EXPECT_EQ(GetMessageToast(), nullptr);
    ExpectRow(view, LINKER_ROW, {"1", score, std::to_string(highestBead), "-"});
    ExpectRow(view, RELAX_ROW, {"0", "-", "-", "0"});
    ExpectRow(view, RELAY_ROW, {"0", "-", "-", "0"});
}

// Two Linker rounds of different scores, the second started by retry: after
// a relaunch the Linker row of the top games lists both, the higher first,
// each with the highest bead its own round made; the other modes list none.
TEST_F(StatsViewE2E, TwoFinishedRoundsAreListedBestFirstAfterTheGameIsReopened) {
    SkipWelcome();
    LaunchToTrackScene();
    StartFromTitle(HUD()->GetTitleRoot()->GetLinkerButton());
    struct Played {
        int score = 0;
        int highestPhase = 0;
    };
    std::vector<Played> played;
    const std::vector<std::vector<std::array<int, 4>>> rounds = {
        {{0, 0, 3, 0}, {3, 3, 0, 3}, {1, 0, 1, 3}, {2, 3, 2, 0}, {0, 2, 3, 2}, {3, 1, 0, 1}},
        {{0, 0, 3, 0}, {3, 3, 0, 3}},
    };
    for (size_t r = 0; r < rounds.size(); ++r) {
        SCOPED_TRACE("round " + std::to_string(r + 1));
        if (r > 0) {
            Press(HUD()->GetGameOverLayer()->GetRetryButton());
            ASSERT_TRUE(StepUntil([this] { return HUD()->GetPlayingLayer()->isVisible(); }, 60));
            Step(30);
        }
        Played round;
        auto watch = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                Step(1);
                for (const SBeadEntity* bead : Model()->m_vecBeadEntity)
                    round.highestPhase = std::max(round.highestPhase, bead->nPhase);
            }
        };
        watch(1);
        for (const auto& m : rounds[r]) {
            Drag(m[0], m[1], m[2], m[3]);
            watch(90);
        }
        for (int i = 0; i < 60 * 90 && !HUD()->GetGameOverLayer()->isVisible(); ++i) watch(1);
        ASSERT_TRUE(WaitForGameOverButtons());
        round.score = std::atoi(HUD()->GetGameOverLayer()->GetResultScoreText().c_str());
        ASSERT_GT(round.score, 0);
        played.push_back(round);
    }
    ASSERT_NE(played[0].score, played[1].score) << "the two rounds must rank apart";
    // Linker ranks the higher score first.
    const Played& first = played[0].score > played[1].score ? played[0] : played[1];
    const Played& second = played[0].score > played[1].score ? played[1] : played[0];
    auto listed = [](const Played& p) {
        return std::to_string(p.score) + " " + std::to_string(1 << (p.highestPhase - 1));  // phase p shows 2^(p-1)
    };

    Relaunch();
    ExpectTitleScreen();
    Press(Trophy());
    Step(5);
    const CStatsView* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetFigureText(LINKER_ROW, CStatsView::COLUMN_GAMES), "2");
    const std::vector<std::string> linker = {listed(first), listed(second), "-", "-", "-"};
    for (int rank = 0; rank < 5; ++rank) {
        EXPECT_EQ(view->GetTopGameText(LINKER_ROW, rank), linker[rank]) << "rank " << rank + 1;
        EXPECT_EQ(view->GetTopGameText(RELAX_ROW, rank), "-") << "rank " << rank + 1;
        EXPECT_EQ(view->GetTopGameText(RELAY_ROW, rank), "-") << "rank " << rank + 1;
    }
}

// A game as the settings file lists it among a mode's top games.
Value TopGame(int score, int phase) { return Value(ValueMap{{"Score", Value(score)}, {"HighestPhase", Value(phase)}}); }

TEST_F(StatsViewE2E, AReturningPlayersStatsAndAchievements) {
    // The keys as the settings file spells them.
    WriteSettings(ValueMap{
        {"TotalPlayGlobal", Value(31)},
        {"GamesPlayed01", Value(4)},
        {"GameScore01", Value(12345)},
        {"HighestPhase01", Value(10)},
        {"RoundsCleared01", Value(17)},
        {"GamesPlayed02", Value(14)},
        {"GameScore02", Value(37)},
        {"HighestPhase02", Value(12)},
        {"RoundsCleared02", Value(103)},
        {"GamesPlayed03", Value(12)},
        {"GameScore03", Value(677144)},
        {"HighestPhase03", Value(14)},
        {"BestPhase", Value(14)},
        {"TopGames01", Value(ValueVector{TopGame(12345, 10), TopGame(8800, 9)})},
        {"TopGames02", Value(ValueVector{TopGame(37, 12), TopGame(41, 11), TopGame(41, 10), TopGame(52, 11)})},
        // The third entry's bead is past the last one: dropped, never shown.
        {"TopGames03", Value(ValueVector{TopGame(677144, 14), TopGame(402210, 13), TopGame(999999, 30),
                                         TopGame(250031, 13), TopGame(98112, 12), TopGame(7420, 9)})},
    });
    LaunchOnScreen(Size(720.f, 1280.f));
    EXPECT_EQ(HUD()->GetTitleRoot()->GetBests()->GetText(), "Best   Relax 37   Linker 677144   Relay 12345");
    Press(Trophy());
    Step(30);
    const CStatsView* view = View();
    ASSERT_NE(view, nullptr);
    SaveDocsShot("stats-view-720x1280");
    ExpectRow(view, RELAX_ROW, {"14", "37", "2048", "103"});
    ExpectRow(view, LINKER_ROW, {"12", "677144", "8192", "-"});
    ExpectRow(view, RELAY_ROW, {"4", "12345", "512", "17"});
    // Phase 14 reached: the 4096 and 8192 achievements, of the five for 4096 to 65536.
    EXPECT_EQ(view->GetUnlockedText(), "2 of 5 unlocked");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(view->IsAchievementLit(i), i < 2) << i;
    // A bead shows 2^(phase-1): phase 13 is 4096, 12 is 2048.
    const std::vector<std::string> top[3] = {
        {"37 2048", "41 1024", "41 512", "52 1024", "-"},
        {"677144 8192", "402210 4096", "250031 4096", "98112 2048", "7420 256"},
        {"12345 512", "8800 256", "-", "-", "-"},
    };
    for (int row = 0; row < 3; ++row) {
        for (int rank = 0; rank < 5; ++rank) {
            EXPECT_EQ(view->GetTopGameText(row, rank), top[row][rank]) << "row " << row << " rank " << rank + 1;
        }
    }
}

TEST_F(StatsViewE2E, TheViewTakesEveryTouchAndClosesByItsButtonOrTheBackKey) {
    SkipWelcome();
    LaunchToTrackScene();
    Press(Trophy());
    Step(5);
    ASSERT_NE(View(), nullptr);
    // Beneath the view the title's buttons are out of reach.
    Press(HUD()->GetTitleRoot()->GetRelaxButton());
    Step(60);
    EXPECT_TRUE(Model()->m_bTitleScreen) << "a round started under the stats";
    Press(Trophy());
    Step(5);
    int views = 0;
    for (Node* child : Scene()->getChildren()) views += dynamic_cast<CStatsView*>(child) ? 1 : 0;
    EXPECT_EQ(views, 1);

    PressKey(KeyCode::Back);
    Step(5);
    EXPECT_EQ(View(), nullptr) << "the back key left the view open";
    EXPECT_EQ(Scene()->getChildByTag(CTrackScene::EXIT_POPUP_TAG), nullptr) << "the back key also opened the exit";

    Press(Trophy());
    Step(5);
    ASSERT_NE(View(), nullptr);
    Press(View()->GetCloseButton());
    Step(5);
    EXPECT_EQ(View(), nullptr) << "the close button left the view open";
    // With the view gone the title answers again.
    StartFromTitle(HUD()->GetTitleRoot()->GetRelaxButton());
    EXPECT_FALSE(Model()->m_bTitleScreen);
}

TEST_F(StatsViewE2E, TheTrophyOpensTheStatsUnlessAGameServiceIsSignedIn) {
    struct Case {
        const char* szName;
        bool bJavaSide;
        int nSignedIn;
        bool bStats;
    };
    const Case cases[] = {
        {"no Java side, never signed in", false, 0, true},
        // The flag from an earlier run on a phone: no service answers here.
        {"no Java side, signed in before", false, 1, true},
        {"a phone, signed out", true, 0, true},
        {"a phone, signed in", true, 1, false},
    };
    bool launched = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        if (launched) Terminate();  // before the file is written: the run's last save is in
        WriteSettings({{"TotalPlayGlobal", 1}, {"GameCenterSignedIn", c.nSignedIn}});
        SetJavaSideStandIn(c.bJavaSide);
        if (launched) {
            Relaunch();
        } else {
            LaunchToTrackScene();
        }
        launched = true;
        TakeBridgeCalls();
        Press(Trophy());
        Step(5);
        const std::vector<std::string> calls = TakeBridgeCalls();
        const bool shownService = std::find(calls.begin(), calls.end(), "displayGameCenter") != calls.end();
        EXPECT_EQ(View() != nullptr, c.bStats);
        EXPECT_EQ(shownService, !c.bStats);
        EXPECT_EQ(GetMessageToast(), nullptr) << "the trophy still says it is not available";
    }
    SetJavaSideStandIn(false);
}

}  // namespace
}  // namespace scene_test
