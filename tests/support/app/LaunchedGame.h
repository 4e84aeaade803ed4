// A test fixture that launches the whole game as the host does: the real
// delegate on the offscreen GL context, a fresh writable path, the generated
// assets, fixed 1/60 s frames (drawn only after engine_test::drawFrames()), the debug log captured and the desktop
// bridges' skipped outgoing calls recorded. Keys and fingers go through
// the director's input queue, as the window's would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/base/Value.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "shell/AppDelegate.h"
#include "support/LogCapture.h"
#include "support/ScratchDirectory.h"

namespace app_test {

class LaunchedGame : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a settings file ("dat1.bin") holding these integer settings
    // over the defaults, for the launch to load.
    void WriteSettings(const std::vector<std::pair<std::string, int>>& settings) const;
    // The same with settings of any kind (lists, dictionaries).
    void WriteSettings(const engine::ValueMap& settings) const;

    void Launch();
    // Runs frames until the track scene is current and its fade-in is over.
    void LaunchToTrackScene();
    void Terminate();
    void Step(int frames = 1);
    void PressKey(engine::KeyCode key);
    void Tap(const engine::Vec2& glPoint);
    // One finger event, then one frame.
    void Finger(engine::TouchPhase phase, const engine::Vec2& glPoint);
    // Ends this run and launches a fresh delegate on the same writable path,
    // as a second start of the process would.
    void Relaunch();

    // Outgoing bridge calls skipped since the last Take, as Java
    // method names in order ("showBannerTop", "reportEvent", ...), leaving
    // out the ad bridge's per-frame "update".
    std::vector<std::string> TakeBridgeCalls();

    CAppDelegate* Delegate() const { return m_delegate.get(); }
    const std::string& WritablePath() const { return m_writablePath; }
    engine_test::LogCapture& Log() { return m_log; }

private:
    ScratchDirectory m_dir;
    std::string m_writablePath;
    std::unique_ptr<CAppDelegate> m_delegate;
    engine_test::LogCapture m_log;
    std::mutex m_bridgeCallsMutex;
    std::vector<std::string> m_bridgeCalls;
    bool m_terminated = false;
};

}  // namespace app_test
