// The factory the host installed: the one place a backend meets the engine.
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"

namespace engine {

namespace {
GLView::Factory& installedFactory() {
    static GLView::Factory factory;
    return factory;
}
}  // namespace

void GLView::setFactory(Factory factory) { installedFactory() = std::move(factory); }

std::unique_ptr<GLView> GLView::create(const std::string& title) {
    if (!installedFactory()) {
        log("GLView: no view backend installed; cannot open %s", title.c_str());
        return nullptr;
    }
    return installedFactory()(title, Application::getInstance()->getGLContextAttributes());
}

}  // namespace engine
