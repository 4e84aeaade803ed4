/*
 * Passes on only real changes of state: m_inBackground drops a repeated hide or show, and
 * m_terminated, set before the terminate hook runs, silences every later event. A close request
 * only asks the director to end, so the host still has to call terminate() itself.
 */
#include "engine/platform/Lifecycle.h"

#include "engine/platform/Application.h"
#include "engine/platform/Director.h"

namespace engine {

bool Lifecycle::launch() { return m_application.applicationDidFinishLaunching(); }

void Lifecycle::onWindowEvent(WindowEvent event) {
    if (m_terminated) return;
    switch (event) {
        case WindowEvent::Hidden:
            if (m_inBackground) return;
            m_inBackground = true;
            m_application.applicationDidEnterBackground();
            break;
        case WindowEvent::Shown:
            if (!m_inBackground) return;
            m_inBackground = false;
            m_application.applicationWillEnterForeground();
            break;
        case WindowEvent::CloseRequested:
            Director::getInstance()->end();
            break;
    }
}

void Lifecycle::terminate() {
    if (m_terminated) return;
    m_terminated = true;
    m_application.applicationWillTerminate();
}

}  // namespace engine
