/*
 * Opens an SDL window with a GLES context and a renderer on it, and translates SDL's event queue
 * into engine input and window events. Opening tries the attributes asked for, then the defaults,
 * and remembers which set worked so that a recreated context asks for the same. Polling keeps one
 * piece of state between calls, whether the left button is down, which makes the mouse act as a
 * single finger with matched begin and end. Mouse positions are scaled from window coordinates to
 * drawable pixels before they reach the input queue.
 */
#include "engine/platform/sdl/SdlGLView.h"

#include <GLES2/gl2.h>  // glFinish, for headless frames
#include <SDL.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/WindowEvents.h"
#include "engine/render/FramebufferPixels.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Window coordinates to the drawable's pixels (they differ on HiDPI screens).
Vec2 toViewPixels(SDL_Window* window, int x, int y) {
    int windowW = 0, windowH = 0, drawableW = 0, drawableH = 0;
    SDL_GetWindowSize(window, &windowW, &windowH);
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
    // With a window 800 wide and a drawable 1600 wide, sx is 2 and x = 100 becomes 200. A window
    // that reports zero size gets a scale of 1, which avoids a division by zero.
    const float sx = windowW > 0 ? static_cast<float>(drawableW) / windowW : 1.f;
    const float sy = windowH > 0 ? static_cast<float>(drawableH) / windowH : 1.f;
    return Vec2(x * sx, y * sy);
}

// SDL keeps these values globally and reads them when a window or context is created, so they must
// be set before either call. They are requests: queryAttributes tells what the driver really gave.
void setAttributes(const GLContextAttributes& a) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Reads from the current context, so it is called only after createWindowAndContext has succeeded
// and made one current.
GLContextAttributes queryAttributes() {
    GLContextAttributes a;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &a.red);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &a.green);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &a.blue);
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &a.alpha);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &a.depth);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &a.stencil);
    return a;
}

// Lets open tell whether the request was already the defaults, in which case there is nothing to
// fall back to.
bool operator==(const GLContextAttributes& a, const GLContextAttributes& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha && a.depth == b.depth &&
           a.stencil == b.stencil;
}

bool sameColour(const GLContextAttributes& a, const GLContextAttributes& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// Minimising and hiding can both arrive for one user action, and each is passed on; the listener
// has to cope with repeats, as Lifecycle does by reacting only to a change.
void pushWindowEvent(const SDL_WindowEvent& event, WindowEventListener& window) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            window.onWindowEvent(WindowEvent::Hidden);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            window.onWindowEvent(WindowEvent::Shown);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            window.onWindowEvent(WindowEvent::CloseRequested);
            break;
        default:
            break;
    }
}

}  // namespace

std::unique_ptr<SdlGLView> SdlGLView::open(const std::string& title, int width, int height, bool hidden,
                                           const GLContextAttributes& attributes) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("GLView: SDL video does not start: %s", SDL_GetError());
        return nullptr;
    }
    // Our own hold on the GL library, so closing the last window keeps it.
    static const bool libraryLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!libraryLoaded) {
        log("GLView: no GL library: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlGLView> view(new SdlGLView());
    // Stored before the first attempt because createWindowAndContext takes its attributes from
    // m_asked, not from a parameter.
    view->m_asked = attributes;
    if (!view->createWindowAndContext(title, width, height, hidden)) {
        // The defaults have just failed, so a second attempt would only repeat the same request.
        if (attributes == GLContextAttributes()) return nullptr;
        log("GLView: the driver cannot give %d-%d-%d-%d colour, %d depth, %d stencil bits; using the defaults",
            attributes.red, attributes.green, attributes.blue, attributes.alpha, attributes.depth, attributes.stencil);
        // Replacing m_asked also makes recreateContext and the colour check below work from the
        // defaults, not from the request that failed.
        view->m_asked = GLContextAttributes();
        if (!view->createWindowAndContext(title, width, height, hidden)) return nullptr;
    }
    const GLContextAttributes got = queryAttributes();
    // Drivers give depth and stencil freely; a colour buffer unlike the
    // one asked for changes what the player sees.
    if (!sameColour(got, view->m_asked)) {
        log("GLView: got %d-%d-%d-%d colour, %d depth, %d stencil bits", got.red, got.green, got.blue, got.alpha,
            got.depth, got.stencil);
    }
    // The size comes from the drawable, not from the width and height passed in, which are window
    // coordinates. It must be read before setFrameSize below, since getFrameSize returns these two
    // fields.
    SDL_GL_GetDrawableSize(view->m_window, &view->m_width, &view->m_height);
    // Made only now because the renderer needs a current context.
    view->m_renderer = std::make_unique<Renderer>();
    view->m_startCounter = SDL_GetPerformanceCounter();
    const char* driver = SDL_GetCurrentVideoDriver();
    view->m_finishEachFrame = driver && std::strcmp(driver, "offscreen") == 0;
    Application::getInstance()->setFrameSize(view->getFrameSize());
    return view;
}

// Runs once or twice per open. A failed attempt may leave a window or context behind; the next
// attempt clears them here, and otherwise the destructor does. The window is remade along with the
// context because its pixel format is chosen from the attributes at creation.
bool SdlGLView::createWindowAndContext(const std::string& title, int width, int height, bool hidden) {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    m_context = nullptr;
    setAttributes(m_asked);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!m_window) {
        log("GLView: no window: %s", SDL_GetError());
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        log("GLView: no OpenGL ES 2.0 context: %s", SDL_GetError());
        return false;
    }
    return makeCurrent();
}

SdlGLView::~SdlGLView() {
    // The renderer frees GL objects, so it goes while the context lives.
    if (m_context) makeCurrent();
    m_renderer.reset();
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    // SDL video and the GL library stay loaded until the process ends:
    // unloading Mesa strands its own allocations, which then read as leaks.
}

bool SdlGLView::makeCurrent() {
    if (SDL_GL_MakeCurrent(m_window, m_context) == 0) return true;
    log("GLView: cannot make the context current: %s", SDL_GetError());
    return false;
}

// Keeps the window and replaces only its context. The renderer object is left as it is, still
// holding names from the old context, until the caller restores it.
bool SdlGLView::recreateContext() {
    SDL_GL_DeleteContext(m_context);
    // Set again because the attributes are global to SDL and may have been changed since this view
    // was opened.
    setAttributes(m_asked);
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        log("GLView: no new OpenGL ES 2.0 context: %s", SDL_GetError());
        return false;
    }
    return makeCurrent();
}

void SdlGLView::pollEvents(InputQueue& input, WindowEventListener& window) {
    SDL_Event event;
    // Drains everything queued since the last poll, in SDL's order, so a press and release within
    // one frame both reach the input queue.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                window.onWindowEvent(WindowEvent::CloseRequested);
                break;
            case SDL_APP_DIDENTERBACKGROUND:
                window.onWindowEvent(WindowEvent::Hidden);
                break;
            case SDL_APP_WILLENTERFOREGROUND:
                window.onWindowEvent(WindowEvent::Shown);
                break;
            case SDL_WINDOWEVENT:
                // A window closed earlier still reports its hiding.
                if (event.window.windowID != getWindowId()) break;
                // The release may happen where this window never hears of it, so the finger is
                // cancelled now. With m_mouseDown cleared, a late release or motion is ignored
                // until the next press.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_mouseDown) {
                    m_mouseDown = false;
                    input.pushCancelAllTouches();
                }
                pushWindowEvent(event.window, window);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // The flag keeps touch 0 from beginning twice without an end between.
                if (event.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
                    m_mouseDown = true;
                    input.pushTouch(TouchPhase::Began, 0, toViewPixels(m_window, event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion with no button held has no touch to belong to, so hovering produces
                // nothing.
                if (m_mouseDown) {
                    input.pushTouch(TouchPhase::Moved, 0, toViewPixels(m_window, event.motion.x, event.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                    m_mouseDown = false;
                    input.pushTouch(TouchPhase::Ended, 0, toViewPixels(m_window, event.button.x, event.button.y));
                }
                break;
            case SDL_TEXTINPUT:
                input.pushText(TextEdit::Insert, event.text.text);
                break;
            case SDL_TEXTEDITING:
                input.pushText(TextEdit::Compose, event.edit.text);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool pressed = event.type == SDL_KEYDOWN;
                // The keysym is the key under the current layout, not its physical position.
                const SDL_Keycode key = event.key.keysym.sym;
                // Held Backspace repeats; device keys do not.
                if (pressed && key == SDLK_BACKSPACE) input.pushText(TextEdit::DeleteBackward);
                // Everything below sees only the first press and the release, so a held Return
                // inserts one Return and a held key sends one pressed event.
                if (event.key.repeat) break;
                if (pressed && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) input.pushText(TextEdit::Return);
                if (key == SDLK_ESCAPE) input.pushKey(KeyCode::Back, pressed);
                if (key == SDLK_F1) input.pushKey(KeyCode::Menu, pressed);
                if (key == SDLK_F12) input.pushKey(KeyCode::F12, pressed);
                // Tested before the letter range because P lies inside it: P arrives as Pause and
                // not as a letter.
                if (key == SDLK_SPACE || key == SDLK_p) {
                    input.pushKey(KeyCode::Pause, pressed);
                } else if (key >= SDLK_a && key <= SDLK_z) {
                    // Relies on KeyCode listing its letters consecutively from A, as SDL's
                    // keycodes do. For the C key, key - SDLK_a is 2, giving the code two after
                    // KeyCode::A.
                    input.pushKey(static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a)), pressed);
                }
                break;
            }
            default:
                break;
        }
    }
}

void SdlGLView::swapBuffers() {
    // Without a display the swap is a no-op that flushes nothing: every
    // frame's commands would pile up until the context dies.
    if (m_finishEachFrame) glFinish();
    SDL_GL_SwapWindow(m_window);
}

bool SdlGLView::readPixels(std::vector<uint8_t>& rgba) const {
    return readFramebufferPixels(0, m_width, m_height, rgba);
}

uint32_t SdlGLView::getWindowId() const { return SDL_GetWindowID(m_window); }

double SdlGLView::getElapsedSeconds() const {
    // The counters are subtracted as integers first, so no precision is lost on large values. At
    // 1,000,000 ticks a second, a difference of 500,000 gives 0.5 seconds.
    return static_cast<double>(SDL_GetPerformanceCounter() - m_startCounter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace engine
