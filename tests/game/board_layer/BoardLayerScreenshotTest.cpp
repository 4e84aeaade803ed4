// test-label: render
// A board mid-game in each mode, drawn once on the offscreen view over the play
// screen's background while a finger drags a bead into a link: the tiles
// and frame, the beads, the floating copy and the arrows all show. With
// VELMO_SCREENSHOT_DIR set the frames are saved there as board-relax.png,
// board-linker.png and board-relay.png (the pictures in docs/).
#include <gtest/gtest.h>

#include <cstdlib>  // getenv

#include "engine/render/FramebufferPixels.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "support/RenderTestContext.h"
#include "support/RenderedAssets.h"
#include "support/board_layer/BoardLayerFixture.h"

using namespace engine;
using board_layer_test::BoardLayerFixture;
using board_layer_test::ChooseDrag;

namespace {

class BoardLayerScreenshot : public BoardLayerFixture {};

TEST_F(BoardLayerScreenshot, ABoardMidGameInEachMode) {
    Sprite* pBackground = Sprite::create("tex_bg.pvr.ccz");
    ASSERT_NE(pBackground, nullptr);
    pBackground->setPosition(WIDTH / 2, HEIGHT / 2);
    pBackground->setScale(WIDTH / pBackground->getContentSize().width, HEIGHT / pBackground->getContentSize().height);
    scene()->addChild(pBackground, -1);
    struct Shot {
        K_GAME_MODE mode;
        int moves;
        const char* file;
    };
    for (const Shot& shot : {Shot{GAME_MODE_02, 9, "board-relax.png"}, Shot{GAME_MODE_03, 14, "board-linker.png"},
                             Shot{GAME_MODE_01, 4, "board-relay.png"}}) {
        SCOPED_TRACE(shot.file);
        Prepare(shot.mode);
        StartPlay();
        for (int move = 0; move < shot.moves && m_pcBoard->GetBoardState() == BOARD_STATE_WAIT_INPUT; ++move) {
            const board_layer_test::SDrag d = ChooseDrag(Model(), move);
            Drag(d.fromX, d.fromY, d.toX, d.toY);
            StepUntilRest();
        }
        ASSERT_EQ(m_pcBoard->GetBoardState(), BOARD_STATE_WAIT_INPUT);
        // Caught in a drag that links: the finger a little off the cell's centre.
        const board_layer_test::SDrag d = ChooseDrag(Model(), shot.moves);
        touchBegan(0, CellCentre(d.fromX, d.fromY));
        step();
        touchMoved(0, CellCentre(d.toX, d.toY) + Vec2(14.f, -10.f));
        step(8);
        EXPECT_EQ(m_pcBoard->GetDragBatch()->getChildrenCount(), 1u);
        EXPECT_GT(m_pcBoard->GetArrowBatch()->getChildrenCount(), 0u) << "the drag links";

        // The board shows: beads on their tiles light up their cells' centres.
        engine_test::drawOneFrame();  // the one frame looked at
        int lit = 0;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const Vec2 p = CellCentre(x, y);
                const Color4B c = engine_test::RenderTestContext::pixel(int(p.x), int(p.y));
                lit += c.r + c.g + c.b > 120;
            }
        }
        EXPECT_GE(lit, 12);
        if (const char* dir = std::getenv("VELMO_SCREENSHOT_DIR")) {
            std::vector<uint8_t> rgba;
            ASSERT_TRUE(readFramebufferPixels(0, int(WIDTH), int(HEIGHT), rgba));
            EXPECT_TRUE(savePixelsAsPng(std::string(dir) + "/" + shot.file, rgba, int(WIDTH), int(HEIGHT), false));
        }
        touchEnded(0, CellCentre(d.toX, d.toY));
        step();
        StepUntilRest();
    }
}

}  // namespace
