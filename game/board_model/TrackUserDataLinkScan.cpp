// Links and merging: the scan that pairs equal neighbours and queues their
// merges, the ascending-depth measure that steers it, and the pre-linking
// of whole ascending chains for the drag preview.
#include <cstddef>

#include "board_model/TrackUserData.h"

namespace {

// Neighbour order of every link rule: up, down, left, right.
constexpr int NEIGHBOUR_DX[4] = {0, 0, -1, 1};
// Paired by index with NEIGHBOUR_DX; y grows upwards, so index 0 is the cell above. The order
// decides ties, since the searches replace a neighbour only by a strictly better one.
constexpr int NEIGHBOUR_DY[4] = {1, -1, 0, 0};

// Larger than any depth a walk can return, so the first suitable partner is accepted.
constexpr int NO_DEPTH_YET = 99;

// A stable insertion sort: deepest first, equal depths keep the scan order.
// The list is at most 16 long, and unlike std::stable_sort this needs no buffer.
void SortBoardGridDepth(std::vector<SBoardGridDepth>& vecDepth) {
    for (std::size_t i = 1; i < vecDepth.size(); ++i) {
        // Copied, because shifting the deeper entries back overwrites this slot.
        const SBoardGridDepth record = vecDepth[i];
        std::size_t j = i;
        while (j > 0 && BoardGridDepthSortPredicate(record, vecDepth[j - 1])) {
            vecDepth[j] = vecDepth[j - 1];
            --j;
        }
        vecDepth[j] = record;
    }
}

}  // namespace

// Returns nDepth plus the length of the longest run of neighbouring unlocked beads with phases
// nWantedPhase, nWantedPhase + 1 and so on. From a 3 beside a 4 that is beside a 5, a call with 4
// and 0 returns 2. The bead on the starting cell is not examined, so it may be locked.
int CTrackUserData::PAD_GetPhaseDepth(int x, int y, int nWantedPhase, int nDepth) const {
    int nBest = nDepth;
    for (int k = 0; k < 4; ++k) {
        const int nX = x + NEIGHBOUR_DX[k];
        const int nY = y + NEIGHBOUR_DY[k];
        const SBoardGrid* pCell = GetBoardGridMatrix(nX, nY);
        if (pCell == nullptr || pCell->pBeadEntity == nullptr) {
            continue;
        }
        const SBeadEntity* pBead = pCell->pBeadEntity;
        // Phases rise along the walk, so it can never come back to a cell.
        if (pBead->bLocked || pBead->nPhase != nWantedPhase) {
            continue;
        }
        const int nFound = PAD_GetPhaseDepth(nX, nY, nWantedPhase + 1, nDepth + 1);
        if (nFound > nBest) {
            nBest = nFound;
        }
    }
    return nBest;
}

// Walks like PAD_GetPhaseDepth, but also skips linked beads and records the best step of each bead
// in pLockNext. Starting from a bead of phase 4 it looks for a 5, then a 6. Abandoned branches
// keep their pLockNext too, so the caller must follow the trail from its own start and then clear
// the field on all beads.
int CTrackUserData::PAD_SetBeadLock(SBeadEntity* pBeadEntity, int nDepth) {
    if (pBeadEntity == nullptr) {
        return nDepth;
    }
    const int nWantedPhase = pBeadEntity->nPhase + 1;
    int nBest = nDepth;
    for (int k = 0; k < 4; ++k) {
        SBoardGrid* pCell =
            GetBoardGridMatrix(pBeadEntity->nTargetX + NEIGHBOUR_DX[k], pBeadEntity->nTargetY + NEIGHBOUR_DY[k]);
        if (pCell == nullptr || pCell->pBeadEntity == nullptr) {
            continue;
        }
        SBeadEntity* pNext = pCell->pBeadEntity;
        if (pNext->bLocked || pNext->pLinkPrev != nullptr || pNext->pLinkNext != nullptr ||
            pNext->nPhase != nWantedPhase) {
            continue;
        }
        const int nFound = PAD_SetBeadLock(pNext, nDepth + 1);
        // The comparison is strict, so the first of several equally long branches stays. If
        // nothing extends the run, pLockNext is not set.
        if (nFound > nBest) {
            pBeadEntity->pLockNext = pNext;
            nBest = nFound;
        }
    }
    return nBest;
}

bool CTrackUserData::HasMergeablePair() const {
    const auto mergeable = [](const SBeadEntity* pBead, int32_t nPhase) {
        return pBead != nullptr && pBead->nPhase == nPhase && pBead->CanBeEliminated();
    };
    // Pairing is symmetric, and the cells left of and below a scanned cell
    // are scanned cells or off the board: right and up cover every pair.
    for (const SIntPoint& point : anGridTransverse) {
        const SBoardGrid* pCell = GetBoardGridMatrix(point.x, point.y);
        const SBeadEntity* pBead = pCell != nullptr ? pCell->pBeadEntity : nullptr;
        // Beads of the lowest and highest phase do not merge, so a pair of them must not trigger
        // the full scan.
        if (pBead == nullptr || pBead->nPhase == PHASE_MIN || pBead->nPhase == PHASE_MAX || !pBead->CanBeEliminated()) {
            continue;
        }
        // The bounds are tested before indexing: in the last column pCell[1] would be the first
        // cell of the next row, and in the top row the cell above would lie beyond the array.
        if ((point.x + 1 < m_nBoardWidth && mergeable(pCell[1].pBeadEntity, pBead->nPhase)) ||
            (point.y + 1 < m_nBoardHeight && mergeable(pCell[m_nBoardWidth].pBeadEntity, pBead->nPhase))) {
            return true;
        }
    }
    return false;
}

// Queues every merge it finds and returns whether there was one. With bSorted, beads with the
// longest rising run choose first; otherwise the scan order decides. With bLink, each merge is
// also linked to the beads that can follow it. Phases do not change here: the survivor's new phase
// and bits wait in the cluster queue.
bool CTrackUserData::PAD_ScanForBeadElimination(bool bSorted, bool bLink) {
    // Most scans of a settling board find nothing: a look for one pair
    // first, leaving the cells as the full scan would.
    if (!HasMergeablePair()) {
        if (bSorted && m_pBoardGridMatrix != nullptr) {
            for (int i = 0; i < m_nBoardWidth * m_nBoardHeight; ++i) {
                m_pBoardGridMatrix[i].nDepth = 0;
            }
        }
        return false;
    }
    m_vecBoardGridDepth.clear();
    if (bSorted) {
        for (const SIntPoint& point : anGridTransverse) {
            SBoardGrid* pCell = GetBoardGridMatrix(point.x, point.y);
            if (pCell == nullptr || pCell->pBeadEntity == nullptr || !pCell->pBeadEntity->CanBeEliminated()) {
                continue;
            }
            const int nDepth = PAD_GetPhaseDepth(point.x, point.y, pCell->pBeadEntity->nPhase + 1, 0);
            m_vecBoardGridDepth.push_back({point.x, point.y, nDepth});
            // Stored in the cell as well, because the choice of partner below reads the depth of
            // the neighbouring cell.
            pCell->nDepth = nDepth;
        }
        SortBoardGridDepth(m_vecBoardGridDepth);
    } else {
        for (const SIntPoint& point : anGridTransverse) {
            m_vecBoardGridDepth.push_back({point.x, point.y, 0});
        }
    }

    bool bMerged = false;
    for (const SBoardGridDepth& candidate : m_vecBoardGridDepth) {
        SBoardGrid* pCell = GetBoardGridMatrix(candidate.x, candidate.y);
        if (pCell == nullptr || pCell->pBeadEntity == nullptr) {
            continue;
        }
        SBeadEntity* pBead = pCell->pBeadEntity;
        const int nPhase = pBead->nPhase;
        // Checked again: an earlier pair of this scan may have locked it.
        if (!pBead->CanBeEliminated() || nPhase == PHASE_MIN || nPhase == PHASE_MAX) {
            continue;
        }

        SBeadEntity* pConsumed = nullptr;
        SBeadEntity* pSurvivor = nullptr;
        SBeadEntity* pRemembered = nullptr;
        int nRememberedX = 0;
        int nRememberedY = 0;
        int nLowestDepth = NO_DEPTH_YET;
        const bool bBeadLinked = pBead->pLinkPrev != nullptr || pBead->pLinkNext != nullptr;
        // A match along a link ends the search at once, while unlinked partners are compared over
        // all four sides.
        for (int k = 0; k < 4 && pConsumed == nullptr; ++k) {
            const int nX = candidate.x + NEIGHBOUR_DX[k];
            const int nY = candidate.y + NEIGHBOUR_DY[k];
            const SBoardGrid* pPartnerCell = GetBoardGridMatrix(nX, nY);
            if (pPartnerCell == nullptr || pPartnerCell->pBeadEntity == nullptr) {
                continue;
            }
            SBeadEntity* pPartner = pPartnerCell->pBeadEntity;
            if (pPartner->nPhase != nPhase || !pPartner->CanBeEliminated()) {
                continue;
            }
            if (bBeadLinked || pPartner->pLinkPrev != nullptr || pPartner->pLinkNext != nullptr) {
                // Linked beads merge only along their own link.
                if (pBead->pLinkNext == pPartner && pPartner->pLinkPrev == pBead) {
                    pConsumed = pBead;
                    pSurvivor = pPartner;
                } else if (pPartner->pLinkNext == pBead && pBead->pLinkPrev == pPartner) {
                    pConsumed = pPartner;
                    pSurvivor = pBead;
                }
                // Reached whether or not the link matched, so a linked bead does not become an
                // ordinary partner.
                continue;
            }
            // Takes the partner with the shortest rising run. With depths 2, 0, 0 for up, down and
            // left, the one below is chosen, as an equal depth does not replace it.
            if (pPartnerCell->nDepth < nLowestDepth) {
                nLowestDepth = pPartnerCell->nDepth;
                pRemembered = pPartner;
                nRememberedX = nX;
                nRememberedY = nY;
            }
        }
        if (pConsumed == nullptr && pRemembered != nullptr) {
            const int nNewPhase = nPhase + 1;
            // Measured afresh, since merges queued earlier in this scan have locked beads and may
            // have shortened the runs. Of two 4s, one beside a free 5 has depth 1 and survives
            // against one with depth 0, so the new 5 lands next to the other 5.
            const int nBeadDepth = PAD_GetPhaseDepth(candidate.x, candidate.y, nNewPhase, 0);
            const int nPartnerDepth = PAD_GetPhaseDepth(nRememberedX, nRememberedY, nNewPhase, 0);
            // The bead that can link further survives; a tie keeps the candidate.
            if (nPartnerDepth > nBeadDepth) {
                pConsumed = pBead;
                pSurvivor = pRemembered;
            } else {
                pConsumed = pRemembered;
                pSurvivor = pBead;
            }
        }
        if (pConsumed == nullptr) {
            continue;
        }

        const int nNewPhase = nPhase + 1;
        // The survivor inherits the history of both beads. Two fresh 4s give bits 4 and 5; merging
        // the result with a fresh 5 adds bit 6, which is enough for a chain goal of 4 to 6.
        const int nBitChain = pConsumed->nBitChain | pSurvivor->nBitChain | PhaseBit(nPhase) | PhaseBit(nNewPhase);
        // Both are locked at once, so that no later candidate of this scan can use either bead
        // again.
        pConsumed->bLocked = true;
        pSurvivor->bLocked = true;
        m_vecBeadEliminationQueue.push_back({0.f, pConsumed, 1, 0, pSurvivor->nX, pSurvivor->nY});
        m_vecBeadClusterEliminationQueue.push_back(
            {m_fMergeTimeScale * BEAD_MERGE_STEP_TIME, 2, pSurvivor, nNewPhase, nBitChain});
        bMerged = true;

        if (bLink) {
            pConsumed->pLinkNext = pSurvivor;
            pSurvivor->pLinkPrev = pConsumed;
            // The survivor still has its old phase, so the walk starts with the phase it is about
            // to reach. Two 4s beside a 5 and then a 6 link the survivor to both: the new 5 meets
            // the 5, and the resulting 6 meets the 6.
            if (PAD_SetBeadLock(pSurvivor, 0) > 0) {
                for (SBeadEntity* pStep = pSurvivor; pStep->pLockNext != nullptr; pStep = pStep->pLockNext) {
                    // Turns the one-way trail into links in both directions, which the partner
                    // test above requires before it merges linked beads.
                    pStep->pLinkNext = pStep->pLockNext;
                    pStep->pLockNext->pLinkPrev = pStep;
                }
            }
            // Every bead is cleared, not just the trail, because leftovers of abandoned branches
            // would be followed by the next merge.
            for (SBeadEntity* pOther : m_vecBeadEntity) {
                pOther->pLockNext = nullptr;
            }
        }
    }

    // The depths hold for this scan alone. Back at 0, they leave the partner choice of an unsorted
    // scan to the neighbour order.
    if (bSorted && m_pBoardGridMatrix != nullptr) {
        for (int i = 0; i < m_nBoardWidth * m_nBoardHeight; ++i) {
            m_pBoardGridMatrix[i].nDepth = 0;
        }
    }
    return bMerged;
}
