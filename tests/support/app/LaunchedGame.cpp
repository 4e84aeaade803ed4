/*
 * Drives the game's real delegate through launch, frames, input and termination inside one test
 * process. SetUp prepares what the delegate will find (audio, director, frame size, writable path,
 * assets) and creates it, but launching is left to the test, so settings can be written in
 * between. Input is queued on the director and takes effect through the frame stepped after it.
 * Since the director, the application and the autorelease pool are shared by the process, TearDown
 * and Relaunch clear up in a fixed order.
 */
#include "support/app/LaunchedGame.h"

#include <sys/stat.h>  // mkdir, for the writable path

#include <cstring>  // strcmp
#include <utility>

#include "app/AppDataAccessHelper.h"
#include "config/PersistenceKeys.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/jni/StaticMethod.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "persistence/BinaryIO.h"
#include "persistence/HashCheckOutputStream.h"
#include "persistence/HmacSha256.h"
#include "shell/AppDelegate.h"
#include "shell/TransitionHelper.h"
#include "support/RenderTestContext.h"
#include "support/RenderedAssets.h"
#include "support/SdlAudio.h"

using namespace engine;

namespace app_test {

void LaunchedGame::SetUp() {
    ASSERT_TRUE(engine_test::RenderTestContext::get().isReady());
    engine_test::useSdlAudioDevice();  // as the host chooses it
    Director* director = Director::getInstance();
    director->reset();
    engine_test::drawFrames(false);  // a test that reads pixels asks for them
    Application::getInstance()->setFrameSize(Size(640.f, 960.f));

    // The closing slash matters: WriteSettings appends the file name directly.
    m_writablePath = m_dir.path() + "files/";
    ::mkdir(m_writablePath.c_str(), 0700);
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath(m_writablePath);
    engine_test::searchGeneratedAssets();
    m_delegate = std::make_unique<CAppDelegate>();
    // The listener holds this fixture's address, so TearDown must remove it before the fixture
    // goes. The lock is shared with TakeBridgeCalls.
    engine::jni::setSkippedCallListener([this](const char*, const char* name) {
        if (std::strcmp(name, "update") == 0) return;
        std::lock_guard<std::mutex> lock(m_bridgeCallsMutex);
        m_bridgeCalls.emplace_back(name);
    });
}

// The delegate is told to terminate while the scene still stands, and outlives the director's
// reset and the pool's clearing; it is destroyed after them.
void LaunchedGame::TearDown() {
    Terminate();
    engine::jni::setSkippedCallListener(nullptr);
    Director::getInstance()->reset();
    engine_test::drawFrames(false);
    AutoreleasePool::current().clear();
    m_delegate.reset();
    CAppDataAccessHelper::Establish(nullptr, nullptr, nullptr, nullptr);
}

void LaunchedGame::WriteSettings(const std::vector<std::pair<std::string, int>>& settings) const {
    ValueMap map;
    for (const auto& [key, value] : settings) map[key] = Value(value);
    WriteSettings(map);
}

void LaunchedGame::WriteSettings(const ValueMap& settings) const {
    ValueMap map = {{"GameCenterSignedIn", Value(false)},
                    {"ViralRated", Value(false)},
                    {"ViralLiked", Value(false)},
                    {"SettingBGM", Value(1)},
                    {"SettingSFX", Value(1)}};
    // Given values win over the defaults: {"SettingBGM", 0} replaces the 1 above, and the other
    // four stay.
    for (const auto& [key, value] : settings) map[key] = value;
    std::string xml;
    writePropertyList(map, xml);
    COutputHashCheckZipFileStreamT<CHmacSha256> stream;
    ASSERT_TRUE(stream.Open((m_writablePath + "dat1.bin").c_str(), SETTINGS_FILE_KEY, PERSISTENCE_KEY_LENGTH, 256,
                            ZIP_COMPRESS_DEFAULT));
    WriteStringToBinary(stream, xml);
    stream.Close();
}

void LaunchedGame::Launch() { ASSERT_TRUE(m_delegate->applicationDidFinishLaunching()); }

void LaunchedGame::LaunchToTrackScene() {
    Launch();
    CTransitionHelper* transition = CTransitionHelper::getInstance();
    // At most 120 frames, two seconds of game time. The scene can already be current while the
    // fade layer still covers it, so both are checked.
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        if (transition->GetCurrentScene() == SCENE_TRACK && !transition->GetFadeLayer()->isVisible()) return;
    }
    FAIL() << "the track scene never faded in";
}

// Tells each delegate once: a test may end the run itself, and TearDown's call then does nothing.
void LaunchedGame::Terminate() {
    if (m_terminated) return;
    m_terminated = true;
    m_delegate->applicationWillTerminate();
}

void LaunchedGame::Step(int frames) { engine_test::stepFixedFrames(frames); }

// Press and release are both queued ahead of a single frame, unlike Tap, which gives each its own.
void LaunchedGame::PressKey(KeyCode key) {
    InputQueue* input = Director::getInstance()->getInputQueue();
    input->pushKey(key, true);
    input->pushKey(key, false);
    Step();
}

// The queue takes UI coordinates, so the GL point is converted for each event. The finger is down
// for one full frame before it lifts.
void LaunchedGame::Tap(const Vec2& glPoint) {
    Director* director = Director::getInstance();
    director->getInputQueue()->pushTouch(TouchPhase::Began, 0, director->convertToUI(glPoint));
    Step();
    director->getInputQueue()->pushTouch(TouchPhase::Ended, 0, director->convertToUI(glPoint));
    Step();
}

void LaunchedGame::Finger(TouchPhase phase, const Vec2& glPoint) {
    Director* director = Director::getInstance();
    director->getInputQueue()->pushTouch(phase, 0, director->convertToUI(glPoint));
    Step();
}

void LaunchedGame::Relaunch() {
    Terminate();
    Director::getInstance()->reset();  // drawing, when a test asked for it, goes on
    AutoreleasePool::current().clear();
    // One delegate at a time: the old one goes first, its frame size stays.
    const Size frame = Application::getInstance()->getFrameSize();
    m_delegate.reset();
    Application::getInstance()->setFrameSize(frame);
    m_delegate = std::make_unique<CAppDelegate>();
    // Without this the next Terminate would return early and the new delegate would never hear of
    // its end.
    m_terminated = false;
    LaunchToTrackScene();
}

std::vector<std::string> LaunchedGame::TakeBridgeCalls() {
    std::lock_guard<std::mutex> lock(m_bridgeCallsMutex);
    // Takes the list and leaves an empty one under the same lock, so no call is lost or returned
    // twice.
    return std::exchange(m_bridgeCalls, {});
}

}  // namespace app_test
