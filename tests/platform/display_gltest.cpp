/*
 * Display tests that need a real X11 screen of 1920 x 1080, as the first test asserts. They open
 * full-screen or windowed GL contexts through Graphics and draw with plain GL clears. They compare
 * what glReadPixels sees in the mode's own pixels with what the X root window shows after a swap,
 * so both the mode size and the scaling onto the screen are checked. Further tests cover the
 * pointer position, the serials of contexts destroyed on reopening and closing, and the emptying
 * of input.
 */
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/destroyed_contexts.h"
#include "platform/display.h"
#include "platform/gl_context.h"
#include "platform/input.h"
#include "platform/input_source.h"

// Last: Xlib's macros (None, Bool) would clash with the headers above.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace {

using Rgb = std::array<int, 3>;

// Reads one pixel of the current GL framebuffer, x and y counted from the bottom left as GL does.
Rgb ReadPixel(int x, int y) {
    std::uint8_t px[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return {px[0], px[1], px[2]};
}

// Reads what the screen shows (from the X server, so it sees the presented
// picture whatever the display draws into), x and y from the top left.
Rgb ReadShownPixel(int x, int y) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        ADD_FAILURE() << "no X11 window";
        return {-1, -1, -1};
    }
    Display* x11 = info.info.x11.display;
    // The root window is read in screen coordinates, which is what the full-screen picture covers.
    XImage* image = XGetImage(x11, DefaultRootWindow(x11), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) {
        ADD_FAILURE() << "cannot read the window";
        return {-1, -1, -1};
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // Takes red, green and blue from bits 16-23, 8-15 and 0-7 of the pixel value.
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

void ClearTo(float r, float g, float b) {
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Draws a 1024 x 768 mode green on its left half and red on its right,
// presents it and checks how a 1920 x 1080 screen shows it: 1440 x 1080 in the
// middle, black beside it.
void DrawHalvesAndCheckTheScaledScreen(const GLContextInfo& context) {
    // The whole mode is cleared red first; the scissor then limits the green clear to columns
    // 0..511.
    ClearTo(1.0f, 0.0f, 0.0f);
    glEnable(GL_SCISSOR_TEST);  // the drawing layer's viewport
    glScissor(0, 0, 512, 768);
    ClearTo(0.0f, 1.0f, 0.0f);
    // In GL's bottom-left coordinates, (1023, 767) is the mode's top-right pixel.
    EXPECT_EQ(ReadPixel(1023, 767), (Rgb{255, 0, 0})) << "the mode's top-right pixel";
    EXPECT_EQ(ReadPixel(0, 0), (Rgb{0, 255, 0}));
    context.swap(true);

    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST)) << "drawing state survives the swap";
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[1], 1.0f);
    struct Shown {
        int x, y;
        Rgb want;
        const char* what;
    };
    // 1080 / 768 = 1.40625, so the 1024-wide mode shows 1440 wide, starting at (1920 - 1440) / 2 =
    // 240. Screen x 300 maps to mode x (300 - 240) / 1.40625 = 42, and screen x 1000 to 540. The
    // green half ends at screen x 960.
    const Shown shown[] = {
        {100, 540, {0, 0, 0}, "black left of the picture"},
        {1820, 540, {0, 0, 0}, "black right of the picture"},
        {300, 540, {0, 255, 0}, "the mode's x = 42"},
        {900, 5, {0, 255, 0}, "top edge reached"},
        {1000, 540, {255, 0, 0}, "the mode's x = 540"},
        {1620, 1075, {255, 0, 0}, "bottom right corner reached"},
    };
    for (const auto& p : shown) EXPECT_EQ(ReadShownPixel(p.x, p.y), p.want) << p.what;
    // After the swap, reads still address the 1024 x 768 mode, not the screen.
    EXPECT_EQ(ReadPixel(1023, 767), (Rgb{255, 0, 0})) << "reads stay in the mode's pixels";
    glDisable(GL_SCISSOR_TEST);
}

class FullScreen : public ::testing::Test {
  protected:
    // Closing after every test lets the next Graphics call start with nothing open.
    void TearDown() override { EndGraphics(); }
};

TEST_F(FullScreen, OpensAtTheDesktopSizeClearsAndPresents) {
    const int w = DesktopWidth(), h = DesktopHeight();
    // Every screen coordinate expected in these tests depends on this size.
    ASSERT_EQ(w, 1920) << "runs under xvfb-run -s \"-screen 0 1920x1080x24\"";
    EXPECT_GE(CountGraphicsModes(), 1);
    EXPECT_EQ(DesktopHertz(), 60);

    std::string error;
    ASSERT_TRUE(Graphics(w, h, DesktopDepth(), DesktopHertz(), 2, &error)) << error;
    const GLContextInfo& context = CurrentGLContext();
    EXPECT_NE(context.serial, 0u);
    EXPECT_EQ(context.width, w);
    EXPECT_EQ(context.height, h);

    EXPECT_EQ(ReadShownPixel(w / 2, h / 2), (Rgb{0, 0, 0})) << "opened black";
    ClearTo(0.2f, 0.6f, 1.0f);
    // Clear values 0.2, 0.6 and 1.0 read back as 51, 153 and 255.
    EXPECT_EQ(ReadPixel(10, 10), (Rgb{51, 153, 255})) << "back buffer";
    context.swap(true);
    EXPECT_EQ(ReadShownPixel(w - 1, h - 1), (Rgb{51, 153, 255})) << "presented";
}

TEST_F(FullScreen, ASmallerModeDrawsInItsOwnPixelsAndIsShownScaled) {
    std::string error;
    ASSERT_TRUE(Graphics(1024, 768, 24, 60, 2, &error)) << error;
    const GLContextInfo& context = CurrentGLContext();
    EXPECT_EQ(context.width, 1024);
    EXPECT_EQ(context.height, 768);

    DrawHalvesAndCheckTheScaledScreen(context);

    // The pointer is placed and read in the mode's pixels too.
    MoveMouse(100, 700);
    for (int i = 0; i < 5; ++i) context.swap(true);  // lets the move come back as motion
    // A tolerance of one pixel allows for rounding between mode pixels and screen pixels at a
    // scale of 1.40625.
    EXPECT_NEAR(MouseX(), 100, 1);
    EXPECT_NEAR(MouseY(), 700, 1);
}

// Presses one key at every poll.
class KeyEveryPoll final : public InputSource {
  public:
    // Every poll leaves an Enter hit pending, so a zero hit count proves the input was emptied.
    void Pump(InputState& state) override {
        state.KeyPressed(Key::Enter, false);
        state.KeyReleased(Key::Enter);
    }
    void MovePointer(int, int) override {}
};

TEST_F(FullScreen, OpeningAndClosingEndContextsAndEmptyInput) {
    // The recorder is created before any display opens, so it hears every context destroyed below.
    const DestroyedContexts heard;
    const std::vector<std::uint64_t>& destroyed = heard.Serials();
    SetInputSource(std::make_unique<KeyEveryPoll>());
    // Queues an Enter hit before the display opens.
    PollInput();

    ASSERT_TRUE(Graphics(DesktopWidth(), DesktopHeight(), 24, 60));
    EXPECT_EQ(KeyHit(Key::Enter), 0) << "presses from before the display are gone";
    const std::uint64_t first = CurrentGLContext().serial;
    ASSERT_TRUE(Graphics(DesktopWidth(), DesktopHeight(), 24, 60)) << "reopening closes the first";
    // Reopening destroys exactly the first context.
    EXPECT_EQ(destroyed, (std::vector<std::uint64_t>{first}));
    EXPECT_NE(CurrentGLContext().serial, first);

    EXPECT_EQ(MouseX(), DesktopWidth() / 2) << "pointer centred";
    EXPECT_EQ(MouseY(), DesktopHeight() / 2);

    PollInput();
    EndGraphics();
    EXPECT_EQ(KeyHit(Key::Enter), 0) << "closing empties the input";
    // Closing destroyed the second context too.
    EXPECT_EQ(destroyed.size(), 2u);
    EXPECT_EQ(CurrentGLContext().serial, 0u);
    EndGraphics();  // nothing open: nothing happens
    EXPECT_EQ(destroyed.size(), 2u);

    std::string error;
    // A zero width fails with a message and leaves no context open.
    EXPECT_FALSE(Graphics(0, 768, 24, 60, 2, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(CurrentGLContext().serial, 0u) << "nothing half-open";
    // Removes the key-pressing source so later tests do not get its Enter presses.
    SetInputSource(nullptr);
}

}  // namespace

TEST_F(FullScreen, AWindowResizedLaterIsShownScaled) {
    std::string error;
    // Opens a 1024 x 768 window, then moves it to the corner and grows it to the screen's size.
    // The swaps let the resize take effect, and the context keeps the mode's 1024 width, so
    // drawing stays in mode pixels while the screen shows it scaled.
    ASSERT_TRUE(Graphics(1024, 768, 0, 60, 2, &error)) << error;  // a window, as before a
    const GLContextInfo& context = CurrentGLContext();            // window manager resizes it
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SetWindowPosition(window, 0, 0);
    SDL_SetWindowSize(window, 1920, 1080);
    for (int i = 0; i < 10; ++i) context.swap(true);
    EXPECT_EQ(context.width, 1024);
    DrawHalvesAndCheckTheScaledScreen(context);
}
