// test-label: render
// The generated atlases and textures load through the engine's own caches
// on a real GLES2 context, so every picture the game names becomes a sprite
// frame on an uploaded texture.
#include <gtest/gtest.h>

#include "config/AssetNames.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "support/AssetFiles.h"
#include "support/RenderTestContext.h"

TEST(AssetTextures, EveryPictureIsASpriteFrameOnALoadedTexture) {
    ASSERT_RENDER_CONTEXT();
    engine::FileUtils::getInstance()->addSearchPath(asset_test::assetDir(), true);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (const SAssetAtlas& atlas : GetAssetAtlases()) {
        SCOPED_TRACE(atlas.strSheet);
        ASSERT_TRUE(frames->addSpriteFramesWithFile(atlas.strSheet));
        engine::Texture2D* texture = textures->addImage(atlas.strTexture);
        ASSERT_NE(texture, nullptr);
        EXPECT_NE(texture->getName(), 0u) << "not uploaded";
        for (const std::string& picture : atlas.vecPictures) {
            engine::SpriteFrame* frame = frames->getSpriteFrameByName(picture);
            ASSERT_NE(frame, nullptr) << picture;
            ASSERT_NE(frame->getTexture(), nullptr) << picture;
            EXPECT_NE(frame->getTexture()->getName(), 0u) << picture << " is on no uploaded texture";
            EXPECT_EQ(frame->getTexture()->getPixelsWide(), texture->getPixelsWide()) << picture;
            EXPECT_EQ(frame->getTexture()->getPixelsHigh(), texture->getPixelsHigh()) << picture;
        }
    }
    for (const std::string& name : GetAssetStandaloneTextures()) {
        engine::Texture2D* texture = textures->addImage(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_NE(texture->getName(), 0u) << name;
    }
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::AutoreleasePool::current().clear();  // the end of the frame that loaded them
}
