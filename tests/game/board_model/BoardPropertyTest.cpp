#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "board_model/TrackUserData.h"
#include "support/board_model/BoardDriver.h"

namespace {

void StartGame(CTrackUserData& model, CBoardDriver& driver, K_GAME_MODE nMode) {
    model.m_nGameMode = nMode;
    driver.BuildBoard();
    model.PrepareToPlay();
    driver.StartPlay();
}

// A random drag from a random cell to one up to three cells away.
bool RandomDrag(CBoardDriver& driver, std::mt19937& random) {
    const int fromX = static_cast<int>(random() % 4);
    const int fromY = static_cast<int>(random() % 4);
    const int toX = std::max(0, std::min(3, fromX + static_cast<int>(random() % 7) - 3));
    const int toY = std::max(0, std::min(3, fromY + static_cast<int>(random() % 7) - 3));
    return driver.Drag(fromX, fromY, toX, toY);
}

// Many seeded games of random drags in each mode: after every step the
// registrations, the bead list and the links agree, no bead rests in a
// blocked cell, and no scan merges a bead twice.
TEST(BoardProperty, RandomDragsKeepTheBoardConsistent) {
    const K_GAME_MODE modes[] = {GAME_MODE_02, GAME_MODE_01, GAME_MODE_03};
    for (unsigned nSeed = 1; nSeed <= 60; ++nSeed) {
        srand48(nSeed);
        std::mt19937 random(nSeed);
        CTrackUserData model;
        CBoardDriver driver(model);
        StartGame(model, driver, modes[nSeed % 3]);
        ASSERT_EQ(driver.CheckConsistency(), "") << "seed " << nSeed;
        for (int nMove = 0; nMove < 80 && driver.Rules().GetBoardState() == BOARD_STATE_WAIT_INPUT; ++nMove) {
            if (!RandomDrag(driver, random)) {
                continue;
            }
            ASSERT_EQ(driver.CheckConsistency(), "") << "seed " << nSeed << " move " << nMove << " after the swaps";
            driver.Release();
            ASSERT_EQ(driver.CheckConsistency(), "") << "seed " << nSeed << " move " << nMove;
            if (driver.Rules().GetBoardState() == BOARD_STATE_GAME_END_EFFECT) {
                break;  // the last round is done: no refill follows
            }
            ASSERT_EQ(driver.Rules().GetBoardState(), BOARD_STATE_WAIT_INPUT) << "seed " << nSeed << " move " << nMove;
            ASSERT_EQ(model.m_vecBeadEntity.size(), 16u)
                << "seed " << nSeed << " move " << nMove << ": holes left in " << driver.Picture();
            for (const SBeadEntity* pBead : model.m_vecBeadEntity) {
                ASSERT_FALSE(pBead->bLocked);
            }
        }
        EXPECT_EQ(driver.m_nDuplicateMerges, 0) << "seed " << nSeed;
    }
}

// The generator's state, so that two boards can draw the same numbers.
struct SRandomState {
    unsigned short an[3];
};

SRandomState SaveRandom() {
    unsigned short anProbe[3] = {0, 0, 0};
    const unsigned short* pOld = seed48(anProbe);
    SRandomState state = {{pOld[0], pOld[1], pOld[2]}};
    seed48(state.an);
    return state;
}

void LoadRandom(SRandomState state) { seed48(state.an); }

// The same random games settled both ways, move by move from equal boards:
// how often the stepped settle (every timing, frames of 1/60 s) and the
// instant one end on different boards. A figure for the built-in player,
// not a rule: timing decides which beads meet while others still fall.
// Both forms must always come to rest on a sound board.
TEST(BoardProperty, SteppedAndInstantSettlesCompared) {
    const K_GAME_MODE modes[] = {GAME_MODE_02, GAME_MODE_01, GAME_MODE_03};
    int nCompared = 0;
    int nDiffering = 0;
    int nGamesDiffering = 0;
    const int nGames = 300;
    for (unsigned nSeed = 1; nSeed <= static_cast<unsigned>(nGames); ++nSeed) {
        const K_GAME_MODE nMode = modes[nSeed % 3];
        srand48(nSeed);
        CTrackUserData stepped;
        CBoardDriver steppedDriver(stepped);
        StartGame(stepped, steppedDriver, nMode);
        srand48(nSeed);
        CTrackUserData instant;
        CBoardDriver instantDriver(instant);
        StartGame(instant, instantDriver, nMode);
        ASSERT_EQ(steppedDriver.Picture(), instantDriver.Picture());
        // Plenty of clock: only the settling may differ.
        stepped.m_sActiveData.SetTime(100000);
        std::mt19937 random(nSeed);
        for (int nMove = 0; nMove < 60; ++nMove) {
            if (steppedDriver.Rules().GetBoardState() != BOARD_STATE_WAIT_INPUT ||
                instantDriver.Rules().GetBoardState() != BOARD_STATE_WAIT_INPUT) {
                break;
            }
            const int fromX = static_cast<int>(random() % 4);
            const int fromY = static_cast<int>(random() % 4);
            const int toX = std::max(0, std::min(3, fromX + static_cast<int>(random() % 7) - 3));
            const int toY = std::max(0, std::min(3, fromY + static_cast<int>(random() % 7) - 3));
            if (!steppedDriver.Drag(fromX, fromY, toX, toY)) {
                continue;
            }
            ASSERT_TRUE(instantDriver.Drag(fromX, fromY, toX, toY));
            const SRandomState before = SaveRandom();
            ASSERT_GE(steppedDriver.Rules().SettleStepped(FIXED_FRAME_TIME, 100000), 0)
                << "seed " << nSeed << " move " << nMove << ": the stepped settle never came to rest";
            steppedDriver.ShowGoals();
            const SRandomState after = SaveRandom();
            LoadRandom(before);
            instantDriver.Release();
            LoadRandom(after);
            ASSERT_EQ(steppedDriver.CheckConsistency(), "") << "seed " << nSeed << " move " << nMove;
            ASSERT_EQ(steppedDriver.Rules().GetAnimationCount(), 0);
            if (steppedDriver.Rules().GetBoardState() == BOARD_STATE_WAIT_INPUT) {
                ASSERT_EQ(stepped.m_vecBeadEntity.size(), 16u) << "seed " << nSeed << " move " << nMove;
            }
            ++nCompared;
            if (steppedDriver.Picture() != instantDriver.Picture()) {
                ++nDiffering;
                ++nGamesDiffering;
                break;  // the games part here
            }
        }
    }
    ASSERT_GT(nCompared, 0);
    std::printf(
        "[ figure   ] stepped and instant settles ended on different boards after %d of %d moves "
        "made from equal boards (%.1f %%); %d of %d games parted\n",
        nDiffering, nCompared, 100.0 * nDiffering / nCompared, nGamesDiffering, nGames);
}

// Boards refilled by the neighbour rule alone: no spawned bead matches a
// neighbour it could see, so with no queue every new bead differs from all
// four neighbours the moment its scan ends.
TEST(BoardProperty, SpawnedBeadsNeverMatchTheirNeighbours) {
    std::mt19937 random(99u);
    for (int nBoard = 0; nBoard < 400; ++nBoard) {
        CTrackUserData model;
        CBoardDriver driver(model);
        driver.BuildBoard();
        model.m_vecRefillBag.assign(aanPhaseRefresh[1], aanPhaseRefresh[1] + 16);
        // Random survivors at the bottom of each column, phases 1 to 6.
        for (int x = 0; x < 4; ++x) {
            const int nHeight = static_cast<int>(random() % 4);
            for (int y = 0; y < nHeight; ++y) {
                driver.Place(x, y, 1 + static_cast<int>(random() % 6));
            }
        }
        std::rotate(model.m_vecRefillBag.begin(), model.m_vecRefillBag.begin() + random() % 16,
                    model.m_vecRefillBag.end());
        model.PAD_ScanForBeadCreation();
        std::set<std::pair<int, int>> setSpawned;
        for (const SBeadCreationQueue& record : model.m_vecBeadCreationQueue) {
            setSpawned.insert({record.ptTo.x, record.ptTo.y});
            ASSERT_GE(record.nPhase, 1);
            ASSERT_LE(record.nPhase, 4);
        }
        driver.ProcessCreations();
        ASSERT_EQ(model.m_vecBeadEntity.size(), 16u);
        for (const auto& cell : setSpawned) {
            const int nPhase = model.GetBoardGridMatrix(cell.first, cell.second)->pBeadEntity->nPhase;
            const int neighbours[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
            for (const auto& d : neighbours) {
                const SBoardGrid* pOther = model.GetBoardGridMatrix(cell.first + d[0], cell.second + d[1]);
                if (pOther != nullptr && pOther->pBeadEntity != nullptr) {
                    ASSERT_NE(pOther->pBeadEntity->nPhase, nPhase)
                        << "board " << nBoard << " cell " << cell.first << "," << cell.second;
                }
            }
        }
    }
}

// Pins a whole seeded game of each mode: any change to the rules that
// changes play changes its hash. Update one only for a change made on purpose.
struct SSeededGame {
    K_GAME_MODE nMode;
    long nSeed;
    int32_t nScore, nRound, nMerges;
    uint64_t nHash;
};

const SSeededGame SEEDED_GAMES[] = {
    {GAME_MODE_01, 424242, 9040, 6, 450, 6264308545159182203ull},
    {GAME_MODE_02, 515151, 255, 8, 575, 18433400528582200321ull},
    {GAME_MODE_03, 626262, 246542, 0, 206, 1125557905594146039ull},
};

TEST(BoardProperty, SeededGameIsReproducible) {
    for (const SSeededGame& game : SEEDED_GAMES) {
        SCOPED_TRACE(GAME_MODE_TEXT[game.nMode]);
        srand48(game.nSeed);
        std::mt19937 random(static_cast<uint32_t>(game.nSeed));
        CTrackUserData model;
        CBoardDriver driver(model);
        StartGame(model, driver, game.nMode);
        uint64_t nHash = 1469598103934665603ull;
        auto mix = [&nHash](int64_t n) {
            nHash ^= static_cast<uint64_t>(n);
            nHash *= 1099511628211ull;
        };
        for (int nMove = 0; nMove < 300 && driver.Rules().GetBoardState() == BOARD_STATE_WAIT_INPUT; ++nMove) {
            if (!RandomDrag(driver, random)) {
                continue;
            }
            driver.Release();
            for (char c : driver.Picture()) {
                mix(c);
            }
            mix(model.m_sActiveData.GetScore());
            mix(model.m_nCurrentRound);
        }
        mix(driver.m_nMergeCount);
        EXPECT_EQ(model.m_sActiveData.GetScore(), game.nScore);
        EXPECT_EQ(model.m_nCurrentRound, game.nRound);
        EXPECT_EQ(driver.m_nMergeCount, game.nMerges);
        EXPECT_EQ(nHash, game.nHash);
    }
}

}  // namespace
