// The navigation mesh over the free cells and the path search a drag
// follows: A* over the rectangles, then a walk of single steps through
// the doors between them.
#include <algorithm>
#include <cstdlib>
#include <new>

#include "board_model/NavigationMeshSearchNode.h"
#include "board_model/TrackUserData.h"

namespace {

// Splits the board's unblocked cells into rectangles and turns a pair of cells into a list of
// neighbouring cells leading from one to the other. GenerateNavigationMesh must run first: it
// fills m_vecNavigationMesh and points the cells at their rectangle, which is where SearchPath
// begins. startSearch and FindPath both rest on SearchPath and differ in who keeps the resulting
// list. SearchPath chooses a chain of rectangles, then StepInto and WalkTo append the cells. The
// mesh reflects the blocked cells at the time it was built, so it has to be generated again when
// those change.
int StepToward(int nFrom, int nTo) { return nFrom < nTo ? 1 : (nFrom > nTo ? -1 : 0); }

int ClampInto(int n, int nLow, int nHigh) { return n < nLow ? nLow : (n > nHigh ? nHigh : n); }

// Merges rectangles until nothing changes, dropping the emptied ones. A
// pass can grow a rectangle that an earlier one could then take in, so
// passes repeat until one merges nothing.
void MergeRectangles(std::vector<CNavigationMesh*>& vecMesh) {
    bool bChanged = true;
    while (bChanged) {
        bChanged = false;
        bool bRestart = false;
        for (size_t i = 0; i < vecMesh.size() && !bRestart; ++i) {
            for (size_t j = i + 1; j < vecMesh.size();) {
                if (!vecMesh[i]->TryMergeWithOther(*vecMesh[j])) {
                    ++j;
                    continue;
                }
                bChanged = true;
                // After an erase j is not advanced, because the next rectangle has moved into its
                // slot. Since j is greater than i, the erase leaves i pointing at the same, now
                // larger, rectangle.
                if (vecMesh[j]->IsEmpty()) {
                    delete vecMesh[j];
                    vecMesh.erase(vecMesh.begin() + static_cast<std::ptrdiff_t>(j));
                    continue;
                }
                // The earlier one was absorbed: start the pass again.
                delete vecMesh[i];
                vecMesh.erase(vecMesh.begin() + static_cast<std::ptrdiff_t>(i));
                bRestart = true;
                break;
            }
        }
    }
}

void DeleteRectangles(std::vector<CNavigationMesh*>& vecMesh) {
    for (CNavigationMesh* pMesh : vecMesh) {
        delete pMesh;
    }
    vecMesh.clear();
}

// Appends the cells of one straight-or-diagonal walk, excluding the start.
bool WalkTo(CListOfGrids& path, int& nX, int& nY, int nToX, int nToY) {
    // Both axes move until one arrives, then the other goes on alone: from (1,1) to (4,2) this
    // adds (2,2), (3,2), (4,2). The walk never leaves the box spanned by its two ends, so it stays
    // inside a rectangle that holds both.
    while (nX != nToX || nY != nToY) {
        nX += StepToward(nX, nToX);
        nY += StepToward(nY, nToY);
        if (!path.Add(nX, nY)) {
            return false;
        }
    }
    return true;
}

// One step into the rectangle on every axis where the cell lies outside it.
bool StepInto(CListOfGrids& path, int& nX, int& nY, const CNavigationMesh& mesh) {
    // The nearest cell of the rectangle gives the direction. With x from 3 to 5 and y from 0 to 2,
    // the cell (2,1) clamps to (3,1) and moves there; a cell already inside adds nothing, so no
    // cell is listed twice.
    const int nInX = ClampInto(nX, mesh.x, mesh.x + mesh.width - 1);
    const int nInY = ClampInto(nY, mesh.y, mesh.y + mesh.height - 1);
    if (nInX == nX && nInY == nY) {
        return true;
    }
    nX += StepToward(nX, nInX);
    nY += StepToward(nY, nInY);
    return path.Add(nX, nY);
}

}  // namespace

void CTrackUserData::ReleaseNavigationMesh() {
    // The cells are cleared before the rectangles are deleted, so that none keeps a pointer to
    // freed memory.
    if (m_pBoardGridMatrix != nullptr) {
        for (int i = 0; i < m_nBoardWidth * m_nBoardHeight; ++i) {
            m_pBoardGridMatrix[i].pNavigationMesh = nullptr;
        }
    }
    DeleteRectangles(m_vecNavigationMesh);
}

void CTrackUserData::GenerateNavigationMesh() {
    ReleaseNavigationMesh();
    if (m_pBoardGridMatrix == nullptr) {
        return;
    }

    std::vector<CNavigationMesh*> vecObstacle;
    for (int y = 0; y < m_nBoardHeight; ++y) {
        for (int x = 0; x < m_nBoardWidth; ++x) {
            if (GetBoardGridMatrix(x, y)->nType != BOARD_GRID_BLOCKED) {
                continue;
            }
            CNavigationMesh* pObstacle = new (std::nothrow) CNavigationMesh();
            if (pObstacle == nullptr) {
                // A failed allocation leaves the mesh empty and the cells' pointers null, so later
                // searches report no path.
                DeleteRectangles(vecObstacle);
                return;
            }
            pObstacle->Initialize(x, y, 1, 1);
            vecObstacle.push_back(pObstacle);
        }
    }
    // Joining the blocked cells first means fewer obstacles to cut out, and so fewer splinters in
    // the free area.
    MergeRectangles(vecObstacle);

    std::vector<CNavigationMesh*>& vecFree = m_vecNavigationMesh;
    CNavigationMesh* pWhole = new (std::nothrow) CNavigationMesh();
    if (pWhole == nullptr) {
        DeleteRectangles(vecObstacle);
        return;
    }
    pWhole->Initialize(0, 0, m_nBoardWidth, m_nBoardHeight);
    vecFree.push_back(pWhole);

    std::vector<CNavigationMesh*> vecPiece;
    for (const CNavigationMesh* pObstacle : vecObstacle) {
        for (size_t i = 0; i < vecFree.size();) {
            vecPiece.clear();
            // On success vecPiece holds what replaces the cut rectangle. The pieces go to the end
            // of the list, so they are tested against this obstacle and the ones after it.
            if (!vecFree[i]->TryDivideAndConquer(*pObstacle, vecPiece)) {
                ++i;
                continue;
            }
            delete vecFree[i];
            vecFree.erase(vecFree.begin() + static_cast<std::ptrdiff_t>(i));
            vecFree.insert(vecFree.end(), vecPiece.begin(), vecPiece.end());
            i = 0;  // walk the free list again
        }
    }
    DeleteRectangles(vecObstacle);
    MergeRectangles(vecFree);

    // Neighbours are attached only after the last merge, since merging deletes rectangles that a
    // neighbour list could still point to.
    for (size_t i = 0; i < vecFree.size(); ++i) {
        for (size_t j = i + 1; j < vecFree.size(); ++j) {
            vecFree[i]->TryAttachAsNeighbour(*vecFree[j]);
        }
    }
    for (CNavigationMesh* pMesh : vecFree) {
        // Doors need the finished neighbour lists: SearchPath finds a door in vecDoor by the
        // neighbour's position in vecNeighbour.
        pMesh->BuildDoorToNeighbours();
        for (int y = pMesh->y; y < pMesh->y + pMesh->height; ++y) {
            for (int x = pMesh->x; x < pMesh->x + pMesh->width; ++x) {
                GetBoardGridMatrix(x, y)->pNavigationMesh = pMesh;
            }
        }
    }
    short nLabel = 0;
    for (CNavigationMesh* pMesh : vecFree) {
        // A label still at -1 means no earlier broadcast reached this rectangle, so it opens a new
        // region. Two areas with no connection get 0 and 1, which lets SearchPath refuse a path
        // between them without searching.
        if (pMesh->regionLabel == -1) {
            pMesh->TryBroadcastRegionLabel(nLabel++);
        }
    }
}

// Each successful call hands the caller a new list, independent of the one FindPath reuses; a
// failed search releases the list and returns null.
CListOfGrids* CTrackUserData::startSearch(short fromX, short fromY, short toX, short toY, unsigned char layer) {
    (void)layer;  // one layer only
    CListOfGrids* pPath = new (std::nothrow) CListOfGrids();
    if (pPath == nullptr) {
        return nullptr;
    }
    if (!SearchPath(fromX, fromY, toX, toY, *pPath)) {
        pPath->CleanUp();
        pPath->Release();
        return nullptr;
    }
    return pPath;
}

// The list belongs to this object and is emptied by the next call, so a caller must not keep the
// result beyond that.
const CListOfGrids* CTrackUserData::FindPath(int fromX, int fromY, int toX, int toY) {
    if (m_pPath == nullptr) {
        m_pPath = new (std::nothrow) CListOfGrids();
        if (m_pPath == nullptr) {
            return nullptr;
        }
    }
    m_pPath->CleanUp();
    return SearchPath(fromX, fromY, toX, toY, *m_pPath) ? m_pPath : nullptr;
}

bool CTrackUserData::SearchPath(int fromX, int fromY, int toX, int toY, CListOfGrids& path) {
    const SBoardGrid* pFrom = GetBoardGridMatrix(fromX, fromY);
    const SBoardGrid* pTo = GetBoardGridMatrix(toX, toY);
    // A blocked cell has no rectangle, so a path can neither start nor end on one.
    if (pFrom == nullptr || pTo == nullptr || pFrom->pNavigationMesh == nullptr || pTo->pNavigationMesh == nullptr ||
        pFrom->pNavigationMesh->regionLabel != pTo->pNavigationMesh->regionLabel) {
        return false;
    }
    CListOfGrids* pPath = &path;
    int nX = fromX;
    int nY = fromY;
    if (pFrom->pNavigationMesh == pTo->pNavigationMesh) {
        // One rectangle: straight (or diagonal) there, no search needed.
        return pPath->Add(nX, nY) && WalkTo(*pPath, nX, nY, toX, toY);
    }

    AStarSearch<CNavigationMeshSearchNode>& search = m_cPathSearch;
    search.SetStartAndGoalStates(CNavigationMeshSearchNode(pFrom->pNavigationMesh, toX, toY),
                                 CNavigationMeshSearchNode(pTo->pNavigationMesh, toX, toY));
    int nState = AStarSearch<CNavigationMeshSearchNode>::SEARCH_STATE_SEARCHING;
    while (nState == AStarSearch<CNavigationMeshSearchNode>::SEARCH_STATE_SEARCHING) {
        nState = search.SearchStep();
    }
    if (nState != AStarSearch<CNavigationMeshSearchNode>::SEARCH_STATE_SUCCEEDED) {
        return false;
    }

    bool bOk = pPath->Add(nX, nY);
    const CNavigationMeshSearchNode* pPrevious = search.GetSolutionStart();
    const CNavigationMeshSearchNode* pNext = search.GetSolutionNext();
    // Going by the door could cost an extra cell. From (2,1) to (3,2) with a door at x 2, y 0 to
    // 3, the loop below would visit (2,2) first; here the step is taken directly. Clearing both
    // pointers then skips the loop and the last leg.
    if (bOk && pNext != nullptr && pNext->pNavigationMesh == pTo->pNavigationMesh && std::abs(toX - fromX) <= 1 &&
        std::abs(toY - fromY) <= 1) {
        // The target is one step away across the only door.
        bOk = WalkTo(*pPath, nX, nY, toX, toY);
        pNext = nullptr;
        pPrevious = nullptr;
    }
    for (; bOk && pNext != nullptr; pPrevious = pNext, pNext = search.GetSolutionNext()) {
        const CNavigationMesh& previous = *pPrevious->pNavigationMesh;
        const auto it = std::find(previous.vecNeighbour.begin(), previous.vecNeighbour.end(), pNext->pNavigationMesh);
        // If the neighbour is not found, the door is the current cell itself, so the walk to it
        // adds nothing.
        SIntRect door = {nX, nY, 1, 1};
        if (it != previous.vecNeighbour.end()) {
            door = previous.vecDoor[static_cast<size_t>(it - previous.vecNeighbour.begin())];
        }
        // Aims for the door cell closest to the final target: a door with y from 2 to 4 and a
        // target at y 7 gives 4. An axis without extent keeps the current coordinate, as clamping
        // needs at least one cell.
        const int nDoorX = door.width > 0 ? ClampInto(toX, door.x, door.x + door.width - 1) : nX;
        const int nDoorY = door.height > 0 ? ClampInto(toY, door.y, door.y + door.height - 1) : nY;
        bOk = StepInto(*pPath, nX, nY, previous) && WalkTo(*pPath, nX, nY, nDoorX, nDoorY);
    }
    // The loop stops at the last door, so the step into the target's rectangle and the walk to the
    // target are still to do.
    if (bOk && pPrevious != nullptr) {
        bOk = StepInto(*pPath, nX, nY, *pTo->pNavigationMesh) && WalkTo(*pPath, nX, nY, toX, toY);
    }
    // Reached after a failed Add too, because failures above only clear bOk; returning early there
    // would leave the solution nodes allocated.
    search.FreeSolutionNodes();
    return bOk && pPath->Count() > 0;
}
