// test-label: render
#include "engine/render/SpriteFrameCache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>  // mkdir

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureContainer.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PropertyList.h"
#include "support/LogCapture.h"
#include "support/RenderTestContext.h"
#include "support/ScratchDirectory.h"

using namespace engine;

namespace {

// Describes an untrimmed frame: zero offsets and a source size equal to the picture's own. Width
// and height are those of the upright picture, so a rotated 16 x 8 frame covers 8 x 16 in the
// atlas.
ValueMap frame(int x, int y, int w, int h, bool rotated) {
    ValueMap f;
    f["x"] = Value(x);
    f["y"] = Value(y);
    f["width"] = Value(w);
    f["height"] = Value(h);
    f["rotated"] = Value(rotated);
    f["offsetX"] = Value(0.0);
    f["offsetY"] = Value(0.0);
    f["sourceWidth"] = Value(w);
    f["sourceHeight"] = Value(h);
    return f;
}

// Writes a 32 x 16 white texture and a property list with two frames into a scratch folder before
// each test. A fatal failure in SetUp() keeps the test body from running, so the tests can rely on
// both files being there.
class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<uint8_t> rgba(32 * 16 * 4, 255);
        std::vector<uint8_t> container;
        ASSERT_TRUE(encodeTextureContainer(rgba.data(), 32, 16, nullptr, container));
        ASSERT_TRUE(writeFileAtomically(dir.file("atlas.pvr.ccz"), container.data(), container.size()));
        ValueMap frames;
        frames["one.png"] = Value(frame(0, 0, 10, 16, false));
        frames["two.png"] = Value(frame(10, 0, 16, 8, true));
        ValueMap metadata;
        metadata["textureFileName"] = Value("atlas.pvr.ccz");  // beside the plist
        metadata["format"] = Value(1);
        ValueMap atlas;
        atlas["frames"] = Value(frames);
        atlas["metadata"] = Value(metadata);
        ASSERT_TRUE(writePropertyListFile(atlas, dir.file("atlas.plist")));
    }
    void TearDown() override {
        // Both caches are singletons that outlive a test. Without this, frames and textures loaded
        // by one test could answer the lookups of the next.
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
    }
    ScratchDirectory dir;
};

}  // namespace

TEST_F(SpriteFrameCacheTest, LoadsFramesOfAnAtlasAndItsTexture) {
    ASSERT_RENDER_CONTEXT();
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile(dir.file("atlas.plist")));
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(dir.file("atlas.plist")));
    SpriteFrame* one = cache->getSpriteFrameByName("one.png");
    SpriteFrame* two = cache->getSpriteFrameByName("two.png");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->getTexture(), two->getTexture());
    EXPECT_EQ(one->getTexture()->getPixelsWide(), 32);
    EXPECT_EQ(two->getRectInPixels(), Rect(10, 0, 16, 8));
    EXPECT_TRUE(two->isRotated());
    EXPECT_EQ(two->getOriginalSizeInPixels(), Size(16, 8));

    // Removal goes by the same path that was used for loading, and takes the frames and the loaded
    // mark with it.
    cache->removeSpriteFramesFromFile(dir.file("atlas.plist"));
    // The capture starts after the removal, so the line it expects is not one written while
    // removing the frames.
    engine_test::LogCapture log;
    EXPECT_EQ(cache->getSpriteFrameByName("one.png"), nullptr);
    EXPECT_FALSE(log.empty());
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(dir.file("atlas.plist")));
}

TEST_F(SpriteFrameCacheTest, RefusesAtlasesWithoutUsableTextureOrDescription) {
    ASSERT_RENDER_CONTEXT();
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    const char notPlist[] = "<html>no</html>";
    // One is taken off the size because sizeof counts the closing zero of the string, which does
    // not belong in the file.
    ASSERT_TRUE(writeFileAtomically(dir.file("broken.plist"), notPlist, sizeof notPlist - 1));
    // This list can be read and has a frames entry, but no metadata to name a texture, so it must
    // be refused for that alone.
    ValueMap noTexture;
    noTexture["frames"] = Value(ValueMap());
    ASSERT_TRUE(writePropertyListFile(noTexture, dir.file("untextured.plist")));
    for (const char* name : {"missing.plist", "broken.plist", "untextured.plist"}) {
        engine_test::LogCapture log;
        EXPECT_FALSE(cache->addSpriteFramesWithFile(dir.file(name))) << name;
        EXPECT_FALSE(log.empty()) << name;
    }
    engine_test::LogCapture log;
    // A texture path given by the caller wins over the one named in the list: the atlas's own
    // texture exists, yet loading must fail and not fall back to it.
    EXPECT_FALSE(cache->addSpriteFramesWithFile(dir.file("atlas.plist"), dir.file("absent.pvr.ccz")));
    EXPECT_FALSE(log.empty());
}

TEST_F(SpriteFrameCacheTest, RefusesATextureNameThatLeavesTheAtlasFolder) {
    ASSERT_RENDER_CONTEXT();
    // The texture exists at each of these names; only the plain one may load.
    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0700), 0);
    // Seen from the sub folder, the first name climbs to the parent and the second is the full
    // path that dir.file() gives.
    for (const std::string& name : {std::string("../atlas.pvr.ccz"), dir.file("atlas.pvr.ccz")}) {
        ValueMap atlas;
        // Starts from the list that loads in the first test and changes only the texture name, so
        // the refusal cannot come from some other part of the description.
        ASSERT_TRUE(readPropertyListFile(dir.file("atlas.plist"), atlas));
        // The change has to land in atlas itself, so this relies on asValueMap() giving access to
        // the stored map and not to a copy.
        atlas["metadata"].asValueMap()["textureFileName"] = Value(name);
        ASSERT_TRUE(writePropertyListFile(atlas, dir.file("sub/escape.plist")));
        engine_test::LogCapture log;
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir.file("sub/escape.plist"))) << name;
        EXPECT_FALSE(log.empty()) << name;
    }
}
