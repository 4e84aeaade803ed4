// The H key's drag hint in the launched game: the glove appears on the
// board's parent and moves along the suggested drag's finger path, nothing
// on the board changes and no Relax move is counted, and after two seconds
// the glove is gone; off the board (the title screen) there is no hint.
#include <gtest/gtest.h>

#include "Autoplay.h"
#include "autoplay/BoardView.h"
#include "board_layer/TrackBoardLayer.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDTitleScreen.h"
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
    SaveDocsShot("drag-hint");
    EXPECT_FALSE(Glove()->getPosition().x == start.x && Glove()->getPosition().y == start.y) << "the glove stood";
    const SBoardView during = ReadBoardView(*Model());
    EXPECT_TRUE(std::equal(std::begin(before.anPhase), std::end(before.anPhase), std::begin(during.anPhase)));
    EXPECT_EQ(during.nScore, before.nScore) << "the hint counted a move";
    Step(75);
    EXPECT_EQ(Glove(), nullptr);
}

}  // namespace
