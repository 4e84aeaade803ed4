// test-label: e2e
// The run's last frame for the host's screen shot: read back once, however
// the run ends (the frame count, the back key asking the director to end,
// the window closed between frames), and it is the frame last drawn. A
// layer changes colour every frame, so a frame too early or too late shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/ApplicationRunner.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/sdl/SdlGLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// The SDL view, counting its read-backs.
class CountingView : public GLView {
public:
    explicit CountingView(std::unique_ptr<GLView> inner) : m_inner(std::move(inner)) {}
    Renderer* getRenderer() const override { return m_inner->getRenderer(); }
    bool makeCurrent() override { return m_inner->makeCurrent(); }
    void swapBuffers() override { m_inner->swapBuffers(); }
    int getWidthPixels() const override { return m_inner->getWidthPixels(); }
    int getHeightPixels() const override { return m_inner->getHeightPixels(); }
    void pollEvents(InputQueue& input, WindowEventListener& window) override { m_inner->pollEvents(input, window); }
    bool readPixels(std::vector<uint8_t>& rgba) const override {
        // Counted before forwarding, so a read-back that fails counts too.
        ++reads;
        return m_inner->readPixels(rgba);
    }
    bool recreateContext() override { return m_inner->recreateContext(); }
    double getElapsedSeconds() const override { return m_inner->getElapsedSeconds(); }

    // Static because the view is made by the factory inside runApplication and closed there, so
    // the test has no object to ask afterwards. It also lets the const readPixels count. The total
    // carries over between runs, so each run has to start by setting it to zero.
    static inline int reads = 0;

private:
    std::unique_ptr<GLView> m_inner;
};

enum class End { FrameCount, BackKey, WindowClosed };

// Frame n (from 1) is drawn in red 10 n; at frame 5 the run is ended.
class ColourDelegate : public Application {
public:
    explicit ColourDelegate(End end) : m_end(end) {}
    bool applicationDidFinishLaunching() override {
        Scene* scene = Scene::create();
        LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 255));
        scene->addChild(layer);
        Director* director = Director::getInstance();
        director->getScheduler()->scheduleUpdate(layer, [this, layer, director](float) {
            // getTotalFrames counts finished frames, so during the fifth it is still 4 and the sum
            // gives 5, drawn as red 50.
            const unsigned frame = director->getTotalFrames() + 1;
            layer->setColor(Color3B(static_cast<uint8_t>(10 * frame), 0, 0));
            if (frame != 5) return;
            // Both ends are asked for while frame 5 is still being updated, and that frame must
            // still be drawn. end() marks the director, while the quit event waits in SDL's queue
            // until the view is next polled.
            if (m_end == End::BackKey) director->end();
            if (m_end == End::WindowClosed) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        });
        director->runWithScene(scene);
        return true;
    }

private:
    End m_end;
};

TEST(LastFrame, ReadOnceAndTheOneLastDrawnHoweverTheRunEnds) {
    GLView::setFactory([](const std::string& title, const GLContextAttributes& attributes) {
        return std::unique_ptr<GLView>(new CountingView(SdlGLView::open(title, 32, 32, true, attributes)));
    });
    for (End end : {End::FrameCount, End::BackKey, End::WindowClosed}) {
        SCOPED_TRACE(static_cast<int>(end));
        CountingView::reads = 0;
        ColourDelegate delegate(end);
        RunOptions options;
        options.fixedStep = true;
        // For the two other ends, 100 is only a ceiling that stops the run if the request is
        // missed. A result of 5 frames therefore proves that the request ended it.
        options.frames = end == End::FrameCount ? 5 : 100;
        options.keepLastFrame = true;
        const RunResult result = runApplication(delegate, options);
        EXPECT_EQ(result.frames, 5u);
        ASSERT_TRUE(result.hasLastFrame);
        EXPECT_EQ(CountingView::reads, 1);
        ASSERT_EQ(result.lastFrame.size(), 32u * 32u * 4u);
        // The layer fills the view, so the first pixel stands for the whole frame. A read one
        // frame early would give 40 here, one frame late 60.
        EXPECT_EQ(result.lastFrame[0], 50) << "red of the fifth frame";
        EXPECT_EQ(result.lastFrame[1], 0);
    }
    // The factory is shared by the whole process, so it is cleared to keep later tests from
    // opening counting views.
    GLView::setFactory(nullptr);
}

TEST(LastFrame, NothingIsReadWhenNotAsked) {
    GLView::setFactory([](const std::string& title, const GLContextAttributes& attributes) {
        return std::unique_ptr<GLView>(new CountingView(SdlGLView::open(title, 32, 32, true, attributes)));
    });
    // The count still holds whatever the previous test left.
    CountingView::reads = 0;
    ColourDelegate delegate(End::FrameCount);
    RunOptions options;
    options.fixedStep = true;
    options.frames = 5;
    // keepLastFrame is left unset. Checking the count as well as the result shows that no frame is
    // read back and then thrown away.
    EXPECT_FALSE(runApplication(delegate, options).hasLastFrame);
    EXPECT_EQ(CountingView::reads, 0);
    GLView::setFactory(nullptr);
}

}  // namespace
