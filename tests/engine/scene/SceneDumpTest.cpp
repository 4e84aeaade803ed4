/*
 * Builds a small node tree, dumps it to JSON and parses the text back, so the checks look at
 * values rather than at layout. One test follows draw order, node fields and world positions
 * through the dump, another compares raw bytes of repeated dumps, and the last passes no scene at
 * all. The tests share only makeTree(), which builds new nodes on each call.
 */
#include "engine/scene/SceneDump.h"

#include <gtest/gtest.h>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Node.h"
#include "support/JsonValue.h"

using namespace engine;
using test_support::JsonValue;
using test_support::parseJson;

namespace {

// Plain pointers that neither retain nor release the nodes.
struct Tree {
    Node* root;
    Node* front;
    Node* behind;
    ClippingNode* clipper;
};

// The children are added with z 3, 1 and -2, the reverse of their draw order, so a dump in order
// of adding would fail. The quotes in the name need escaping in JSON, and 0.1f has no exact binary
// form.
Tree makeTree() {
    Tree tree{};
    tree.root = Node::create();
    tree.root->setPosition(100.f, 50.f);
    tree.root->setScale(2.f);
    tree.front = Node::create();
    tree.front->setName("front \"quoted\"");
    tree.front->setPosition(10.f, 0.1f);
    tree.behind = Node::create();
    tree.behind->setTag(7);
    tree.clipper = ClippingNode::create(DrawNode::create());
    tree.clipper->setInverted(true);
    tree.root->addChild(tree.front, 3);
    tree.root->addChild(tree.clipper, 1);
    tree.root->addChild(tree.behind, -2);
    return tree;
}

}  // namespace

TEST(SceneDump, ChildrenComeInDrawOrderWithTheirFieldsAsHeld) {
    Tree tree = makeTree();
    std::string error;
    // Two different scales, so that mixing up design and pixel units would show.
    auto dump = parseJson(dumpSceneAsJson(tree.root, SceneDumpScales{1.5f, 2.f}), &error);
    ASSERT_TRUE(dump) << error;
    EXPECT_EQ((*dump)["version"].number, SCENE_DUMP_VERSION);
    const JsonValue& scene = (*dump)["scene"];
    EXPECT_EQ(scene["kind"].text, "Node");
    ASSERT_EQ(scene["children"].size(), 3u);
    // Only the child with z -2 is drawn before its parent.
    EXPECT_EQ(scene["childrenBehind"].number, 1);
    EXPECT_EQ(scene["children"][0]["tag"].number, 7);
    EXPECT_EQ(scene["children"][1]["kind"].text, "ClippingNode");
    EXPECT_TRUE(scene["children"][1]["inverted"].flag);
    EXPECT_EQ(scene["children"][1]["stencil"]["kind"].text, "DrawNode");

    const JsonValue& front = scene["children"][2];
    EXPECT_EQ(front["name"].text, "front \"quoted\"");
    // 0.1f is written so that it reads back as the same float, not rounded.
    EXPECT_EQ(static_cast<float>(front["position"][1].number), 0.1f);
    // World: the root's position plus twice the child's offset.
    EXPECT_FLOAT_EQ(front["world"]["points"][0].number, 120.f);
    // Each unit is scaled from points on its own: 120 * 1.5 = 180 here and 120 * 2 = 240 below,
    // not 180 * 2.
    EXPECT_FLOAT_EQ(front["world"]["design"][0].number, 180.f);
    EXPECT_FLOAT_EQ(front["world"]["pixels"][0].number, 240.f);
}

TEST(SceneDump, TheSameTreeDumpsToTheSameBytes) {
    Tree first = makeTree();
    // Equal nodes at other addresses: the dump may not depend on pointers or on anything else that
    // differs between two builds.
    Tree second = makeTree();
    const std::string a = dumpSceneAsJson(first.root, SceneDumpScales{});
    EXPECT_EQ(a, dumpSceneAsJson(first.root, SceneDumpScales{}));
    EXPECT_EQ(a, dumpSceneAsJson(second.root, SceneDumpScales{}));
}

// A null root still gives a valid document, with null as its scene.
TEST(SceneDump, NoSceneIsNull) {
    auto dump = parseJson(dumpSceneAsJson(nullptr, SceneDumpScales{}));
    ASSERT_TRUE(dump);
    EXPECT_TRUE((*dump)["scene"].isNull());
}
