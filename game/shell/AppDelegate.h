// CAppDelegate: the game's application delegate, the one object the engine
// creates at start-up and calls at the points of the application's life.
// It owns every long-lived holder (CAppData), and runs the launch sequence
// (geometry, holders, saved data, volumes, bridge settings, first scene) and
// the shutdown sequence (bridges, then singletons) in their fixed orders.
#pragma once

#include "app/AppData.h"
#include "engine/platform/Application.h"

class CAppDelegate : public engine::Application {
public:
    CAppDelegate() = default;
    ~CAppDelegate() override;
    CAppDelegate(const CAppDelegate&) = delete;
    CAppDelegate& operator=(const CAppDelegate&) = delete;

    // Before the GL view exists: 5-6-5 colour, no alpha, no depth, 1 stencil bit.
    void initGLContextAttributes() override;
    void applicationWillOpenView() override;
    // The launch sequence; true.
    bool applicationDidFinishLaunching() override;
    // Stops the frames and pauses every sound, and back.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // The shutdown sequence.
    void applicationWillTerminate() override;
    // The phone's activity lifecycle; the last asks for the textures again.
    void onNativeInit() override;
    void onResumeBeforeGLContextRestored() override;
    void onGLContextRestored() override;

    CAppData* GetAppData() { return &m_cAppData; }

private:
    CAppData m_cAppData;
};
