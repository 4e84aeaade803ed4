/*
 * Checks how an atlas description, held as nested value maps, becomes a list of frames and the
 * name of a texture. Two helpers build a description that is accepted, and the tests then spoil
 * one part of it at a time. Only the first test goes through property list text; the others hand
 * the maps straight to the parser. A bad frame costs just that frame, while a bad description
 * fails the whole call. The 32 x 32 passed in is the texture's size, which frames must fit.
 */
#include "engine/render/AtlasDescription.h"

#include <gtest/gtest.h>

#include "engine/storage/PropertyList.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Width and height are those of the upright picture; a rotated frame covers h x w in the texture.
// The source size is derived from them, so 30 x 8 gives 34 x 14, which the first test expects
// back.
ValueMap frame(int x, int y, int w, int h, bool rotated = false) {
    ValueMap f;
    f["x"] = Value(x);
    f["y"] = Value(y);
    f["width"] = Value(w);
    f["height"] = Value(h);
    f["rotated"] = Value(rotated);
    f["offsetX"] = Value(1.5);
    f["offsetY"] = Value(-2.0);
    f["sourceWidth"] = Value(w + 4);
    f["sourceHeight"] = Value(h + 6);
    return f;
}

ValueMap atlasOf(ValueMap frames) {
    ValueMap metadata;
    metadata["textureFileName"] = Value("tex_bead.pvr.ccz");
    metadata["format"] = Value(ATLAS_FORMAT);
    ValueMap atlas;
    atlas["frames"] = Value(std::move(frames));
    atlas["metadata"] = Value(std::move(metadata));
    return atlas;
}

}  // namespace

TEST(AtlasDescription, ReadsFramesThroughAPropertyListRoundTrip) {
    ValueMap frames;
    frames["a.png"] = Value(frame(0, 0, 10, 20));
    frames["b.png"] = Value(frame(10, 0, 30, 8, true));  // covers 8 x 30 in the texture
    std::string xml;
    ASSERT_TRUE(writePropertyList(atlasOf(frames), xml));
    ValueMap atlas;
    ASSERT_TRUE(readPropertyList(xml, atlas));
    EXPECT_EQ(atlasTextureFileName(atlas), "tex_bead.pvr.ccz");

    std::vector<AtlasFrame> out;
    ASSERT_TRUE(parseAtlasFrames(atlas, 32, 32, out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].name, "b.png");
    EXPECT_TRUE(out[1].rotated);
    // The rect keeps the upright 30 x 8, though the frame covers 8 x 30. Only the bounds check
    // swaps the sides: 10 + 8 and 0 + 30 fit in 32, where an unswapped 10 + 30 would not.
    EXPECT_EQ(out[1].rect, Rect(10, 0, 30, 8));
    EXPECT_EQ(out[1].offset, Vec2(1.5f, -2.f));
    EXPECT_EQ(out[1].sourceSize, Size(34, 14));
}

TEST(AtlasDescription, SkipsBadFramesAndRejectsBadDescriptions) {
    ValueMap frames;
    frames["good.png"] = Value(frame(0, 0, 8, 8));
    frames["outside.png"] = Value(frame(30, 0, 8, 8));
    // Accepted in spite of its name: rotated, it covers 16 x 4, while unswapped sides would reach
    // 20 + 16 = 36 and be refused.
    frames["rotated outside.png"] = Value(frame(0, 20, 4, 16, true));  // 16 high when stored, 20+4 fits, 0+16 fits x
    frames["rotated too tall.png"] = Value(frame(0, 0, 40, 4, true));  // covers 4 x 40
    frames["zero size.png"] = Value(frame(0, 0, 0, 8));
    frames["negative.png"] = Value(frame(-1, 0, 8, 8));
    frames["not a dict.png"] = Value("frame");
    ValueMap missing = frame(0, 0, 8, 8);
    missing.erase("sourceWidth");
    frames["missing field.png"] = Value(missing);
    ValueMap text = frame(0, 0, 8, 8);
    text["x"] = Value("0");
    frames["string number.png"] = Value(text);
    ValueMap infinite = frame(0, 0, 8, 8);
    // The product is too large for a double and becomes infinity, which is a number by type but no
    // usable offset.
    infinite["offsetX"] = Value(1e300 * 1e10);
    frames["infinite offset.png"] = Value(infinite);

    engine_test::LogCapture log;
    std::vector<AtlasFrame> out;
    ASSERT_TRUE(parseAtlasFrames(atlasOf(frames), 32, 32, out));
    std::vector<std::string> names;
    for (const AtlasFrame& f : out) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"good.png", "rotated outside.png"}));
    // Ten frames go in and two come out, so each of the eight dropped ones logs exactly one line.
    EXPECT_EQ(log.lines().size(), 8u);

    ValueMap noFrames;
    EXPECT_FALSE(parseAtlasFrames(noFrames, 32, 32, out));
    ValueMap wrongFormat = atlasOf(frames);
    wrongFormat["metadata"].asValueMap()["format"] = Value(3);
    EXPECT_FALSE(parseAtlasFrames(wrongFormat, 32, 32, out));
    // The list still held two frames from the successful call, so this shows that a refused
    // description does not leave old frames behind.
    EXPECT_TRUE(out.empty());
}

TEST(AtlasDescription, TextureNameStaysBesideTheDescription) {
    // Two dots inside a name are harmless; a separator of either kind, or ".." as the whole name,
    // is refused. The last entry gives its length, 8, because the string would otherwise end at
    // the zero byte and become the acceptable "tex".
    const std::vector<std::pair<std::string, bool>> cases = {
        {"tex_bead.pvr.ccz", true},     {"tex..bead.pvr.ccz", true},
        {"../tex_bead.pvr.ccz", false}, {"..", false},
        {"atlases/tex.pvr.ccz", false}, {"/tmp/tex.pvr.ccz", false},
        {"..\\tex.pvr.ccz", false},     {std::string("tex\0.png", 8), false},
    };
    for (const auto& [name, accepted] : cases) {
        ValueMap atlas = atlasOf(ValueMap());
        atlas["metadata"].asValueMap()["textureFileName"] = Value(name);
        engine_test::LogCapture log;
        EXPECT_EQ(atlasTextureFileName(atlas), accepted ? name : std::string()) << name;
        EXPECT_EQ(log.empty(), accepted) << name;
    }
}
