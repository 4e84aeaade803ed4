// Cells, beads and spawners: their creation, registration and release, and
// the reset between rounds.
#include <algorithm>
#include <new>

#include "board_model/TrackBoardRules.h"  // the slide's points
#include "board_model/TrackUserData.h"

// Builds the board and tears it down: cells in one array, beads from a pool, spawners from the
// heap. The cells must exist first, since creating a bead or spawner fails when its cell lookup
// gives null. The bead and spawner lists hold the live records, and the cells merely point to
// them, so every removal also clears the cell pointers. DestroyContent is shared by construction,
// destruction and reset, and it also puts the round counters at their starting values.
CTrackUserData::CTrackUserData() { DestroyContent(); }

CTrackUserData::~CTrackUserData() {
    DestroyContent();
    if (m_pPath != nullptr) {
        // The pointer must not be used after Release, so CleanUp has to come first.
        m_pPath->CleanUp();
        m_pPath->Release();
    }
}

// Replaces the cells but not the beads or spawners, which the caller has to release beforehand.
// When it fails, the requested sizes may already be stored while the array is null, so loops over
// the cells must test the array and not the sizes.
bool CTrackUserData::CreateBoardGridMatrix(int width, int height) {
    ReleaseBoardGridMatrix();
    m_nBoardWidth = width;
    m_nBoardHeight = height;
    m_nVisibleWidth = width;
    m_nVisibleHeight = height - 1;
    // The upper limit keeps width times height within a 32-bit int, as 32767 * 32767 is
    // 1073676289. Other loops multiply the two sizes as plain ints and depend on this.
    if (width <= 0 || height <= 0 || width > INT16_MAX || height > INT16_MAX) {
        return false;
    }
    m_vecPendingSpawnCount.insert(m_vecPendingSpawnCount.end(), static_cast<size_t>(width), 0);
    const size_t nCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    m_pBoardGridMatrix = new (std::nothrow) SBoardGrid[nCount];
    if (m_pBoardGridMatrix == nullptr) {
        return false;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Cells lie row by row, so the right neighbour is one element on and the cell above is
            // one width on. With a width of 4, cell (1, 2) has index 9.
            SBoardGrid& cell = m_pBoardGridMatrix[x + y * width];
            cell.nX = x;
            cell.nY = y;
            // The top row is blocked and lies outside the visible height; CreateStandardBoard puts
            // its spawners there.
            cell.nType = y == height - 1 ? BOARD_GRID_BLOCKED : BOARD_GRID_NORMAL;
        }
    }
    GenerateNavigationMesh();
    return true;
}

// Puts one spawner above each column. A failure part way leaves the cells and the spawners made so
// far, so the caller still has to clean up.
bool CTrackUserData::CreateStandardBoard() {
    if (!CreateBoardGridMatrix(BOARD_MATRIX_WIDTH, BOARD_MATRIX_HEIGHT)) {
        return false;
    }
    for (int x = 0; x < BOARD_MATRIX_WIDTH; ++x) {
        if (CreateReplenishEntity({x, BOARD_MATRIX_HEIGHT - 1}, REPLENISH_TYPE_NORMAL, -1, -1, -1, -1) == nullptr) {
            return false;
        }
    }
    return true;
}

void CTrackUserData::ReleaseBoardGridMatrix() {
    ReleaseNavigationMesh();
    delete[] m_pBoardGridMatrix;
    m_pBoardGridMatrix = nullptr;
    m_nBoardWidth = 0;
    m_nBoardHeight = 0;
    m_nVisibleWidth = 0;
    m_nVisibleHeight = 0;
}

// Allocates ahead of play: while no more than nBeads entries are in use, these vectors need not
// grow. Each stocked bead also gets room for its moves and its slide path.
void CTrackUserData::ReserveRecords(size_t nBeads) {
    m_vecBeadEntity.reserve(nBeads);
    m_vecBeadCreationQueue.reserve(nBeads);
    m_vecBeadEliminationQueue.reserve(nBeads);
    m_vecBeadClusterEliminationQueue.reserve(nBeads);
    m_vecBoardGridDepth.reserve(nBeads);
    m_vecGoalBead.reserve(nBeads);
    m_vecGoalBitChain.reserve(nBeads);
    m_cBeadPool.Stock(nBeads, [](SBeadEntity& bead) {
        bead.vecMoveQueue.reserve(BOARD_MATRIX_HEIGHT);
        bead.vecSlidePath.reserve(BEAD_SLIDE_POINTS);
    });
    m_cGoalBeadPool.Stock(nBeads, [](SGoalBead&) {});
    m_cGoalBitChainPool.Stock(nBeads, [](SGoalBitChain&) {});
}

// The cell keeps a copy of the phase taken at this moment, so a bead whose phase changes must be
// registered again to keep the two equal. A null bead empties the cell and sets its phase to -1.
void CTrackUserData::SetBoardGridMatrixBeadEntity(int x, int y, SBeadEntity* pBeadEntity) {
    SBoardGrid* pCell = GetBoardGridMatrix(x, y);
    if (pCell == nullptr) {
        return;
    }
    pCell->pBeadEntity = pBeadEntity;
    pCell->nPhase = pBeadEntity != nullptr ? pBeadEntity->nPhase : -1;
}

// Writes the clamped phase back to the caller. Returns null if the target cell does not exist or
// is taken, and the check comes before Take so that no pool record is lost.
SBeadEntity* CTrackUserData::CreateBeadEntity(SIntPoint& from, SIntPoint& to, int& phase) {
    phase = ClampPhase(phase);
    SBoardGrid* pCell = GetBoardGridMatrix(to.x, to.y);
    if (pCell == nullptr || pCell->pBeadEntity != nullptr) {
        return nullptr;
    }
    SBeadEntity* pBead = m_cBeadPool.Take();
    if (pBead == nullptr) {
        return nullptr;
    }
    // The bead starts at from but is registered at its target, so the target cell is occupied
    // before the bead gets there.
    pBead->nX = from.x;
    pBead->nY = from.y;
    pBead->nTargetX = to.x;
    pBead->nTargetY = to.y;
    pBead->nPhase = phase;
    NoteBeadPhase(phase);
    m_vecBeadEntity.push_back(pBead);
    SetBoardGridMatrixBeadEntity(to.x, to.y, pBead);
    return pBead;
}

// Drops every pointer the model keeps to a bead that is about to go.
void CTrackUserData::ForgetBead(const SBeadEntity* pBeadEntity) {
    for (SBeadEntity* pOther : m_vecBeadEntity) {
        if (pOther->pLinkNext == pBeadEntity) {
            pOther->pLinkNext = nullptr;
        }
        if (pOther->pLinkPrev == pBeadEntity) {
            pOther->pLinkPrev = nullptr;
        }
        if (pOther->pLockNext == pBeadEntity) {
            pOther->pLockNext = nullptr;
        }
    }
    for (SBeadEliminationQueue& record : m_vecBeadEliminationQueue) {
        if (record.pBeadEntity == pBeadEntity) {
            // The record stays in the queue with a null bead, which keeps the positions of the
            // others; readers of the queue must expect null.
            record.pBeadEntity = nullptr;
        }
    }
    for (SBeadClusterEliminationQueue& record : m_vecBeadClusterEliminationQueue) {
        if (record.pBeadEntity == pBeadEntity) {
            record.pBeadEntity = nullptr;
        }
    }
    // Callers unregister first, but mid-swap a bead can also be registered
    // in a third cell: no registration left behind may dangle.
    if (m_pBoardGridMatrix != nullptr) {
        for (int i = 0; i < m_nBoardWidth * m_nBoardHeight; ++i) {
            if (m_pBoardGridMatrix[i].pBeadEntity == pBeadEntity) {
                m_pBoardGridMatrix[i].pBeadEntity = nullptr;
                m_pBoardGridMatrix[i].nPhase = -1;
            }
        }
    }
}

void CTrackUserData::DestroyBeadEntity(SBeadEntity* pBeadEntity) {
    if (pBeadEntity == nullptr) {
        return;
    }
    auto it = std::find(m_vecBeadEntity.begin(), m_vecBeadEntity.end(), pBeadEntity);
    if (it == m_vecBeadEntity.end()) {
        return;  // not ours, or already gone
    }
    m_vecBeadEntity.erase(it);
    // References go before the record returns to the pool. Otherwise a later bead at the same
    // address would be taken for this one by old links and queue entries.
    ForgetBead(pBeadEntity);
    m_cBeadPool.Give(pBeadEntity);
}

// The four unnamed numbers are ignored. A cell holds at most one spawner, and a second request
// returns null. The list owns the spawner, which ReleaseReplenishEntities deletes.
SReplenishEntity* CTrackUserData::CreateReplenishEntity(SIntPoint cell, K_REPLENISH_TYPE type, int, int, int, int) {
    SBoardGrid* pCell = GetBoardGridMatrix(cell.x, cell.y);
    if (pCell == nullptr || pCell->pReplenishEntity != nullptr) {
        return nullptr;
    }
    SReplenishEntity* pSpawner = new (std::nothrow) SReplenishEntity();
    if (pSpawner == nullptr) {
        return nullptr;
    }
    pSpawner->nX = cell.x;
    pSpawner->nY = cell.y;
    pSpawner->nType = type;
    m_vecReplenishEntity.push_back(pSpawner);
    pCell->pReplenishEntity = pSpawner;
    if (type == REPLENISH_TYPE_NORMAL) {
        pCell->nType = BOARD_GRID_BLOCKED;
    }
    return pSpawner;
}

// Afterwards a bead has to collect its bits again through merges before a chain goal can claim it.
void CTrackUserData::ClearBeadBitChain() {
    for (SBeadEntity* pBead : m_vecBeadEntity) {
        pBead->nBitChain = 0;
    }
}

// Empties all cells in one sweep in place of a ForgetBead call per bead. Links between beads need
// no care, as all beads go together.
void CTrackUserData::ReleaseBeadEntities() {
    if (m_pBoardGridMatrix != nullptr) {
        for (int i = 0; i < m_nBoardWidth * m_nBoardHeight; ++i) {
            m_pBoardGridMatrix[i].pBeadEntity = nullptr;
            m_pBoardGridMatrix[i].nPhase = -1;
        }
    }
    for (SBeadEntity* pBead : m_vecBeadEntity) {
        m_cBeadPool.Give(pBead);
    }
    m_vecBeadEntity.clear();
    for (SBeadEliminationQueue& record : m_vecBeadEliminationQueue) {
        record.pBeadEntity = nullptr;
    }
    for (SBeadClusterEliminationQueue& record : m_vecBeadClusterEliminationQueue) {
        record.pBeadEntity = nullptr;
    }
}

// Cell types are not restored: a cell blocked for its spawner stays blocked.
void CTrackUserData::ReleaseReplenishEntities() {
    if (m_pBoardGridMatrix != nullptr) {
        for (int i = 0; i < m_nBoardWidth * m_nBoardHeight; ++i) {
            m_pBoardGridMatrix[i].pReplenishEntity = nullptr;
        }
    }
    for (SReplenishEntity* pSpawner : m_vecReplenishEntity) {
        delete pSpawner;
    }
    m_vecReplenishEntity.clear();
}

void CTrackUserData::DestroyContent() {
    m_sActiveData.Reset();
    ReleaseBeadEntities();
    ReleaseReplenishEntities();
    ReleaseGoals();
    // The cells go last because the releases above take their loop bounds from the sizes that this
    // call sets to zero.
    ReleaseBoardGridMatrix();
    m_vecBeadCreationQueue.clear();
    m_vecBeadEliminationQueue.clear();
    m_vecBeadClusterEliminationQueue.clear();
    m_vecBeadPreCreationQueue.clear();
    m_vecRefillBag.clear();
    m_vecPendingSpawnCount.clear();
    m_nCurrentRound = 0;
    // One ahead of the current round, which makes the next ScanForGoalCreation open round 1.
    m_nTargetRound = 1;
    m_nRoundVariant = 0;
    m_nHighestPhase = 0;
    m_nTimeBonus = 0;
}
