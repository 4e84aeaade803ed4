// A hidden GLES2 window on the offscreen driver (Mesa's llvmpipe) for the
// drawing benchmarks, with the stencil the engine's own view asks for.
#pragma once

#include <SDL.h>

#include <cstdlib>

struct BenchGlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    BenchGlWindow(int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (context) SDL_GL_MakeCurrent(window, context);
    }
    ~BenchGlWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }
    BenchGlWindow(const BenchGlWindow&) = delete;
    BenchGlWindow& operator=(const BenchGlWindow&) = delete;
};
