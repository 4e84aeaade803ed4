// test-label: render
// The track scene layer as it stands: created only with the holders in
// place, its background tiled over the whole screen (drawn and read back),
// built once, the title flag set.
#include "scene/TrackScene.h"

#include <gtest/gtest.h>

#include "app/AppDataAccessHelper.h"
#include "app/UserData.h"
#include "engine/platform/Director.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "shell/TransitionHelper.h"
#include "support/FixedStepDirector.h"
#include "support/RenderTestContext.h"
#include "support/RenderedAssets.h"

using namespace engine;

namespace {

class TrackSceneTest : public engine_test::RenderedAssets {
protected:
    void SetUp() override {
        RenderedAssets::SetUp();
        if (HasFatalFailure()) return;
        engine_test::drawFrames();
        CAppDataAccessHelper::Establish(nullptr, nullptr, &m_userData, nullptr);
    }
    void TearDown() override {
        RenderedAssets::TearDown();
        CAppDataAccessHelper::Establish(nullptr, nullptr, nullptr, nullptr);
        BitmapFont::clearShared();           // the HUD's number font
        CTransitionHelper::purgeInstance();  // and the audio engine its sounds started
    }

    CUserData m_userData;
};

TEST_F(TrackSceneTest, NeedsTheHoldersToBeCreated) {
    CAppDataAccessHelper::Establish(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(CTrackScene::create(), nullptr);
}

TEST_F(TrackSceneTest, BackgroundTilesOverTheWholeScreen) {
    CTrackScene* track = CTrackScene::create();
    ASSERT_NE(track, nullptr);
    scene()->addChild(track);
    track->BuildLayers();
    const size_t built = track->getChildrenCount();
    track->BuildLayers();  // a second build adds nothing
    EXPECT_EQ(track->getChildrenCount(), built);
    EXPECT_TRUE(m_userData.GetTrackUserData()->m_bTitleScreen);

    auto* background = static_cast<Sprite*>(track->getChildByTag(CTrackScene::BACKGROUND_TAG));
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->getContentSize() == Size(WIDTH, HEIGHT));
    EXPECT_TRUE(background->getPosition() == Vec2(WIDTH / 2, HEIGHT / 2));

    // Only the background: the board and the HUD draw over it.
    for (Node* child : track->getChildren()) child->setVisible(child == background);
    step();
    const engine_test::RenderTestContext& view = engine_test::RenderTestContext::get();
    const int tile = background->getTexture()->getPixelsWide();
    ASSERT_LT(tile * 2, int(WIDTH));
    int drawn = 0;
    for (int y = 10; y < int(HEIGHT) - tile; y += 97) {
        for (int x = 10; x < int(WIDTH) - tile; x += 61) {
            const Color4B here = view.pixel(x, y);
            const Color4B nextTile = view.pixel(x + tile, y + tile);
            EXPECT_TRUE(here == nextTile) << x << ", " << y;
            drawn += here.r + here.g + here.b > 0;
        }
    }
    EXPECT_GT(drawn, 0) << "nothing of the background was drawn";
}

}  // namespace
