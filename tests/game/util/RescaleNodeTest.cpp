// Fitting nodes into boxes.
#include "util/RescaleNode.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "support/FixedStepDirector.h"

namespace {

class RescaleNodeTest : public engine_test::FixedStepDirector {};

}  // namespace

TEST_F(RescaleNodeTest, TheTighterSideSetsOneUniformScale) {
    struct Case {
        float contentWidth, contentHeight, boxWidth, boxHeight, scale;
    };
    const Case cases[] = {
        {200, 100, 100, 100, 0.5f},  // width governs
        {100, 200, 100, 100, 0.5f},  // height governs
        {50, 50, 100, 300, 2.f},     // grows to fit
        {0, 100, 100, 50, 0.5f},     // no width: the height alone decides
        {0, 0, 100, 100, 3.f},       // nothing to fit: the old scale stays
    };
    for (const Case& c : cases) {
        engine::Node* node = engine::Node::create();
        node->setScale(3.f);
        node->setContentSize(engine::Size(c.contentWidth, c.contentHeight));
        EXPECT_EQ(node, RescaleNode(node, c.boxWidth, c.boxHeight));
        EXPECT_FLOAT_EQ(c.scale, node->getScaleX());
        EXPECT_FLOAT_EQ(c.scale, node->getScaleY());
    }
}
