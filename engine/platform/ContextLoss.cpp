/*
 * Rebuilds the engine's GL objects once a view has a new context, and can throw the old context
 * away to exercise that same restore path.
 */
#include "engine/platform/ContextLoss.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

void restoreAfterGLContextLoss(GLView& view, Application& application) {
    if (Renderer* renderer = view.getRenderer()) {
        renderer->recreateGLObjects();
        renderer->warmUp();  // new programs cost their first use again
    }
    TextureCache::getInstance()->reloadAllTextures();
    application.onGLContextRestored();
}

bool simulateGLContextLoss(GLView& view, Application& application) {
    log("GLView: losing the GL context on purpose");
    application.onResumeBeforeGLContextRestored();
    // On failure the resume hook has already run, but neither the restore nor onGLContextRestored
    // follows.
    if (!view.recreateContext()) return false;
    restoreAfterGLContextLoss(view, application);
    return true;
}

}  // namespace engine
