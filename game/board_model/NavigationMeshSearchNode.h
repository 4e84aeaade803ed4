// The A* state of a path search over the navigation mesh: one rectangle,
// the target cell, and the door cell the last estimate chose.
#pragma once

#include <cstdint>

#include "board_model/AStarSearch.h"

class CNavigationMesh;

class CNavigationMeshSearchNode {
public:
    CNavigationMesh* pNavigationMesh = nullptr;
    int16_t nTargetX = -1;
    int16_t nTargetY = -1;
    int16_t nDoorIndex = -1;
    int16_t nDoorX = -1;
    int16_t nDoorY = -1;

    CNavigationMeshSearchNode() = default;
    CNavigationMeshSearchNode(CNavigationMesh* pMesh, int16_t nX, int16_t nY)
        : pNavigationMesh(pMesh), nTargetX(nX), nTargetY(nY) {}

    int64_t GoalDistanceEstimate(const CNavigationMeshSearchNode& goal);
    bool IsGoal(const CNavigationMeshSearchNode& goal) const { return IsSameState(goal); }
    void GetSuccessors(AStarSearch<CNavigationMeshSearchNode>& search, const CNavigationMeshSearchNode* pParent) const;
    int64_t GetCost(const CNavigationMeshSearchNode& successor) const;
    bool IsSameState(const CNavigationMeshSearchNode& other) const { return pNavigationMesh == other.pNavigationMesh; }
};
