// The host's --dump-scene and --dump-board: a seeded fixed-step run leaves
// both as JSON, and the same run twice leaves the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>  // std::system, to run the host as a person would
#include <fstream>
#include <iterator>
#include <string>

#include "support/JsonValue.h"

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Dumps {
    std::string scene;
    std::string board;
};

Dumps runAndDump(const std::string& name, const std::string& size) {
    const std::string dir = std::string(::testing::TempDir()) + "velmo-dump-" + name + "/";
    const std::string scene = dir + "scene.json", board = dir + "board.json";
    std::remove(scene.c_str());
    std::remove(board.c_str());
    const std::string command = std::string(VELMO_HOST) + " --headless --fixed-step --frames 90 --size " + size +
                                " --data-dir " + dir + " --dump-scene " + scene + " --dump-board " + board;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return {readText(scene), readText(board)};
}

TEST(HostDumps, ASeededFixedStepRunDumpsTheSameBytesTwice) {
    const Dumps first = runAndDump("first", "320x480");
    const Dumps second = runAndDump("second", "320x480");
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

}  // namespace
