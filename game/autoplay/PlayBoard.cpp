#include "autoplay/PlayBoard.h"

namespace {

// Stands for the goal panel's picture of a goal.
int g_nShownGoal = 0;
engine::Node* ShownGoalNode() { return reinterpret_cast<engine::Node*>(&g_nShownGoal); }

}  // namespace

void ShowGoals(CTrackUserData& model) {
    for (SGoalBead* pGoal : model.m_vecGoalBead) {
        pGoal->pGoalNode = ShownGoalNode();
    }
    for (SGoalBitChain* pGoal : model.m_vecGoalBitChain) {
        pGoal->pGoalNode = ShownGoalNode();
    }
}
