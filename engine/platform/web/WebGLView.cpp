/*
 * Puts a WebGL 1 context on a canvas and turns browser events into the engine's input and window
 * events. The browser's callbacks get the view as a raw pointer and only queue records or set
 * flags; pollEvents later delivers the records in order of arrival. The drawable's size is
 * measured once, in open(). After a context loss the caller waits for takeContextRestored, then
 * calls recreateContext, which replaces the context handle and the canvas's listeners but keeps
 * the renderer object.
 */
#include "engine/platform/web/WebGLView.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/event/InputQueue.h"
#include "engine/render/FramebufferPixels.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Touch identifiers as the browser gives them, moved past the mouse's 0.
constexpr int kFirstTouchId = 1;

TouchPhase touchPhaseOf(int type) {
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            return TouchPhase::Began;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            return TouchPhase::Moved;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            return TouchPhase::Ended;
        default:
            // Reached by touchcancel, the fourth type onTouch is registered for.
            return TouchPhase::Cancelled;
    }
}

}  // namespace

std::unique_ptr<WebGLView> WebGLView::open(const std::string& canvasSelector, const GLContextAttributes& attributes) {
    std::unique_ptr<WebGLView> view(new WebGLView());
    view->m_canvas = canvasSelector;
    view->m_asked = attributes;
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(canvasSelector.c_str(), &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // Rounds to the nearest device pixel: 411.4 CSS pixels at a ratio of 2.625 are 1079.9, so
    // 1080.
    view->m_width = static_cast<int>(cssWidth * ratio + 0.5);
    view->m_height = static_cast<int>(cssHeight * ratio + 0.5);
    if (view->m_width <= 0 || view->m_height <= 0) {
        log("GLView: the canvas %s has no size", canvasSelector.c_str());
        return nullptr;
    }
    // The drawing buffer's size is separate from the CSS size; without this the browser would
    // stretch a buffer of another size over the canvas.
    emscripten_set_canvas_element_size(canvasSelector.c_str(), view->m_width, view->m_height);
    if (!view->createContext()) return nullptr;
    // Made only after createContext has left the new context current.
    view->m_renderer = std::make_unique<Renderer>();
    view->m_start = emscripten_get_now();
    // The callbacks hold this view's address, so it must stay in place until the destructor
    // removes them.
    view->installCallbacks();
    Application::getInstance()->setFrameSize(view->getFrameSize());
    return view;
}

bool WebGLView::createContext() {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    // WebGL takes yes or no here, not bit counts: 8 bits asked or 1 both become true, and the
    // browser picks the depth.
    a.alpha = m_asked.alpha > 0;
    a.depth = m_asked.depth > 0;
    a.stencil = m_asked.stencil > 0;
    a.antialias = false;
    // The browser then blends the canvas over the page taking its colours as not yet multiplied by
    // alpha.
    a.premultipliedAlpha = false;
    a.majorVersion = 1;
    a.minorVersion = 0;
    m_context = emscripten_webgl_create_context(m_canvas.c_str(), &a);
    if (m_context <= 0) {
        log("GLView: the browser gives no WebGL context on %s", m_canvas.c_str());
        // Failure may come as a negative code, which would pass the plain m_context tests
        // elsewhere; 0 is the one value for no context.
        m_context = 0;
        return false;
    }
    return makeCurrent();
}

WebGLView::~WebGLView() {
    // The renderer goes while its context is current and still exists, so that GL calls made in
    // its destructor reach the right context.
    if (m_context) makeCurrent();
    m_renderer.reset();
    const char* canvas = m_canvas.c_str();
    // A null callback removes the listener. Any left behind would call into a destroyed view.
    emscripten_set_touchstart_callback(canvas, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, true, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
    emscripten_set_webglcontextlost_callback(canvas, nullptr, true, nullptr);
    emscripten_set_webglcontextrestored_callback(canvas, nullptr, true, nullptr);
    if (m_context) emscripten_webgl_destroy_context(m_context);
}

void WebGLView::installCallbacks() {
    // Kept apart because recreateContext must install these again, while the window and document
    // listeners below survive it.
    installCanvasCallbacks();
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebGLView::onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebGLView::onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebGLView::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebGLView::onKey);
    emscripten_set_visibilitychange_callback(this, true, &WebGLView::onVisibility);
}

void WebGLView::installCanvasCallbacks() {
    const char* canvas = m_canvas.c_str();
    emscripten_set_touchstart_callback(canvas, this, true, &WebGLView::onTouch);
    emscripten_set_touchmove_callback(canvas, this, true, &WebGLView::onTouch);
    emscripten_set_touchend_callback(canvas, this, true, &WebGLView::onTouch);
    emscripten_set_touchcancel_callback(canvas, this, true, &WebGLView::onTouch);
    // Down on the canvas; moves and the release wherever the pointer goes.
    emscripten_set_mousedown_callback(canvas, this, true, &WebGLView::onMouse);
    emscripten_set_webglcontextlost_callback(canvas, this, true, &WebGLView::onContext);
    emscripten_set_webglcontextrestored_callback(canvas, this, true, &WebGLView::onContext);
}

Vec2 WebGLView::toPixels(long cssX, long cssY) const {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(m_canvas.c_str(), &cssWidth, &cssHeight);
    // The CSS size is read anew for each point, so points still match the fixed drawable after a
    // layout change. With 1170 pixels shown over 390 CSS pixels, x 100 becomes 300; shown over
    // 585, it becomes 200.
    const float sx = cssWidth > 0.0 ? static_cast<float>(m_width / cssWidth) : 1.f;
    const float sy = cssHeight > 0.0 ? static_cast<float>(m_height / cssHeight) : 1.f;
    return Vec2(static_cast<float>(cssX) * sx, static_cast<float>(cssY) * sy);
}

EM_BOOL WebGLView::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto* view = static_cast<WebGLView*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event lists the other fingers on the screen too. Without this test, a finger at rest
        // would begin again whenever another came down.
        if (!touch.isChanged) continue;
        Pending pending{};
        pending.kind = Pending::Kind::Touch;
        pending.phase = touchPhaseOf(type);
        // The browser's identifier 0 becomes 1, which keeps it apart from the mouse.
        pending.id = kFirstTouchId + static_cast<int>(touch.identifier);
        pending.point = view->toPixels(touch.targetX, touch.targetY);
        view->m_pending.push_back(pending);
    }
    return 1;  // no scrolling, no zoom, no mouse events made up from the touch
}

EM_BOOL WebGLView::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto* view = static_cast<WebGLView*>(self);
    // Only the left button presses and releases. Moves pass whatever their button field says, as
    // it has no meaning for them.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return 0;
    Pending pending{};
    pending.kind = Pending::Kind::Touch;
    pending.id = 0;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        // Marks a drag begun on the canvas. Moves and releases count only while it is set, so
        // clicks elsewhere on the page stay the page's own.
        view->m_mouseDown = true;
        pending.phase = TouchPhase::Began;
    } else if (!view->m_mouseDown) {
        return 0;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        pending.phase = TouchPhase::Moved;
    } else {
        view->m_mouseDown = false;
        pending.phase = TouchPhase::Ended;
    }
    // Moves and the release come from the window: take them to the canvas.
    double left = 0.0, top = 0.0;
    // Asks for the canvas's place each time, since scrolling moves it; setValue writes the results
    // into the two locals.
    EM_ASM(
        {
            const r = document.querySelector(UTF8ToString($0)).getBoundingClientRect();
            setValue($1, r.left, 'double');
            setValue($2, r.top, 'double');
        },
        view->m_canvas.c_str(), &left, &top);
    // With the canvas at left 50.5, a pointer at 250 gives 250 - 50 = 200 CSS pixels, the fraction
    // being dropped, and 400 at a scale of 2. A drag may leave the canvas, so points can be
    // negative or beyond its size.
    pending.point = view->toPixels(event->clientX - static_cast<long>(left), event->clientY - static_cast<long>(top));
    view->m_pending.push_back(pending);
    return 1;
}

EM_BOOL WebGLView::onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto* view = static_cast<WebGLView*>(self);
    KeyCode key;
    if (std::strcmp(event->key, "Escape") == 0) {
        key = KeyCode::Back;
    } else if (std::strcmp(event->key, "F1") == 0) {
        key = KeyCode::Menu;
    } else {
        return 0;  // the page keeps every other key (text fields, reload)
    }
    // Held keys repeat their keydown. The repeats are kept from the page but not queued, so one
    // press gives one down and one up.
    if (event->repeat) return 1;
    Pending pending{};
    pending.kind = Pending::Kind::Key;
    pending.key = key;
    pending.pressed = type == EMSCRIPTEN_EVENT_KEYDOWN;
    view->m_pending.push_back(pending);
    return 1;
}

EM_BOOL WebGLView::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto* view = static_cast<WebGLView*>(self);
    Pending pending{};
    pending.kind = Pending::Kind::Window;
    // Queued like input, so the listener hears of it in pollEvents and not inside the browser's
    // callback.
    pending.window = event->hidden ? WindowEvent::Hidden : WindowEvent::Shown;
    view->m_pending.push_back(pending);
    return 0;
}

EM_BOOL WebGLView::onContext(int type, const void*, void* self) {
    auto* view = static_cast<WebGLView*>(self);
    if (type == EMSCRIPTEN_EVENT_WEBGLCONTEXTLOST) {
        log("GLView: the browser took the WebGL context away");
        view->m_contextLost = true;
    } else {
        log("GLView: the browser gave the WebGL context back");
        // The lost flag stays set here: until takeContextRestored is called, isContextLost is
        // still true and readPixels still fails.
        view->m_contextRestored = true;
    }
    return 1;  // asks for the restore
}

bool WebGLView::takeContextRestored() {
    // Answers true once per restore and clears both flags, so the caller must rebuild the GL state
    // when it gets true.
    if (!m_contextRestored) return false;
    m_contextRestored = false;
    m_contextLost = false;
    return true;
}

bool WebGLView::makeCurrent() {
    if (emscripten_webgl_make_context_current(m_context) == EMSCRIPTEN_RESULT_SUCCESS) return true;
    log("GLView: cannot make the WebGL context current");
    return false;
}

void WebGLView::pollEvents(InputQueue& input, WindowEventListener& window) {
    // A callback may add while we deliver (a hook that runs the page's code).
    std::vector<Pending> pending;
    // Leaves m_pending empty, so records added during delivery wait for the next call and do not
    // disturb the loop.
    pending.swap(m_pending);
    for (const Pending& p : pending) {
        // Only the fields of the record's own kind were filled in; the others are zero.
        switch (p.kind) {
            case Pending::Kind::Touch:
                input.pushTouch(p.phase, p.id, p.point);
                break;
            case Pending::Kind::Key:
                input.pushKey(p.key, p.pressed);
                break;
            case Pending::Kind::Window:
                // Window events go straight to the listener, while touches and keys go into the
                // input queue.
                window.onWindowEvent(p.window);
                break;
        }
    }
}

bool WebGLView::readPixels(std::vector<uint8_t>& rgba) const {
    // The flag is tested first, so a lost context is not read at all.
    return !m_contextLost && readFramebufferPixels(0, m_width, m_height, rgba);
}

bool WebGLView::recreateContext() {
    // The canvas keeps its one WebGL context object; a new handle on it is a
    // fresh start for emscripten's GL name tables.
    // Destroying the old handle drops the canvas's listeners with it.
    if (m_context) emscripten_webgl_destroy_context(m_context);
    m_context = 0;
    // On failure the view has no context and no canvas listeners, but those on the window and
    // document stay.
    if (!createContext()) return false;
    installCanvasCallbacks();
    return true;
}

// The clock counts milliseconds, so 1500 gives 1.5. It runs from open() and is not restarted by
// recreateContext.
double WebGLView::getElapsedSeconds() const { return (emscripten_get_now() - m_start) / 1000.0; }

}  // namespace engine
