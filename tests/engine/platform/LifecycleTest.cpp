// test-label: e2e
// The delegate's hooks, in order, as the runner drives them from what a
// view backend reports: a real SDL window (the offscreen driver in CI; the
// same test runs under xvfb-run with SDL_VIDEODRIVER=x11) with SDL's own
// events pushed into it, and the null backend with posted window events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/ApplicationRunner.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/null/NullGLView.h"
#include "engine/platform/sdl/SdlGLView.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Runs the application runner from start to end with a delegate that writes down the hooks it
// hears, and compares that record with the expected order. A case's window events are sent from
// inside the launch hook, through a Backend that speaks to either the SDL or the null view; the
// runner finds them when it polls, turns them into hooks, and stops on a quit or when its frames
// run out. The view factory and the Director are shared by all these runs, so the fixture clears
// both afterwards. The last two tests cover a run with no factory and which Application is the
// current instance.
class RecordingDelegate : public Application {
public:
    void initGLContextAttributes() override {
        calls.push_back("attributes");
        // The attributes have to be set in this hook: it comes before the view is opened, and the
        // factory receives them when it makes the view.
        setGLContextAttributes(GLContextAttributes{5, 6, 5, 0, 0, 1});  // what the game asks
    }
    bool applicationDidFinishLaunching() override {
        // The recorded word depends on the view, so an expected "launch" also proves that the
        // director had its view before this hook ran.
        calls.push_back(Director::getInstance()->getOpenGLView() ? "launch" : "launch without a view");
        Director::getInstance()->runWithScene(Scene::create());
        // Called with the view already open, because Backend::say reaches the view through the
        // director.
        if (onLaunch) onLaunch();
        return true;
    }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        // Stopped here and started again on the way back to the foreground. A quit that comes in
        // between must still end the run, which the last case checks.
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        Director::getInstance()->startAnimation();
    }
    void applicationWillTerminate() override { calls.push_back("terminate"); }
    void onResumeBeforeGLContextRestored() override { calls.push_back("resume"); }
    void onGLContextRestored() override { calls.push_back("restored"); }

    std::vector<std::string> calls;
    std::function<void()> onLaunch;
};

// What the platform says, in the backend's own terms.
enum class Said { Minimised, Hidden, Restored, Shown, Quit };

// One way to make a view and to speak to it. install has to run before runApplication, and say
// needs the view made by that same backend's factory to be open, since both backends cast the
// director's view without a check.
struct Backend {
    const char* name;
    std::function<void()> install;
    std::function<void(Said)> say;  // called from inside the launch
};

// Only queues the event; the view sees it at a later poll. SDL copies what is pushed, so the local
// event may go out of scope, and the window ID addresses it to the director's own window.
void pushSdlWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = static_cast<SdlGLView*>(Director::getInstance()->getOpenGLView())->getWindowId();
    SDL_PushEvent(&event);
}

const Backend kSdl{"sdl",
                   [] {
                       GLView::setFactory([](const std::string& title, const GLContextAttributes& attributes) {
                           return std::unique_ptr<GLView>(SdlGLView::open(title, 64, 64, false, attributes));
                       });
                   },
                   [](Said said) {
                       switch (said) {
                           case Said::Minimised:
                               return pushSdlWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
                           case Said::Hidden:
                               return pushSdlWindowEvent(SDL_WINDOWEVENT_HIDDEN);
                           case Said::Restored:
                               return pushSdlWindowEvent(SDL_WINDOWEVENT_RESTORED);
                           case Said::Shown:
                               return pushSdlWindowEvent(SDL_WINDOWEVENT_SHOWN);
                           case Said::Quit: {
                               // A quit concerns the whole program and not one window, so it is
                               // pushed without a window ID.
                               SDL_Event quit{};
                               quit.type = SDL_QUIT;
                               SDL_PushEvent(&quit);
                               return;
                           }
                       }
                   }};

const Backend kNull{"null",
                    [] {
                        GLView::setFactory([](const std::string&, const GLContextAttributes&) {
                            return std::unique_ptr<GLView>(new NullGLView(64, 64));
                        });
                    },
                    [](Said said) {
                        auto* view = static_cast<NullGLView*>(Director::getInstance()->getOpenGLView());
                        // Indexed by the order in which Said is declared, so the two must change
                        // together: Minimised (0) and Hidden (1) become Hidden, Restored (2) and
                        // Shown (3) become Shown, and Quit (4) becomes CloseRequested.
                        const WindowEvent events[] = {WindowEvent::Hidden, WindowEvent::Hidden, WindowEvent::Shown,
                                                      WindowEvent::Shown, WindowEvent::CloseRequested};
                        view->postWindowEvent(events[static_cast<int>(said)]);
                    }};

// Rows with frames at 0 bring their own Quit to end the run; rows without a Quit set a frame count
// instead. A loseContextAt of 0 loses no context, while 2 out of 3 frames must add "resume" and
// then "restored" before the end.
struct Case {
    const char* name;
    std::vector<Said> said;  // all at launch, seen at the first poll
    unsigned frames;
    unsigned loseContextAt;
    std::vector<std::string> expected;
};

// On the null backend the row "each change once" turns into Shown, Hidden, Hidden, Shown, Shown,
// CloseRequested: six events but three hooks after the launch, since an event that changes nothing
// calls none.
const Case kCases[] = {
    {"background, foreground, quit",
     {Said::Minimised, Said::Restored, Said::Quit},
     0,
     0,
     {"attributes", "launch", "background", "foreground", "terminate"}},
    // Minimised then hidden is one trip to the background; shown at the
    // start (a window appearing) is no return from one.
    {"each change once",
     {Said::Shown, Said::Minimised, Said::Hidden, Said::Restored, Said::Shown, Said::Quit},
     0,
     0,
     {"attributes", "launch", "background", "foreground", "terminate"}},
    {"the frames run out", {}, 3, 0, {"attributes", "launch", "terminate"}},
    {"the context is lost and restored", {}, 3, 2, {"attributes", "launch", "resume", "restored", "terminate"}},
    // A quit while in the background still terminates.
    {"quit from the background", {Said::Hidden, Said::Quit}, 0, 0, {"attributes", "launch", "background", "terminate"}},
};

class LifecycleTest : public ::testing::TestWithParam<Backend> {
protected:
    void TearDown() override {
        GLView::setFactory(nullptr);
        Director::getInstance()->reset();
    }
};

TEST_P(LifecycleTest, TheDelegateHearsEveryHookInOrder) {
    const Backend& backend = GetParam();
    backend.install();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingDelegate delegate;
        // Capturing by reference holds because the launch happens inside runApplication below,
        // within the same turn of the loop.
        delegate.onLaunch = [&] {
            for (Said said : c.said) backend.say(said);
        };
        RunOptions options;
        options.title = "lifecycle test";
        options.fixedStep = true;
        options.frames = c.frames;
        options.loseContextAt = c.loseContextAt;
        const RunResult result = runApplication(delegate, options);
        EXPECT_TRUE(result.viewOpened && result.launched);
        EXPECT_EQ(delegate.calls, c.expected);
        EXPECT_EQ(Director::getInstance()->getOpenGLView(), nullptr) << "the runner closes the view it opened";
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, LifecycleTest, ::testing::Values(kSdl, kNull),
                         [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

// With no factory there is no view to open, so the run stops after the attributes: no launch, and
// no terminate for an application that never launched.
TEST(LifecycleWithoutAView, NoBackendMeansNoLaunch) {
    GLView::setFactory(nullptr);
    RecordingDelegate delegate;
    const RunResult result = runApplication(delegate, RunOptions());
    EXPECT_FALSE(result.viewOpened);
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"attributes"});
}

// A delegate becomes the current instance when it is constructed and gives the place back when it
// is destroyed. The language carries over both ways: "ja" set on the earlier instance is seen by
// the delegate, and "id" set on the delegate is still there after it has gone.
TEST(ApplicationInstance, TheDelegateIsTheInstanceWhileItLivesAndKeepsEarlierSettings) {
    Application* plain = Application::getInstance();
    plain->setLanguageOverride("ja");
    {
        RecordingDelegate delegate;
        EXPECT_EQ(Application::getInstance(), &delegate);
        EXPECT_EQ(delegate.getCurrentLanguageCode(), "ja");
        delegate.setLanguageOverride("id");
    }
    EXPECT_EQ(Application::getInstance(), plain);
    EXPECT_EQ(plain->getCurrentLanguageCode(), "id");
    plain->setLanguageOverride("");
}

}  // namespace
