// Refilling the board: beads fall into holes, slide diagonally into holes
// nothing can fall into, and spawners drop new beads whose numbers avoid
// their neighbours. The scans only change registrations and queue
// creations; the board layer animates the result.
#include <algorithm>

#include "board_model/TrackUserData.h"

namespace {

// Index k holds phase k, or -1 once phase k is struck.
constexpr int32_t SPAWN_CANDIDATES[5] = {-1, 1, 2, 3, 4};
// Must equal the length of SPAWN_CANDIDATES: ChooseSpawnPhase copies that whole table into an
// array of this size.
constexpr int32_t SPAWN_CANDIDATE_COUNT = 5;

bool IsPinned(const SBeadEntity& bead) {
    return bead.bLocked || bead.pLinkPrev != nullptr || bead.pLinkNext != nullptr;
}

// A linked bead is pinned here too: slid away from its partner, its link
// could never resolve and it would hang over the hole below it.
bool IsRestingDonor(const SBeadEntity& bead) {
    // Resting means that the bead stands on its target cell, is not moving, and its settle time
    // has run below zero.
    return !bead.bMoving && bead.nTargetX == bead.nX && bead.nTargetY == bead.nY && !IsPinned(bead) &&
           bead.fSettleTime < 0.f;
}

}  // namespace

// Walks each column from the bottom up and gives each hole the nearest bead above it.
// Registrations move at once, so the cell a bead leaves can be filled later in the same pass: with
// beads in rows 1 and 3 over an empty row 0, the first goes to row 0 and the second can then take
// row 1.
bool CTrackUserData::PAD_ScanForBeadVerticalDefragmentation() {
    bool bMoved = false;
    for (int x = 0; x < m_nBoardWidth; ++x) {
        for (int y = 0; y < m_nBoardHeight; ++y) {
            SBoardGrid* pHole = GetBoardGridMatrix(x, y);
            if (pHole == nullptr || !pHole->IsVacantForBeadToPass()) {
                continue;
            }
            for (int nAbove = y + 1; nAbove < m_nBoardHeight; ++nAbove) {
                SBoardGrid* pCell = GetBoardGridMatrix(x, nAbove);
                // A blocked cell or a spawner cell ends the search: beads from beyond it do not
                // fall through.
                if (pCell->nType == BOARD_GRID_BLOCKED || pCell->pReplenishEntity != nullptr) {
                    break;
                }
                SBeadEntity* pBead = pCell->pBeadEntity;
                if (pBead == nullptr) {
                    continue;
                }
                // Linked and locked beads are pinned, and so is all above them.
                if (IsPinned(*pBead)) {
                    break;
                }
                // Only the target changes; nX and nY still hold the old cell, which marks the bead
                // as not resting for the diagonal scan.
                pBead->nTargetX = x;
                pBead->nTargetY = y;
                SetBoardGridMatrixBeadEntity(x, nAbove, nullptr);
                SetBoardGridMatrixBeadEntity(x, y, pBead);
                bMoved = true;
                break;
            }
        }
    }
    return bMoved;
}

// Fills a hole from the row above, one column to the left or right. Rows are scanned from the top
// down, and each slide puts the rest of the column on cooldown.
bool CTrackUserData::PAD_ScanForBeadHorizontalDefragmentation() {
    bool bMoved = false;
    if (m_pBoardGridMatrix == nullptr) {
        return false;
    }
    for (int x = 0; x < m_nBoardWidth; ++x) {
        for (int y = m_nBoardHeight - 1; y >= 0; --y) {
            SBoardGrid* pHole = GetBoardGridMatrix(x, y);
            // A cooldown is over only once it is below zero; exactly zero still counts as running.
            if (!(pHole->fFillCooldown < 0.f) || !pHole->IsVacantForBeadToPass() || !(pHole->fFallCooldown < 0.f)) {
                continue;
            }
            const SBoardGrid* pAbove = GetBoardGridMatrix(x, y + 1);
            if (pAbove != nullptr && pAbove->nType == BOARD_GRID_NORMAL && pAbove->pBeadEntity != nullptr) {
                break;  // that bead will fall in
            }
            SBoardGrid* pDonor = nullptr;
            // The left side is tried first, so it wins when both sides have a resting bead.
            for (int dx : {-1, 1}) {
                SBoardGrid* pCell = GetBoardGridMatrix(x + dx, y + 1);
                if (pCell != nullptr && pCell->fFallCooldown < 0.f && pCell->fFillCooldown < 0.f &&
                    pCell->pBeadEntity != nullptr && IsRestingDonor(*pCell->pBeadEntity)) {
                    pDonor = pCell;
                    break;
                }
            }
            if (pDonor == nullptr) {
                continue;
            }
            SBeadEntity* pBead = pDonor->pBeadEntity;
            pBead->nTargetX = x;
            pBead->nTargetY = y;
            SetBoardGridMatrixBeadEntity(pDonor->nX, pDonor->nY, nullptr);
            SetBoardGridMatrixBeadEntity(x, y, pBead);
            // The hole and all cells under it, down to the first blocked one, start a fill
            // cooldown. While it runs, this scan neither slides another bead into them nor takes
            // one out of them.
            for (int nBelow = y; nBelow >= 0; --nBelow) {
                SBoardGrid* pCell = GetBoardGridMatrix(x, nBelow);
                if (pCell->nType == BOARD_GRID_BLOCKED) {
                    break;
                }
                pCell->fFillCooldown = BEAD_FILL_COOLDOWN;
            }
            bMoved = true;
        }
    }
    return bMoved;
}

// Clamps the row, so an index out of range reads the first or last row and never past the table.
int32_t CTrackUserData::SafeTableRow() const {
    return m_nTableRow < 0 ? 0 : (m_nTableRow >= BOARD_TABLE_ROWS ? BOARD_TABLE_ROWS - 1 : m_nTableRow);
}

// Replaces whatever the bag held. The parameter is a reference to the full array, so only a table
// of exactly this shape compiles.
void CTrackUserData::LoadRefillBag(const int32_t (&anTable)[BOARD_TABLE_ROWS][REFILL_BAG_SIZE]) {
    const int32_t* pRow = anTable[SafeTableRow()];
    m_vecRefillBag.assign(pRow, pRow + REFILL_BAG_SIZE);
}

// Removes one copy of nPhase, the last one, so the front entry that ChooseSpawnPhase looks at
// stays while a later copy exists: taking 3 from 3, 1, 3 leaves 3, 1. A phase that is not in the
// bag removes nothing.
void CTrackUserData::TakeFromRefillBag(int32_t nPhase) {
    auto it = std::find(m_vecRefillBag.rbegin(), m_vecRefillBag.rend(), nPhase);
    if (it != m_vecRefillBag.rend()) {
        // base() of a reverse iterator points one element past the one it names, so stepping once
        // more gives the forward iterator to the match itself.
        m_vecRefillBag.erase(std::next(it).base());
    }
    // An emptied bag is refilled from aanPhaseRefresh whichever table filled it before, so the
    // tutorial's own bag lasts one round.
    if (m_vecRefillBag.empty()) {
        LoadRefillBag(aanPhaseRefresh);
    }
}

int32_t CTrackUserData::ChooseSpawnPhase(int x, int y) {
    // Queued phases come first and are used as they are, without a look at the neighbours, but
    // they still draw on the bag.
    if (!m_vecBeadPreCreationQueue.empty()) {
        const int32_t nQueued = m_vecBeadPreCreationQueue.front().nPhase;
        m_vecBeadPreCreationQueue.erase(m_vecBeadPreCreationQueue.begin());
        TakeFromRefillBag(nQueued);
        return nQueued;
    }

    int32_t anCandidate[SPAWN_CANDIDATE_COUNT];
    std::copy(std::begin(SPAWN_CANDIDATES), std::end(SPAWN_CANDIDATES), anCandidate);
    // Below, left and right. The cell above is left out because a column is filled from the bottom
    // up.
    const SIntPoint aNeighbour[3] = {{x, y - 1}, {x - 1, y}, {x + 1, y}};
    for (const SIntPoint& point : aNeighbour) {
        const SBoardGrid* pCell = GetBoardGridMatrix(point.x, point.y);
        if (pCell != nullptr && pCell->nPhase >= 0 && pCell->nPhase < SPAWN_CANDIDATE_COUNT) {
            anCandidate[pCell->nPhase] = -1;
        }
    }
    int32_t nPhase = anCandidate[1];
    // Three neighbours can strike at most three of the four candidates, so one is always left:
    // neighbours 1, 2 and 4 leave 3.
    for (int32_t k = 1; k < SPAWN_CANDIDATE_COUNT; ++k) {
        if (anCandidate[k] != -1) {
            nPhase = anCandidate[k];
            break;
        }
    }
    // The bag lifts a small number to the 3 or 4 it holds next, if allowed.
    if ((nPhase == 1 || nPhase == 2) && !m_vecRefillBag.empty()) {
        // For example, if 1 is free and the bag starts with 4, the bead becomes a 4 unless a
        // neighbour has struck it; a 2 at the front changes nothing.
        const int32_t nFront = m_vecRefillBag.front();
        if (nFront > 2 && nFront < SPAWN_CANDIDATE_COUNT && anCandidate[nFront] != -1) {
            nPhase = nFront;
        }
    }
    TakeFromRefillBag(nPhase);
    // Written ahead so the next row up sees it as its lower neighbour.
    GetBoardGridMatrix(x, y)->nPhase = nPhase;
    return nPhase;
}

// Each ready spawner queues one bead for every cell in the unbroken vacant run directly below it.
// A spawner in row 0 has nothing below it and is skipped.
void CTrackUserData::PAD_ScanForBeadCreation() {
    for (const SReplenishEntity* pSpawner : m_vecReplenishEntity) {
        const int x = pSpawner->nX;
        const int y = pSpawner->nY;
        if (!(pSpawner->fCooldown < 0.f) || y == 0 || pSpawner->nType != REPLENISH_TYPE_NORMAL) {
            continue;
        }
        int nLanding = y;
        while (nLanding > 0) {
            const SBoardGrid* pBelow = GetBoardGridMatrix(x, nLanding - 1);
            if (pBelow == nullptr || !pBelow->IsVacantForBeadToPass()) {
                break;
            }
            --nLanding;
        }
        if (nLanding == y) {
            continue;
        }
        if (static_cast<size_t>(x) >= m_vecPendingSpawnCount.size()) {
            m_vecPendingSpawnCount.resize(static_cast<size_t>(x) + 1, 0);
        }
        // From the bottom up, so that a phase chosen for one cell is known when the cell above it
        // is chosen.
        for (int i = nLanding; i < y; ++i) {
            // Start rows stack upwards so that new beads do not begin on top of each other: a
            // spawner in row 7 with none pending and cells 5 and 6 to fill starts its beads in
            // rows 7 and 8.
            const int nStartRow = m_vecPendingSpawnCount[x] + y;
            const int32_t nPhase = ChooseSpawnPhase(x, i);
            m_vecBeadCreationQueue.push_back({{x, nStartRow}, {x, i}, 0, nPhase});
            ++m_vecPendingSpawnCount[x];
        }
    }
}

// Timers have no floor and keep falling below zero, which is the state the scans read as ready.
void CTrackUserData::PAD_UpdateCooldown(float dt) {
    if (m_pBoardGridMatrix != nullptr) {
        for (int i = 0; i < m_nBoardWidth * m_nBoardHeight; ++i) {
            m_pBoardGridMatrix[i].fFallCooldown -= dt;
            m_pBoardGridMatrix[i].fFillCooldown -= dt;
        }
    }
    for (SReplenishEntity* pSpawner : m_vecReplenishEntity) {
        pSpawner->fCooldown -= dt;
    }
}
