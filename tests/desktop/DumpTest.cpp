// The host's --dump-scene and --dump-board: a seeded fixed-step run leaves
// both as JSON, and the same run twice leaves the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>  // std::system, to run the host as a person would
#include <fstream>
#include <iterator>
#include <string>

#include "support/JsonValue.h"
#include "support/ScratchDirectory.h"

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Dumps {
    std::string scene;
    std::string board;
};

// Each run in a fresh data directory of its own.
Dumps runAndDump(const std::string& size, int frames = 90) {
    const ScratchDirectory scratch;
    const std::string dir = scratch.file("data/");
    const std::string scene = scratch.file("scene.json"), board = scratch.file("board.json");
    const std::string command = std::string(VELMO_HOST) + " --headless --fixed-step --frames " +
                                std::to_string(frames) + " --size " + size + " --data-dir " + dir + " --dump-scene " +
                                scene + " --dump-board " + board;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return {readText(scene), readText(board)};
}

TEST(HostDumps, ASeededFixedStepRunDumpsTheSameBytesTwice) {
    const Dumps first = runAndDump("320x480");
    const Dumps second = runAndDump("320x480");
    ASSERT_FALSE(first.scene.empty());
    ASSERT_FALSE(first.board.empty());
    EXPECT_EQ(first.scene, second.scene);
    EXPECT_EQ(first.board, second.board);

    std::string error;
    auto scene = test_support::parseJson(first.scene, &error);
    ASSERT_TRUE(scene) << error;
    EXPECT_EQ((*scene)["version"].number, 1);
    EXPECT_EQ((*scene)["scene"]["kind"].text, "Scene");
    EXPECT_EQ((*scene)["scene"]["contentSize"][0].number, 320);
    // The game's design is 640 points wide: each screen point is two design points here.
    EXPECT_EQ((*scene)["scales"]["designPerPoint"].number, 2);
    auto board = test_support::parseJson(first.board, &error);
    ASSERT_TRUE(board) << error;
    EXPECT_EQ((*board)["version"].number, 1);
}

// The world position (points) of the button whose picture is frame, found
// by walking the dump as a layout tool would.
const test_support::JsonValue* findButton(const test_support::JsonValue& node, const std::string& frame) {
    for (const test_support::JsonValue& child : node["children"].items) {
        if (child["frame"].text == frame) return &node;
        if (const test_support::JsonValue* found = findButton(child, frame)) return found;
    }
    return nullptr;
}

struct TitleCase {
    float width, height;
};

TEST(HostDumps, TheTitleScreensButtonsStandWhereTheLayoutPutsThem) {
    for (const TitleCase c : {TitleCase{640, 960}, TitleCase{1080, 1920}}) {
        const std::string size = std::to_string(int(c.width)) + "x" + std::to_string(int(c.height));
        SCOPED_TRACE(size);
        const std::string text = runAndDump(size, 150).scene;
        std::string error;
        auto dump = test_support::parseJson(text, &error);
        ASSERT_TRUE(dump) << error;

        // The title layout in design pixels over s, the content scale factor.
        const float s = std::max(640.f / c.width, 960.f / c.height);
        const float hud = 760.f / s, banner = 100.f / s;
        const float b = (c.height - hud) * 0.5f;
        const float m = std::max(0.f, (c.height - 2.f * banner - hud) * 0.5f);
        const float yMode = hud / 2.f - 120.f / s + 0.2f * m;
        const struct {
            const char* frame;
            float x, y;  // in the title root, which sits b above the screen's bottom
        } buttons[] = {
            {"ui_main_button_gamemode_help.png", c.width / 2.f + 134.f / s, yMode + 48.f / s},
            {"ui_main_button_gamemode_relax.png", c.width / 2.f - 89.f / s, yMode - 48.f / s},
            {"ui_main_button_gamemode_linker.png", c.width / 2.f + 89.f / s, yMode - 48.f / s},
            {"ui_main_button_title_hiscore.png", 62.f / s, 62.f / s - b},
        };
        for (const auto& button : buttons) {
            SCOPED_TRACE(button.frame);
            const test_support::JsonValue* item = findButton((*dump)["scene"], button.frame);
            ASSERT_NE(item, nullptr);
            EXPECT_NEAR((*item)["world"]["points"][0].number, button.x, 0.01);
            EXPECT_NEAR((*item)["world"]["points"][1].number, button.y + b, 0.01);
            EXPECT_NEAR((*item)["world"]["design"][0].number, button.x * s, 0.01);
        }
    }
}

}  // namespace
