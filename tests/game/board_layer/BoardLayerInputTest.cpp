// test-label: render
// Fingers on the board through the engine's input queue and dispatcher:
// the swaps of one move along its path, the corner zones and their clamp
// at the edge, a second finger, a lift without a swap, the Relax move
// count, and arrows drawn only along the preview's links.
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "support/board_layer/BoardLayerFixture.h"

using namespace engine;
using board_layer_test::BoardLayerFixture;

namespace {

// No two equal numbers side by side: nothing links unless a drag makes it.
const std::vector<std::vector<int>> QUIET_BOARD = {
    {1, 2, 3, 4},
    {5, 6, 7, 8},
    {2, 3, 4, 5},
    {6, 7, 8, 9},
};

class BoardLayerInput : public BoardLayerFixture {
protected:
    SBeadEntity* BeadAt(int x, int y) { return Model().GetBoardGridMatrix(x, y)->pBeadEntity; }
    // A point inside cell (x, y), dx and dy pixels from its lower-left corner.
    Vec2 InCell(int x, int y, float dx, float dy) const {
        return CellCentre(x, y) - Vec2(m_pcBoard->GetCellWidth() / 2, m_pcBoard->GetCellHeight() / 2) + Vec2(dx, dy);
    }
};

TEST_F(BoardLayerInput, OneMoveEventSwapsAlongThePath) {
    PlaceRestingBoard(GAME_MODE_02, QUIET_BOARD);
    SBeadEntity* pDragged = BeadAt(0, 0);
    SBeadEntity* pSecond = BeadAt(1, 0);
    SBeadEntity* pThird = BeadAt(2, 0);
    touchBegan(0, CellCentre(0, 0));
    step();
    EXPECT_EQ(m_pcBoard->GetDraggedBead(0), pDragged);
    EXPECT_TRUE(pDragged->bDragged);
    touchMoved(0, CellCentre(2, 0));
    step();
    EXPECT_EQ(m_pcBoard->GetBoardState(), BOARD_STATE_PROCESS_TOUCHES_INPUT);
    EXPECT_EQ(BeadAt(2, 0), pDragged);
    EXPECT_EQ(BeadAt(0, 0), pSecond);
    EXPECT_EQ(BeadAt(1, 0), pThird);
    // The met beads slide back one cell each, four frames a slide.
    EXPECT_EQ(pSecond->vecSlidePath.size(), 3u);
    step(4);
    EXPECT_TRUE(pSecond->vecSlidePath.empty());
    EXPECT_TRUE(pSecond->pHolderBodyMain->getPosition() == m_pcBoard->GetCellCentre(0, 0));
    EXPECT_TRUE(pThird->pHolderSurfacerMain->getPosition() == m_pcBoard->GetCellCentre(1, 0));
    EXPECT_EQ(Model().m_sActiveData.GetScore(), 1) << "one move in Relax";
    EXPECT_EQ(m_hud.Calls("PokeMoveDisplay"), std::vector<std::string>{"PokeMoveDisplay 1"});
    touchEnded(0, CellCentre(2, 0));
    step();
    EXPECT_GE(StepUntilRest(), 0);
    EXPECT_EQ(m_pcBoard->GetBoardState(), BOARD_STATE_WAIT_INPUT);
    EXPECT_EQ(Picture(), "1 2 3 4/5 6 7 8/2 3 4 5/7 8 6 9");
    EXPECT_FALSE(pDragged->bDragged);
    EXPECT_EQ(m_pcBoard->GetDragBatch()->getChildrenCount(), 0u);
}

TEST_F(BoardLayerInput, CornerZoneStepsDiagonallyUntilTheFingerLeavesIt) {
    PlaceRestingBoard(GAME_MODE_02, QUIET_BOARD);
    SBeadEntity* pDragged = BeadAt(1, 1);
    SBeadEntity* pCorner = BeadAt(0, 0);
    touchBegan(0, CellCentre(1, 1));
    step();
    touchMoved(0, InCell(1, 1, 5, 5));  // lower-left zone of (1,1)
    step();
    EXPECT_EQ(BeadAt(0, 0), pDragged);
    EXPECT_EQ(BeadAt(1, 1), pCorner) << "the met bead takes the old cell diagonally";
    touchMoved(0, InCell(1, 1, m_pcBoard->GetCellWidth() - 5, 5));  // another corner zone: ignored
    step();
    EXPECT_EQ(BeadAt(0, 0), pDragged);
    touchMoved(0, CellCentre(1, 1));  // out of the zones: a plain target again
    step();
    EXPECT_EQ(BeadAt(1, 1), pDragged);
    EXPECT_EQ(BeadAt(0, 0), pCorner);
}

TEST_F(BoardLayerInput, CornerZonesAtTheEdgeClampToTheBoard) {
    struct Case {
        int fromX, fromY;  // the dragged bead
        int cellX, cellY;  // the finger's cell
        float dx, dy;      // and its place inside it
        int wantX, wantY;  // where the dragged bead ends
    };
    const float w = 128.f;
    const Case cases[] = {
        {0, 0, 0, 0, 5, 5, 0, 0},                                        // lower-left zone of (0,0) is (0,0) itself
        {1, 0, 0, 0, 5, 5, 0, 0},                                        // reached from beside: a plain step left
        {3, 3, 3, 3, w - 5, w - 5, 3, 3},                                // upper-right zone of the top corner
        {2, 3, 3, 3, w - 5, w - 5, 3, 3}, {3, 1, 3, 1, w - 5, 5, 3, 0},  // lower-right of the right edge: only down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from (" << c.fromX << "," << c.fromY << ") finger in (" << c.cellX << ","
                                        << c.cellY << ")");
        PlaceRestingBoard(GAME_MODE_02, QUIET_BOARD);
        SBeadEntity* pDragged = BeadAt(c.fromX, c.fromY);
        touchBegan(0, CellCentre(c.fromX, c.fromY));
        step();
        touchMoved(0, InCell(c.cellX, c.cellY, c.dx, c.dy));
        step();
        EXPECT_EQ(BeadAt(c.wantX, c.wantY), pDragged);
        touchEnded(0, InCell(c.cellX, c.cellY, c.dx, c.dy));
        step();
        StepUntilRest();
    }
}

TEST_F(BoardLayerInput, ASecondFingerStartsNoDrag) {
    PlaceRestingBoard(GAME_MODE_02, QUIET_BOARD);
    SBeadEntity* pFirst = BeadAt(0, 0);
    SBeadEntity* pOther = BeadAt(3, 3);
    touchBegan(0, CellCentre(0, 0));
    step();
    touchBegan(1, CellCentre(3, 3));
    step();
    EXPECT_EQ(m_pcBoard->GetHeldTouchCount(), 2);
    EXPECT_EQ(m_pcBoard->GetDraggedBead(0), pFirst);
    EXPECT_EQ(m_pcBoard->GetDraggedBead(1), nullptr);
    touchMoved(1, CellCentre(3, 2));
    step();
    EXPECT_EQ(BeadAt(3, 3), pOther) << "the second finger drags nothing";
    touchMoved(0, CellCentre(1, 0));
    step();
    EXPECT_EQ(BeadAt(1, 0), pFirst) << "the first finger's drag goes on";
    touchEnded(1, CellCentre(3, 2));
    step();
    EXPECT_EQ(m_pcBoard->GetBoardState(), BOARD_STATE_PROCESS_TOUCHES_INPUT) << "a finger still drags";
    touchEnded(0, CellCentre(1, 0));
    step();
    EXPECT_GE(StepUntilRest(), 0);
    EXPECT_EQ(m_pcBoard->GetHeldTouchCount(), 0);

    // Two fingers down in one event: neither picks.
    touchBegan(0, CellCentre(0, 0));
    touchBegan(1, CellCentre(2, 2));
    step();
    EXPECT_EQ(m_pcBoard->GetDraggedBead(0), nullptr);
    EXPECT_EQ(m_pcBoard->GetDraggedBead(1), nullptr);
}

TEST_F(BoardLayerInput, ALiftWithoutASwapLeavesTheBoardWaiting) {
    PlaceRestingBoard(GAME_MODE_02, QUIET_BOARD);
    const std::string before = Picture();
    touchBegan(0, CellCentre(2, 2));
    step();
    touchMoved(0, CellCentre(2, 2) + Vec2(20, -20));  // still its own cell
    step();
    touchEnded(0, CellCentre(2, 2));
    step(30);
    EXPECT_EQ(m_pcBoard->GetBoardState(), BOARD_STATE_WAIT_INPUT);
    EXPECT_EQ(Model().m_sActiveData.GetScore(), 0);
    EXPECT_EQ(m_hud.Count("PokeMoveDisplay"), 0);
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(Rules().GetReleased().x, -1);

    // Nothing to pick outside the board, on the hidden top row, or just left of the board.
    for (const Vec2& p : {Vec2(10, 10), CellCentre(1, 4), CellCentre(-1, 0) + Vec2(30, 0)}) {
        touchBegan(0, p);
        step();
        EXPECT_EQ(m_pcBoard->GetDraggedBead(0), nullptr) << p.x << ", " << p.y;
        touchMoved(0, CellCentre(0, 0));
        step();
        touchEnded(0, CellCentre(0, 0));
        step();
        EXPECT_EQ(Picture(), before);
    }
}

TEST_F(BoardLayerInput, RelaxCountsOneMoveForADragAndNoneForItsContinuation) {
    PlaceRestingBoard(GAME_MODE_02, QUIET_BOARD);
    touchBegan(0, CellCentre(0, 0));
    step();
    for (int x = 1; x <= 3; ++x) {  // three swaps
        touchMoved(0, CellCentre(x, 0));
        step();
    }
    touchEnded(0, CellCentre(3, 0));
    step();  // slides still run: the board stays in the drag state
    ASSERT_EQ(m_pcBoard->GetBoardState(), BOARD_STATE_PROCESS_TOUCHES_INPUT);
    touchBegan(1, CellCentre(3, 0));  // picked again before the slides end
    step();
    touchMoved(1, CellCentre(3, 1));
    step();
    touchEnded(1, CellCentre(3, 1));
    step();
    EXPECT_GE(StepUntilRest(), 0);
    EXPECT_EQ(Model().m_sActiveData.GetScore(), 1);
    EXPECT_EQ(m_hud.Calls("PokeMoveDisplay"), std::vector<std::string>{"PokeMoveDisplay 1"});
}

// Where the preview's arrow sprites sit.
std::vector<Vec2> ArrowPositions(SpriteBatchNode* pBatch) {
    std::vector<Vec2> out;
    for (Node* pChild : pBatch->getChildren()) {
        out.push_back(pChild->getPosition());
    }
    return out;
}

TEST_F(BoardLayerInput, ArrowsFollowOnlyThePreviewsLinks) {
    // Dragging the 3 at (1,0) up puts the 2 of (1,1) between the 2s of row 0.
    PlaceRestingBoard(GAME_MODE_02, {
                                        {1, 4, 5, 6},
                                        {7, 8, 9, 10},
                                        {4, 2, 6, 7},
                                        {2, 3, 2, 8},
                                    });
    touchBegan(0, CellCentre(0, 3));
    step();
    touchMoved(0, CellCentre(1, 3));  // no equal neighbours after this swap
    step();
    EXPECT_EQ(m_pcBoard->GetArrowBatch()->getChildrenCount(), 0u);
    touchEnded(0, CellCentre(1, 3));
    step();
    StepUntilRest();

    touchBegan(0, CellCentre(1, 0));
    step();
    touchMoved(0, CellCentre(1, 1));
    step();
    // The new 2 at (1,0) links with its neighbours; what they make links on
    // with the 4 above and the 8 beside that: three arrows of two sprites.
    const std::vector<Vec2> arrows = ArrowPositions(m_pcBoard->GetArrowBatch());
    ASSERT_EQ(arrows.size(), 6u);
    const float left = m_pcBoard->GetBoardLeft(), bottom = m_pcBoard->GetBoardBottom();
    const float w = m_pcBoard->GetCellWidth(), h = m_pcBoard->GetCellHeight();
    for (const Vec2& p : arrows) {
        const bool onLeftBorder = p == Vec2(left + w, bottom + h / 2);
        const bool onRightBorder = p == Vec2(left + 2 * w, bottom + h / 2);
        const bool onTopBorder = p == Vec2(left + 1.5f * w, bottom + h);
        const bool onUpperLeftBorder = p == Vec2(left + w, bottom + 1.5f * h);
        EXPECT_TRUE(onLeftBorder || onRightBorder || onTopBorder || onUpperLeftBorder) << p.x << ", " << p.y;
    }
    touchEnded(0, CellCentre(1, 1));
    step();
    EXPECT_EQ(m_pcBoard->GetArrowBatch()->getChildrenCount(), 0u) << "the lift clears the arrows";
    EXPECT_GE(StepUntilRest(), 0);
}

}  // namespace
