// The one GL context of the tests: the engine's own view, hidden (the
// offscreen driver on Mesa's llvmpipe), made once per test process, plus
// pixel read-back. The view is as large as the director's test frame
// (FixedStepDirector: set the director's renderer to renderer() to draw
// through it); render tests draw a WIDTH x HEIGHT frame in its bottom-left
// corner with a pixel-for-pixel projection.
#pragma once

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Mat4.h"
#include "engine/base/Types.h"
#include "engine/platform/sdl/SdlGLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine_test {

class RenderTestContext {
public:
    static constexpr int WIDTH = 256;
    static constexpr int HEIGHT = 256;
    static constexpr int VIEW_WIDTH = 640;
    static constexpr int VIEW_HEIGHT = 960;

    // The shared context; fails the calling test when none can be had.
    static RenderTestContext& get() {
        static RenderTestContext context;
        return context;
    }

    bool isReady() const { return m_view != nullptr; }
    // Back to the shared context after a test made views of its own.
    void makeCurrent() { m_view->makeCurrent(); }
    engine::Renderer& renderer() { return *m_view->getRenderer(); }

    // A frame over the whole window with a pixel-for-pixel projection.
    void beginFrame(const engine::Color4F& clear = engine::Color4F(0.f, 0.f, 0.f, 1.f)) {
        renderer().setClearColor(clear);
        renderer().beginFrame(projection(), WIDTH, HEIGHT);
    }
    void endFrame() { renderer().endFrame(); }
    static engine::Mat4 projection() {
        return engine::Mat4::orthographic(0.f, float(WIDTH), 0.f, float(HEIGHT), -1024.f, 1024.f);
    }

    // The pixel at (x, y), y up from the bottom row, of the bound framebuffer.
    static engine::Color4B pixel(int x, int y) {
        uint8_t p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }

private:
    RenderTestContext() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        m_view = engine::SdlGLView::open("render test", VIEW_WIDTH, VIEW_HEIGHT, true);
        if (!m_view) ADD_FAILURE() << "no offscreen GLES2 view (see the log above)";
    }

    std::unique_ptr<engine::SdlGLView> m_view;
};

// Each test ends as a frame does: the autorelease pool is emptied, so
// objects a test made and dropped are freed (and leaks show up under asan).
class PoolDrainer : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { engine::AutoreleasePool::current().clear(); }
};
inline const bool poolDrainerInstalled =
    (::testing::UnitTest::GetInstance()->listeners().Append(new PoolDrainer), true);

// A texture whose pixel (x, y), from the top-left, is paint(x, y).
template <class Paint>
engine::Texture2D* makeTexture(int width, int height, Paint paint) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = paint(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    engine::Texture2D* texture = engine::Texture2D::createWithRGBA(rgba.data(), width, height);
    texture->setFilters(engine::Texture2D::Filter::NEAREST, engine::Texture2D::Filter::NEAREST);
    return texture;
}

// Channels within tolerance of each other.
inline bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

}  // namespace engine_test

namespace engine {
// So that failed pixel checks print colours.
inline std::ostream& operator<<(std::ostream& out, const Color4B& c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

#define ASSERT_RENDER_CONTEXT()                            \
    auto& context = engine_test::RenderTestContext::get(); \
    ASSERT_TRUE(context.isReady()) << "render tests need the offscreen GLES2 context"
