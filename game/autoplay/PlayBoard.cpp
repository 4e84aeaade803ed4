#include "autoplay/PlayBoard.h"

namespace {

// Stands for the goal panel's picture of a goal.
int g_nShownGoal = 0;
engine::Node* ShownGoalNode() { return reinterpret_cast<engine::Node*>(&g_nShownGoal); }

}  // namespace

void BuildPlayBoard(CTrackUserData& model) {
    model.CreateBoardGridMatrix(BOARD_MATRIX_WIDTH, BOARD_MATRIX_HEIGHT);
    for (int x = 0; x < BOARD_MATRIX_WIDTH; ++x) {
        model.CreateReplenishEntity({x, BOARD_MATRIX_HEIGHT - 1}, REPLENISH_TYPE_NORMAL, -1, -1, -1, -1);
    }
}

void ShowGoals(CTrackUserData& model) {
    for (SGoalBead* pGoal : model.m_vecGoalBead) {
        pGoal->pGoalNode = ShownGoalNode();
    }
    for (SGoalBitChain* pGoal : model.m_vecGoalBitChain) {
        pGoal->pGoalNode = ShownGoalNode();
    }
}
