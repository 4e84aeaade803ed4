#include "support/board_model/BoardDriver.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>

namespace {

// Stands for the goal panel's picture: goals claim only once shown.
int g_nShownGoal = 0;
engine::Node* ShownGoalNode() { return reinterpret_cast<engine::Node*>(&g_nShownGoal); }

}  // namespace

void CBoardDriver::BuildBoard() {
    m_model.CreateBoardGridMatrix(BOARD_MATRIX_WIDTH, BOARD_MATRIX_HEIGHT);
    for (int x = 0; x < BOARD_MATRIX_WIDTH; ++x) {
        m_model.CreateReplenishEntity({x, BOARD_MATRIX_HEIGHT - 1}, REPLENISH_TYPE_NORMAL, -1, -1, -1, -1);
    }
}

SBeadEntity* CBoardDriver::Place(int x, int y, int nPhase) {
    SIntPoint cell = {x, y};
    return m_model.CreateBeadEntity(cell, cell, nPhase);
}

void CBoardDriver::PlaceRows(const std::vector<std::vector<int>>& vecRowsTopDown) {
    const int nRows = static_cast<int>(vecRowsTopDown.size());
    for (int r = 0; r < nRows; ++r) {
        const int y = nRows - 1 - r;
        for (size_t x = 0; x < vecRowsTopDown[r].size(); ++x) {
            if (vecRowsTopDown[r][x] > 0) {
                Place(static_cast<int>(x), y, vecRowsTopDown[r][x]);
            }
        }
    }
}

void CBoardDriver::StartMoves() {
    for (SBeadEntity* pBead : m_model.m_vecBeadEntity) {
        pBead->nX = pBead->nTargetX;
        pBead->nY = pBead->nTargetY;
    }
}

int CBoardDriver::ProcessCreations() {
    int nCreated = 0;
    auto& queue = m_model.m_vecBeadCreationQueue;
    while (!queue.empty()) {
        SBeadCreationQueue record = queue.back();
        queue.pop_back();
        SBeadEntity* pBead = m_model.CreateBeadEntity(record.ptFrom, record.ptTo, record.nPhase);
        if (pBead != nullptr) {
            pBead->nCreationKind = record.nKind;
            ++nCreated;
        }
        // The appearance delay ends at once.
        if (record.nKind == 0 && static_cast<size_t>(record.ptTo.x) < m_model.m_vecPendingSpawnCount.size()) {
            --m_model.m_vecPendingSpawnCount[record.ptTo.x];
        }
    }
    StartMoves();
    return nCreated;
}

void CBoardDriver::DeliverClaimedBeads() {
    m_vecScratch.clear();
    for (SBeadEntity* pBead : m_model.m_vecBeadEntity) {
        if (pBead->pGoalBead != nullptr || pBead->pGoalBitChain != nullptr) {
            m_vecScratch.push_back(pBead);
        }
    }
    for (SBeadEntity* pBead : m_vecScratch) {
        SGoalBead* pGoalBead = pBead->pGoalBead;
        SGoalBitChain* pGoalChain = pBead->pGoalBitChain;
        m_model.SetBoardGridMatrixBeadEntity(pBead->nTargetX, pBead->nTargetY, nullptr);
        m_model.DestroyBeadEntity(pBead);
        if (pGoalBead != nullptr && --pGoalBead->nPending <= 0) {
            m_model.DestroyGoalBead(pGoalBead);
        }
        if (pGoalChain != nullptr && --pGoalChain->nPending <= 0) {
            m_model.DestroyGoalBitChain(pGoalChain);
        }
    }
}

int CBoardDriver::ProcessMerges() {
    int nMerges = 0;
    auto& slides = m_model.m_vecBeadEliminationQueue;
    while (!slides.empty()) {
        SBeadEliminationQueue record = slides.back();
        slides.pop_back();
        if (record.pBeadEntity == nullptr) {
            continue;
        }
        m_model.SetBoardGridMatrixBeadEntity(record.pBeadEntity->nTargetX, record.pBeadEntity->nTargetY, nullptr);
        m_model.DestroyBeadEntity(record.pBeadEntity);
    }
    auto& ups = m_model.m_vecBeadClusterEliminationQueue;
    while (!ups.empty()) {
        SBeadClusterEliminationQueue& due = ups.back();
        if (m_rules.bScore) {
            m_model.m_sActiveData.AddScore(CTrackUserData::GetBitChainScore(due.nPhase, due.nBitChain));
        }
        if (m_rules.bBonus && m_model.ApplyBonusPoints(CTrackUserData::GetBitChainBonusPoints(due.nPhase, due.nBitChain,
                                                                                              m_rules.fBonusFactor))) {
            m_model.PerformBonusDouble();
        }
        SBeadClusterEliminationQueue record = ups.back();
        ups.pop_back();
        SBeadEntity* pSurvivor = record.pBeadEntity;
        if (pSurvivor == nullptr) {
            continue;
        }
        pSurvivor->nPhase = record.nPhase;
        pSurvivor->nBitChain = record.nBitChain;
        m_model.SetBoardGridMatrixBeadEntity(pSurvivor->nTargetX, pSurvivor->nTargetY, pSurvivor);
        pSurvivor->pLinkPrev = nullptr;
        ++nMerges;
        if (!(m_rules.bGoals && m_model.TryToClaimSurvivorForGoal(pSurvivor))) {
            pSurvivor->bLocked = false;
        }
    }
    if (m_rules.bGoals) {
        DeliverClaimedBeads();
    }
    m_nMergeCount += nMerges;
    return nMerges;
}

bool CBoardDriver::MergeScan(bool bSorted) {
    const size_t nSlidesBefore = m_model.m_vecBeadEliminationQueue.size();
    const size_t nUpsBefore = m_model.m_vecBeadClusterEliminationQueue.size();
    const bool bMerged = m_model.PAD_ScanForBeadElimination(bSorted, false);
    std::set<const SBeadEntity*> setSeen;
    for (size_t i = nSlidesBefore; i < m_model.m_vecBeadEliminationQueue.size(); ++i) {
        if (!setSeen.insert(m_model.m_vecBeadEliminationQueue[i].pBeadEntity).second) {
            ++m_nDuplicateMerges;
        }
    }
    for (size_t i = nUpsBefore; i < m_model.m_vecBeadClusterEliminationQueue.size(); ++i) {
        if (!setSeen.insert(m_model.m_vecBeadClusterEliminationQueue[i].pBeadEntity).second) {
            ++m_nDuplicateMerges;
        }
    }
    return bMerged;
}

void CBoardDriver::SettleAndRefill(bool bSortedFirst) {
    bool bSorted = bSortedFirst;
    for (int nRound = 0; nRound < 200; ++nRound) {
        bool bBusy = false;
        for (int nStep = 0; nStep < 200; ++nStep) {
            const bool bMerged = MergeScan(bSorted);
            bSorted = false;
            ProcessMerges();
            const bool bFell = m_model.PAD_ScanForBeadVerticalDefragmentation();
            StartMoves();
            const bool bSlid = m_model.PAD_ScanForBeadHorizontalDefragmentation();
            StartMoves();
            m_model.PAD_UpdateCooldown(0.3f);
            if (!bMerged && !bFell && !bSlid) {
                break;
            }
            bBusy = true;
        }
        m_model.PAD_ScanForBeadCreation();
        const int nCreated = ProcessCreations();
        if (!bBusy && nCreated == 0) {
            return;
        }
    }
}

void CBoardDriver::Swap(int ax, int ay, int bx, int by) {
    SBeadEntity* pA = m_model.GetBoardGridMatrix(ax, ay)->pBeadEntity;
    SBeadEntity* pB = m_model.GetBoardGridMatrix(bx, by)->pBeadEntity;
    m_model.SetBoardGridMatrixBeadEntity(bx, by, pA);
    m_model.SetBoardGridMatrixBeadEntity(ax, ay, pB);
    if (pA != nullptr) {
        pA->nTargetX = pA->nX = bx;
        pA->nTargetY = pA->nY = by;
    }
    if (pB != nullptr) {
        pB->nTargetX = pB->nX = ax;
        pB->nTargetY = pB->nY = ay;
    }
}

bool CBoardDriver::Drag(int nFromX, int nFromY, int nToX, int nToY) {
    CListOfGrids* pPath = m_model.startSearch(static_cast<short>(nFromX), static_cast<short>(nFromY),
                                              static_cast<short>(nToX), static_cast<short>(nToY), 0);
    if (pPath == nullptr) {
        return false;
    }
    bool bSwapped = false;
    for (const CListOfGrids::SNode* pNode = pPath->Head(); pNode != nullptr && pNode->pNext != nullptr;
         pNode = pNode->pNext) {
        Swap(pNode->x, pNode->y, pNode->pNext->x, pNode->pNext->y);
        bSwapped = true;
    }
    pPath->CleanUp();
    pPath->Release();
    if (!bSwapped) {
        return false;
    }
    for (SBeadEntity* pBead : m_model.m_vecBeadEntity) {
        pBead->pLockNext = pBead->pLinkPrev = pBead->pLinkNext = nullptr;
    }
    m_model.PAD_ScanForBeadElimination(true, true);
    m_model.m_vecBeadEliminationQueue.clear();
    m_model.m_vecBeadClusterEliminationQueue.clear();
    for (SBeadEntity* pBead : m_model.m_vecBeadEntity) {
        pBead->bLocked = false;
    }
    return true;
}

void CBoardDriver::Release() {
    m_model.ClearBeadBitChain();
    if (m_rules.bGoals) {
        for (SBeadEntity* pBead : m_model.m_vecBeadEntity) {
            m_model.TryToClaimBeadForGoalBead(pBead);
        }
        DeliverClaimedBeads();
    }
    SettleAndRefill(true);
    if (m_rules.bGoals) {
        for (SGoalBead* pGoal : m_model.m_vecGoalBead) {
            pGoal->pGoalNode = ShownGoalNode();
        }
        for (SGoalBitChain* pGoal : m_model.m_vecGoalBitChain) {
            pGoal->pGoalNode = ShownGoalNode();
        }
    }
}

std::string CBoardDriver::CheckConsistency() const {
    std::ostringstream out;
    const CTrackUserData& m = m_model;
    std::set<const SBeadEntity*> setBeads(m.m_vecBeadEntity.begin(), m.m_vecBeadEntity.end());
    if (setBeads.size() != m.m_vecBeadEntity.size()) {
        out << "a bead is listed twice; ";
    }
    for (const SBeadEntity* pBead : m.m_vecBeadEntity) {
        const SBoardGrid* pCell = m.GetBoardGridMatrix(pBead->nTargetX, pBead->nTargetY);
        if (pCell == nullptr || pCell->pBeadEntity != pBead) {
            out << "bead at (" << pBead->nTargetX << "," << pBead->nTargetY << ") is not registered there; ";
            continue;
        }
        if (pCell->nType == BOARD_GRID_BLOCKED) {
            out << "bead rests in blocked cell (" << pCell->nX << "," << pCell->nY << "); ";
        }
        if (pBead->nX != pBead->nTargetX || pBead->nY != pBead->nTargetY) {
            out << "bead at (" << pBead->nTargetX << "," << pBead->nTargetY << ") not at rest; ";
        }
        for (const SBeadEntity* pLinked : {pBead->pLinkNext, pBead->pLinkPrev}) {
            if (pLinked != nullptr && setBeads.count(pLinked) == 0) {
                out << "a link points at a bead that is gone; ";
            }
        }
        if (pBead->pLinkNext != nullptr && pBead->pLinkNext->pLinkPrev != pBead) {
            out << "one-sided link at (" << pBead->nTargetX << "," << pBead->nTargetY << "); ";
        }
    }
    for (int y = 0; y < m.m_nBoardHeight; ++y) {
        for (int x = 0; x < m.m_nBoardWidth; ++x) {
            const SBoardGrid* pCell = m.GetBoardGridMatrix(x, y);
            if (pCell->pBeadEntity == nullptr) {
                if (pCell->nPhase != -1) {
                    out << "empty cell (" << x << "," << y << ") keeps phase " << pCell->nPhase << "; ";
                }
                continue;
            }
            if (setBeads.count(pCell->pBeadEntity) == 0) {
                out << "cell (" << x << "," << y << ") holds a bead that is not listed; ";
            } else if (pCell->pBeadEntity->nTargetX != x || pCell->pBeadEntity->nTargetY != y) {
                out << "cell (" << x << "," << y << ") holds a bead registered elsewhere; ";
            } else if (pCell->nPhase != pCell->pBeadEntity->nPhase) {
                out << "cell (" << x << "," << y << ") phase copy is stale; ";
            }
        }
    }
    return out.str();
}

std::string CBoardDriver::Picture() const {
    std::string s;
    for (int y = m_model.m_nVisibleHeight - 1; y >= 0; --y) {
        for (int x = 0; x < m_model.m_nVisibleWidth; ++x) {
            const SBeadEntity* pBead = m_model.GetBoardGridMatrix(x, y)->pBeadEntity;
            s += pBead == nullptr ? std::string(".") : std::to_string(pBead->nPhase);
            s += x + 1 < m_model.m_nVisibleWidth ? " " : "";
        }
        s += y > 0 ? "/" : "";
    }
    return s;
}
