/*
 * Cuts free space into rectangles around obstacles and turns them into a graph for path search.
 * Dividing yields the pieces, merging joins those that line up, attaching records which ones
 * touch, and only then can doors be built and region labels spread, since both walk the neighbour
 * lists. Merging leaves those lists alone, so it belongs before attaching. Neighbours are plain
 * pointers that the rectangles do not own, so linked rectangles must outlive each other's use.
 */
#include "board_model/NavigationMesh.h"

#include <algorithm>
#include <new>

void CNavigationMesh::Initialize(int nX, int nY, int nWidth, int nHeight) {
    x = static_cast<int16_t>(nX);
    y = static_cast<int16_t>(nY);
    width = static_cast<int16_t>(nWidth);
    height = static_cast<int16_t>(nHeight);
    vecNeighbour.clear();
    vecDoor.clear();
    regionLabel = -1;
    UpdateCentre();
}

// Integer division rounds down: x 0 with width 4 gives centre 2, and a single cell is its own
// centre.
void CNavigationMesh::UpdateCentre() {
    centreX = static_cast<int16_t>(x + width / 2);
    centreY = static_cast<int16_t>(y + height / 2);
}

// The left or lower rectangle survives, whichever side the call is made on, because its origin is
// already that of the union. For example, x 0 width 2 and x 2 width 1 in the same rows become x 0
// width 3.
bool CNavigationMesh::TryMergeWithOther(CNavigationMesh& other) {
    if (IsEmpty() || other.IsEmpty() || &other == this) {
        return false;
    }
    CNavigationMesh* pKeep = nullptr;
    CNavigationMesh* pGone = nullptr;
    if (y == other.y && height == other.height) {
        if (x + width == other.x) {
            pKeep = this;
            pGone = &other;
        } else if (other.x + other.width == x) {
            pKeep = &other;
            pGone = this;
        }
        if (pKeep != nullptr) {
            pKeep->width = static_cast<int16_t>(pKeep->width + pGone->width);
        }
    }
    // Tried only when no side-by-side merge was made, so one call joins at most one pair along one
    // axis.
    if (pKeep == nullptr && x == other.x && width == other.width) {
        if (y + height == other.y) {
            pKeep = this;
            pGone = &other;
        } else if (other.y + other.height == y) {
            pKeep = &other;
            pGone = this;
        }
        if (pKeep != nullptr) {
            pKeep->height = static_cast<int16_t>(pKeep->height + pGone->height);
        }
    }
    if (pKeep == nullptr) {
        return false;
    }
    // Zero width is what IsEmpty() tests, so the absorbed rectangle can neither merge nor attach
    // again.
    pGone->width = 0;
    pGone->height = 0;
    pKeep->UpdateCentre();
    pGone->UpdateCentre();
    return true;
}

// This rectangle stays unchanged, and the pieces come from new, so the caller must free them. A 4
// x 4 rectangle at (0, 0) with a 1 x 1 obstacle at (1, 1) gives {0,0,4,1}, {0,2,4,2}, {0,1,1,1}
// and {2,1,2,1}: 15 cells. An obstacle that covers it all gives true and no pieces.
bool CNavigationMesh::TryDivideAndConquer(const CNavigationMesh& obstacle,
                                          std::vector<CNavigationMesh*>& pieces) const {
    const int nLeft = std::max<int>(x, obstacle.x);
    const int nBottom = std::max<int>(y, obstacle.y);
    const int nRight = std::min<int>(x + width, obstacle.x + obstacle.width);
    const int nTop = std::min<int>(y + height, obstacle.y + obstacle.height);
    if (nLeft >= nRight || nBottom >= nTop) {
        return false;
    }
    // Full-width bands below and above the overlap, then the parts left and
    // right of it within the overlap's rows.
    const int aaPiece[4][4] = {
        {x, y, width, nBottom - y},
        {x, nTop, width, y + height - nTop},
        {x, nBottom, nLeft - x, nTop - nBottom},
        {nRight, nBottom, x + width - nRight, nTop - nBottom},
    };
    for (const auto& piece : aaPiece) {
        // An obstacle reaching an edge leaves no band on that side, which shows as a size of 0.
        if (piece[2] <= 0 || piece[3] <= 0) {
            continue;
        }
        CNavigationMesh* pPiece = new (std::nothrow) CNavigationMesh();
        if (pPiece == nullptr) {
            continue;
        }
        pPiece->Initialize(piece[0], piece[1], piece[2], piece[3]);
        pieces.push_back(pPiece);
    }
    return true;
}

bool CNavigationMesh::TryAttachAsNeighbour(CNavigationMesh& other) {
    if (&other == this || IsEmpty() || other.IsEmpty()) {
        return false;
    }
    const int nRight = x + width - 1;
    const int nTop = y + height - 1;
    const int nOtherRight = other.x + other.width - 1;
    const int nOtherTop = other.y + other.height - 1;
    // The + 1 lets adjacent spans count as meeting: columns 0 to 1 meet a rectangle starting at 2
    // but not one starting at 3. With both axes tested this way, touching at a corner is enough.
    const bool bColumnsMeet = nRight + 1 >= other.x && nOtherRight + 1 >= x;
    const bool bRowsMeet = nTop + 1 >= other.y && nOtherTop + 1 >= y;
    if (!bColumnsMeet || !bRowsMeet) {
        return false;
    }
    // Both directions are recorded, each at most once, so attaching the same pair again changes
    // nothing.
    if (std::find(vecNeighbour.begin(), vecNeighbour.end(), &other) == vecNeighbour.end()) {
        vecNeighbour.push_back(&other);
    }
    if (std::find(other.vecNeighbour.begin(), other.vecNeighbour.end(), this) == other.vecNeighbour.end()) {
        other.vecNeighbour.push_back(this);
    }
    return true;
}

bool CNavigationMesh::GetEntryRectangle(const CNavigationMesh* pNeighbour, SIntRect& door) const {
    door = {0, 0, 0, 0};
    if (pNeighbour == nullptr) {
        return false;
    }
    const CNavigationMesh& n = *pNeighbour;
    const int nRight = x + width - 1;
    const int nTop = y + height - 1;
    const bool bLeft = n.x + n.width == x;
    const bool bRight = nRight + 1 == n.x;
    const bool bBelow = n.y + n.height == y;
    const bool bAbove = nTop + 1 == n.y;
    const int nRowFrom = std::max<int>(y, n.y);
    const int nRowTo = std::min<int>(nTop, n.y + n.height - 1);
    const int nColumnFrom = std::max<int>(x, n.x);
    const int nColumnTo = std::min<int>(nRight, n.x + n.width - 1);
    // Sharing a side gives a strip one cell thick on this rectangle's own edge. With this at
    // {0,0,2,4} and the neighbour at {2,1,2,2}, the door is {1,1,1,2}.
    if ((bLeft || bRight) && nRowFrom <= nRowTo) {
        door = {bLeft ? x : nRight, nRowFrom, 1, nRowTo - nRowFrom + 1};
        return true;
    }
    if ((bBelow || bAbove) && nColumnFrom <= nColumnTo) {
        door = {nColumnFrom, bBelow ? y : nTop, nColumnTo - nColumnFrom + 1, 1};
        return true;
    }
    // Reached when they touch only diagonally: the door is this rectangle's corner cell.
    if ((bLeft || bRight) && (bBelow || bAbove)) {
        door = {bLeft ? x : nRight, bBelow ? y : nTop, 1, 1};
        return true;
    }
    return false;
}

void CNavigationMesh::BuildDoorToNeighbours() {
    vecDoor.clear();
    for (const CNavigationMesh* pNeighbour : vecNeighbour) {
        SIntRect door;
        // The result is ignored on purpose: a failed call leaves a zero door, and pushing it keeps
        // vecDoor[i] matched to vecNeighbour[i].
        GetEntryRectangle(pNeighbour, door);
        vecDoor.push_back(door);
    }
}

// Fills the connected region depth first. The label is stored before the recursion, which is what
// ends it on cycles, so it must not be -1, the mark for unlabelled.
void CNavigationMesh::TryBroadcastRegionLabel(short label) {
    if (regionLabel != -1) {
        return;
    }
    regionLabel = label;
    for (CNavigationMesh* pNeighbour : vecNeighbour) {
        pNeighbour->TryBroadcastRegionLabel(label);
    }
}
