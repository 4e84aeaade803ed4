/*
 * Runs the board rules on a model without any layer or frames, settling moves at once. Beads enter
 * through Place or the creation queue, StartPlay and Release let the rules settle and then show
 * the goals, and the rules report back through OnBoardEvent, which keeps the merge counters.
 * CheckConsistency and Picture only read the model, so a test can call them between any two steps.
 */
#include "support/board_model/BoardDriver.h"

#include <set>
#include <sstream>

void CBoardDriver::BuildBoard() { m_model.CreateStandardBoard(); }

// The cell serves as both position arguments, and the holder cell is set to match, so the bead
// starts with no move pending. Null is passed back when the model makes no bead.
SBeadEntity* CBoardDriver::Place(int x, int y, int nPhase) {
    SIntPoint cell = {x, y};
    SBeadEntity* pBead = m_model.CreateBeadEntity(cell, cell, nPhase);
    if (pBead != nullptr) {
        pBead->ptHolderCell = cell;
    }
    return pBead;
}

void CBoardDriver::PlaceRows(const std::vector<std::vector<int>>& vecRowsTopDown) {
    const int nRows = static_cast<int>(vecRowsTopDown.size());
    for (int r = 0; r < nRows; ++r) {
        // The last row given is y = 0: of five rows, row 0 goes to y = 4.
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

// Takes records from the back, so the last one queued is carried out first. The result is the
// growth of the bead list.
int CBoardDriver::ProcessCreations() {
    const size_t nBefore = m_model.m_vecBeadEntity.size();
    auto& queue = m_model.m_vecBeadCreationQueue;
    while (!queue.empty()) {
        // Copied before the pop, which would leave a reference dangling; the rules may also change
        // the queue while they work on the record.
        SBeadCreationQueue record = queue.back();
        queue.pop_back();
        m_rules.ProcessBeadCreationQueue(record);
    }
    StartMoves();
    return static_cast<int>(m_model.m_vecBeadEntity.size() - nBefore);
}

void CBoardDriver::StartPlay() {
    m_rules.PerformPlaying();
    // Goals are shown after settling, so that those made on the way are included.
    m_rules.SettleInstantly();
    ShowGoals();
}

void CBoardDriver::Release() {
    m_rules.SettleInstantly();
    ShowGoals();
}

void CBoardDriver::ShowGoals() { m_model.ShowGoals(); }

// Only a phase rise adds to the merge count, while both kinds of event are checked for duplicates.
// Each queued record that still names the event's bead adds one: a bead found once in either queue
// adds 2 in total if it is in both.
void CBoardDriver::OnBoardEvent(const SBoardEvent& event) {
    if (event.nKind != BOARD_EVENT_BEAD_ELIMINATION && event.nKind != BOARD_EVENT_UP_PHASE) {
        return;
    }
    m_nMergeCount += event.nKind == BOARD_EVENT_UP_PHASE ? 1 : 0;
    // A bead takes part in one merge at a time: once its record is taken,
    // no other queued record may name it.
    for (const SBeadEliminationQueue& record : m_model.m_vecBeadEliminationQueue) {
        m_nDuplicateMerges += record.pBeadEntity == event.pBead ? 1 : 0;
    }
    for (const SBeadClusterEliminationQueue& record : m_model.m_vecBeadClusterEliminationQueue) {
        m_nDuplicateMerges += record.pBeadEntity == event.pBead ? 1 : 0;
    }
}
// Checks both directions, since either side can be wrong alone: first from each listed bead to its
// cell and links, then from each cell back to its bead. Findings are appended to one string, so a
// single call reports them all.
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
            // The checks below read pCell and assume it is this bead's, so they are skipped.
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
        // Links must be mutual: if A's next is B, B's previous must be A.
        if (pBead->pLinkNext != nullptr && pBead->pLinkNext->pLinkPrev != pBead) {
            out << "one-sided link at (" << pBead->nTargetX << "," << pBead->nTargetY << "); ";
        }
    }
    for (int y = 0; y < m.m_nBoardHeight; ++y) {
        for (int x = 0; x < m.m_nBoardWidth; ++x) {
            const SBoardGrid* pCell = m.GetBoardGridMatrix(x, y);
            if (pCell->pBeadEntity == nullptr) {
                // An empty cell must have its phase copy reset to -1, or code reading the cell
                // alone would see a bead that has left.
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

// Covers the visible rows only. Two rows with 1 and a gap above 2 and 3 give "1 ./2 3".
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
