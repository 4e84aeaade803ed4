#include "engine/platform/null/NullGLView.h"

namespace engine {

void NullGLView::pollEvents(InputQueue& input, WindowEventListener& window) {
    (void)input;  // input is pushed into the director's queue directly
    // A listener may post more; those wait for the next poll.
    m_delivering.swap(m_posted);
    for (WindowEvent event : m_delivering) window.onWindowEvent(event);
    m_delivering.clear();
}

bool NullGLView::readPixels(std::vector<uint8_t>& rgba) const {
    rgba.clear();
    return false;
}

double NullGLView::getElapsedSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

}  // namespace engine
