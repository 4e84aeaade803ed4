// The browser backend of the view: a WebGL 1 context on the page's canvas.
// The drawable is the canvas's CSS size times the device pixel ratio, so a
// phone draws at its full resolution and text stays sharp. Every finger of
// a touch screen is a finger here (ids from 1), the mouse is one more (id
// 0), Escape is the back key and F1 the menu key; the page going hidden or
// shown becomes a window event. webglcontextlost and webglcontextrestored
// are kept until the runner asks (takeContextRestored), which then rebuilds
// the GL state on the restored context as a phone's resume does.
#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/platform/WindowEvents.h"

namespace engine {

class WebGLView : public GLView {
public:
    // A view on the canvas the CSS selector names; null (with a log line)
    // when the browser gives no WebGL context.
    static std::unique_ptr<WebGLView> open(const std::string& canvasSelector, const GLContextAttributes& attributes);
    ~WebGLView() override;

    Renderer* getRenderer() const override { return m_renderer.get(); }
    bool makeCurrent() override;
    void swapBuffers() override {}  // the browser presents when the animation frame returns
    int getWidthPixels() const override { return m_width; }
    int getHeightPixels() const override { return m_height; }
    void pollEvents(InputQueue& input, WindowEventListener& window) override;
    bool readPixels(std::vector<uint8_t>& rgba) const override;
    bool recreateContext() override;
    double getElapsedSeconds() const override;

    // While lost, frames draw nothing.
    bool isContextLost() const { return m_contextLost; }
    // True once after the browser gave the context back.
    bool takeContextRestored();

private:
    struct Pending {
        enum class Kind { Touch, Key, Window } kind;
        TouchPhase phase;
        int id;
        Vec2 point;
        KeyCode key;
        bool pressed;
        WindowEvent window;
    };

    WebGLView() = default;
    bool createContext();
    void installCallbacks();
    void installCanvasCallbacks();
    Vec2 toPixels(long cssX, long cssY) const;

    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL onContext(int type, const void* reserved, void* self);

    std::string m_canvas;
    GLContextAttributes m_asked;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE m_context = 0;
    std::unique_ptr<Renderer> m_renderer;
    int m_width = 0;
    int m_height = 0;
    double m_start = 0.0;
    bool m_mouseDown = false;
    bool m_contextLost = false;
    bool m_contextRestored = false;
    std::vector<Pending> m_pending;
};

}  // namespace engine
