// The application's whole life on whatever view backend the host installed
// (GLView::setFactory), in this order:
//   initGLContextAttributes -> a view from the factory, unless the director
//   has one -> applicationDidFinishLaunching -> frames, each polling the
//   view (input into the director's queue, window events onto the hooks
//   through Lifecycle) -> applicationWillTerminate -> the director reset and
//   the view closed.
// The run ends when the window closes, the director's end is asked (the
// back key) or the frame count runs out. While the director's animation is
// stopped (the delegate does that in the background) no frames run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Application;

struct RunOptions {
    std::string title;            // of the view the runner opens
    unsigned frames = 0;          // stop after this many frames; 0 runs until the end is asked
    bool fixedStep = false;       // 1/60 s a frame, as fast as frames go; otherwise the wall clock, paced
    bool paceFixedSteps = false;  // fixed steps, but paced like the wall clock's (a person recording a run)
    unsigned loseContextAt = 0;   // before this frame, lose and restore the GL context; 0 never
    bool keepLastFrame = false;   // read back the last frame drawn, however the run ends
    // Runs before each frame, once the view's input is in the director's
    // queue: what the frame will deliver can still be read or changed there.
    std::function<void()> beforeFrame;
    // Runs once the last frame is done, however the run ends, while the
    // scene still stands (before terminate): for dumps of what it holds.
    std::function<void()> atLastFrame;
};

struct RunResult {
    bool viewOpened = false;
    bool launched = false;
    unsigned frames = 0;
    bool hasLastFrame = false;
    std::vector<uint8_t> lastFrame;  // RGBA, top row first
    int width = 0, height = 0;
};

RunResult runApplication(Application& application, const RunOptions& options);

}  // namespace engine
