// The player's search board against the board model: seeded random
// positions and boards from real games, each given a few drags on both
// (the model's own drag and instant settle being the yardstick), must end
// in the same boards, goals, scores and bars. The sample must reach every
// rule, or a fault in one would go unseen.
#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/ModelRound.h"
#include "autoplay/RandomPlayer.h"
#include "autoplay/SearchBoard.h"
#include "support/autoplay/RulesSearchBoard.h"

namespace {

std::string Describe(const SBoardView& view) {
    std::ostringstream out;
    out << "mode " << view.nMode << ", score " << view.nScore << ", time " << view.nTime << ", bar " << view.nBonusLevel
        << ", round " << view.nRound << "\n";
    for (int y = VIEW_SIDE - 1; y >= 0; --y) {
        for (int x = 0; x < VIEW_SIDE; ++x) {
            const int nPhase = view.PhaseAt(x, y);
            out << (nPhase == VIEW_EMPTY ? std::string(" .") : " " + std::to_string(nPhase));
        }
        out << "\n";
    }
    out << "goals:";
    for (int32_t i = 0; i < view.nGoalBeadCount; ++i) {
        out << " " << view.asGoalBead[i].nPhase << "x" << view.asGoalBead[i].nRemaining;
    }
    for (int32_t i = 0; i < view.nGoalBitChainCount; ++i) {
        const SViewGoalBitChain& goal = view.asGoalBitChain[i];
        out << " chain " << goal.nStartPhase << ".." << goal.nLastPhase << "x" << goal.nRemaining;
    }
    return out.str() + "\n";
}

// A fresh position to drag on: a dense board of small numbers (pairs and
// runs everywhere), now and then holes, zeros and the highest phases, with
// goals of every kind and a bar close to full.
SBoardView RandomView(std::mt19937& rng) {
    const auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    SBoardView view;
    const K_GAME_MODE aModes[] = {GAME_MODE_01, GAME_MODE_02, GAME_MODE_03, GAME_MODE_TUTORIAL, GAME_MODE_NONE};
    const int nModePick = below(100);
    view.nMode = aModes[nModePick < 30 ? 0 : nModePick < 60 ? 1 : nModePick < 92 ? 2 : nModePick < 98 ? 3 : 4];
    const int nTop = 3 + below(6);  // the largest ordinary phase on this board
    for (int32_t& nPhase : view.anPhase) {
        const int nKind = below(100);
        nPhase = nKind < 4 ? VIEW_EMPTY : nKind < 6 ? 0 : nKind < 8 ? 15 + below(3) : 1 + below(nTop);
    }
    if (view.nMode != GAME_MODE_03 || below(4) == 0) {
        const int nGoals = below(5);
        for (int i = 0; i < nGoals; ++i) {
            if (below(3) == 0 && view.nGoalBitChainCount < 2) {
                const int nStart = 2 + below(5);
                view.asGoalBitChain[view.nGoalBitChainCount++] = {nStart, nStart + 2 + below(3), 1};
            } else {
                view.asGoalBead[view.nGoalBeadCount++] = {2 + below(nTop + 1), 1 + below(2)};
            }
        }
    }
    view.nScore = below(3000);
    view.nTime = below(60);
    view.nBonusLevel = below(3) == 0 ? 12 + below(2) : below(14);
    view.nBonusPoints = view.nBonusLevel * BONUS_POINTS_PER_LEVEL;  // as a played board shows it
    view.nRound = 1 + below(8);
    return view;
}

// The boards a person meets: each one a random player waited on, in seeded games of every mode.
class CViewCollector : public IBoardPlayer {
public:
    explicit CViewCollector(uint32_t nSeed) : m_cRandom(nSeed) {}
    bool ChooseDrag(const SBoardView& view, SPlayerDrag& drag) override {
        m_vecView.push_back(view);
        return m_cRandom.ChooseDrag(view, drag);
    }
    std::vector<SBoardView> m_vecView;

private:
    CRandomPlayer m_cRandom;
};

std::vector<SBoardView> GameViews() {
    std::vector<SBoardView> vecView;
    for (K_GAME_MODE nMode : {GAME_MODE_01, GAME_MODE_02, GAME_MODE_03}) {
        for (uint32_t nSeed = 1; nSeed <= 6; ++nSeed) {
            CModelRound round;
            round.Start(nMode, static_cast<long>(nSeed));
            CViewCollector collector(nSeed);
            round.Play(collector, 150);
            vecView.insert(vecView.end(), collector.m_vecView.begin(), collector.m_vecView.end());
        }
    }
    return vecView;
}

// "" when both boards show the same, else what differs.
std::string Differences(const CSearchBoard& board, const CRulesSearchBoard& rules) {
    const SBoardView& a = board.View();
    const SBoardView b = rules.View();
    std::string s;
    if (Describe(a) != Describe(b)) {
        s += "search board:\n" + Describe(a) + "board model:\n" + Describe(b);
    }
    if (board.RoundOver() != rules.RoundOver()) {
        s +=
            "round over: " + std::to_string(board.RoundOver()) + " against " + std::to_string(rules.RoundOver()) + "\n";
    }
    if (board.Refilled() != rules.Refilled()) {
        s += "refilled: " + std::to_string(board.Refilled()) + " against " + std::to_string(rules.Refilled()) + "\n";
    }
    return s;
}

std::string CellText(const SIntPoint& cell) {
    return "(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
}

// Loads the view on both boards and plays nDrags in a row on each, without
// loading again; "" when they agree after every drag.
std::string CompareDrags(const SBoardView& view, int nDrags, std::mt19937& rng, CSearchBoard& board,
                         CRulesSearchBoard& rules) {
    const int32_t anLift[] = {0, 3, 4};
    const int32_t nLift = anLift[rng() % 3];
    board.Load(view, nLift);
    rules.Load(view, nLift);
    std::string sDrags;
    for (int d = 0; d < nDrags; ++d) {
        const SIntPoint from = ViewCell(static_cast<int32_t>(rng() % VIEW_CELLS));
        const SIntPoint to = ViewCell(static_cast<int32_t>(rng() % VIEW_CELLS));
        sDrags += " " + CellText(from) + "-" + CellText(to);
        const bool bPlayed = board.PlayDrag(from, to);
        const bool bExpected = rules.PlayDrag(from, to);
        std::string s = Differences(board, rules);
        if (bPlayed != bExpected) {
            s += "the drag played: " + std::to_string(bPlayed) + " against " + std::to_string(bExpected) + "\n";
        }
        if (!s.empty()) {
            return "from\n" + Describe(view) + "lift " + std::to_string(nLift) + ", drags" + sDrags + "\n" + s;
        }
    }
    return "";
}

}  // namespace

TEST(SearchBoard, PathsAreTheModelsPaths) {
    CRulesSearchBoard rules;
    std::vector<SIntPoint> vecCells;
    std::vector<SIntPoint> vecExpected;
    for (int32_t nFrom = 0; nFrom < VIEW_CELLS; ++nFrom) {
        for (int32_t nTo = 0; nTo < VIEW_CELLS; ++nTo) {
            CSearchBoard::PathCells(ViewCell(nFrom), ViewCell(nTo), vecCells);
            rules.PathCells(ViewCell(nFrom), ViewCell(nTo), vecExpected);
            std::string sCells;
            std::string sExpected;
            for (const SIntPoint& cell : vecCells) {
                sCells += CellText(cell);
            }
            for (const SIntPoint& cell : vecExpected) {
                sExpected += CellText(cell);
            }
            EXPECT_EQ(sCells, sExpected) << "from " << CellText(ViewCell(nFrom)) << " to " << CellText(ViewCell(nTo));
        }
    }
}

TEST(SearchBoard, SettlesEveryDragAsTheBoardModelDoes) {
    CSearchBoard board;
    CRulesSearchBoard rules;
    std::mt19937 rng(20270105u);
    for (int nTrial = 0; nTrial < 40000; ++nTrial) {
        // Now and then a long game on one board: the refill bag runs out and fills again.
        const int nDrags = nTrial % 50 == 0 ? 60 : 1 + static_cast<int>(rng() % 3);
        const std::string s = CompareDrags(RandomView(rng), nDrags, rng, board, rules);
        ASSERT_EQ(s, "") << "random position " << nTrial;
    }
    const std::vector<SBoardView> vecGame = GameViews();
    ASSERT_GT(vecGame.size(), 1000u);
    for (size_t i = 0; i < vecGame.size(); ++i) {
        for (int nTry = 0; nTry < 4; ++nTry) {
            const std::string s = CompareDrags(vecGame[i], 1 + static_cast<int>(rng() % 3), rng, board, rules);
            ASSERT_EQ(s, "") << "game position " << i;
        }
    }

    const SRulesTally& tally = rules.Tally();
    std::cout << "the model merged " << tally.nMerges << " times, doubled the board " << tally.nDoublings
              << " times, sent " << tally.nGoalClaims << " beads to goals, filled " << tally.nSidewaysFills
              << " holes sideways, made " << tally.nCreations << " beads and ended " << tally.nRoundsOver
              << " rounds\n";
    EXPECT_GT(tally.nMerges, 10000);
    EXPECT_GT(tally.nDoublings, 100);
    EXPECT_GT(tally.nGoalClaims, 1000);
    EXPECT_GT(tally.nSidewaysFills, 100);
    EXPECT_GT(tally.nCreations, 10000);
    EXPECT_GT(tally.nRoundsOver, 100);
}

// Two 17s can merge no further, so a 16 rising next to the 17 it linked to
// stays linked, pinned over the holes its partner and a claimed goal bead
// left below it: the lower hole waits for the bead that cannot fall and
// takes no bead from the side. The random positions seldom build this.
TEST(SearchBoard, HoleUnderAPinnedBeadTakesNoSidewaysFill) {
    const int32_t aanRows[VIEW_SIDE][VIEW_SIDE] = {
        {2, 5, 3, 4},   // the 5 goes to the goal at drag end
        {1, 16, 2, 6},  // this 16 merges into the one above it...
        {3, 16, 4, 7},  // ...which rises to 17, linked to the 17 above
        {6, 17, 8, 10},
    };
    SBoardView view;
    view.nMode = GAME_MODE_02;
    for (int y = 0; y < VIEW_SIDE; ++y) {
        for (int x = 0; x < VIEW_SIDE; ++x) {
            view.anPhase[x + y * VIEW_SIDE] = aanRows[y][x];
        }
    }
    view.asGoalBead[view.nGoalBeadCount++] = {5, 1};
    view.asGoalBead[view.nGoalBeadCount++] = {9, 1};  // keeps the round going
    view.nRound = 1;

    CSearchBoard board;
    CRulesSearchBoard rules;
    board.Load(view, 0);
    rules.Load(view, 0);
    // A swap in the right column that makes no pair of its own.
    ASSERT_TRUE(board.PlayDrag({3, 0}, {3, 1}));
    ASSERT_TRUE(rules.PlayDrag({3, 0}, {3, 1}));
    EXPECT_EQ(Differences(board, rules), "");
    EXPECT_EQ(board.View().PhaseAt(1, 2), 17);
    EXPECT_EQ(board.View().PhaseAt(1, 1), VIEW_EMPTY);
    EXPECT_EQ(board.View().PhaseAt(1, 0), VIEW_EMPTY);
    EXPECT_EQ(board.View().PhaseAt(0, 1), 1);
    EXPECT_EQ(board.View().PhaseAt(2, 1), 2);
}
