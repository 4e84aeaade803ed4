// test-label: e2e
// The first frames of a launch as the player sees them, read back pixel by
// pixel: the boot picture (black), then the title fading in from black,
// never a black frame once it showed and never a half-drawn one: where the
// finished title is bright, every frame of the fade shows something.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/scene/LayerColor.h"
#include "shell/TransitionHelper.h"
#include "support/RenderTestContext.h"
#include "support/RenderedAssets.h"
#include "support/app/LaunchedGame.h"

namespace {

using engine_test::RenderTestContext;

struct SFrame {
    std::vector<uint8_t> rgba;
    int fadeOpacity = 0;  // what the fade layer covered the frame with
    long Brightness() const {
        long sum = 0;
        for (size_t i = 0; i < rgba.size(); i += 4) sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
        return sum;
    }
};

class FirstFramesTest : public app_test::LaunchedGame {
protected:
    SFrame Frame() {
        Step();
        SFrame frame;
        frame.rgba.resize(size_t(RenderTestContext::VIEW_WIDTH) * RenderTestContext::VIEW_HEIGHT * 4);
        glReadPixels(0, 0, RenderTestContext::VIEW_WIDTH, RenderTestContext::VIEW_HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE,
                     frame.rgba.data());
        const engine::LayerColor* fade = CTransitionHelper::getInstance()->GetFadeLayer();
        frame.fadeOpacity = fade->isVisible() ? fade->getOpacity() : 0;
        return frame;
    }
};

TEST_F(FirstFramesTest, BootIsBlackThenTheTitleFadesInWholeWithNoBlackFrame) {
    WriteSettings({{"TotalPlayGlobal", 1}});  // no welcome over the title
    engine_test::drawFrames();
    Launch();
    std::vector<SFrame> frames;
    for (int i = 0; i < 20; ++i) frames.push_back(Frame());
    Step(60);  // the fade is over, the deferred atlases and warm-up are done
    const SFrame title = Frame();
    ASSERT_EQ(title.fadeOpacity, 0);
    ASSERT_GT(title.Brightness(), 0);

    // Frame 1 the boot scene; from frame 2 the title shows through the
    // fade (the fade's all-black first step is not drawn).
    size_t first = 0;
    while (first < frames.size() && frames[first].Brightness() == 0) ++first;
    EXPECT_EQ(first, 1u) << "the title shows from the second frame";
    for (size_t i = first + 1; i < frames.size(); ++i) {
        if (frames[i - 1].fadeOpacity > 0) {
            EXPECT_GE(frames[i].Brightness(), frames[i - 1].Brightness()) << "frame " << i + 1 << " darker";
        } else {
            EXPECT_GT(frames[i].Brightness(), title.Brightness() * 9 / 10) << "frame " << i + 1 << " dark";
        }
    }

    // Nothing of the finished title is missing from a frame of the fade:
    // where it is bright, the frame shows something once the fade lets
    // through more than a trace.
    std::vector<size_t> bright;
    for (size_t p = 0; p < title.rgba.size(); p += 4) {
        if (std::max({title.rgba[p], title.rgba[p + 1], title.rgba[p + 2]}) >= 96) bright.push_back(p);
    }
    ASSERT_GT(bright.size(), 1000u);
    for (size_t i = first; i < frames.size(); ++i) {
        const SFrame& frame = frames[i];
        if (frame.fadeOpacity > 128) continue;
        size_t dark = 0;
        for (size_t p : bright) {
            if (std::max({frame.rgba[p], frame.rgba[p + 1], frame.rgba[p + 2]}) == 0) ++dark;
        }
        EXPECT_EQ(dark, 0u) << "frame " << i + 1 << " (fade " << frame.fadeOpacity << ") misses part of the title";
    }
}

}  // namespace
