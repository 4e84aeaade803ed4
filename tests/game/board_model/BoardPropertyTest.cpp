#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "board_model/TrackUserData.h"
#include "support/board_model/BoardDriver.h"

namespace {

// A random drag from a random cell to one up to three cells away.
bool RandomDrag(CBoardDriver& driver, std::mt19937& random) {
    const int fromX = static_cast<int>(random() % 4);
    const int fromY = static_cast<int>(random() % 4);
    const int toX = std::max(0, std::min(3, fromX + static_cast<int>(random() % 7) - 3));
    const int toY = std::max(0, std::min(3, fromY + static_cast<int>(random() % 7) - 3));
    return driver.Drag(fromX, fromY, toX, toY);
}

// Many seeded games of random drags: after every step the registrations,
// the bead list and the links agree, no bead rests in a blocked cell, and
// no scan merges a bead twice.
TEST(BoardProperty, RandomDragsKeepTheBoardConsistent) {
    const SMergeRules rules[] = {
        {false, false, 1.f, true},  // Relax
        {true, false, 1.f, true},   // Relay
        {true, true, 2.f, false},   // Linker
    };
    for (unsigned nSeed = 1; nSeed <= 60; ++nSeed) {
        srand48(nSeed);
        std::mt19937 random(nSeed);
        CTrackUserData model;
        CBoardDriver driver(model, rules[nSeed % 3]);
        driver.BuildBoard();
        model.Mode01_PrepareToPlay();
        driver.SettleAndRefill(false);
        ASSERT_EQ(driver.CheckConsistency(), "") << "seed " << nSeed;
        for (int nMove = 0; nMove < 80; ++nMove) {
            if (rules[nSeed % 3].bGoals && model.Mode01_ScanForGoalCreation() && model.m_nCurrentRound > FINAL_ROUND) {
                break;
            }
            if (!RandomDrag(driver, random)) {
                continue;
            }
            ASSERT_EQ(driver.CheckConsistency(), "") << "seed " << nSeed << " move " << nMove << " after the swaps";
            driver.Release();
            ASSERT_EQ(driver.CheckConsistency(), "") << "seed " << nSeed << " move " << nMove;
            ASSERT_EQ(model.m_vecBeadEntity.size(), 16u)
                << "seed " << nSeed << " move " << nMove << ": holes left in " << driver.Picture();
            for (const SBeadEntity* pBead : model.m_vecBeadEntity) {
                ASSERT_FALSE(pBead->bLocked);
            }
        }
        EXPECT_EQ(driver.m_nDuplicateMerges, 0) << "seed " << nSeed;
    }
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

// Pins a whole seeded Relay game: any change to the rules that changes play
// changes this hash. Update it only for a change made on purpose.
TEST(BoardProperty, SeededGameIsReproducible) {
    srand48(424242);
    std::mt19937 random(424242u);
    CTrackUserData model;
    CBoardDriver driver(model, {true, false, 1.f, true});
    driver.BuildBoard();
    model.Mode01_PrepareToPlay();
    driver.SettleAndRefill(false);
    uint64_t nHash = 1469598103934665603ull;
    auto mix = [&nHash](int64_t n) {
        nHash ^= static_cast<uint64_t>(n);
        nHash *= 1099511628211ull;
    };
    for (int nMove = 0; nMove < 300; ++nMove) {
        if (model.Mode01_ScanForGoalCreation() && model.m_nCurrentRound > FINAL_ROUND) {
            break;
        }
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
    EXPECT_EQ(model.m_sActiveData.GetScore(), 11858);
    EXPECT_EQ(model.m_nCurrentRound, 7);
    EXPECT_EQ(driver.m_nMergeCount, 560);
    EXPECT_EQ(nHash, 10913405514886717251ull);
}

}  // namespace
