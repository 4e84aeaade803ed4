/*
 * Switches the director between drawing through the shared test renderer and not drawing, and runs
 * frames in either state. A null renderer is what "not drawing" means here, so stepFixedFrames
 * looks at the renderer to decide whether a frame has to be finished. The fixture adds the asset
 * path on top of the fixed-step setup.
 */
#include "support/RenderedAssets.h"

#include <GLES2/gl2.h>

#include "engine/platform/Director.h"
#include "engine/storage/FileUtils.h"
#include "support/AssetFiles.h"
#include "support/RenderTestContext.h"

namespace engine_test {

using engine::Director;

void searchGeneratedAssets() { engine::FileUtils::getInstance()->setSearchPaths({asset_test::assetDir()}); }

void drawFrames(bool on) { Director::getInstance()->setRenderer(on ? &RenderTestContext::get().renderer() : nullptr); }

void drawOneFrame() {
    Director* director = Director::getInstance();
    // Put back at the end, so drawing stays on or off as the test had it.
    engine::Renderer* drawing = director->getRenderer();
    director->setRenderer(&RenderTestContext::get().renderer());
    director->drawScene();
    glFinish();
    director->setRenderer(drawing);
}

void stepFixedFrames(int frames) {
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        director->stepFixedFrame();
        // No window swaps these frames: without a finish llvmpipe keeps every one queued.
        if (director->getRenderer()) glFinish();
    }
}

void RenderedAssets::SetUp() {
    FixedStepDirector::SetUp();
    ASSERT_TRUE(RenderTestContext::get().isReady()) << "the game's nodes need the offscreen GLES2 context";
    searchGeneratedAssets();
}

void RenderedAssets::TearDown() {
    FixedStepDirector::TearDown();
    drawFrames(false);
}

}  // namespace engine_test
