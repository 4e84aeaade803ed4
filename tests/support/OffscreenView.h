// The desktop host's view for tests that draw through the director: one
// hidden SDL window on the offscreen driver (Mesa's llvmpipe) with its GLES2
// context and renderer, opened once per test process, and pixel read-back
// of the last frame. Pair it with FixedStepDirector, setting the renderer
// after SetUp:
//   engine::Director::getInstance()->setRenderer(OffscreenView::get().renderer());
#pragma once

#include <memory>

#include "engine/base/Types.h"

namespace engine {
class SdlGLView;
class Renderer;
}  // namespace engine

namespace engine_test {

class OffscreenView {
public:
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 960;

    static OffscreenView& get();
    bool isReady() const { return m_view != nullptr; }
    engine::Renderer* renderer() const;

    // Pixel (x, y) of the back buffer, y up from the bottom row.
    engine::Color4B pixel(int x, int y) const;

private:
    OffscreenView();

    std::unique_ptr<engine::SdlGLView> m_view;
};

}  // namespace engine_test
