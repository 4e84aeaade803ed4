// test-label: e2e
// A lost GL context, simulated on a real SDL view: every GL name dies with
// the old context, and after the restore the frame reads back the same as
// before, with the picture reloaded from its file. Its own view, so that no
// other test's textures live through the loss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/ContextLoss.h"
#include "engine/platform/Director.h"
#include "engine/platform/sdl/SdlGLView.h"
#include "engine/render/FramebufferPixels.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/ScratchDirectory.h"

using namespace engine;

namespace {

class CountingDelegate : public Application {
public:
    void onResumeBeforeGLContextRestored() override { calls.push_back("resume"); }
    void onGLContextRestored() override { calls.push_back("restored"); }
    std::vector<std::string> calls;
};

// A 4 x 4 picture of four coloured quarters, as a file.
std::string writeQuarters() {
    static const ScratchDirectory scratch;
    const std::string path = scratch.file("quarters.png");
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool right = x >= 2, bottom = y >= 2;
            rgba.insert(rgba.end(), {uint8_t(right ? 240 : 20), uint8_t(bottom ? 200 : 40),
                                     uint8_t(right != bottom ? 180 : 10), 255});
        }
    }
    savePixelsAsPng(path, rgba, 4, 4, true);
    return path;
}

TEST(ContextLoss, TheFrameReadsBackTheSameAfterTheRestore) {
    CountingDelegate delegate;
    Director* director = Director::getInstance();
    director->setOpenGLView(SdlGLView::open("context loss", 96, 64, true));
    GLView* view = director->getOpenGLView();
    ASSERT_NE(view, nullptr);

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(30, 60, 90, 255)));
    Sprite* sprite = Sprite::create(writeQuarters());
    ASSERT_NE(sprite, nullptr);
    sprite->getTexture()->setFilters(Texture2D::Filter::NEAREST, Texture2D::Filter::NEAREST);
    sprite->setScale(8.f);
    sprite->setPosition(Vec2(48.f, 32.f));
    scene->addChild(sprite);
    director->runWithScene(scene);

    std::vector<uint8_t> before, after;
    director->stepFixedFrame();
    ASSERT_TRUE(view->readPixels(before));
    const uint32_t oldName = sprite->getTexture()->getName();

    ASSERT_TRUE(simulateGLContextLoss(*view, delegate));
    director->stepFixedFrame();
    ASSERT_TRUE(view->readPixels(after));

    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"resume", "restored"}));
    EXPECT_NE(sprite->getTexture()->getName(), 0u);
    EXPECT_EQ(before.size(), after.size());
    EXPECT_TRUE(before == after) << "the restored frame differs (old texture name " << oldName << ")";
    // The sprite is there at all: its four colours, not only the layer's.
    const uint8_t* centre = &after[(32 * 96 + 48 + 4) * 4];
    EXPECT_NE(centre[0], 30);

    director->reset();
    TextureCache::getInstance()->removeAllTextures();
    director->setOpenGLView(nullptr);
}

}  // namespace
