// test-label: render
// How a bead looks: the pictures each builder adds and their stacking, the
// glowless phase-1 bead, phases clamped into range, the phase marks on the
// numbers while they are on, and the red that phases 14 to 17 share with
// phase 0 (pixels read back from composed beads).
#include "board_layer/EntityHelper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "board_model/BoardTables.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "persistence/CommonUserData.h"
#include "support/RenderTestContext.h"
#include "support/board_layer/BoardLayerFixture.h"

using namespace engine;
using board_layer_test::BoardLayerFixture;

namespace {

// The builders hang a bead's pictures in a holder node under fixed tags, and the tests read them
// back by tag. Most of them look only at the node tree; the last one also draws and reads pixels.
class EntityHelperTest : public BoardLayerFixture {
protected:
    // A fresh node for each bead: the builders use the same tags 1 to 5 every time, so two beads
    // in one holder could not be told apart by tag.
    Node* Holder() {
        Node* pHolder = Node::create();
        scene()->addChild(pHolder);
        return pHolder;
    }
    // A missing child gives false, not a crash. The cast is unchecked, so the tag must belong to a
    // Sprite.
    static bool Shows(Node* pHolder, int tag, const char* picture) {
        auto* pSprite = static_cast<Sprite*>(pHolder->getChildByTag(tag));
        return pSprite != nullptr &&
               pSprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName(picture));
    }
    // Collects the tags in child order and checks on the way that each child's z-order equals its
    // tag. Child order is stacking order only if the children were added that way or have been
    // sorted. The check is an EXPECT because a fatal ASSERT cannot be used in a function that
    // returns a value.
    static std::vector<int> Tags(Node* pHolder) {
        std::vector<int> tags;
        for (Node* pChild : pHolder->getChildren()) {
            EXPECT_EQ(pChild->getLocalZOrder(), pChild->getTag());
            tags.push_back(pChild->getTag());
        }
        return tags;
    }
    CEntityHelper* Helper() { return CEntityHelper::getInstance(); }
};

TEST_F(EntityHelperTest, ThePhaseOneBeadIsBlackAndHasNoGlows) {
    Node* pHolder = Holder();
    Helper()->CreateBeadSurfacerMainForHolder(1, pHolder);
    Helper()->CreateBeadFrameMainForHolder(1, pHolder);
    Helper()->CreateBeadBodyMainForHolder(1, pHolder);
    // Both glow builders are called as for other phases but must add nothing for phase 1, which is
    // why tags 2 and 4 are absent from the list below.
    Helper()->CreateBeadFrameGlowForHolder(1, pHolder);
    Helper()->CreateBeadBodyGlowForHolder(1, pHolder);
    EXPECT_EQ(Tags(pHolder), (std::vector<int>{1, 3, 5}));
    EXPECT_TRUE(pHolder->getChildByTag(1)->getColor() == Color3B(0, 0, 0));
    EXPECT_EQ(pHolder->getChildByTag(3)->getOpacity(), BEAD_MAIN_OPACITY);
    EXPECT_TRUE(Shows(pHolder, 5, BEAD_BODY_MAIN_PHASE_PNG_ARR[1]));

    Node* pTwo = Holder();
    Helper()->CreateBeadCompleteSetForHolder(2, pTwo, nullptr);
    // The list below is compared in stacking order, so it must not depend on the order in which
    // the builder adds its pictures.
    pTwo->sortAllChildren();
    EXPECT_EQ(Tags(pTwo), (std::vector<int>{1, 2, 3, 4, 5})) << "disc, frame glow, line, number glow, number";
    EXPECT_TRUE(pTwo->getChildByTag(4)->getColor() == PHASE_COLOR[2]);
}

TEST_F(EntityHelperTest, CompleteSetsClampTheirPhaseAndTakeAnotherPhasesColours) {
    struct Case {
        int phase;
        int shown;
    };
    // Both ends of the range and a value beyond each: -3 must look like 0, and 40 like 17, in
    // picture and in colour.
    for (const Case& c : {Case{-3, 0}, Case{0, 0}, Case{17, 17}, Case{40, 17}}) {
        SCOPED_TRACE(c.phase);
        Node* pHolder = Holder();
        Helper()->CreateBeadCompleteSetForHolder(c.phase, pHolder, nullptr);
        EXPECT_TRUE(Shows(pHolder, 5, BEAD_BODY_MAIN_PHASE_PNG_ARR[c.shown]));
        EXPECT_TRUE(pHolder->getChildByTag(1)->getColor() == PHASE_COLOR[c.shown]);
    }
    // Tinted by phase 9: glows even for phase 1, each over its line.
    const int colour = 9;
    Node* pHolder = Holder();
    Helper()->CreateBeadCompleteSetForHolder(1, pHolder, &colour);
    EXPECT_TRUE(Shows(pHolder, 3, "tex_bead_frame_glow.png"));
    EXPECT_TRUE(Shows(pHolder, 4, BEAD_BODY_MAIN_PHASE_PNG_ARR[1]));
    EXPECT_TRUE(Shows(pHolder, 5, BEAD_BODY_GLOW_PHASE_PNG_ARR[1]));
    // With a tint the glows move on top: the line's glow is at 3 and the number's at 5, with the
    // plain number at 4. The disc and both glows take the tint, while the number picture still
    // comes from phase 1.
    for (int tag : {1, 3, 5}) EXPECT_TRUE(pHolder->getChildByTag(tag)->getColor() == PHASE_COLOR[colour]) << tag;
}

// With the phase marks on, the number of every bead from phase 2 up carries
// its phase's mark, whichever builder made it; the black bead, the x2 bead
// and every bead with the marks off carry none.
TEST_F(EntityHelperTest, NumbersCarryTheirPhasesMarkOnlyWhileTheMarksAreOn) {
    // The mark is a child of the number sprite, not of the holder, so it has to be looked up in
    // two steps.
    auto markOf = [](Node* pHolder, int numberTag) -> Sprite* {
        Node* pNumber = pHolder->getChildByTag(numberTag);
        return pNumber ? dynamic_cast<Sprite*>(pNumber->getChildByTag(CEntityHelper::BEAD_MARK_TAG)) : nullptr;
    };
    // The phase is padded to two digits: 5 gives tex_bead_mark_phase_05.png.
    auto markName = [](int phase) {
        char name[64];
        std::snprintf(name, sizeof name, "tex_bead_mark_phase_%02d.png", phase);
        return std::string(name);
    };
    const int colour = 9;
    // The setting is changed before any bead of the pass is built, and each pass builds new ones,
    // so no bead is left over from the other setting.
    for (int on : {0, 1}) {
        Common().SetSettingPhaseMarks(on);
        struct Case {
            int phase;
            int marked;  // the phase whose mark shows, 0 for none
        };
        // Phase 40 must carry the mark of 17: the mark follows the clamped phase, also when the
        // number builder is called alone.
        for (const Case& c : {Case{1, 0}, Case{2, 2}, Case{5, 5}, Case{14, 14}, Case{17, 17}, Case{40, 17}}) {
            SCOPED_TRACE("phase " + std::to_string(c.phase) + (on ? ", marks on" : ", marks off"));
            Node* pBody = Holder();
            Helper()->CreateBeadBodyMainForHolder(c.phase, pBody);
            Node* pWhole = Holder();
            Helper()->CreateBeadCompleteSetForHolder(c.phase, pWhole, nullptr);
            Node* pTinted = Holder();
            Helper()->CreateBeadCompleteSetForHolder(c.phase, pTinted, &colour);
            // The tinted set has its plain number at tag 4, since the glow takes 5 there; the mark
            // belongs to the plain number.
            const std::pair<Node*, int> numbers[] = {{pBody, 5}, {pWhole, 5}, {pTinted, 4}};
            for (const auto& [pHolder, tag] : numbers) {
                Sprite* pMark = markOf(pHolder, tag);
                if (!on || c.marked == 0) {
                    EXPECT_EQ(pMark, nullptr);
                    continue;
                }
                ASSERT_NE(pMark, nullptr);
                EXPECT_TRUE(
                    Shows(pHolder->getChildByTag(tag), CEntityHelper::BEAD_MARK_TAG, markName(c.marked).c_str()));
                // It fades with its number.
                pHolder->getChildByTag(tag)->setOpacity(100);
                // Displayed opacity is the mark's own opacity scaled by its parent's, so exactly
                // 100 means that the number passes its opacity down and the mark itself is at full
                // opacity.
                EXPECT_EQ(pMark->getDisplayedOpacity(), 100);
            }
            // Nothing else in the holder changes.
            EXPECT_EQ(Tags(pBody), (std::vector<int>{5}));
        }
    }
    Common().SetSettingPhaseMarks(1);
    Node* pX2 = Holder();
    Sprite* pNumber = nullptr;
    // Phase 14 carries a mark on an ordinary bead, as the cases above show, so a bare number here
    // is down to the x2 builder and not to the phase.
    Helper()->CreateBeadX2ForHolder(14, pX2, pNumber);
    ASSERT_NE(pNumber, nullptr);
    EXPECT_EQ(pNumber->getChildrenCount(), 0u) << "the x2 bead shows no phase";
}

// The number comes back through the last argument and is the very child at tag 5, so a caller can
// work on it without a lookup. The glow at tag 2 takes the colour of the phase passed in.
TEST_F(EntityHelperTest, TheX2BeadHandsBackItsNumber) {
    Node* pHolder = Holder();
    Sprite* pNumber = nullptr;
    Helper()->CreateBeadX2ForHolder(14, pHolder, pNumber);
    ASSERT_NE(pNumber, nullptr);
    EXPECT_EQ(pHolder->getChildByTag(5), pNumber);
    EXPECT_TRUE(Shows(pHolder, 4, "tex_bead_body_main_bonus_x2_glow.png"));
    EXPECT_TRUE(pHolder->getChildByTag(2)->getColor() == PHASE_COLOR[14]);
}

// The margins are fixed amounts, not a scale. For 100 x 50 the round frame's surfacer loses 4 each
// way (96 x 46), its main line gains 5 (105 x 55) and its glow 8 (108 x 58). The plain rectangle
// keeps the surfacer at the given size and its glow gains 6.
TEST_F(EntityHelperTest, NeonFramesGrowAroundTheGivenSize) {
    NineSliceSprite *pSurfacer = nullptr, *pGlow = nullptr, *pMain = nullptr;
    Helper()->CreateNeonRoundRectForHolder(Size(100, 50), Vec2(7, 9), pSurfacer, pGlow, pMain);
    ASSERT_TRUE(pSurfacer && pGlow && pMain);
    EXPECT_TRUE(pSurfacer->getContentSize() == Size(96, 46));
    EXPECT_TRUE(pMain->getContentSize() == Size(105, 55));
    EXPECT_TRUE(pGlow->getContentSize() == Size(108, 58));
    EXPECT_TRUE(pGlow->getPosition() == Vec2(7, 9));
    // The same three pointers are overwritten, so the checks after this call see only the
    // rectangle's sprites.
    Helper()->CreateNeonRectangleForHolder(Size(100, 50), Vec2(), pSurfacer, pGlow, pMain);
    EXPECT_TRUE(pSurfacer->getContentSize() == Size(100, 50));
    EXPECT_TRUE(pGlow->getContentSize() == Size(106, 56));
}

TEST_F(EntityHelperTest, PhasesFourteenToSeventeenShareTheRedOfPhaseZero) {
    // The result is read from pixels, so drawing has to be on before the step that follows the
    // placing of the beads.
    EnableDrawing();
    // Six beads in a row; each read on its disc below the number, inside the frame line.
    const int phases[] = {0, 14, 15, 16, 17, 5};
    std::vector<Color4B> read;
    for (int i = 0; i < 6; ++i) {
        Node* pHolder = Holder();
        Helper()->CreateBeadCompleteSetForHolder(phases[i], pHolder, nullptr);
        pHolder->setPosition(60.f + 100.f * i, 300.f);
    }
    step();
    for (int i = 0; i < 6; ++i) {
        // The same spot on each bead, 36 below its centre: bead 0 is read at (60, 264) and bead 5
        // at (560, 264).
        read.push_back(engine_test::RenderTestContext::pixel(60 + 100 * i, 300 - 36));
    }
    // Makes sure that a red disc was really drawn; on an empty picture the equal readings below
    // would prove nothing.
    EXPECT_GT(read[0].r, 100);
    EXPECT_LT(read[0].g, read[0].r / 2);
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(read[i] == read[0]) << "phase " << phases[i];
    // The counter-check: phase 5 must read differently, or the sameness of the others could come
    // from a spot that shows no phase colour.
    EXPECT_FALSE(read[5] == read[0]) << "phase 5 is green";
}

}  // namespace
