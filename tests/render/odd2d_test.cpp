/*
 * Tests the screen-transform driver's logic with no OpenGL, wrapping a recording driver that keeps
 * every call with its arguments. Each graphics is a fake current GL context with a new serial;
 * SyncGraphics then attaches the driver, and Open clears the recording so that only the test's own
 * calls remain. Tests set focus, zoom, screen rotation, virtual resolution and border mode, then
 * check both the driver's fields and the arguments passed down to the wrapped driver. Focus, zoom
 * and rotation stay on the driver object, so tests put them back before they end.
 */
#include "render/odd2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/recording_driver.h"

namespace {

// The screen-transform driver over the recording driver: the generic
// driver's logic without OpenGL.
class RecordingOdd2D : public TOdd2DDriver {
public:
    RecordingDriver wrapped;
    RecordingOdd2D() {
        // The wrapped driver must be in place before InitFields sets up the driver's fields.
        _m2ddriver = &wrapped;
        InitFields();
    }
    // No real graphics are ever made; images are created by the recorder and image polygons draw
    // nothing.
    std::optional<TGraphics> AttachGraphics(std::intptr_t, int) override { return std::nullopt; }
    std::optional<TGraphics> CreateGraphics(int, int, int, int, int) override {
        return std::nullopt;
    }
    std::unique_ptr<TImageFrame> CreateFrameFromPixmap(const Pixmap& p, int flags) override {
        return wrapped.CreateFrameFromPixmap(p, flags);
    }
    void DrawPolyImage(std::span<const float>, TImageFrame*, float, float, float,
                       float) override {}
};

class Odd2D : public ::testing::Test {
protected:
    // A new graphics of the given size, current, drawn through the driver.
    void Open(int width, int height) {
        // A null swap callback: Flip only shows up in the recording.
        SetCurrentGLContext({NewGLContextSerial(), width, height, nullptr});
        SetGraphicsDriver(&driver);
        SyncGraphics();
        // Drops the calls made while attaching, so each test sees only its own.
        driver.wrapped.Clear();
    }
    void TearDown() override {
        // Clearing the context and syncing detaches the driver before it is unset, so the next
        // test starts with no graphics.
        SetCurrentGLContext({});
        SyncGraphics();
        SetGraphicsDriver(nullptr);
    }
    RecordingDriver::Call Last(const std::string& op) {
        auto calls = driver.wrapped.Named(op);
        EXPECT_FALSE(calls.empty()) << op;
        // Fails the test when the op was never called and returns an empty call instead, whose
        // args are empty.
        return calls.empty() ? RecordingDriver::Call{} : calls.back();
    }
    RecordingOdd2D driver;
};

void ExpectArgs(const RecordingDriver::Call& call, std::initializer_list<float> want) {
    // Only the leading arguments are compared, each within 1e-3.
    ASSERT_GE(call.args.size(), want.size()) << call.op;
    std::size_t i = 0;
    for (float w : want) {
        EXPECT_NEAR(call.args[i], w, 1e-3) << call.op << " argument " << i;
        ++i;
    }
}

TEST_F(Odd2D, NewGraphicsGetTheirStateSentAndAreClearedAndFlippedTwice) {
    SetCurrentGLContext({NewGLContextSerial(), 640, 480, nullptr});
    SetGraphicsDriver(&driver);
    SyncGraphics();
    std::string ops;
    for (const auto& c : driver.wrapped.calls) ops += c.op + " ";
    // Attaching sends the whole drawing state in this order and then clears and flips twice.
    EXPECT_EQ(ops,
              "SetGraphics SetResolution SetViewport SetBlend SetColor SetAlpha SetClsColor "
              "SetLineWidth SetTransform SetTransform SetViewport Cls Flip Cls Flip ");
    EXPECT_EQ(_odd2dDriver, &driver);
    EXPECT_EQ(driver.full_width, 640);
    // Blend 1 and red 255 are the first state sent down to a new graphics.
    EXPECT_EQ(driver.wrapped.blend, 1);
    EXPECT_EQ(driver.wrapped.red, 255);

    // Graphics closed: no current screen-transform driver; the focus stays.
    SetScreenFocus(3, 4);
    SetCurrentGLContext({});
    SyncGraphics();
    EXPECT_EQ(_odd2dDriver, nullptr);
    EXPECT_EQ(driver.focus_x, 3);
}

TEST_F(Odd2D, VirtualResolutionAndBorders) {
    struct Case {
        int mode;
        float vw, vh;
        int gw, gh;
        float fullW, fullH, ratio, bx, by;
        int clipW, clipH;
    };
    const Case cases[] = {
        {0, 800, 600, 1024, 768, 800, 600, 1, 0, 0, 1024, 768},
        {1, 640, 480, 1280, 1024, 640, 512, 2, 0, 16, 1280, 1024},
        {1, 800, 600, 1280, 1024, 800, 640, 1.6f, 0, 20, 1280, 1024},
        {5, 800, 600, 1280, 1024, 1280, 1024, 1, 240, 212, 1280, 1024},
        {4, 801, 600, 1280, 1024, 1280, 1024, 1, 239, 212, 1280, 1024},
        {4, 1920, 1080, 1280, 720, 1280, 720, 1, -320, -180, 1280, 720},
        {1, 1024, 768, 1440, 900, 1228.8f, 768, 1.171875f, 102.4f, 0, 1440, 900},
        {2, 640, 480, 1280, 1024, 640, 512, 2, 0, 16, 1280, 1024},
    };
    for (const Case& c : cases) {
        Open(c.gw, c.gh);
        driver.border_mode = c.mode;
        SetVirtualResolution(c.vw, c.vh);
        const std::string label = std::to_string(c.mode) + " " + std::to_string(c.vw);
        EXPECT_NEAR(driver.full_width, c.fullW, 1e-3) << label;
        EXPECT_NEAR(driver.full_height, c.fullH, 1e-3) << label;
        EXPECT_NEAR(driver.ratio, c.ratio, 1e-5) << label;
        EXPECT_NEAR(driver.border_x, c.bx, 1e-3) << label;
        EXPECT_NEAR(driver.border_y, c.by, 1e-3) << label;
        // Whatever the mode, the viewport sent down covers the whole graphics.
        ExpectArgs(Last("SetViewport"), {0, 0, static_cast<float>(c.clipW),
                                         static_cast<float>(c.clipH)});
        ExpectArgs(Last("SetResolution"), {c.fullW, c.fullH});
        driver.border_mode = 0;
    }
}

TEST_F(Odd2D, ScreenMatrixTurnsCounterClockwiseAndZooms) {
    struct Case {
        float rot, zoom, x, y, wantX, wantY;
    };
    const Case cases[] = {
        {0, 2, 3, 4, 6, 8},
        {90, 1, 1, 0, 0, -1},
        {90, 1, 3, 4, 4, -3},
        {180, 1, 3, 4, -3, -4},
    };
    // TransformPoint works on the driver's own fields, so these cases run before any graphics is
    // open.
    for (const Case& c : cases) {
        driver.SetScreenRotation(c.rot);
        driver.SetZoom(c.zoom);
        float x = c.x, y = c.y;
        driver.TransformPoint(x, y);
        EXPECT_NEAR(x, c.wantX, 1e-5) << c.rot;
        EXPECT_NEAR(y, c.wantY, 1e-5) << c.rot;
    }
    Open(1024, 768);
    SetMidFocus();
    EXPECT_EQ(driver.focus_x, 512);
    EXPECT_EQ(driver.focus_y, 384);
    // A new virtual resolution does not move the focus.
    SetVirtualResolution(100, 100);
    EXPECT_EQ(driver.focus_x, 512);
}

TEST_F(Odd2D, PrimitivesPassThroughFocusZoomAndRotation) {
    Open(1024, 768);
    // The title canvas's focus.
    SetScreenFocus(0, -380);
    // Points are shifted by the focus: 400 − 380 = 20.
    Plot(10, 400);
    ExpectArgs(Last("Plot"), {10, 20});
    DrawRect(10, 400, 30, 40);
    // The rectangle goes down relative to its placed point (10, 20), with the identity matrix as
    // the last four values.
    ExpectArgs(Last("DrawRect"), {0, 0, 30, 40, 10, 20, 1, 0, 0, 1});

    SetScreenFocus(100, 50);
    SetZoom(2);
    SetLineWidth(3);
    DrawRect(10, 20, 30, 40);
    // Zoom 2 maps (10, 20) to (20, 40), plus focus (100, 50) gives (120, 90), and the matrix
    // becomes 2, 0, 0, 2.
    ExpectArgs(Last("DrawRect"), {0, 0, 30, 40, 120, 90, 2, 0, 0, 2});
    Plot(10, 20);
    ExpectArgs(Last("Plot"), {120, 90});
    // Line width goes down as set, not scaled by the zoom.
    EXPECT_EQ(driver.wrapped.lineWidth, 3);
    // A line's ends are zoomed point by point; its last pixel is placed too.
    DrawLine(10, 20, 15, 20);
    // The five-pixel line becomes 10 pixels at zoom 2, with its end (15, 20) plotted separately at
    // (130, 90).
    ExpectArgs(Last("DrawLine"), {0, 0, 10, 0, 120, 90});
    ExpectArgs(Last("Plot"), {130, 90});

    SetZoom(1);
    SetScreenFocus(0, 0);
    SetScreenRotation(90);
    Plot(10, 0);
    ExpectArgs(Last("Plot"), {0, -10});
    DrawOval(0, 0, 8, 8);
    // Drawn under layer rotation -90 for the length of the call.
    ExpectArgs(Last("DrawOval"), {0, 0, 8, 8, 0, 0, 0, 1, -1, 0});
    EXPECT_EQ(GetRotation(), 0.0f);
    float sx, sy;
    GetScale(sx, sy);
    EXPECT_EQ(sx, 1.0f);
    const float tri[] = {0, 0, 10, 0, 0, 10};
    SetRotation(30);
    DrawPoly(tri);
    EXPECT_EQ(GetRotation(), 30.0f);
    // The wrapped driver's matrix is the layer's again.
    EXPECT_NEAR(driver.wrapped.ix, std::cos(30 * 3.14159265f / 180), 1e-5);
    EXPECT_NEAR(driver.m2d_jx, std::sin(30 * 3.14159265f / 180), 1e-5);
    SetRotation(0);
    SetScreenRotation(0);

    // Pixel operations are not transformed.
    SetScreenFocus(7, 9);
    SetZoom(3);
    // Grabs and viewports take screen pixels, so focus and zoom are ignored.
    GrabPixmap(5, 6, 2, 2);
    ExpectArgs(Last("GrabPixmap"), {5, 6, 2, 2});
    SetViewport(10, 20, 30, 40);
    ExpectArgs(Last("SetViewport"), {10, 20, 30, 40});
    SetZoom(1);
    SetScreenFocus(0, 0);
}

TEST_F(Odd2D, LetterboxedViewportAndPoints) {
    Open(1024, 768);
    SetBorderMode(1);
    SetVirtualResolution(512, 192);
    // Ratio is the smaller of 1024/512 = 2 and 768/192 = 4; the full height 768/2 = 384 leaves
    // (384 − 192)/2 = 96 above and below.
    EXPECT_EQ(driver.ratio, 2);
    EXPECT_EQ(driver.border_y, 96);
    SetViewport(0, 0, 512, 192);
    // Virtual (0, 0, 512, 192) becomes border_y 96 × 2 = 192 down and twice the size in graphics
    // pixels.
    ExpectArgs(Last("SetViewport"), {0, 192, 1024, 384});
    Plot(0, 0);
    ExpectArgs(Last("Plot"), {0, 96});

    // The borders are painted at Flip, solid, in the border colour, and the
    // state is put back.
    SetBorderColor(10, 20, 30);
    SetColor(1, 2, 3);
    SetAlpha(0.5f);
    SetBlend(ALPHABLEND);
    SetRotation(15);
    driver.wrapped.Clear();
    Flip(0);
    const auto rects = driver.wrapped.Named("DrawRect");
    ASSERT_EQ(rects.size(), 4u);
    // Top, bottom, left and right bands as corner pairs in full-resolution units, each reaching
    // one unit past the game area so no edge row is left unpainted; the bottom one starts at 96 +
    // 192 = 288.
    ExpectArgs(rects[0], {-1, -1, 513, 96, 0, 0, 1, 0, 0, 1});
    ExpectArgs(rects[1], {-1, 288, 513, 385});
    ExpectArgs(rects[2], {-1, 95, 0, 289});
    ExpectArgs(rects[3], {512, 95, 513, 289});
    // The bands are drawn in the border colour with blend 2; the colour, alpha, blend, rotation
    // and viewport set before Flip are restored afterward.
    EXPECT_EQ(driver.wrapped.Named("SetColor")[0].args[0], 10);
    EXPECT_EQ(driver.wrapped.Named("SetBlend")[0].args[0], 2);
    EXPECT_EQ(driver.wrapped.red, 1);
    EXPECT_EQ(driver.wrapped.alpha, 0.5f);
    EXPECT_EQ(driver.wrapped.blend, ALPHABLEND);
    EXPECT_EQ(GetRotation(), 15.0f);
    ExpectArgs(Last("SetViewport"), {0, 192, 1024, 384});
    EXPECT_EQ(driver.wrapped.calls.back().op, "Flip");

    // Mode 0 paints nothing and changes nothing.
    SetBorderMode(0);
    driver.wrapped.Clear();
    Flip(1);
    // In mode 0 Flip sends only the flip itself, nothing before it.
    ASSERT_EQ(driver.wrapped.calls.size(), 1u);
    EXPECT_EQ(driver.wrapped.calls[0].op, "Flip");
    SetRotation(0);
}

TEST_F(Odd2D, OddMouseInvertsThePlacement) {
    struct Case {
        float focusX, focusY, zoom, rot, originX, originY;
        int mouseX, mouseY;
        float wantX, wantY;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 0, 0, 300, 200, 300, 200},
        {0, -380, 1, 0, 0, 0, 300, 200, 300, 580},
        {0, 0, 2, 0, 0, 0, 200, 100, 100, 50},
        {512, 384, 1, 90, 0, 0, 612, 384, 0, 100},
        {0, 0, 1, 0, 10, 20, 100, 100, 90, 80},
    };
    for (const Case& c : cases) {
        Open(1024, 768);
        SetScreenFocus(c.focusX, c.focusY);
        SetZoom(c.zoom);
        SetScreenRotation(c.rot);
        SetOrigin(c.originX, c.originY);
        MoveMouse(c.mouseX, c.mouseY);
        float x = -1, y = -1;
        OddMouse(x, y);
        EXPECT_NEAR(x, c.wantX, 1e-3) << c.focusX << " " << c.zoom << " " << c.rot;
        EXPECT_NEAR(y, c.wantY, 1e-3) << c.focusX << " " << c.zoom << " " << c.rot;
        // Drawing at the answer lands under the pointer.
        Plot(x, y);
        const auto plot = Last("Plot");
        EXPECT_NEAR(plot.args[0], static_cast<float>(c.mouseX), 1e-2);
        EXPECT_NEAR(plot.args[1], static_cast<float>(c.mouseY), 1e-2);
    }
    SetScreenFocus(0, 0);
    SetZoom(1);
    SetScreenRotation(0);

    // A letterboxed game area: the screen centre is the game area's centre.
    Open(1280, 1024);
    SetBorderMode(1);
    // Ratio 2 gives full size 640×512 with border_y 16; mouse (640, 512) is (320, 256) in full
    // units, minus 16 gives (320, 240).
    SetVirtualResolution(640, 480);
    MoveMouse(640, 512);
    float x, y;
    OddMouse(x, y);
    EXPECT_NEAR(x, 320, 1e-3);
    EXPECT_NEAR(y, 240, 1e-3);
    MoveMouse(0, 0);
    OddMouse(x, y);
    EXPECT_NEAR(x, 0, 1e-3);
    // The screen's top-left lies in the top border, 16 units above the game area.
    EXPECT_NEAR(y, -16, 1e-3);
    SetBorderMode(0);
}

}  // namespace
