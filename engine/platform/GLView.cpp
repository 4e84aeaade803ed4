/*
 * Opens an SDL window with an OpenGL ES 2.0 context and turns its events into engine input.
 * Opening builds window, context and renderer in that order, since each needs the one before, then
 * hands the frame size to the application and the renderer to the director; closing undoes it in
 * reverse. The left mouse button plays a single finger with id 0, and one flag remembers whether
 * it is down, so that began, moved and ended touches stay paired.
 */
#include "engine/platform/GLView.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/render/FramebufferPixels.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Window coordinates to the drawable's pixels (they differ on HiDPI screens).
Vec2 toViewPixels(SDL_Window* window, int x, int y) {
    int windowW = 0, windowH = 0, drawableW = 0, drawableH = 0;
    SDL_GetWindowSize(window, &windowW, &windowH);
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
    // A window 320 wide with a 640-pixel drawable scales by 2, so x 100 becomes 200. A zero window
    // size falls back to 1 rather than dividing by zero.
    const float sx = windowW > 0 ? static_cast<float>(drawableW) / windowW : 1.f;
    const float sy = windowH > 0 ? static_cast<float>(drawableH) / windowH : 1.f;
    return Vec2(x * sx, y * sy);
}

}  // namespace

std::unique_ptr<GLView> GLView::open(const std::string& title, int width, int height, bool hidden) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("GLView: SDL video does not start: %s", SDL_GetError());
        return nullptr;
    }
    // Our own hold on the GL library, so closing the last window keeps it.
    static const bool libraryLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    // The load is tried once per process; if it failed, later calls return null here too.
    if (!libraryLoaded) {
        log("GLView: no GL library: %s", SDL_GetError());
        return nullptr;
    }
    // SDL reads these when it creates the window and context, so they must be set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // From here the pointer owns the half-built view: an early return runs the destructor, which
    // frees whatever exists by then.
    std::unique_ptr<GLView> view(new GLView());
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    view->m_window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!view->m_window) {
        log("GLView: no window: %s", SDL_GetError());
        return nullptr;
    }
    view->m_context = SDL_GL_CreateContext(view->m_window);
    if (!view->m_context) {
        log("GLView: no OpenGL ES 2.0 context: %s", SDL_GetError());
        return nullptr;
    }
    // The context has to be current before the renderer is built, because the renderer owns GL
    // objects.
    SDL_GL_MakeCurrent(view->m_window, view->m_context);
    // Pixels, not window units: on a HiDPI screen this can exceed the width and height asked for.
    SDL_GL_GetDrawableSize(view->m_window, &view->m_width, &view->m_height);
    view->m_renderer = std::make_unique<Renderer>();
    // Zero point for getElapsedSeconds.
    view->m_startCounter = SDL_GetPerformanceCounter();

    Application::getInstance()->setFrameSize(
        Size(static_cast<float>(view->m_width), static_cast<float>(view->m_height)));
    // The director only borrows this pointer; the destructor takes it back.
    Director::getInstance()->setRenderer(view->m_renderer.get());
    return view;
}

GLView::~GLView() {
    Director* director = Director::getInstance();
    // Another view or a test may have installed its own renderer since, and that one must stay.
    if (director->getRenderer() == m_renderer.get()) director->setRenderer(nullptr);
    // The renderer frees GL objects, so it goes while the context lives.
    m_renderer.reset();
    // Either may be null when opening failed halfway. The context goes before the window it was
    // made for.
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    // SDL video and the GL library stay loaded until the process ends:
    // unloading Mesa strands its own allocations, which then read as leaks.
}

void GLView::pollEvents() {
    InputQueue* input = Director::getInstance()->getInputQueue();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // This only raises a flag; events still waiting are handled before the caller sees
                // it.
                Director::getInstance()->end();
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A second press while the finger is down is ignored, so one touch never begins
                // twice.
                if (event.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
                    m_mouseDown = true;
                    input->pushTouch(TouchPhase::Began, 0, toViewPixels(m_window, event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion with the button up is mere hovering and makes no touch.
                if (m_mouseDown) {
                    input->pushTouch(TouchPhase::Moved, 0, toViewPixels(m_window, event.motion.x, event.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // After a focus loss the flag is already clear, so the late release does not end a
                // touch that was cancelled.
                if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                    m_mouseDown = false;
                    input->pushTouch(TouchPhase::Ended, 0, toViewPixels(m_window, event.button.x, event.button.y));
                }
                break;
            case SDL_WINDOWEVENT:
                // The release may go to another window, so the touch is cancelled now instead of
                // staying down.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_mouseDown) {
                    m_mouseDown = false;
                    input->pushCancelAllTouches();
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key repeats its down event; only the first counts as a press.
                if (event.key.repeat) break;
                const bool pressed = event.type == SDL_KEYDOWN;
                if (event.key.keysym.sym == SDLK_ESCAPE) input->pushKey(KeyCode::Back, pressed);
                if (event.key.keysym.sym == SDLK_F1) input->pushKey(KeyCode::Menu, pressed);
                break;
            }
            default:
                break;
        }
    }
}

void GLView::swapBuffers() { SDL_GL_SwapWindow(m_window); }

// Framebuffer 0 is the window's own. Read it before swapBuffers, as the back buffer's content is
// undefined after a swap.
bool GLView::readPixels(std::vector<uint8_t>& rgba) const { return readFramebufferPixels(0, m_width, m_height, rgba); }

double GLView::getElapsedSeconds() const {
    // Subtracting the integer counters first keeps full precision; 1,500,000 ticks at 1,000,000 a
    // second give 1.5.
    return static_cast<double>(SDL_GetPerformanceCounter() - m_startCounter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace engine
