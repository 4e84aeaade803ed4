// The game as the desktop host starts it (same delegate, same backends,
// same libraries), headless, up to the title's first frame: the moment that
// frame is on screen it is reported (StartupReport.h) and the run ends.
//   StartupTitleProbe DATA_DIR      (assets from VELMO_ASSET_DIR)
#include <GLES2/gl2.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/ApplicationRunner.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlGLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/storage/FileUtils.h"
#include "shell/AppDelegate.h"
#include "shell/TransitionHelper.h"
#include "support/bench/StartupReport.h"

namespace {

using namespace engine;

// The host's view, watched: after the swap of the first frame that drew the
// track scene with the fade-in under way (its first frame is still all
// black), the title is what the player sees.
class TitleWatchView : public GLView {
public:
    explicit TitleWatchView(std::unique_ptr<GLView> view) : m_view(std::move(view)) {}
    Renderer* getRenderer() const override { return m_view->getRenderer(); }
    bool makeCurrent() override { return m_view->makeCurrent(); }
    void swapBuffers() override {
        m_view->swapBuffers();
        const CTransitionHelper* transition = CTransitionHelper::peekInstance();
        if (m_reported || !transition || transition->GetCurrentScene() != SCENE_TRACK) return;
        if (transition->GetFadeLayer()->isVisible() && transition->GetFadeLayer()->getOpacity() == 255) return;
        glFinish();
        StartupReportFrame();
        m_reported = true;
        Director::getInstance()->end();
    }
    int getWidthPixels() const override { return m_view->getWidthPixels(); }
    int getHeightPixels() const override { return m_view->getHeightPixels(); }
    void pollEvents(InputQueue& input, WindowEventListener& window) override { m_view->pollEvents(input, window); }
    bool readPixels(std::vector<uint8_t>& rgba) const override { return m_view->readPixels(rgba); }
    bool recreateContext() override { return m_view->recreateContext(); }
    double getElapsedSeconds() const override { return m_view->getElapsedSeconds(); }

private:
    std::unique_ptr<GLView> m_view;
    bool m_reported = false;
};

}  // namespace

int main(int argc, char** argv) {
    const char* assets = std::getenv("VELMO_ASSET_DIR");
    if (argc != 2 || !assets) return 2;
    FileUtils* files = FileUtils::getInstance();
    files->setApplicationName("velmo");
    files->setWritablePath(argv[1]);
    files->addSearchPath(assets);
    GLView::setFactory([](const std::string& title, const GLContextAttributes& attributes) {
        std::unique_ptr<GLView> view(SdlGLView::open(title, 640, 960, true, attributes));
        return view ? std::make_unique<TitleWatchView>(std::move(view)) : nullptr;
    });
    AudioEngine::setDeviceFactory(openSdlAudioDevice, loadSdlAudioModuleAhead);
    RunResult result;
    {
        CAppDelegate application;
        RunOptions run;
        run.title = "Velmo";
        run.frames = 600;
        result = runApplication(application, run);
    }
    AudioEngine::end();
    AudioEngine::setDeviceFactory(nullptr);
    GLView::setFactory(nullptr);
    return result.launched ? 0 : 1;
}
