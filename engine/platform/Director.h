// The director: owns the scheduler, the action manager, the event
// dispatcher and the input queue, holds the running scene, and runs frames.
// One frame, in this order:
//   drain the main-thread queue -> switch to a pending scene -> deliver
//   input -> actions, per-frame updates and timers -> draw -> empty the
//   autorelease pool.
// Frames take dt from the caller: the host measures it, or steps a fixed
// 1/60 s for reproducible runs. With no renderer set nothing is drawn, so
// logic runs headless without a GL context.
//
// The host installs the view (and with it the renderer and frame size) and
// the platform's text input; text events in the input queue go to the one
// receiver that edits (beginTextInput), nowhere when none does.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/base/Mat4.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Types.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/InputQueue.h"

namespace engine {

class GLView;
class Renderer;
class Scene;
class TextInput;
class TextInputReceiver;

class Director {
public:
    static constexpr float FIXED_STEP = 1.f / 60.f;

    static Director* getInstance();

    Scheduler* getScheduler() { return &m_scheduler; }
    ActionManager* getActionManager() { return &m_actionManager; }
    EventDispatcher* getEventDispatcher() { return &m_eventDispatcher; }
    InputQueue* getInputQueue() { return &m_inputQueue; }

    // The view the frames draw into; installing one takes its renderer and
    // frame size. The director keeps it until another (or null) replaces it.
    void setOpenGLView(std::unique_ptr<GLView> view);
    GLView* getOpenGLView() const { return m_view.get(); }

    // The renderer frames draw with, or null for no drawing. Tests may set
    // one without a view.
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* getRenderer() const { return m_renderer; }

    // The platform's keyboard or input method; null where there is none.
    void setTextInput(TextInput* textInput) { m_textInput = textInput; }
    // Sees every key before the scene's listeners do: the host's own keys.
    void setKeyObserver(std::function<void(KeyCode, bool pressed)> observer) { m_keyObserver = std::move(observer); }
    // receiver hears the text events from now on (starting the platform's
    // text input) until endTextInput(receiver) or another receiver begins.
    void beginTextInput(TextInputReceiver* receiver);
    void endTextInput(TextInputReceiver* receiver);
    TextInputReceiver* getTextInputReceiver() const { return m_textReceiver; }

    // The first scene starts at once; later ones replace the running scene
    // at the start of the next frame (safe from inside the old scene).
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }

    // Window size in points. Points are the frame's pixels: the application scales
    // its art by the content scale factor instead of a design resolution.
    Size getWinSize() const;
    Size getWinSizeInPixels() const { return getWinSize(); }
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    // The projection the renderer gets: points to clip space, origin bottom-left.
    Mat4 getProjection() const;
    // View space (pixels, y down from the top) to GL space (points, y up) and back.
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;

    // One frame of dt seconds.
    void runFrame(float dt);
    // Draws the running scene as it stands, without running a frame (the
    // host's screen shot of a run that ended between frames).
    void drawScene();
    void stepFixedFrame() { runFrame(FIXED_STEP); }
    float getDeltaTime() const { return m_deltaTime; }
    unsigned getTotalFrames() const { return m_totalFrames; }

    // Stops actions, updates and timers (drawing and input go on).
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }

    // The host runs no frames while the animation is stopped (the app is in
    // the background); input and posted work wait for it to start again.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }

    // Asks the host to stop after this frame.
    void end() { m_endRequested = true; }
    bool isEndRequested() const { return m_endRequested; }

    // Exits and frees the scenes, forgets every action, timer and listener
    // and empties the pool: a fresh director for the next run or test. The
    // view, renderer and text input stay installed.
    void reset();

private:
    Director() = default;
    void deliverInput();
    void deliverText(const InputEvent& event);
    void setNextScene();
    // Exits, cleans up and releases the running scene, cancelling its touches.
    void leaveRunningScene();

    Scheduler m_scheduler;
    ActionManager m_actionManager;
    EventDispatcher m_eventDispatcher;
    InputQueue m_inputQueue;
    std::vector<InputEvent> m_inputScratch;
    std::unique_ptr<GLView> m_view;
    std::vector<TouchPoint> m_touchScratch;
    Renderer* m_renderer = nullptr;
    TextInput* m_textInput = nullptr;
    std::function<void(KeyCode, bool)> m_keyObserver;
    TextInputReceiver* m_textReceiver = nullptr;
    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;
    float m_deltaTime = 0.f;
    unsigned m_totalFrames = 0;
    bool m_paused = false;
    bool m_animating = true;
    bool m_endRequested = false;
};

}  // namespace engine
