// Window and application events: what a platform says of the application's
// life, apart from input. The view's backend reports them while it polls;
// the lifecycle (Lifecycle.h) turns them into the delegate's hooks.
//   SDL: minimised or hidden -> Hidden; restored or shown -> Shown;
//        quit or the window closed -> CloseRequested.
//   Web: the page's visibilitychange -> Hidden or Shown (a closed tab is a kill).
//   Android: the activity's onPause -> Hidden, onResume -> Shown (after the
//        GL context is restored), finish -> CloseRequested.
#pragma once

namespace engine {

enum class WindowEvent { Hidden, Shown, CloseRequested };

class WindowEventListener {
public:
    virtual ~WindowEventListener() = default;
    virtual void onWindowEvent(WindowEvent event) = 0;
};

}  // namespace engine
