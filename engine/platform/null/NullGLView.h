// The null backend of the view: no window, no GL, no pixels. Frames run
// their logic and draw nothing (the director has no renderer). Tools and
// tests use it, and post the window events a platform would report; they
// arrive at the next poll, in order.
#pragma once

#include <chrono>
#include <vector>

#include "engine/platform/GLView.h"
#include "engine/platform/WindowEvents.h"

namespace engine {

class NullGLView : public GLView {
public:
    NullGLView(int width, int height) : m_width(width), m_height(height) {}

    void postWindowEvent(WindowEvent event) { m_posted.push_back(event); }

    Renderer* getRenderer() const override { return nullptr; }
    bool makeCurrent() override { return true; }
    void swapBuffers() override {}
    int getWidthPixels() const override { return m_width; }
    int getHeightPixels() const override { return m_height; }
    void pollEvents(InputQueue& input, WindowEventListener& window) override;
    bool readPixels(std::vector<uint8_t>& rgba) const override;
    bool recreateContext() override { return true; }
    double getElapsedSeconds() const override;

private:
    int m_width;
    int m_height;
    std::vector<WindowEvent> m_posted;
    std::vector<WindowEvent> m_delivering;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

}  // namespace engine
