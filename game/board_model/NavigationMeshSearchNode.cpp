/*
 * Supplies the A* search with its estimate, its successors and its step cost over the rectangle
 * graph. The estimate measures from door cells to the target, while the cost measures between
 * rectangle centres. The estimate also stores the door it chose in the node, so it changes the
 * node it is called on; the doors must have been built first.
 */
#include "board_model/NavigationMeshSearchNode.h"

#include <cstdlib>
#include <limits>

#include "board_model/NavigationMesh.h"

int64_t CNavigationMeshSearchNode::GoalDistanceEstimate(const CNavigationMeshSearchNode& goal) {
    (void)goal;  // every node of a search carries the same target
    int64_t nBest = std::numeric_limits<int32_t>::max();
    nDoorIndex = -1;
    nDoorX = -1;
    nDoorY = -1;
    if (pNavigationMesh == nullptr) {
        return nBest;
    }
    const auto& vecDoor = pNavigationMesh->vecDoor;
    for (size_t i = 0; i < vecDoor.size(); ++i) {
        const SIntRect& door = vecDoor[i];
        for (int32_t dx = 0; dx < door.width; ++dx) {
            for (int32_t dy = 0; dy < door.height; ++dy) {
                const int32_t nX = door.x + dx;
                const int32_t nY = door.y + dy;
                const int64_t nDistance = std::abs(nX - nTargetX) + std::abs(nY - nTargetY);
                // The strict test keeps the first of equally near cells. For door cells (1, 1) and
                // (1, 2) and target (3, 2), the distances are 3 and 2, so (1, 2) wins. Doors of
                // width 0 add no cells; without a usable one the estimate stays at the int32
                // maximum and the door fields at -1.
                if (nDistance < nBest) {
                    nBest = nDistance;
                    nDoorIndex = static_cast<int16_t>(i);
                    nDoorX = static_cast<int16_t>(nX);
                    nDoorY = static_cast<int16_t>(nY);
                }
            }
        }
    }
    return nBest;
}

void CNavigationMeshSearchNode::GetSuccessors(AStarSearch<CNavigationMeshSearchNode>& search,
                                              const CNavigationMeshSearchNode* pParent) const {
    if (pNavigationMesh == nullptr) {
        return;
    }
    const CNavigationMesh* pParentMesh = pParent != nullptr ? pParent->pNavigationMesh : nullptr;
    for (CNavigationMesh* pNeighbour : pNavigationMesh->vecNeighbour) {
        // Going straight back to the rectangle the search came from is left out.
        if (pNeighbour == pParentMesh) {
            continue;
        }
        if (!search.AddSuccessor(CNavigationMeshSearchNode(pNeighbour, nTargetX, nTargetY))) {
            return;  // pool exhausted: the rest are skipped
        }
    }
}

int64_t CNavigationMeshSearchNode::GetCost(const CNavigationMeshSearchNode& successor) const {
    if (pNavigationMesh == nullptr || successor.pNavigationMesh == nullptr) {
        return 0;
    }
    return std::abs(pNavigationMesh->centreX - successor.pNavigationMesh->centreX) +
           std::abs(pNavigationMesh->centreY - successor.pNavigationMesh->centreY);
}
