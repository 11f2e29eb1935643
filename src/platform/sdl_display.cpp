#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "platform/display.h"
#include "platform/display_source.h"
#include "platform/frame_pacer.h"
#include "platform/gl_context.h"
#include "platform/input.h"
#include "platform/input_source.h"
#include "platform/sdl_input.h"
#include "platform/sdl_video.h"

namespace {

constexpr auto kFramePeriod = std::chrono::nanoseconds(1'000'000'000 / 60);

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct ContextDeleter {
    void operator()(void* context) const { SDL_GL_DeleteContext(context); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using ContextPtr = std::unique_ptr<void, ContextDeleter>;

// Where the display's pixels land in the window's drawable.
struct Placement {
    int x = 0, y = 0, width = 0, height = 0;
};

// Keeps the whole mode visible at its own aspect, centred, black around it.
Placement Letterbox(int width, int height, int drawableWidth, int drawableHeight) {
    const double scale = std::min(static_cast<double>(drawableWidth) / width,
                                  static_cast<double>(drawableHeight) / height);
    Placement p;
    p.width = static_cast<int>(width * scale + 0.5);
    p.height = static_cast<int>(height * scale + 0.5);
    p.x = (drawableWidth - p.width) / 2;
    p.y = (drawableHeight - p.height) / 2;
    return p;
}

class Display {
  public:
    static std::unique_ptr<Display> Open(int width, int height, int depth, int hertz,
                                         std::string* error);
    ~Display();

    int Width() const { return width_; }
    int Height() const { return height_; }
    SDL_Window* Window() const { return window_.get(); }

  private:
    Display(int width, int height) : width_(width), height_(height), pacer_(kFramePeriod) {}
    bool CreateFramebuffer(std::string* error);
    void SetPointerMappingFromLayout();
    void DrawableResized();
    void DeleteFramebuffer();
    void Swap(bool sync);
    void SetSwapInterval(int interval);

    int width_;
    int height_;
    WindowPtr window_;
    ContextPtr context_;
    std::uint64_t serial_ = 0;
    // Set when the window's drawable differs from the mode (the system shows
    // the mode scaled): drawing goes here and each swap copies it across.
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    Placement placement_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    int swapInterval_ = -2;
    FramePacer pacer_;
};

// Never destroyed: closing a window while the process exits can hang in
// Xlib, and the system takes the display down with the process anyway.
std::unique_ptr<Display>& Current() {
    static auto* display = new std::unique_ptr<Display>;
    return *display;
}

// SDL's own entry for a listed mode (its pixel format included), from the
// list SDL read from the driver once and keeps.
std::optional<SDL_DisplayMode> SdlMode(const GraphicsMode& wanted) {
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        if (mode.w == wanted.width && mode.h == wanted.height &&
            mode.refresh_rate == wanted.hertz &&
            static_cast<int>(SDL_BITSPERPIXEL(mode.format)) == wanted.depth) {
            return mode;
        }
    }
    return std::nullopt;
}

std::unique_ptr<Display> Display::Open(int width, int height, int depth, int hertz,
                                       std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (width <= 0 || height <= 0)
        return fail("no display of " + std::to_string(width) + " x " + std::to_string(height));
    if (!StartSdlVideo(error)) return nullptr;

    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    const bool fullScreen = depth != 0;
    // A listed mode is set for real, the one nearest the rate asked for (at
    // 60 Hz the vertical blank paces the game); any other size covers the
    // desktop and is drawn off-screen and shown scaled.
    std::optional<SDL_DisplayMode> mode;
    if (fullScreen) {
        if (auto listed = ChooseFullScreenMode(width, height, depth, hertz))
            mode = SdlMode(*listed);
    }
    Uint32 screenFlag = 0;
    int windowWidth = width, windowHeight = height;
    SDL_DisplayMode desktop;
    if (fullScreen && !mode && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        screenFlag = SDL_WINDOW_FULLSCREEN_DESKTOP;
        windowWidth = desktop.w;
        windowHeight = desktop.h;
    } else if (fullScreen) {
        // Hidden until its mode is set, so the screen switches only once.
        screenFlag = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_HIDDEN;
    }
    std::unique_ptr<Display> display(new Display(width, height));
    display->window_.reset(SDL_CreateWindow("Brezlin", SDL_WINDOWPOS_CENTERED,
                                            SDL_WINDOWPOS_CENTERED, windowWidth, windowHeight,
                                            SDL_WINDOW_OPENGL | screenFlag));
    if (!display->window_) return fail(std::string("cannot open the window: ") + SDL_GetError());
    if (screenFlag & SDL_WINDOW_HIDDEN) {
        if (mode && SDL_SetWindowDisplayMode(display->window_.get(), &*mode) != 0) {
            return fail(std::string("cannot set the display mode: ") + SDL_GetError());
        }
        SDL_ShowWindow(display->window_.get());
    }
    display->context_.reset(SDL_GL_CreateContext(display->window_.get()));
    if (!display->context_) return fail(std::string("no OpenGL context: ") + SDL_GetError());
    if (SDL_GL_MakeCurrent(display->window_.get(), display->context_.get()) != 0) {
        return fail(std::string("cannot use the OpenGL context: ") + SDL_GetError());
    }
    display->serial_ = NewGLContextSerial();
    if (fullScreen) SDL_SetWindowGrab(display->window_.get(), SDL_TRUE);

    // What the context really draws into: its first viewport is the drawable's
    // size, which a window without a window manager may not share with SDL's idea of it.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    display->drawableWidth_ = viewport[2];
    display->drawableHeight_ = viewport[3];
    if (display->drawableWidth_ != width || display->drawableHeight_ != height) {
        if (!display->CreateFramebuffer(error)) return nullptr;
    }
    display->SetPointerMappingFromLayout();

    Display* raw = display.get();
    SetWindowResizedHook([raw] { raw->DrawableResized(); });
    SetCurrentGLContext({display->serial_, width, height, [raw](bool sync) { raw->Swap(sync); }});
    glViewport(0, 0, width, height);
    // Both buffers start black, so nothing of an earlier screen shows.
    glClearColor(0, 0, 0, 1);
    for (int i = 0; i < 2; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        display->Swap(false);
    }
    glClearColor(0, 0, 0, 0);
    return display;
}

// The window system changed the window's size after it opened (a window
// manager making it full-screen late, say): keep showing the mode whole.
void Display::DrawableResized() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_.get(), &w, &h);
    if (w <= 0 || h <= 0 || (w == drawableWidth_ && h == drawableHeight_)) return;
    SDL_GL_MakeCurrent(window_.get(), context_.get());
    drawableWidth_ = w;
    drawableHeight_ = h;
    if (framebuffer_) {
        placement_ = Letterbox(width_, height_, drawableWidth_, drawableHeight_);
    } else if ((w != width_ || h != height_) && !CreateFramebuffer(nullptr)) {
        DeleteFramebuffer();
    }
    SetPointerMappingFromLayout();
}

void Display::DeleteFramebuffer() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    framebuffer_ = 0;
    colour_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool Display::CreateFramebuffer(std::string* error) {
    if (epoxy_gl_version() < 30 && !epoxy_has_gl_extension("GL_ARB_framebuffer_object")) {
        if (error) *error = "the system shows this mode scaled and OpenGL cannot draw off-screen";
        return false;
    }
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (error)
            *error = "cannot draw off-screen at " + std::to_string(width_) + " x " +
                     std::to_string(height_);
        return false;
    }
    placement_ = Letterbox(width_, height_, drawableWidth_, drawableHeight_);
    return true;
}

void Display::SetPointerMappingFromLayout() {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
    // Window coordinates can differ from drawable pixels (high-density screens).
    const double k = drawableWidth_ > 0 ? static_cast<double>(windowWidth) / drawableWidth_ : 1.0;
    const Placement p =
        framebuffer_ ? placement_ : Placement{0, 0, drawableWidth_, drawableHeight_};
    PointerMapping mapping;
    mapping.windowId = SDL_GetWindowID(window_.get());
    mapping.offsetX = p.x * k;
    mapping.offsetY = p.y * k;
    mapping.scaleX = p.width > 0 ? width_ / (p.width * k) : 1.0;
    mapping.scaleY = p.height > 0 ? height_ / (p.height * k) : 1.0;
    SetPointerMapping(mapping);
}

void Display::SetSwapInterval(int interval) {
    if (interval == swapInterval_) return;
    SDL_GL_SetSwapInterval(interval);
    swapInterval_ = interval;
}

void Display::Swap(bool sync) {
    if (framebuffer_) {
        // The blit and the clear of the bars obey scissor, mask and clear
        // colour; the drawing layer's settings are put back afterwards.
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        GLboolean mask[4];
        GLfloat clear[4];
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBlitFramebuffer(0, 0, width_, height_, placement_.x, placement_.y,
                          placement_.x + placement_.width, placement_.y + placement_.height,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        SetSwapInterval(sync ? 1 : 0);
        SDL_GL_SwapWindow(window_.get());
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        glColorMask(mask[0], mask[1], mask[2], mask[3]);
        if (scissor) glEnable(GL_SCISSOR_TEST);
    } else {
        SetSwapInterval(sync ? 1 : 0);
        SDL_GL_SwapWindow(window_.get());
    }
    if (sync) {
        const auto wait = pacer_.WaitAfterFrame(FramePacer::Clock::now());
        if (wait > FramePacer::Clock::duration::zero()) std::this_thread::sleep_for(wait);
    }
    PollInput();
}

Display::~Display() {
    if (context_) {
        SDL_GL_MakeCurrent(window_.get(), context_.get());
        if (serial_ != 0) GLContextDestroyed(serial_);
        DeleteFramebuffer();
        SDL_GL_MakeCurrent(window_.get(), nullptr);
    }
    context_.reset();
    window_.reset();
    SetPointerMapping({});
    SetWindowResizedHook(nullptr);
}

}  // namespace

bool Graphics(int width, int height, int depth, int hertz, int /*flags*/, std::string* error) {
    EndGraphics();
    auto display = Display::Open(width, height, depth, hertz, error);
    if (!display) {
        ShowMouse();
        ClearInput();
        return false;
    }
    Current() = std::move(display);
    // Events of the screen before belong to it, not to this display.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    ClearInput();
    MoveMouse(width / 2, height / 2);
    return true;
}

void EndGraphics() {
    if (!Current()) return;
    Current().reset();
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    }
    ClearInput();
}

void HideMouse() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(SDL_DISABLE);
}

void ShowMouse() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(SDL_ENABLE);
}
