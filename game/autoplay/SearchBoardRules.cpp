// The rules of a settling board on the search board's arrays: the link
// scan (preview and merge), the merges with their chain score, the x2 bar
// and the goals they feed, falls, sideways fills and the refill. Cells are
// numbered x + 4y from the bottom left; the hidden spawner row holds no
// bead, so a cell in the top visible row has no neighbour above.
#include <cstring>

#include "autoplay/SearchBoard.h"

namespace {

constexpr int8_t NONE = -1;
constexpr int32_t NO_DEPTH_YET = 99;

// Each cell's neighbours in the order every link rule looks: up, down, left, right.
struct SNeighbours {
    int8_t an[VIEW_CELLS][4];
};

constexpr SNeighbours MakeNeighbours() {
    SNeighbours s{};
    for (int32_t i = 0; i < VIEW_CELLS; ++i) {
        const int32_t x = i % VIEW_SIDE;
        const int32_t y = i / VIEW_SIDE;
        s.an[i][0] = static_cast<int8_t>(y + 1 < VIEW_SIDE ? i + VIEW_SIDE : NONE);
        s.an[i][1] = static_cast<int8_t>(y > 0 ? i - VIEW_SIDE : NONE);
        s.an[i][2] = static_cast<int8_t>(x > 0 ? i - 1 : NONE);
        s.an[i][3] = static_cast<int8_t>(x + 1 < VIEW_SIDE ? i + 1 : NONE);
    }
    return s;
}

constexpr SNeighbours NEIGHBOURS = MakeNeighbours();

// The scan order: the left column from the bottom up, the right column,
// then the two middle columns row by row.
constexpr int8_t TRANSVERSE[VIEW_CELLS] = {0, 4, 8, 12, 3, 7, 11, 15, 1, 2, 5, 6, 9, 10, 13, 14};

constexpr uint32_t ALL_CELLS = (1u << VIEW_CELLS) - 1;
constexpr uint32_t NOT_RIGHT_COLUMN = 0x7777u;
constexpr uint32_t BELOW_TOP_ROW = ALL_CELLS >> VIEW_SIDE;

// The 16 phases as two words of bytes, cell k in byte k % 8 of word k / 8,
// so that a test runs on eight cells at once.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "cell k is byte k of the words");
struct SCellWords {
    uint64_t lo;
    uint64_t hi;
};

SCellWords Words(const int8_t (&anPhase)[VIEW_CELLS]) {
    SCellWords words;
    std::memcpy(&words.lo, anPhase, sizeof words.lo);
    std::memcpy(&words.hi, anPhase + sizeof words.lo, sizeof words.hi);
    return words;
}

constexpr uint64_t LOW7 = 0x7F7F7F7F7F7F7F7Full;
constexpr uint64_t BYTES_0F = 0x0F0F0F0F0F0F0F0Full;
constexpr uint64_t BYTES_10 = 0x1010101010101010ull;
constexpr uint64_t BYTES_F0 = 0xF0F0F0F0F0F0F0F0ull;
// Gathers bit 0 of each byte into the top byte, byte k's at bit 56 + k.
constexpr uint64_t GATHER_BYTES = 0x0102040810204080ull;

// A bit per cell whose byte is zero.
uint32_t ZeroBytes(const SCellWords& words) {
    const auto zero = [](uint64_t v) {
        const uint64_t nHigh = ~(((v & LOW7) + LOW7) | v | LOW7);  // 0x80 in each zero byte, no carries
        return static_cast<uint32_t>(((nHigh >> 7) * GATHER_BYTES) >> 56);
    };
    return zero(words.lo) | zero(words.hi) << 8;
}

constexpr uint32_t CellBit(int32_t nCell) { return 1u << nCell; }

}  // namespace

int32_t CSearchBoard::PhaseDepth(int32_t nCell, int32_t nWantedPhase) const {
    int32_t nBest = 0;
    for (int8_t nNext : NEIGHBOURS.an[nCell]) {
        if (nNext == NONE || m_anPhase[nNext] != nWantedPhase || (m_nLocked & CellBit(nNext)) != 0) {
            continue;
        }
        const int32_t nFound = 1 + PhaseDepth(nNext, nWantedPhase + 1);
        nBest = nFound > nBest ? nFound : nBest;
    }
    return nBest;
}

int32_t CSearchBoard::LockRun(int32_t nCell, int8_t (&anLockNext)[VIEW_CELLS]) const {
    const int32_t nWantedPhase = m_anPhase[nCell] + 1;
    int32_t nBest = 0;
    for (int8_t nNext : NEIGHBOURS.an[nCell]) {
        if (nNext == NONE || m_anPhase[nNext] != nWantedPhase || (m_nLocked & CellBit(nNext)) != 0 ||
            m_anLinkPrev[nNext] != NONE || m_anLinkNext[nNext] != NONE) {
            continue;
        }
        const int32_t nFound = 1 + LockRun(nNext, anLockNext);
        if (nFound > nBest) {
            anLockNext[nCell] = nNext;
            nBest = nFound;
        }
    }
    return nBest;
}

uint32_t CSearchBoard::PairableCells() const {
    const SCellWords cells = Words(m_anPhase);
    // Phases 1 to 16 merge: a byte's low seven bits plus 15 are 0x1? for them alone.
    const SCellWords merging = {((cells.lo & LOW7) + BYTES_0F) & BYTES_F0, ((cells.hi & LOW7) + BYTES_0F) & BYTES_F0};
    const uint32_t nMerging = ZeroBytes({merging.lo ^ BYTES_10, merging.hi ^ BYTES_10});
    // Equal neighbours are both such or neither: one's test does for the pair.
    const uint32_t nRight = ZeroBytes({cells.lo ^ (cells.lo >> 8), cells.hi ^ (cells.hi >> 8)}) & NOT_RIGHT_COLUMN;
    const uint32_t nUp =
        ZeroBytes({cells.lo ^ (cells.lo >> 32 | cells.hi << 32), cells.hi ^ (cells.hi >> 32)}) & BELOW_TOP_ROW;
    const uint32_t nRightPair = nRight & nMerging;
    const uint32_t nUpPair = nUp & nMerging;
    return nRightPair | nRightPair << 1 | nUpPair | nUpPair << VIEW_SIDE;
}

uint32_t CSearchBoard::OccupiedCells() const {
    const SCellWords cells = Words(m_anPhase);
    return ~ZeroBytes({~cells.lo, ~cells.hi}) & ALL_CELLS;  // an empty cell's byte is 0xFF
}

int32_t CSearchBoard::ScanForMerges(bool bSorted, bool bLink) {
    m_nLocked = 0;
    // A bead with no equal neighbour does nothing in a scan, and locks only
    // take partners away: only the others are candidates, in the order the
    // whole board would give them.
    const uint32_t nPairable = PairableCells();
    if (nPairable == 0) {
        return 0;
    }
    // Deepest first, equal depths in scan order; unsorted, in scan order
    // with one depth for all.
    int8_t anCandidate[VIEW_CELLS];
    int32_t anCandidateDepth[VIEW_CELLS];
    int32_t anCellDepth[VIEW_CELLS] = {};
    int32_t nCandidates = 0;
    for (int8_t nCell : TRANSVERSE) {
        if ((nPairable & CellBit(nCell)) == 0) {
            continue;
        }
        if (!bSorted) {
            anCandidate[nCandidates++] = nCell;
            continue;
        }
        const int32_t nDepth = PhaseDepth(nCell, m_anPhase[nCell] + 1);
        anCellDepth[nCell] = nDepth;
        int32_t j = nCandidates++;
        for (; j > 0 && anCandidateDepth[j - 1] < nDepth; --j) {
            anCandidate[j] = anCandidate[j - 1];
            anCandidateDepth[j] = anCandidateDepth[j - 1];
        }
        anCandidate[j] = nCell;
        anCandidateDepth[j] = nDepth;
    }

    int32_t nMerges = 0;
    for (int32_t c = 0; c < nCandidates; ++c) {
        const int32_t nCell = anCandidate[c];
        const int32_t nPhase = m_anPhase[nCell];
        // Checked again: an earlier pair of this scan may have locked it.
        if (nPhase <= PHASE_MIN || nPhase >= PHASE_MAX || (m_nLocked & CellBit(nCell)) != 0) {
            continue;
        }
        const bool bLinked = m_anLinkPrev[nCell] != NONE || m_anLinkNext[nCell] != NONE;
        int32_t nConsumed = NONE;
        int32_t nSurvivor = NONE;
        int32_t nRemembered = NONE;
        int32_t nLowestDepth = NO_DEPTH_YET;
        for (int32_t k = 0; k < 4 && nConsumed == NONE; ++k) {
            const int32_t nPartner = NEIGHBOURS.an[nCell][k];
            if (nPartner == NONE || m_anPhase[nPartner] != nPhase || (m_nLocked & CellBit(nPartner)) != 0) {
                continue;
            }
            if (bLinked || m_anLinkPrev[nPartner] != NONE || m_anLinkNext[nPartner] != NONE) {
                // Linked beads merge only along their own link.
                if (m_anLinkNext[nCell] == nPartner && m_anLinkPrev[nPartner] == nCell) {
                    nConsumed = nCell;
                    nSurvivor = nPartner;
                } else if (m_anLinkNext[nPartner] == nCell && m_anLinkPrev[nCell] == nPartner) {
                    nConsumed = nPartner;
                    nSurvivor = nCell;
                }
                continue;
            }
            if (anCellDepth[nPartner] < nLowestDepth) {
                nLowestDepth = anCellDepth[nPartner];
                nRemembered = nPartner;
            }
        }
        if (nConsumed == NONE && nRemembered != NONE) {
            // The bead that can link further survives; a tie keeps the candidate.
            if (PhaseDepth(nRemembered, nPhase + 1) > PhaseDepth(nCell, nPhase + 1)) {
                nConsumed = nCell;
                nSurvivor = nRemembered;
            } else {
                nConsumed = nRemembered;
                nSurvivor = nCell;
            }
        }
        if (nConsumed == NONE) {
            continue;
        }

        m_nLocked |= CellBit(nConsumed) | CellBit(nSurvivor);
        m_asMerge[nMerges++] = {
            nConsumed, nSurvivor, nPhase + 1,
            m_anBitChain[nConsumed] | m_anBitChain[nSurvivor] | PhaseBit(nPhase) | PhaseBit(nPhase + 1)};
        if (bLink) {
            m_anLinkNext[nConsumed] = static_cast<int8_t>(nSurvivor);
            m_anLinkPrev[nSurvivor] = static_cast<int8_t>(nConsumed);
            // The run beyond the survivor, phases q, q+1, ..., linked a step at a time.
            int8_t anLockNext[VIEW_CELLS];
            for (int8_t& nNext : anLockNext) {
                nNext = NONE;
            }
            if (LockRun(nSurvivor, anLockNext) > 0) {
                for (int32_t nStep = nSurvivor; anLockNext[nStep] != NONE; nStep = anLockNext[nStep]) {
                    m_anLinkNext[nStep] = anLockNext[nStep];
                    m_anLinkPrev[anLockNext[nStep]] = static_cast<int8_t>(nStep);
                }
            }
        }
    }
    return nMerges;
}

void CSearchBoard::CarryOutMerges(int32_t nMerges) {
    // The merge slides end first, then the up-phases, each list from its last record.
    for (int32_t i = nMerges; i-- > 0;) {
        RemoveBead(m_asMerge[i].nConsumed);
    }
    for (int32_t i = nMerges; i-- > 0;) {
        SMerge& merge = m_asMerge[i];
        if (m_nMode == GAME_MODE_01 || m_nMode == GAME_MODE_03) {
            AddScore(CTrackUserData::GetBitChainScore(merge.nPhase, merge.nBitChain));
        }
        if (m_nMode == GAME_MODE_03 &&
            BonusBarFills(CTrackUserData::GetBitChainBonusPoints(merge.nPhase, merge.nBitChain, 2.f))) {
            DoubleEveryNumber(i);
        }
        const int32_t nSurvivor = merge.nSurvivor;
        m_anPhase[nSurvivor] = static_cast<int8_t>(merge.nPhase);
        m_anBitChain[nSurvivor] = merge.nBitChain;
        m_anLinkPrev[nSurvivor] = NONE;
        ClaimSurvivor(nSurvivor);
    }
    m_nLocked = 0;
}

bool CSearchBoard::BonusBarFills(int32_t nPoints) {
    m_nBonusPoints += nPoints;
    if (m_nBonusLevel >= BONUS_LEVEL_FULL) {
        return false;
    }
    const int32_t nLevel = m_nBonusPoints / BONUS_POINTS_PER_LEVEL;
    const int32_t nNewLevel = nLevel > BONUS_LEVEL_FULL ? BONUS_LEVEL_FULL : nLevel;
    if (nNewLevel == m_nBonusLevel) {
        return false;
    }
    m_nBonusLevel = nNewLevel;
    if (nNewLevel < BONUS_LEVEL_FULL) {
        return false;
    }
    m_nBonusPoints -= BONUS_LEVEL_FULL * BONUS_POINTS_PER_LEVEL;
    const int32_t nRest = m_nBonusPoints / BONUS_POINTS_PER_LEVEL;
    m_nBonusLevel = nRest > BONUS_LEVEL_FULL ? BONUS_LEVEL_FULL : nRest;
    return true;
}

// The x2: every bead rises a phase and scores its new number, and so do the
// up-phases still queued, this one among them.
void CSearchBoard::DoubleEveryNumber(int32_t nQueued) {
    int32_t nGained = 0;
    for (int8_t& nPhase : m_anPhase) {
        if (nPhase != VIEW_EMPTY) {
            nPhase = static_cast<int8_t>(ClampPhase(nPhase + 1));
            nGained += anPhaseValue[nPhase];
        }
    }
    AddScore(nGained);
    for (int32_t i = 0; i <= nQueued; ++i) {
        m_asMerge[i].nPhase = ClampPhase(m_asMerge[i].nPhase + 1);
        m_asMerge[i].nBitChain |= PhaseBit(m_asMerge[i].nPhase);
    }
}

// A survivor goes to the first chain goal its chain holds, else to a bead goal of its phase.
void CSearchBoard::ClaimSurvivor(int32_t nCell) {
    bool bClaimed = false;
    for (int32_t i = 0; i < m_nGoalBitChainCount && !bClaimed; ++i) {
        SGoalBitChain& goal = m_asGoalBitChain[i];
        if (goal.nRemaining > 0 && (m_anBitChain[nCell] & goal.nBitChain) == goal.nBitChain) {
            --goal.nRemaining;
            bClaimed = true;
        }
    }
    for (int32_t i = 0; i < m_nGoalBeadCount && !bClaimed; ++i) {
        SGoalBead& goal = m_asGoalBead[i];
        if (goal.nRemaining > 0 && goal.nPhase == m_anPhase[nCell]) {
            --goal.nRemaining;
            bClaimed = true;
        }
    }
    if (bClaimed) {
        // Delivered at once: the bead leaves the board, and the run after it can no longer follow.
        ClearLinksAfter(nCell);
        RemoveBead(nCell);
    }
}

void CSearchBoard::ClaimBeadsAtDragEnd() {
    uint32_t nWanted = 0;  // a bit per phase a goal bead still asks for
    for (int32_t i = 0; i < m_nGoalBeadCount; ++i) {
        nWanted |= m_asGoalBead[i].nRemaining > 0 ? 1u << m_asGoalBead[i].nPhase : 0u;
    }
    if (nWanted == 0) {
        return;
    }
    // The beads a goal may want, in the order they came.
    int8_t anCell[VIEW_CELLS];
    int32_t nCount = 0;
    for (int32_t nCell = 0; nCell < VIEW_CELLS; ++nCell) {
        if (m_anPhase[nCell] == VIEW_EMPTY || (nWanted & (1u << m_anPhase[nCell])) == 0) {
            continue;
        }
        int32_t j = nCount++;
        for (; j > 0 && m_anOrder[anCell[j - 1]] > m_anOrder[nCell]; --j) {
            anCell[j] = anCell[j - 1];
        }
        anCell[j] = static_cast<int8_t>(nCell);
    }
    // All are claimed before any leaves: a claim cuts the links after its bead.
    int8_t anClaimed[VIEW_CELLS];
    int32_t nClaimed = 0;
    for (int32_t k = 0; k < nCount; ++k) {
        for (int32_t i = 0; i < m_nGoalBeadCount; ++i) {
            SGoalBead& goal = m_asGoalBead[i];
            if (goal.nRemaining > 0 && goal.nPhase == m_anPhase[anCell[k]]) {
                --goal.nRemaining;
                ClearLinksAfter(anCell[k]);
                anClaimed[nClaimed++] = anCell[k];
                break;
            }
        }
    }
    for (int32_t k = 0; k < nClaimed; ++k) {
        RemoveBead(anClaimed[k]);
    }
}

void CSearchBoard::ClearLinksAfter(int32_t nCell) {
    int32_t nNext = m_anLinkNext[nCell];
    m_anLinkNext[nCell] = NONE;
    while (nNext != NONE) {
        const int32_t nAfter = m_anLinkNext[nNext];
        m_anLinkPrev[nNext] = m_anLinkNext[nNext] = NONE;
        nNext = nAfter;
    }
}

void CSearchBoard::RemoveBead(int32_t nCell) {
    if (m_anLinkNext[nCell] != NONE) {
        m_anLinkPrev[m_anLinkNext[nCell]] = NONE;
    }
    if (m_anLinkPrev[nCell] != NONE) {
        m_anLinkNext[m_anLinkPrev[nCell]] = NONE;
    }
    m_anLinkNext[nCell] = m_anLinkPrev[nCell] = NONE;
    m_anPhase[nCell] = VIEW_EMPTY;
    m_anBitChain[nCell] = 0;
}

// Only a bead without links moves, so no link points at either cell.
void CSearchBoard::MoveBead(int32_t nFrom, int32_t nTo) {
    m_anPhase[nTo] = m_anPhase[nFrom];
    m_anBitChain[nTo] = m_anBitChain[nFrom];
    m_anOrder[nTo] = m_anOrder[nFrom];
    m_anPhase[nFrom] = VIEW_EMPTY;
    m_anBitChain[nFrom] = 0;
}

bool CSearchBoard::Fall() {
    // A bead stands over a hole somewhere only if one stands right over one.
    const uint32_t nOccupied = OccupiedCells();
    if (((nOccupied >> VIEW_SIDE) & ~nOccupied & BELOW_TOP_ROW) == 0) {
        return false;
    }
    bool bMoved = false;
    for (int32_t x = 0; x < VIEW_SIDE; ++x) {
        for (int32_t nHole = x; nHole < VIEW_CELLS; nHole += VIEW_SIDE) {
            if (m_anPhase[nHole] != VIEW_EMPTY) {
                continue;
            }
            for (int32_t nAbove = nHole + VIEW_SIDE; nAbove < VIEW_CELLS; nAbove += VIEW_SIDE) {
                if (m_anPhase[nAbove] == VIEW_EMPTY) {
                    continue;
                }
                // A linked bead is pinned, and so is all above it.
                if (m_anLinkPrev[nAbove] == NONE && m_anLinkNext[nAbove] == NONE) {
                    MoveBead(nAbove, nHole);
                    bMoved = true;
                }
                break;
            }
        }
    }
    return bMoved;
}

bool CSearchBoard::FillSideways() {
    // Only a hole below the top row has a donor above it.
    if ((~OccupiedCells() & BELOW_TOP_ROW) == 0) {
        return false;
    }
    bool bMoved = false;
    uint32_t nCooling = 0;  // cells filled in this pass and those below them: no second fill
    for (int32_t x = 0; x < VIEW_SIDE; ++x) {
        // The top visible row has no donors: above it stand only the spawners.
        for (int32_t y = VIEW_SIDE - 2; y >= 0; --y) {
            const int32_t nHole = x + y * VIEW_SIDE;
            if ((nCooling & CellBit(nHole)) != 0 || m_anPhase[nHole] != VIEW_EMPTY) {
                continue;
            }
            if (m_anPhase[nHole + VIEW_SIDE] != VIEW_EMPTY) {
                break;  // that bead will fall in
            }
            int32_t nDonor = NONE;
            for (int32_t dx : {-1, 1}) {
                const int32_t nCell = nHole + VIEW_SIDE + dx;
                if (x + dx >= 0 && x + dx < VIEW_SIDE && (nCooling & CellBit(nCell)) == 0 &&
                    m_anPhase[nCell] != VIEW_EMPTY && m_anLinkPrev[nCell] == NONE && m_anLinkNext[nCell] == NONE) {
                    nDonor = nCell;
                    break;
                }
            }
            if (nDonor == NONE) {
                continue;
            }
            MoveBead(nDonor, nHole);
            for (int32_t nBelow = nHole; nBelow >= 0; nBelow -= VIEW_SIDE) {
                nCooling |= CellBit(nBelow);
            }
            bMoved = true;
        }
    }
    return bMoved;
}

void CSearchBoard::Refill() {
    int8_t anCreated[VIEW_CELLS];
    int32_t nCreated = 0;
    for (int32_t x = 0; x < VIEW_SIDE; ++x) {
        // The spawner fills the holes that reach up to it, from the lowest.
        int32_t nLanding = VIEW_SIDE;
        while (nLanding > 0 && m_anPhase[x + (nLanding - 1) * VIEW_SIDE] == VIEW_EMPTY) {
            --nLanding;
        }
        for (int32_t y = nLanding; y < VIEW_SIDE; ++y) {
            const int32_t nCell = x + y * VIEW_SIDE;
            m_anPhase[nCell] = static_cast<int8_t>(SpawnPhase(nCell));
            m_anBitChain[nCell] = 0;
            anCreated[nCreated++] = static_cast<int8_t>(nCell);
        }
    }
    // The model makes the queued beads from the last queued to the first.
    for (int32_t k = nCreated; k-- > 0;) {
        m_anOrder[anCreated[k]] = m_nNextOrder++;
    }
    m_nCreations += nCreated;
}

int32_t CSearchBoard::SpawnPhase(int32_t nCell) {
    const int32_t x = nCell % VIEW_SIDE;
    uint32_t nAllowed = 0x1Eu;  // phases 1 to 4
    const int32_t anNeighbour[3] = {nCell >= VIEW_SIDE ? nCell - VIEW_SIDE : NONE, x > 0 ? nCell - 1 : NONE,
                                    x + 1 < VIEW_SIDE ? nCell + 1 : NONE};
    for (int32_t nNext : anNeighbour) {
        if (nNext != NONE && m_anPhase[nNext] >= 0 && m_anPhase[nNext] <= 4) {
            nAllowed &= ~(1u << m_anPhase[nNext]);
        }
    }
    int32_t nPhase = 1;
    while ((nAllowed & (1u << nPhase)) == 0) {
        ++nPhase;
    }
    // The bag lifts a small number to the 3 or 4 it holds next, if allowed.
    if ((nPhase == 1 || nPhase == 2) && m_nBagSize > 0) {
        const int32_t nFront = m_anBag[0];
        if (nFront > 2 && nFront <= 4 && (nAllowed & (1u << nFront)) != 0) {
            nPhase = nFront;
        }
    }
    TakeFromBag(nPhase);
    return nPhase;
}

void CSearchBoard::TakeFromBag(int32_t nPhase) {
    for (int32_t i = m_nBagSize; i-- > 0;) {
        if (m_anBag[i] == nPhase) {
            for (int32_t j = i + 1; j < m_nBagSize; ++j) {
                m_anBag[j - 1] = m_anBag[j];
            }
            --m_nBagSize;
            break;
        }
    }
    if (m_nBagSize == 0) {
        for (int32_t i = 0; i < REFILL_BAG_SIZE; ++i) {
            m_anBag[i] = static_cast<int8_t>(aanPhaseRefresh[PLAY_TABLE_ROW][i]);
        }
        m_nBagSize = REFILL_BAG_SIZE;
    }
}
