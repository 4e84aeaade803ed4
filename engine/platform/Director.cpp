/*
 * Steps the game one frame at a time and owns the change from one scene to the next. Input gathers
 * in a queue and a requested scene waits in a pending slot; the frame step picks both up at fixed
 * points, before actions and timers move. Both scene slots hold a reference of their own, which
 * passes from pending to running without a second retain. Drawing needs a view's renderer and a
 * running scene, and does nothing without them.
 */
#include "engine/platform/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/platform/TextInput.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes freed during static destruction still reach it.
    static Director* director = new Director();
    return director;
}

// Only the closing view's own renderer is forgotten here, since it is about to die with that view.
// Passing null closes the view and leaves the application's frame size at its last value.
void Director::setOpenGLView(std::unique_ptr<GLView> view) {
    if (m_view && m_renderer == m_view->getRenderer()) m_renderer = nullptr;
    m_view = std::move(view);
    if (!m_view) return;
    // The old view made its own context current to close it.
    m_view->makeCurrent();
    m_renderer = m_view->getRenderer();
    Application::getInstance()->setFrameSize(m_view->getFrameSize());
}

// Input starts only on the step from no receiver to one; moving from one field to another keeps it
// running.
void Director::beginTextInput(TextInputReceiver* receiver) {
    if (!m_textReceiver && receiver && m_textInput) m_textInput->start();
    m_textReceiver = receiver;
}

// A late end from a field that has already lost its place to another is ignored, so it can't stop
// the new field's input.
void Director::endTextInput(TextInputReceiver* receiver) {
    if (!receiver || m_textReceiver != receiver) return;
    m_textReceiver = nullptr;
    if (m_textInput) m_textInput->stop();
}

void Director::runWithScene(Scene* scene) {
    if (m_runningScene) {
        replaceScene(scene);
        return;
    }
    if (!scene) return;
    scene->retain();
    m_runningScene = scene;
    m_eventDispatcher.setRoot(scene);
    scene->onEnter();
}

// The change waits for the next frame, so a scene can ask for its own replacement from a handler.
// Of two requests before that frame the later wins, and the earlier scene is released without
// entering.
void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    // Retained before the release below: both may be the same scene.
    scene->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
}

void Director::leaveRunningScene() {
    if (!m_runningScene) return;
    // Touches are cancelled while the scene is still entered and alive to hear of it.
    m_eventDispatcher.cancelAllTouches();
    m_runningScene->onExit();
    m_runningScene->cleanup();
    m_runningScene->release();
    m_runningScene = nullptr;
}

// Needs a pending scene. The slot is emptied first, so a replacement asked for during onExit or
// onEnter stays queued for the following frame.
void Director::setNextScene() {
    Scene* next = m_nextScene;
    m_nextScene = nullptr;
    leaveRunningScene();
    m_runningScene = next;
    m_eventDispatcher.setRoot(next);
    next->onEnter();
}

Size Director::getWinSize() const { return Application::getInstance()->getFrameSize(); }

Mat4 Director::getProjection() const {
    const Size size = getWinSize();
    return Mat4::orthographic(0.f, size.width, 0.f, size.height, -1024.f, 1024.f);
}

// Flips y between top-down and bottom-up: at height 960, y 100 becomes 860, and convertToUI turns
// it back.
Vec2 Director::convertToGL(const Vec2& viewPoint) const { return Vec2(viewPoint.x, getWinSize().height - viewPoint.y); }

Vec2 Director::convertToUI(const Vec2& glPoint) const { return Vec2(glPoint.x, getWinSize().height - glPoint.y); }

void Director::deliverInput() {
    // The queue and the scratch trade buffers each frame; both keep their
    // capacity. Input pushed by a handler waits for the next frame.
    // Fingers of one phase queued one after another arrive in one event.
    m_inputQueue.takeAll(m_inputScratch);
    for (size_t i = 0; i < m_inputScratch.size(); ++i) {
        const InputEvent& event = m_inputScratch[i];
        switch (event.kind) {
            case InputEvent::Kind::Touch:
                m_touchScratch.clear();
                // Phases A, A, B give two events, the first with two fingers. The index stops on
                // the last finger taken, and the outer loop steps past it.
                for (;;) {
                    const InputEvent& finger = m_inputScratch[i];
                    m_touchScratch.push_back(
                        TouchPoint{finger.touchId, finger.viewPoint, convertToGL(finger.viewPoint)});
                    const bool more = i + 1 < m_inputScratch.size() &&
                                      m_inputScratch[i + 1].kind == InputEvent::Kind::Touch &&
                                      m_inputScratch[i + 1].phase == event.phase;
                    if (!more) break;
                    ++i;
                }
                m_eventDispatcher.handleTouches(event.phase, m_touchScratch.data(), m_touchScratch.size());
                break;
            case InputEvent::Kind::KeyPressed:
            case InputEvent::Kind::KeyReleased: {
                const bool pressed = event.kind == InputEvent::Kind::KeyPressed;
                if (m_keyObserver) m_keyObserver(event.key, pressed);
                m_eventDispatcher.handleKey(event.key, pressed);
                break;
            }
            case InputEvent::Kind::CancelAllTouches:
                m_eventDispatcher.cancelAllTouches();
                break;
            case InputEvent::Kind::Text:
                deliverText(event);
                break;
        }
    }
}

void Director::deliverText(const InputEvent& event) {
    TextInputReceiver* receiver = m_textReceiver;
    if (!receiver) return;
    switch (event.textEdit) {
        case TextEdit::Insert:
            receiver->insertText(event.text);
            break;
        case TextEdit::Compose:
            receiver->setComposition(event.text);
            break;
        case TextEdit::DeleteBackward:
            receiver->deleteBackward();
            break;
        case TextEdit::Return:
            receiver->pressReturn();
            break;
    }
}

// Queued work runs before the scene check, so a replacement it asks for shows this frame; one from
// input, actions or timers shows in the next. Pausing holds back only actions and timers.
void Director::runFrame(float dt) {
    m_deltaTime = dt;
    drainMainThreadQueue();
    if (m_nextScene) setNextScene();
    deliverInput();
    if (!m_paused) {
        m_actionManager.update(dt);
        m_scheduler.tick(dt);
    }
    drawScene();
    AutoreleasePool::current().clear();
    ++m_totalFrames;
}

void Director::drawScene() {
    if (!m_renderer || !m_runningScene) return;
    const Size size = getWinSize();
    m_renderer->beginFrame(getProjection(), static_cast<int>(size.width), static_cast<int>(size.height));
    m_runningScene->visit(*m_renderer, Mat4::IDENTITY, false);
    m_renderer->endFrame();
}

void Director::reset() {
    if (m_nextScene) {
        m_nextScene->release();
        m_nextScene = nullptr;
    }
    leaveRunningScene();
    m_eventDispatcher.setRoot(nullptr);
    // Input not yet delivered is thrown away.
    m_inputQueue.takeAll(m_inputScratch);
    m_inputScratch.clear();
    drainMainThreadQueue();
    AutoreleasePool::current().clear();
    m_actionManager.removeAllActions();
    m_scheduler.unscheduleAll();
    m_eventDispatcher.removeAllEventListeners();
    m_deltaTime = 0.f;
    m_totalFrames = 0;
    m_paused = false;
    m_animating = true;
    m_endRequested = false;
    if (m_textReceiver) endTextInput(m_textReceiver);
}

}  // namespace engine
