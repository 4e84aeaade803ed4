// The application's life as the delegate hears it: launch once, background
// and foreground as the window hides and shows (each only on a change, so a
// window that is minimised and then hidden goes to the background once), and
// terminate once. A close request asks the director to end; the host then
// terminates after the frame it was in.
#pragma once

#include "engine/platform/WindowEvents.h"

namespace engine {

class Application;

class Lifecycle : public WindowEventListener {
public:
    explicit Lifecycle(Application& application) : m_application(application) {}

    // applicationDidFinishLaunching's answer.
    bool launch();
    void onWindowEvent(WindowEvent event) override;
    // applicationWillTerminate, the first time only.
    void terminate();

private:
    Application& m_application;
    bool m_inBackground = false;
    bool m_terminated = false;
};

}  // namespace engine
