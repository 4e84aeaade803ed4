// The application's life in a page, on the browser's animation frames: the
// same order as the desktop's runner (ApplicationRunner.h) cut into one call
// per frame, since a page must give the browser its thread back between
// frames. Opens the view, launches, then each animation frame polls the view
// (input, page hidden or shown, a restored WebGL context) and runs one frame.
// While the delegate has stopped the animation (the page is hidden) or the
// context is lost no frames run.
#pragma once

#include <vector>

namespace engine {

class Application;

struct PageRunOptions {
    bool fixedStep = false;  // 1/60 s a frame whatever the browser's clock says
};

// False, with a log line, when no view opens or launching fails; otherwise
// the frames go on after this returns, for as long as the page lives.
bool runInPage(Application& application, const PageRunOptions& options);

// How long each frame's work took (input, update, draw), in milliseconds,
// oldest first; the page's frame statistics read it.
const std::vector<float>& pageFrameMilliseconds();

}  // namespace engine
