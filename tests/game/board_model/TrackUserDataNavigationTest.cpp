/*
 * Tests the division of free cells into rectangles, the paths searched across them, and the
 * generic A* search with its fixed node pool. Cell types are set first, GenerateNavigationMesh
 * then turns them into rectangles with region labels, and startSearch walks between cells on that
 * mesh. Hand-drawn boards pin down exact results, while random boards check general properties.
 * The last tests run the search on a simple line of states, where the number of nodes needed is
 * easy to count.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "board_model/AStarSearch.h"
#include "board_model/TrackUserData.h"
#include "support/board_model/BoardDriver.h"

namespace {

using Path = std::vector<std::pair<int, int>>;

// Takes the path and frees it as the board layer does.
Path Search(CTrackUserData& model, int fromX, int fromY, int toX, int toY, bool* pFound = nullptr) {
    // A null list means that no path exists. The caller owns a list that is returned and has to
    // release it.
    CListOfGrids* pList = model.startSearch(static_cast<short>(fromX), static_cast<short>(fromY),
                                            static_cast<short>(toX), static_cast<short>(toY), 0);
    if (pFound != nullptr) {
        *pFound = pList != nullptr;
    }
    Path path;
    if (pList == nullptr) {
        return path;
    }
    int32_t x = 0;
    int32_t y = 0;
    // Reading starts with Rewind, which sets the list to its first cell before Next walks through
    // it.
    pList->Rewind();
    while (pList->Next(x, y)) {
        path.emplace_back(x, y);
    }
    EXPECT_EQ(pList->Count(), static_cast<int32_t>(path.size()));
    // The cells have been copied and Count has been compared by now, as the list must not be used
    // after its release.
    pList->CleanUp();
    pList->Release();
    return path;
}

TEST(NavigationMesh, StandardBoardIsOneRectangleOverTheVisibleCells) {
    CTrackUserData model;
    // The driver is a temporary that ends with this statement; the board it built stays in the
    // model.
    CBoardDriver(model).BuildBoard();
    ASSERT_EQ(model.m_vecNavigationMesh.size(), 1u);
    const CNavigationMesh* pMesh = model.m_vecNavigationMesh[0];
    EXPECT_EQ(pMesh->x, 0);
    EXPECT_EQ(pMesh->y, 0);
    EXPECT_EQ(pMesh->width, 4);
    EXPECT_EQ(pMesh->height, 4);
    // The centre is the corner plus half the size: 0 + 4 / 2 = 2.
    EXPECT_EQ(pMesh->centreX, 2);
    EXPECT_EQ(pMesh->centreY, 2);
    EXPECT_EQ(pMesh->regionLabel, 0);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Row 4 is the blocked top row, so its cells belong to no rectangle.
            EXPECT_EQ(model.GetBoardGridMatrix(x, y)->pNavigationMesh, y < 4 ? pMesh : nullptr) << x << "," << y;
        }
    }
}

TEST(NavigationMesh, PathsOnTheStandardBoard) {
    CTrackUserData model;
    CBoardDriver(model).BuildBoard();
    // Within one rectangle a path takes its diagonal steps first and then goes straight. From (3,
    // 3) to (0, 1) that is two diagonals to (1, 1) and one step left. The start cell is included,
    // so a search from a cell to itself yields that one cell.
    const struct {
        int fromX, fromY, toX, toY;
        Path expected;
    } cases[] = {
        {0, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},
        {3, 0, 3, 3, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}},
        {1, 1, 1, 1, {{1, 1}}},
        {3, 3, 0, 1, {{3, 3}, {2, 2}, {1, 1}, {0, 1}}},
        {0, 0, 1, 0, {{0, 0}, {1, 0}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Search(model, c.fromX, c.fromY, c.toX, c.toY), c.expected)
            << c.fromX << "," << c.fromY << " -> " << c.toX << "," << c.toY;
    }
}

TEST(NavigationMesh, NoPathIntoTheTopRowOrOffTheBoard) {
    CTrackUserData model;
    CBoardDriver(model).BuildBoard();
    // In order: goal in the top row, start in the top row, start left of the board, goal right of
    // it.
    const int cases[][4] = {{0, 0, 0, 4}, {2, 4, 1, 1}, {-1, 0, 1, 1}, {0, 0, 4, 0}};
    for (const auto& c : cases) {
        // Begins as true so that the check passes only if Search really writes false.
        bool bFound = true;
        Search(model, c[0], c[1], c[2], c[3], &bFound);
        EXPECT_FALSE(bFound) << c[0] << "," << c[1] << " -> " << c[2] << "," << c[3];
    }
}

TEST(NavigationMesh, WallSplitsTheBoardIntoTwoRegions) {
    CTrackUserData model;
    model.CreateBoardGridMatrix(5, 5);
    for (int y = 0; y < 5; ++y) {
        // The wall has to be in place before the mesh is generated, since the mesh is derived from
        // the cell types.
        model.GetBoardGridMatrix(2, y)->nType = BOARD_GRID_BLOCKED;
    }
    model.GenerateNavigationMesh();
    const CNavigationMesh* pLeft = model.GetBoardGridMatrix(0, 0)->pNavigationMesh;
    const CNavigationMesh* pRight = model.GetBoardGridMatrix(4, 0)->pNavigationMesh;
    ASSERT_NE(pLeft, nullptr);
    ASSERT_NE(pRight, nullptr);
    // Different region labels mean that the two sides are not connected, and the search must then
    // report no path.
    EXPECT_NE(pLeft->regionLabel, pRight->regionLabel);
    bool bFound = true;
    Search(model, 0, 0, 4, 3, &bFound);
    EXPECT_FALSE(bFound);
}

TEST(NavigationMesh, FreeRectanglesMergeUntilNoPairCan) {
    // # # # #
    // . . . .
    // . . # .   The free right column is cut into two pieces that only
    // # . # .   meet once a first merge pass has grown the lower one.
    // . # # .
    CTrackUserData model;
    model.CreateBoardGridMatrix(4, 5);
    // The top row is missing from this list because CreateBoardGridMatrix already blocks it.
    for (const auto& cell : {std::pair<int, int>{1, 0}, {2, 0}, {0, 1}, {2, 1}, {2, 2}}) {
        model.GetBoardGridMatrix(cell.first, cell.second)->nType = BOARD_GRID_BLOCKED;
    }
    model.GenerateNavigationMesh();
    const CNavigationMesh* pColumn = model.GetBoardGridMatrix(3, 0)->pNavigationMesh;
    ASSERT_NE(pColumn, nullptr);
    EXPECT_EQ(pColumn->y, 0);
    // The column must reach from y = 0 to y = 2 as one rectangle. Stopping after a single merge
    // pass would leave it in two pieces.
    EXPECT_EQ(pColumn->height, 3);
    EXPECT_EQ(model.GetBoardGridMatrix(3, 2)->pNavigationMesh, pColumn);
    for (const CNavigationMesh* pA : model.m_vecNavigationMesh) {
        for (const CNavigationMesh* pB : model.m_vecNavigationMesh) {
            // The merge is tried on copies, so an attempt that succeeds cannot alter the mesh
            // being examined.
            CNavigationMesh a = *pA;
            CNavigationMesh b = *pB;
            EXPECT_FALSE(pA != pB && a.TryMergeWithOther(b))
                << "(" << pA->x << "," << pA->y << "," << pA->width << "," << pA->height << ") and (" << pB->x << ","
                << pB->y << "," << pB->width << "," << pB->height << ") can still merge";
        }
    }
}

TEST(NavigationMesh, PathGoesAroundAnObstacleThroughTheDoors) {
    // # # # # #   (the matrix's top row)
    // . . T . .
    // . # # # .
    // . # S # .   S must leave downward and walk around to T.
    // . # . # .
    // . . . . .
    CTrackUserData model;
    model.CreateBoardGridMatrix(5, 6);
    for (const auto& cell : {std::pair<int, int>{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}}) {
        model.GetBoardGridMatrix(cell.first, cell.second)->nType = BOARD_GRID_BLOCKED;
    }
    model.GenerateNavigationMesh();
    const Path path = Search(model, 2, 2, 2, 4);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), std::make_pair(2, 2));
    EXPECT_EQ(path.back(), std::make_pair(2, 4));
    for (const auto& cell : path) {
        EXPECT_EQ(model.GetBoardGridMatrix(cell.first, cell.second)->nType, BOARD_GRID_NORMAL)
            << cell.first << "," << cell.second;
    }
    // (2, 1) is the sole free neighbour of the start, diagonals included, so the first step has no
    // alternative.
    EXPECT_EQ(path[1], std::make_pair(2, 1));
}

// Random obstacles on boards of several sizes: the mesh covers exactly the
// free cells, and every path found stays on free cells with single steps.
TEST(NavigationMesh, RandomObstaclesKeepTheMeshAndPathsSound) {
    // A fixed seed gives the same boards on each run, so the board number in a failure message
    // identifies the case.
    std::mt19937 random(20261223u);
    for (int nBoard = 0; nBoard < 300; ++nBoard) {
        // Sizes run from 2 to 7 in both directions.
        const int nWidth = 2 + static_cast<int>(random() % 6);
        const int nHeight = 2 + static_cast<int>(random() % 6);
        CTrackUserData model;
        ASSERT_TRUE(model.CreateBoardGridMatrix(nWidth, nHeight));
        for (int y = 0; y < nHeight; ++y) {
            for (int x = 0; x < nWidth; ++x) {
                // Blocks about a quarter of the cells, on top of the row that creation has blocked
                // already.
                if (random() % 4 == 0) {
                    model.GetBoardGridMatrix(x, y)->nType = BOARD_GRID_BLOCKED;
                }
            }
        }
        model.GenerateNavigationMesh();

        for (int y = 0; y < nHeight; ++y) {
            for (int x = 0; x < nWidth; ++x) {
                const SBoardGrid* pCell = model.GetBoardGridMatrix(x, y);
                // Counting the covering rectangles catches both kinds of error: 0 on a free cell
                // is a gap, and 2 is an overlap.
                int nCovering = 0;
                for (const CNavigationMesh* pMesh : model.m_vecNavigationMesh) {
                    nCovering += pMesh->Contains(x, y) ? 1 : 0;
                }
                const bool bFree = pCell->nType == BOARD_GRID_NORMAL;
                ASSERT_EQ(nCovering, bFree ? 1 : 0) << "board " << nBoard << " cell " << x << "," << y;
                ASSERT_EQ(pCell->pNavigationMesh != nullptr, bFree);
                if (bFree) {
                    // The rectangle stored in the cell must be one that really contains it, not
                    // just a non-null pointer.
                    ASSERT_TRUE(pCell->pNavigationMesh->Contains(x, y));
                }
            }
        }

        for (int nTry = 0; nTry < 12; ++nTry) {
            const int fromX = static_cast<int>(random() % nWidth);
            const int fromY = static_cast<int>(random() % nHeight);
            const int toX = static_cast<int>(random() % nWidth);
            const int toY = static_cast<int>(random() % nHeight);
            const SBoardGrid* pFrom = model.GetBoardGridMatrix(fromX, fromY);
            const SBoardGrid* pTo = model.GetBoardGridMatrix(toX, toY);
            bool bFound = false;
            const Path path = Search(model, fromX, fromY, toX, toY, &bFound);
            // The expected answer comes from the labels alone: a path must exist exactly when both
            // cells lie on the mesh in the same region. This covers blocked starts and goals too,
            // as their mesh pointer is null.
            const bool bReachable = pFrom->pNavigationMesh != nullptr && pTo->pNavigationMesh != nullptr &&
                                    pFrom->pNavigationMesh->regionLabel == pTo->pNavigationMesh->regionLabel;
            ASSERT_EQ(bFound, bReachable)
                << "board " << nBoard << ": " << fromX << "," << fromY << " -> " << toX << "," << toY;
            if (!bFound) {
                continue;
            }
            ASSERT_EQ(path.front(), std::make_pair(fromX, fromY));
            ASSERT_EQ(path.back(), std::make_pair(toX, toY));
            std::set<std::pair<int, int>> setSeen;
            for (size_t i = 0; i < path.size(); ++i) {
                ASSERT_EQ(model.GetBoardGridMatrix(path[i].first, path[i].second)->nType, BOARD_GRID_NORMAL)
                    << "board " << nBoard << " step " << i;
                // The insertion reports false for a cell that is already in the set, which exposes
                // loops in the path.
                ASSERT_TRUE(setSeen.insert(path[i]).second) << "board " << nBoard << " revisits a cell";
                if (i > 0) {
                    // Each axis may change by at most 1, so diagonal steps are allowed but jumps
                    // are not.
                    ASSERT_LE(std::abs(path[i].first - path[i - 1].first), 1) << "board " << nBoard;
                    ASSERT_LE(std::abs(path[i].second - path[i - 1].second), 1) << "board " << nBoard;
                    ASSERT_NE(path[i], path[i - 1]);
                }
            }
        }
    }
}

// A line of states 0 -> 1 -> ... -> n: searches on it show how the pool behaves.
struct SLineState {
    int n = 0;
    // The last state of the line; successors beyond it or below 0 are not generated.
    int nLast = 0;
    // This equals the true remaining cost when the goal lies ahead. The tests put the goal at
    // nLast, so the estimate cannot become negative.
    int64_t GoalDistanceEstimate(const SLineState& goal) { return goal.n - n; }
    bool IsGoal(const SLineState& goal) const { return n == goal.n; }
    void GetSuccessors(AStarSearch<SLineState>& search, const SLineState* pParent) const {
        for (int d : {-1, 1}) {
            const int nNext = n + d;
            // Besides the two ends, the state just come from is skipped, which saves pool nodes on
            // steps back.
            if (nNext < 0 || nNext > nLast || (pParent != nullptr && pParent->n == nNext)) {
                continue;
            }
            // A false return means that the successor was not taken, so no further ones are
            // offered.
            if (!search.AddSuccessor({nNext, nLast})) {
                return;
            }
        }
    }
    int64_t GetCost(const SLineState&) const { return 1; }
    // Identity rests on the position alone; nLast is a bound shared along the line.
    bool IsSameState(const SLineState& other) const { return n == other.n; }
};

// There is no step limit here, so the search itself must reach an end state. Running out of memory
// also ends the loop.
int RunToEnd(AStarSearch<SLineState>& search) {
    int nState = AStarSearch<SLineState>::SEARCH_STATE_SEARCHING;
    while (nState == AStarSearch<SLineState>::SEARCH_STATE_SEARCHING) {
        nState = search.SearchStep();
    }
    return nState;
}

TEST(AStarSearch, PoolLimitsTheSearchAndIsRecycled) {
    AStarSearch<SLineState> search(10);
    // The way from 0 to 50 has 51 states, far more than 10 nodes can hold.
    search.SetStartAndGoalStates({0, 50}, {50, 50});
    EXPECT_EQ(RunToEnd(search), AStarSearch<SLineState>::SEARCH_STATE_FAILED) << "the pool runs dry first";
    // A failed search must hand all its nodes back, which is what lets the next search use the
    // same object.
    EXPECT_EQ(search.GetFreeNodeCount(), 10u);

    search.SetStartAndGoalStates({0, 6}, {6, 6});
    ASSERT_EQ(RunToEnd(search), AStarSearch<SLineState>::SEARCH_STATE_SUCCEEDED);
    std::vector<int> vecWalk;
    for (const SLineState* p = search.GetSolutionStart(); p != nullptr; p = search.GetSolutionNext()) {
        vecWalk.push_back(p->n);
    }
    EXPECT_EQ(vecWalk, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // The 7 states from 0 to 6 stay allocated so that the solution can be walked, leaving 3 nodes
    // free until FreeSolutionNodes returns them.
    EXPECT_EQ(search.GetFreeNodeCount(), 10u - 7u) << "only the path is kept";
    search.FreeSolutionNodes();
    EXPECT_EQ(search.GetFreeNodeCount(), 10u);
}

TEST(AStarSearch, EmptyPoolReportsOutOfMemory) {
    AStarSearch<SLineState> search(1);
    search.SetStartAndGoalStates({0, 3}, {3, 3});
    // One node cannot hold both the start and the goal, so the first step reports it. This result
    // differs from SEARCH_STATE_FAILED, which the larger pool gives when it runs dry during the
    // search.
    EXPECT_EQ(search.SearchStep(), AStarSearch<SLineState>::SEARCH_STATE_OUT_OF_MEMORY);
}

}  // namespace
