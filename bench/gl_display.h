#pragma once

// A hidden 1920 x 1080 SDL window with an OpenGL context, announced to the
// drawing layer, for the benchmarks that draw through the real driver (run
// them under Xvfb).

#include <SDL.h>

#include <cstdint>
#include <cstdio>

#include "platform/draw2d.h"
#include "platform/gl_context.h"
#include "platform/null_drawing_driver.h"
#include "render/glodd2d.h"

namespace bench {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct GLDisplay {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::uint64_t serial = 0;

    GLDisplay() {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window =
            SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context) {
            std::fprintf(stderr, "no OpenGL context: %s\n", SDL_GetError());
            return;
        }
        Current();
        SDL_GL_SetSwapInterval(0);
    }

    // Makes the context current again and announces it.
    void Current() {
        SDL_GL_MakeCurrent(window, context);
        if (serial == 0) serial = NewGLContextSerial();
        SDL_Window* w = window;
        SetCurrentGLContext({serial, kWidth, kHeight, [w](bool) { SDL_GL_SwapWindow(w); }});
    }
};

inline GLDisplay& TheGLDisplay() {
    static GLDisplay display;
    return display;
}

// The screen-transform driver over the null driver, which submits nothing,
// on a pretend context of the same size: what is left to time is our own CPU.
inline void UseNullDriver() {
    static TGLOdd2DDriver* stack = [] {
        auto* driver = new TGLOdd2DDriver;
        driver->Create(NullDrawingDriver());
        return driver;
    }();
    static const std::uint64_t serial = NewGLContextSerial();
    SetCurrentGLContext({serial, kWidth, kHeight, nullptr});
    SetGraphicsDriver(stack, 2);
}

}  // namespace bench
