// The delegate the host runs until the game's own takes its place: it opens
// the demo scene, and stops frames and sound while the window is hidden.
#pragma once

#include "engine/platform/Application.h"

class DemoDelegate : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
