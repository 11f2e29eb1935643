/*
 * Creates a hidden SDL window with a double-buffered OpenGL compatibility context of at least 8
 * bits per colour, and registers it with the drawing layer under a fresh serial. The constructor
 * makes the context current, takes the serial and then announces the size and a swap callback
 * through MakeCurrent. The destructor makes the context current again before reporting the serial
 * destroyed, and only then deletes the context and the window. PixelAt reads one pixel back from a
 * pixmap.
 */
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <stdexcept>

#include "platform/gl_context.h"
#include "platform/pixmap.h"

// A hidden SDL window with an OpenGL compatibility context, announced to the
// drawing layer as the current context, for tests that look at pixels.
class GLWindow {
public:
    GLWindow(int width, int height) {
        // SDL reads these attributes when the window and context are created, so they must be set
        // before SDL_CreateWindow.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) throw std::runtime_error(SDL_GetError());
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) throw std::runtime_error(SDL_GetError());
        SDL_GL_MakeCurrent(window_, context_);
        serial_ = NewGLContextSerial();
        MakeCurrent();
    }
    ~GLWindow() {
        // Another GLWindow may have become current since, so this context is made current again
        // before GLContextDestroyed runs.
        SDL_GL_MakeCurrent(window_, context_);
        GLContextDestroyed(serial_);
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
    }
    // Copies would each delete the same context and window in their destructors.
    GLWindow(const GLWindow&) = delete;
    GLWindow& operator=(const GLWindow&) = delete;

    void MakeCurrent() {
        SDL_GL_MakeCurrent(window_, context_);
        int w = 0, h = 0;
        // The drawable size is read on every call, so it can differ from the width and height
        // asked of the constructor.
        SDL_GL_GetDrawableSize(window_, &w, &h);
        SDL_Window* win = window_;
        // Only the window pointer is captured, not this, and the bool argument is ignored; the
        // callback just swaps this window's buffers.
        SetCurrentGLContext({serial_, w, h, [win](bool) { SDL_GL_SwapWindow(win); }});
    }
    std::uint64_t Serial() const { return serial_; }
    SDL_Window* Window() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::uint64_t serial_ = 0;
};

// One pixel of an RGB8 pixmap.
inline std::array<int, 3> PixelAt(const Pixmap& p, int x, int y) {
    // x is scaled by BytesPerPixel, so for any format this returns only the first three bytes of
    // the pixel.
    const std::uint8_t* px = p.Row(y) + x * p.BytesPerPixel();
    return {px[0], px[1], px[2]};
}
