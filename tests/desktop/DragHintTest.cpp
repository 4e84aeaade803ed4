// The H key's drag hint in the launched game: the glove appears on the
// board's parent and moves along the suggested drag's finger path, nothing
// on the board changes and no Relax move is counted, and after two seconds
// the glove is gone; off the board (the title screen) there is no hint.
#include <gtest/gtest.h>

#include "Autoplay.h"
#include "autoplay/BoardView.h"
#include "board_layer/TrackBoardLayer.h"
#include "board_model/TrackUserData.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDTitleScreen.h"
#include "support/RenderedAssets.h"
#include "support/scene/PlayScreenFixture.h"
#include "ui/MenuItemSpriteBounce.h"

namespace {

using scene_test::PlayScreen;

class DragHint : public PlayScreen {
protected:
    engine::Node* Glove() const { return Board()->getParent()->getChildByTag(0x48494e54); }
};

TEST_F(DragHint, TheGloveShowsTheDragForTwoSecondsAndTouchesNothing) {
    WriteSettings({{"TotalPlayGlobal", 1}});  // a returning player: no welcome
    LaunchToTrackScene();
    ShowDragHint();
    EXPECT_EQ(Glove(), nullptr) << "a hint on the title screen";

    StartFromTitle(HUD()->GetTitleRoot()->GetRelaxButton());
    Drag(0, 0, 1, 0);  // the first touch starts the round; this drag makes its first move
    ASSERT_TRUE(StepUntil([&] { return Board()->Rules().GetBoardState() == BOARD_STATE_WAIT_INPUT; }, 600));
    const SBoardView before = ReadBoardView(*Model());

    ShowDragHint();
    ASSERT_NE(Glove(), nullptr);
    const engine::Vec2 start = Glove()->getPosition();
    Step(60);
    ASSERT_NE(Glove(), nullptr);
    engine_test::drawOneFrame();
    SaveDocsShot("drag-hint");
    EXPECT_FALSE(Glove()->getPosition().x == start.x && Glove()->getPosition().y == start.y) << "the glove stood";
    const SBoardView during = ReadBoardView(*Model());
    EXPECT_TRUE(std::equal(std::begin(before.anPhase), std::end(before.anPhase), std::begin(during.anPhase)));
    EXPECT_EQ(during.nScore, before.nScore) << "the hint counted a move";
    Step(75);
    EXPECT_EQ(Glove(), nullptr);
}

// Where the glove's fingertip is on the screen: the middle of its top edge.
engine::Vec2 Fingertip(const engine::Node* glove) {
    const engine::Size size = glove->getContentSize();
    return glove->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height));
}

TEST_F(DragHint, AFingerWhereTheGlovePointsMakesTheDrag) {
    WriteSettings({{"TotalPlayGlobal", 1}});
    LaunchToTrackScene();
    StartFromTitle(HUD()->GetTitleRoot()->GetRelaxButton());
    Drag(0, 0, 1, 0);
    ASSERT_TRUE(StepUntil([&] { return Board()->Rules().GetBoardState() == BOARD_STATE_WAIT_INPUT; }, 600));
    const int32_t nMoves = Model()->m_sActiveData.GetScore();

    ShowDragHint();
    ASSERT_NE(Glove(), nullptr);
    // The way starts on the middle of the dragged bead's cell.
    const engine::Vec2 tip = Fingertip(Glove());
    const engine::Vec2 local = Board()->convertToNodeSpace(tip);
    const int x = static_cast<int>((local.x - Board()->GetBoardLeft()) / Board()->GetCellWidth());
    const int y = static_cast<int>((local.y - Board()->GetBoardBottom()) / Board()->GetCellHeight());
    ASSERT_TRUE(x >= 0 && x < 4 && y >= 0 && y < 4) << "the fingertip is off the board";
    const engine::Vec2 centre = Board()->GetCellCentre(x, y);
    EXPECT_NEAR(local.x, centre.x, 2.f);
    EXPECT_NEAR(local.y, centre.y, 2.f) << "the fingertip is off the middle of its cell";

    // A finger that follows the fingertip to the end of its way.
    Finger(engine::TouchPhase::Began, tip);
    ASSERT_NE(Board()->GetDraggedBead(0), nullptr) << "no bead under the fingertip";
    EXPECT_EQ(Board()->GetDraggedBead(0)->nX, x);
    EXPECT_EQ(Board()->GetDraggedBead(0)->nY, y);
    engine::Vec2 last = tip;
    for (int frame = 0; frame < 300 && Glove() != nullptr && Glove()->getOpacity() == 255; ++frame) {
        last = Fingertip(Glove());
        Finger(engine::TouchPhase::Moved, last);
    }
    Finger(engine::TouchPhase::Ended, last);
    ASSERT_TRUE(StepUntil([&] { return Board()->Rules().GetBoardState() == BOARD_STATE_WAIT_INPUT; }, 600));
    EXPECT_EQ(Model()->m_sActiveData.GetScore(), nMoves + 1) << "the hint's drag made no move";
}

}  // namespace
