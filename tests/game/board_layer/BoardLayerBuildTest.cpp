// test-label: render
// The board's construction: the frame pieces and their corner variants for
// the full board, a single playable cell, a missing matrix and an inner
// blocked cell; and the holes stencil read back in pixels: beads hidden on
// blocked cells, below the board and above it past a 16-point gap.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <tuple>

#include "config/AssetNames.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "support/RenderTestContext.h"
#include "support/board_layer/BoardLayerFixture.h"

using namespace engine;
using board_layer_test::BoardLayerFixture;

namespace {

// Checks what the board builds by reading back the sprites in its batches or the pixels on screen.
// The layout tests prepare a board, change cell types or drop the matrix where the case needs it,
// rebuild, and turn a batch's children into named pieces measured in cells. Comparing pieces as a
// multiset catches a missing, extra, doubled or misplaced one; counting by name leaves places out.
// The stencil test empties the drawn batches instead, puts one bead at a time into the clipped set
// and reads the pixel at its centre.
struct SPiece {
    std::string name;
    float x, y;  // in cells from the board's lower-left corner
    // Orders by all three fields, so different pieces meeting at one corner stay apart. Lookups
    // with count() use this order, while comparing two multisets uses the equality below.
    bool operator<(const SPiece& o) const { return std::tie(name, x, y) < std::tie(o.name, o.x, o.y); }
    bool operator==(const SPiece& o) const { return name == o.name && x == o.x && y == o.y; }
};

// GoogleTest finds this by argument lookup and prints pieces readably when a comparison fails.
void PrintTo(const SPiece& piece, std::ostream* out) { *out << piece.name << " at " << piece.x << ", " << piece.y; }

class BoardLayerBuild : public BoardLayerFixture {
protected:
    // The pieces of one batch by picture name and place.
    std::multiset<SPiece> Pieces(SpriteBatchNode* pBatch) const {
        // A sprite knows its frame but not the picture's name, so the lookup is built backwards,
        // from frame pointer to name. A frame outside the atlases would come out with an empty
        // name.
        std::map<const SpriteFrame*, std::string> names;
        for (const SAssetAtlas& atlas : GetAssetAtlases()) {
            for (const std::string& name : atlas.vecPictures) {
                names[SpriteFrameCache::getInstance()->getSpriteFrameByName(name)] = name;
            }
        }
        std::multiset<SPiece> out;
        for (Node* pChild : pBatch->getChildren()) {
            const Vec2 p = pChild->getPosition();
            // Takes the place relative to the board's corner and divides by the cell size: with
            // cells 128 wide, a sprite 192 right of the left edge reads 1.5. Tests compare these
            // floats exactly, so expected places are whole or half cells.
            out.insert({names[static_cast<Sprite*>(pChild)->getSpriteFrame()],
                        (p.x - m_pcBoard->GetBoardLeft()) / m_pcBoard->GetCellWidth(),
                        (p.y - m_pcBoard->GetBoardBottom()) / m_pcBoard->GetCellHeight()});
        }
        return out;
    }
    std::map<std::string, int> CountByName(SpriteBatchNode* pBatch) const {
        // A name with no piece has no entry, so comparing the whole map also fails on a picture
        // that was not expected.
        std::map<std::string, int> out;
        for (const SPiece& piece : Pieces(pBatch)) ++out[piece.name];
        return out;
    }
    void BlockAllBut(int px, int py) {
        for (int y = 0; y < BOARD_MATRIX_HEIGHT; ++y) {
            for (int x = 0; x < BOARD_MATRIX_WIDTH; ++x) {
                Model().GetBoardGridMatrix(x, y)->nType = (x == px && y == py) ? BOARD_GRID_NORMAL : BOARD_GRID_BLOCKED;
            }
        }
        // Changing the types alone leaves the pieces from Prepare in place; the layout has to be
        // built again to follow them.
        m_pcBoard->CreateBoardGridLayout();
    }
};

std::string Main(const char* side) { return std::string("board_grid_frame_main_") + side + ".png"; }

TEST_F(BoardLayerBuild, TheFullBoardIsFramedWithEdgesAndCornerVariants) {
    Prepare(GAME_MODE_02);
    // The letters name the side of the outer cell that carries the piece, not the board's side: U
    // lies on the board's bottom edge and D on its top. A side of four cells has four UL corners,
    // one 04 at its end and three 06 along it.
    const std::map<std::string, int> want = {
        {Main("U"), 4},
        {Main("D"), 4},
        {Main("L"), 4},
        {Main("R"), 4},
        // Beside the bottom and top sides: 06, 04 at the ends of a side.
        {Main("UL_04"), 1},
        {Main("UL_06"), 3},
        {Main("UR_04"), 1},
        {Main("UR_06"), 3},
        {Main("DL_04"), 1},
        {Main("DL_06"), 3},
        {Main("DR_04"), 1},
        {Main("DR_06"), 3},
        // Beside the left and right sides: 03, 01 at the ends; and the four outer diagonals: 02.
        {Main("UR_01"), 1},
        {Main("UR_03"), 3},
        {Main("DR_01"), 1},
        {Main("DR_03"), 3},
        {Main("UL_01"), 1},
        {Main("UL_03"), 3},
        {Main("DL_01"), 1},
        {Main("DL_03"), 3},
        {Main("UL_02"), 1},
        {Main("UR_02"), 1},
        {Main("DL_02"), 1},
        {Main("DR_02"), 1},
    };
    // Four sides of four cells with an edge and two corners each make 48 pieces, and the four
    // outer diagonals bring them to 52, the number expected in the other batches below.
    EXPECT_EQ(CountByName(m_pcBoard->GetFrameMainBatch()), want);
    // Each piece is three sprites; the tiles share the surfacers' batch.
    EXPECT_EQ(m_pcBoard->GetFrameGlowBatch()->getChildrenCount(), 52u);
    EXPECT_EQ(m_pcBoard->GetTileBatch()->getChildrenCount(), 16u + 52u);
    EXPECT_EQ(CountByName(m_pcBoard->GetTileBatch())["board_grid_normal_01.png"], 16);
    // The counts say nothing of places, so one piece of several kinds is looked up where it
    // belongs, such as UR_02 of the lower-left diagonal cell at (0, 0).
    const std::multiset<SPiece> pieces = Pieces(m_pcBoard->GetFrameMainBatch());
    for (const SPiece& piece :
         {SPiece{Main("U"), 0.5f, 0.f}, SPiece{Main("UR_02"), 0.f, 0.f}, SPiece{Main("D"), 2.5f, 4.f},
          SPiece{Main("DL_01"), 4.f, 0.f}, SPiece{Main("R"), 0.f, 3.5f}, SPiece{Main("L"), 4.f, 0.5f}}) {
        EXPECT_EQ(pieces.count(piece), 1u) << piece.name << " at " << piece.x << ", " << piece.y;
    }
    // The build also hands the cell in the model its node.
    EXPECT_NE(Model().GetBoardGridMatrix(2, 3)->pGridNode, nullptr);
}

TEST_F(BoardLayerBuild, ASinglePlayableCellGetsThreePiecesAtEachCorner) {
    Prepare(GAME_MODE_02);
    BlockAllBut(1, 1);
    // Four edges and three pieces at each of four corners, 16 in all. At (1, 1) meet UL_04 from
    // the cell below, DR_01 from the left one and UR_02 from the diagonal one. With no playable
    // neighbour along a side, the end variants 04 and 01 stand at both its ends.
    const std::multiset<SPiece> want = {
        {Main("U"), 1.5f, 1.f},    {Main("UL_04"), 1.f, 1.f}, {Main("UR_04"), 2.f, 1.f},  // below P
        {Main("D"), 1.5f, 2.f},    {Main("DL_04"), 1.f, 2.f}, {Main("DR_04"), 2.f, 2.f},  // above P
        {Main("R"), 1.f, 1.5f},    {Main("UR_01"), 1.f, 2.f}, {Main("DR_01"), 1.f, 1.f},  // left of P
        {Main("L"), 2.f, 1.5f},    {Main("UL_01"), 2.f, 2.f}, {Main("DL_01"), 2.f, 1.f},  // right of P
        {Main("UR_02"), 1.f, 1.f}, {Main("UL_02"), 2.f, 1.f},                             // below, diagonally
        {Main("DR_02"), 1.f, 2.f}, {Main("DL_02"), 2.f, 2.f},                             // above, diagonally
    };
    EXPECT_EQ(Pieces(m_pcBoard->GetFrameMainBatch()), want);
    EXPECT_EQ(CountByName(m_pcBoard->GetTileBatch())["board_grid_normal_01.png"], 1);
}

TEST_F(BoardLayerBuild, AMissingMatrixDrawsNothing) {
    Prepare(GAME_MODE_02);
    Model().ReleaseBoardGridMatrix();
    // Prepare has already filled the batches, so the zeros below also prove that a build without a
    // matrix clears the earlier pieces.
    m_pcBoard->CreateBoardGridLayout();
    EXPECT_EQ(m_pcBoard->GetTileBatch()->getChildrenCount(), 0u);
    EXPECT_EQ(m_pcBoard->GetFrameMainBatch()->getChildrenCount(), 0u);
    EXPECT_EQ(m_pcBoard->GetFrameGlowBatch()->getChildrenCount(), 0u);
}

TEST_F(BoardLayerBuild, AnInnerBlockedCellIsFramedOnItsOwnSides) {
    Prepare(GAME_MODE_02);
    Model().GetBoardGridMatrix(1, 1)->nType = BOARD_GRID_BLOCKED;
    m_pcBoard->CreateBoardGridLayout();
    std::multiset<SPiece> around;
    for (const SPiece& piece : Pieces(m_pcBoard->GetFrameMainBatch())) {
        if (piece.x >= 1.f && piece.x <= 2.f && piece.y >= 1.f && piece.y <= 2.f) around.insert(piece);
    }
    // Here the blocked cell carries its own frame, so U is on its top at y = 2, the reverse of the
    // outer edge. Its corners take variant 07, one piece each.
    const std::multiset<SPiece> want = {
        {Main("U"), 1.5f, 2.f},    {Main("D"), 1.5f, 1.f},    {Main("L"), 1.f, 1.5f},    {Main("R"), 2.f, 1.5f},
        {Main("UL_07"), 1.f, 2.f}, {Main("UR_07"), 2.f, 2.f}, {Main("DL_07"), 1.f, 1.f}, {Main("DR_07"), 2.f, 1.f},
    };
    EXPECT_EQ(around, want);
    EXPECT_EQ(CountByName(m_pcBoard->GetTileBatch())["board_grid_normal_01.png"], 15);
}

TEST_F(BoardLayerBuild, TheStencilHidesClippedBeadsOnHolesAndOutsideTheBoard) {
    Prepare(GAME_MODE_02);
    Model().GetBoardGridMatrix(1, 1)->nType = BOARD_GRID_BLOCKED;
    // The stencil is built again because the cell was blocked after Prepare.
    m_pcBoard->CreateHolesStencilForNodeClipper();
    // Only the dot on a black screen: the frame's white lines stand aside.
    for (SpriteBatchNode* pBatch :
         {m_pcBoard->GetTileBatch(), m_pcBoard->GetFrameMainBatch(), m_pcBoard->GetFrameGlowBatch()}) {
        pBatch->removeAllChildren();
    }
    EnableDrawing();
    const float left = m_pcBoard->GetBoardLeft(), bottom = m_pcBoard->GetBoardBottom();
    const float top = bottom + m_pcBoard->GetBoardHeight();
    struct Case {
        const char* where;
        Vec2 at;
        bool seen;
    };
    // The points above the board bracket the gap's end: 8 above the top is still inside the 16
    // points and shows, 24 is past it and does not. Beside the board nothing hides the bead.
    const Case cases[] = {
        {"a playable cell", m_pcBoard->GetCellCentre(2, 2), true},
        {"the blocked cell", m_pcBoard->GetCellCentre(1, 1), false},
        {"in the 16-point gap above the board", Vec2(left + 200.f, top + 8.f), true},
        {"above the gap", Vec2(left + 200.f, top + 24.f), false},
        {"at the top of the screen", Vec2(left + 200.f, HEIGHT - 2.f), false},
        {"below the board", Vec2(left + 200.f, bottom - 8.f), false},
        {"beside the board", Vec2(left - 20.f, bottom + 100.f), true},
    };
    SpriteBatchNode* pClipped = m_pcBoard->GetBeadBatch(true, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Sprite* pDot = Sprite::createWithSpriteFrameName("tex_bead_surfacer_main.png");
        ASSERT_NE(pDot, nullptr);
        pDot->setScale(0.2f);
        pDot->setColor(Color3B(255, 255, 255));
        pDot->setPosition(c.at);
        pClipped->addChild(pDot);
        step();
        const Color4B pixel = engine_test::RenderTestContext::pixel(int(c.at.x), int(c.at.y));
        // The white-tinted disc reads about 50 where it shows, 0 where it is hidden.
        EXPECT_EQ(pixel.r > 25, c.seen) << int(pixel.r) << " at " << c.at.x << ", " << c.at.y;
        // Leaves the screen black for the next case.
        pDot->removeFromParent();
    }
}

}  // namespace
