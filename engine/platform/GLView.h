// The SDL2 window and its OpenGL ES 2.0 context: the platform view. It opens
// the window (hidden under SDL's offscreen driver for headless runs), makes
// the renderer once the context exists and hands it to the director, and
// turns window input into engine input: the left mouse button is one finger
// (id 0), Escape is the back key and F1 the menu key.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class Renderer;

class GLView {
public:
    // Opens a width x height window; null (with a log line) when SDL, the
    // window or the GL context cannot be had.
    static std::unique_ptr<GLView> open(const std::string& title, int width, int height, bool hidden);
    ~GLView();
    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;

    // Moves what the window reported into the director's input queue; a
    // close request asks the director to end.
    void pollEvents();
    void swapBuffers();
    // The frame just drawn (call before swapBuffers), top row first.
    bool readPixels(std::vector<uint8_t>& rgba) const;

    Renderer* getRenderer() const { return m_renderer.get(); }
    int getWidthPixels() const { return m_width; }
    int getHeightPixels() const { return m_height; }

    // Seconds since the view opened, from the platform's steady clock: the
    // host's source of frame time when it does not step fixed frames.
    double getElapsedSeconds() const;

private:
    GLView() = default;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    int m_width = 0;
    int m_height = 0;
    unsigned long long m_startCounter = 0;
    bool m_mouseDown = false;
};

}  // namespace engine
