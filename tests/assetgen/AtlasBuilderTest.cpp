#include "AtlasBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A picture of width x height with one opaque block at columns x0..x1 and
// rows y0..y1 (from the top), transparent elsewhere.
assetgen::Image blockPicture(int width, int height, int x0, int x1, int y0, int y1) {
    assetgen::Mask block(width, height);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) block.at(x, y) = 1.f;
    }
    assetgen::Image picture(width, height);
    picture.paint(block, assetgen::rgb(255, 255, 255));
    return picture;
}

double number(const engine::ValueMap& frame, const char* key) { return frame.at(key).asDouble(); }

}  // namespace

// A frame keeps only the pixels that show, and its offset puts them back
// where they stood: the kept rectangle's left and bottom edges in the
// picture (y up) are (source - kept) / 2 + offset, as a sprite places them.
TEST(AtlasBuilder, FramesKeepTheirVisiblePixelsAndWhereTheyStood) {
    struct Case {
        const char* name;
        int width, height, x0, x1, y0, y1;
        // Expected: kept size, and its left and bottom edge in the picture.
        int keptWidth, keptHeight, left, bottom;
    };
    const std::vector<Case> cases = {
        // Rows 1..2 from the top of 8 are rows 5..6 from the bottom.
        {"off_centre.png", 10, 8, 6, 8, 1, 2, 3, 2, 6, 5},
        {"centred.png", 9, 9, 3, 5, 3, 5, 3, 3, 3, 3},
        {"corner.png", 6, 4, 0, 0, 3, 3, 1, 1, 0, 0},
        // A nine-slice picture stays whole, its block where it was.
        {"ui_main_9parts_off_centre.png", 10, 8, 6, 8, 1, 2, 10, 8, 0, 0},
    };
    std::vector<assetgen::NamedPicture> pictures;
    for (const Case& c : cases) pictures.push_back({c.name, blockPicture(c.width, c.height, c.x0, c.x1, c.y0, c.y1)});
    assetgen::BuiltAtlas atlas;
    ASSERT_TRUE(assetgen::buildAtlas("test.png", pictures, atlas));
    const engine::ValueMap& frames = atlas.description.at("frames").asValueMap();
    for (const Case& c : cases) {
        const engine::ValueMap& frame = frames.at(c.name).asValueMap();
        EXPECT_EQ(number(frame, "width"), c.keptWidth) << c.name;
        EXPECT_EQ(number(frame, "height"), c.keptHeight) << c.name;
        EXPECT_EQ(number(frame, "sourceWidth"), c.width) << c.name;
        EXPECT_EQ(number(frame, "sourceHeight"), c.height) << c.name;
        EXPECT_DOUBLE_EQ((c.width - c.keptWidth) * 0.5 + number(frame, "offsetX"), c.left) << c.name;
        EXPECT_DOUBLE_EQ((c.height - c.keptHeight) * 0.5 + number(frame, "offsetY"), c.bottom) << c.name;
        // The packed pixels are the block's: opaque from corner to corner.
        const int x = int(number(frame, "x")), y = int(number(frame, "y"));
        const int dx = c.x0 - c.left, dy = c.y0 - (c.height - c.bottom - c.keptHeight);
        EXPECT_FLOAT_EQ(atlas.texture.alpha(x + dx, y + dy), 1.f) << c.name;
        EXPECT_FLOAT_EQ(atlas.texture.alpha(x + dx + c.x1 - c.x0, y + dy + c.y1 - c.y0), 1.f) << c.name;
    }
}

// A square frame of opaque border pixels: its clear centre, less a pixel
// each way that filtering mixes in, is a hole the sprite need not cover;
// one too small to pay for four quads is left out.
TEST(AtlasBuilder, AClearCentreBecomesAHoleWhereFilteringNeverReaches) {
    struct Case {
        const char* name;
        int size, border;
        int hole;  // expected side, centred; 0 for none
    };
    // 20 with a border of 3: clear 3..16, less one: 4..15, 12 of 20 (over an eighth).
    // 12 with a border of 4: 5..6, 4 pixels of 144 (under an eighth).
    const std::vector<Case> cases = {{"wide.png", 20, 3, 12}, {"narrow.png", 12, 4, 0}};
    std::vector<assetgen::NamedPicture> pictures;
    for (const Case& c : cases) {
        assetgen::Mask ring(c.size, c.size);
        for (int y = 0; y < c.size; ++y) {
            for (int x = 0; x < c.size; ++x) {
                const bool inside = x >= c.border && y >= c.border && x < c.size - c.border && y < c.size - c.border;
                ring.at(x, y) = inside ? 0.f : 1.f;
            }
        }
        assetgen::Image picture(c.size, c.size);
        picture.paint(ring, assetgen::rgb(255, 255, 255));
        pictures.push_back({c.name, picture});
    }
    assetgen::BuiltAtlas atlas;
    ASSERT_TRUE(assetgen::buildAtlas("test.png", pictures, atlas));
    const engine::ValueMap& frames = atlas.description.at("frames").asValueMap();
    for (const Case& c : cases) {
        const engine::ValueMap& frame = frames.at(c.name).asValueMap();
        if (c.hole == 0) {
            EXPECT_EQ(frame.count("holeWidth"), 0u) << c.name;
            continue;
        }
        const double corner = (c.size - c.hole) / 2.0;
        EXPECT_EQ(number(frame, "holeX"), corner) << c.name;
        EXPECT_EQ(number(frame, "holeY"), corner) << c.name;
        EXPECT_EQ(number(frame, "holeWidth"), c.hole) << c.name;
        EXPECT_EQ(number(frame, "holeHeight"), c.hole) << c.name;
    }
}
