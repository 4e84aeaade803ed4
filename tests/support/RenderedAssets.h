// The game's generated assets on the search path, over the shared GL
// context, for tests that build the game's nodes: their pictures, fonts
// and sheets load as the game loads them. Frames are drawn only when a test
// asks (drawFrames, drawOneFrame), since most tests inspect the scene, not
// its pixels; a drawn frame is finished before the next, so its commands
// never pile up.
//
//   class HUDTest : public engine_test::RenderedAssets {};
//   TEST_F(HUDTest, Score) { drawFrames(); step(); ... context.pixel(x, y) ... }
#pragma once

#include "support/FixedStepDirector.h"

namespace engine_test {

// The generated assets become the only search path.
void searchGeneratedAssets();
// The director draws each frame through the shared test context from now on
// (true), or draws nothing (false).
void drawFrames(bool on = true);
// Draws the scene as it stands, once, finished, without stepping a frame: for
// a test that reads the pixels of one moment.
void drawOneFrame();
// Runs n fixed frames of 1/60 s; each one drawn is finished.
void stepFixedFrames(int frames);

class RenderedAssets : public FixedStepDirector {
protected:
    void SetUp() override;  // fails the test without the GL context
    void TearDown() override;
};

}  // namespace engine_test
