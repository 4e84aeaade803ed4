// The host's --screenshot: a headless run leaves a PNG of its last frame,
// the size of the window and with something drawn on it.
#include <gtest/gtest.h>

#include <cstdlib>  // std::system, to run the host as a person would
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/render/PngCodec.h"
#include "support/ScratchDirectory.h"

namespace {

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HostScreenshot, HeadlessRunWritesTheLastFrame) {
    const ScratchDirectory scratch;
    const std::string path = scratch.file("shot.png");
    const std::string command = std::string(VELMO_HOST) + " --headless --fixed-step --frames 30 --size 320x480" +
                                " --data-dir " + scratch.file("data/") + " --screenshot " + path;
    ASSERT_EQ(std::system(command.c_str()), 0);

    const std::vector<uint8_t> png = readFile(path);
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(engine::decodePng(png.data(), png.size(), rgba, width, height));
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 480);
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        colours.insert(uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 1u) << "the frame is one flat colour";
}

TEST(HostScreenshot, UnwritablePathFailsTheRun) {
    const ScratchDirectory scratch;
    const std::string command = std::string(VELMO_HOST) + " --headless --fixed-step --frames 2 --data-dir " +
                                scratch.file("data/") + " --screenshot /nonexistent-dir/shot.png";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
