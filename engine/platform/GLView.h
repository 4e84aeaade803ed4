// The view and its GL context: the surface the director draws into, as a
// backend provides it. The host chooses the backend by installing a factory;
// the engine and the game only ever see this contract.
//
// What a backend must do:
//   - own a GLES 2.0 context on a window or surface and the renderer made on
//     it once the context is current (getRenderer), and make it current;
//   - present a drawn frame (swapBuffers) and read it back before that;
//   - report the drawable's size in pixels;
//   - on pollEvents, move what the platform reported since the last call
//     into the engine: fingers, keys and text into the input queue, the
//     application's life into the window-event listener;
//   - throw its context away and make a new one on the same surface
//     (recreateContext), which is what a phone does to a paused app.
// The web backend (platform/web) is WebGL 1 on the page's canvas; the
// browser's lost and restored context arrive through its runner.
// A phone backend fits as: an NDK ANativeWindow with an EGL display, surface
// and context (eglMakeCurrent, eglSwapBuffers, eglQuerySurface for the size,
// a new eglCreateContext when the activity comes back); the activity's
// touch, key, IME and life callbacks arrive on other threads, so it keeps
// them in a locked inbox that pollEvents empties on the main thread.
//
// A delegate that finds no view installed makes one itself:
//   if (!director->getOpenGLView()) director->setOpenGLView(GLView::create("My view"));
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class InputQueue;
class Renderer;
class WindowEventListener;
struct GLContextAttributes;

class GLView {
public:
    // Makes a view titled title with the GL attributes asked for; null when
    // the backend cannot.
    using Factory =
        std::function<std::unique_ptr<GLView>(const std::string& title, const GLContextAttributes& attributes)>;
    // The host installs its backend's factory before it launches anything.
    static void setFactory(Factory factory);
    // A view from the installed factory, with the application's GL
    // attributes; null (with a log line) when no factory is installed.
    static std::unique_ptr<GLView> create(const std::string& title);

    GLView() = default;
    virtual ~GLView() = default;
    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;

    // The renderer on this view's context; null for a view without GL.
    virtual Renderer* getRenderer() const = 0;
    virtual bool makeCurrent() = 0;
    virtual void swapBuffers() = 0;
    virtual int getWidthPixels() const = 0;
    virtual int getHeightPixels() const = 0;
    Size getFrameSize() const { return Size(float(getWidthPixels()), float(getHeightPixels())); }

    virtual void pollEvents(InputQueue& input, WindowEventListener& window) = 0;
    // The frame just drawn (call before swapBuffers), top row first.
    virtual bool readPixels(std::vector<uint8_t>& rgba) const = 0;
    // A new GL context in place of the old one: every GL name made on the
    // old one is gone. The renderer and textures are restored by the caller
    // (see ContextLoss.h).
    virtual bool recreateContext() = 0;

    // Seconds since the view opened, from the platform's steady clock: the
    // host's source of frame time when it does not step fixed frames.
    virtual double getElapsedSeconds() const = 0;
};

}  // namespace engine
