// The SDL2 backend of the view: a window with an OpenGL ES 2.0 context
// (hidden under SDL's offscreen driver for headless runs). Window input
// becomes engine input: the left mouse button is one finger (id 0), Escape
// the back key, F1 the menu key; typed and composed text, Backspace and
// Return go to the text field being edited. Minimise, hide, restore, show
// and quit become window events.
//
// Under the offscreen driver the swap presents nothing and flushes nothing,
// so this view finishes each frame's drawing itself; a real window leaves
// that to the swap.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"

struct SDL_Window;

namespace engine {

class SdlGLView : public GLView {
public:
    // Opens a width x height window; null (with a log line) when SDL, the
    // window or the GL context cannot be had. Attributes the driver cannot
    // give fall back to the defaults, with a log line.
    static std::unique_ptr<SdlGLView> open(const std::string& title, int width, int height, bool hidden,
                                           const GLContextAttributes& attributes = GLContextAttributes());
    ~SdlGLView() override;

    Renderer* getRenderer() const override { return m_renderer.get(); }
    bool makeCurrent() override;
    void swapBuffers() override;
    int getWidthPixels() const override { return m_width; }
    int getHeightPixels() const override { return m_height; }
    void pollEvents(InputQueue& input, WindowEventListener& window) override;
    bool readPixels(std::vector<uint8_t>& rgba) const override;
    bool recreateContext() override;
    double getElapsedSeconds() const override;

    // SDL's id of the window, which its window events carry.
    uint32_t getWindowId() const;

private:
    SdlGLView() = default;
    bool createWindowAndContext(const std::string& title, int width, int height, bool hidden);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    GLContextAttributes m_asked;
    int m_width = 0;
    int m_height = 0;
    unsigned long long m_startCounter = 0;
    bool m_mouseDown = false;
    bool m_finishEachFrame = false;
};

}  // namespace engine
