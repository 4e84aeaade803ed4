/*
 * Opens one hidden view on first use, shares it for the rest of the process, and reads single
 * pixels back through GL.
 */
#include "support/OffscreenView.h"

#include <GLES2/gl2.h>

#include <cstdlib>  // setenv

#include "engine/platform/sdl/SdlGLView.h"

namespace engine_test {

OffscreenView& OffscreenView::get() {
    static OffscreenView view;
    return view;
}

OffscreenView::OffscreenView() {
    // Must come before the view opens; the final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    m_view = engine::SdlGLView::open("test", WIDTH, HEIGHT, true);
}

engine::Renderer* OffscreenView::renderer() const { return m_view ? m_view->getRenderer() : nullptr; }

engine::Color4B OffscreenView::pixel(int x, int y) const {
    uint8_t p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return engine::Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace engine_test
