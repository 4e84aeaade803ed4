// What follows a lost GL context: a phone destroys it when the app is paused
// and gives a new one when it resumes. Restoring rebuilds the renderer's
// programs and buffers and uploads every cached texture again from its file
// (or the pixels it kept), between the delegate's two resume hooks.
// Textures outside the texture cache (a label's text, a render texture)
// are their owners' job: the game reloads its scene's pictures from
// onGLContextRestored.
//
// The desktop never loses its context; simulateGLContextLoss makes it do so
// (the host's --lose-context-at-frame, and the tests).
#pragma once

namespace engine {

class Application;
class GLView;

// The context of view was made anew: restores the engine's GL state, then
// calls onGLContextRestored(). (A phone host calls
// onResumeBeforeGLContextRestored() when the activity resumes, before this.)
void restoreAfterGLContextLoss(GLView& view, Application& application);

// As a phone does it: onResumeBeforeGLContextRestored(), then view's GL
// context is thrown away (every GL name dies with it) and made anew, then
// the restore above. False, with a log line, when no new context can be had.
bool simulateGLContextLoss(GLView& view, Application& application);

}  // namespace engine
