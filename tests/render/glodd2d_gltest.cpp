/*
 * Checks the screen-transform driver on real OpenGL: one 320×240 window per test, solid blending
 * so pixels keep their exact colours, and screen focus, zoom and rotation reset after each test
 * because they live in the one shared driver. The tests draw images, image polygons and a blend
 * mode, then read the screen back and compare pixels with where the focus, zoom, screen rotation,
 * layer rotation, handle and origin should place them. ExpectPlaced computes the expected screen
 * pixel of every image pixel from an effective handle, rotation and scale.
 */
#include "render/glodd2d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/draw2d.h"
#include "platform/gl_drawing_driver.h"
#include "platform/gl_fixture.h"

namespace {

using RGB = std::array<int, 3>;
constexpr RGB kBlack{0, 0, 0};

// A picture whose pixels each have a colour of their own.
std::unique_ptr<TImage> Numbered(int w, int h) {
    Pixmap pic;
    pic.width = w;
    pic.height = h;
    pic.format = PixelFormat::RGB8;
    for (int v = 0; v < h; ++v) {
        for (int u = 0; u < w; ++u) {
            // Each pixel gets (u × 10 + 5, v × 30 + 5, 200), unique for the sizes used; at 12×8
            // the largest values are 115 and 215.
            pic.pixels.insert(pic.pixels.end(), {static_cast<std::uint8_t>(u * 10 + 5),
                                                 static_cast<std::uint8_t>(v * 30 + 5), 200});
        }
    }
    auto image = LoadImage(pic, 0);
    // Handle at the top-left corner, so the draw point is where image pixel (0, 0) begins.
    SetImageHandle(image, 0, 0);
    return image;
}

class ScreenTransformGL : public ::testing::Test {
protected:
    ScreenTransformGL() : window_(320, 240) {}
    void SetUp() override {
        SetGraphicsDriver(GLOdd2DDriver(), 2);
        SyncGraphics();
        // Solid blending means a drawn pixel keeps its exact colour and EXPECT_EQ can compare
        // colours.
        SetBlend(SOLIDBLEND);
    }
    void TearDown() override {
        SetScreenFocus(0, 0);
        SetZoom(1);
        SetScreenRotation(0);
    }
    // Image pixel (u, v) of `image` under the effective placement: handle at
    // (hx, hy) on the screen, turned by `rot` and scaled by `s`.
    void ExpectPlaced(const Pixmap& screen, int w, int h, float hx, float hy, float rot, float s) {
        const float rad = rot * 3.14159265f / 180.0f;
        for (int v = 0; v < h; ++v) {
            for (int u = 0; u < w; ++u) {
                // Samples the centre of each image pixel; with handle (20, 40), scale 2 and no
                // turn, pixel (0, 0) maps to (21, 41).
                const float a = s * (u + 0.5f), b = s * (v + 0.5f);
                const float x = hx + std::cos(rad) * a - std::sin(rad) * b;
                const float y = hy + std::sin(rad) * a + std::cos(rad) * b;
                EXPECT_EQ(PixelAt(screen, static_cast<int>(std::floor(x)),
                                  static_cast<int>(std::floor(y))),
                          RGB({u * 10 + 5, v * 30 + 5, 200}))
                    << u << "," << v;
            }
        }
    }
    GLWindow window_;
};

TEST_F(ScreenTransformGL, OneSharedDriverOverTheOpenGLDrawingDriver) {
    EXPECT_EQ(GLOdd2DDriver(), GLOdd2DDriver());
    EXPECT_EQ(GLOdd2DDriver()->_m2ddriver, GLDrawingDriver());
    // After SetUp this driver is the current screen-transform driver, and the flags passed to
    // SetGraphicsDriver become the default.
    EXPECT_EQ(_odd2dDriver, GLOdd2DDriver());
    EXPECT_EQ(DefaultGraphicsFlags(), 2);
    EXPECT_EQ(GLOdd2DDriver()->full_width, 320);
}

TEST_F(ScreenTransformGL, ImagesFollowFocusZoomAndScreenRotation) {
    auto image = Numbered(6, 4);
    struct Case {
        float focusX, focusY, zoom, screenRot, layerRot;
        float x, y;
        float wantHx, wantHy, wantRot, wantScale;
    };
    const Case cases[] = {
        {0, -380, 1, 0, 0, 10, 400, 10, 20, 0, 1},
        {0, 0, 2, 0, 0, 10, 20, 20, 40, 0, 2},
        {160, 120, 3, 90, 30, 30, 0, 160, 30, -60, 3},
    };
    for (const Case& c : cases) {
        Cls();
        SetScreenFocus(c.focusX, c.focusY);
        SetZoom(c.zoom);
        SetScreenRotation(c.screenRot);
        SetRotation(c.layerRot);
        DrawImage(image, c.x, c.y);
        // The screen transform is applied per draw and leaves the layer's own rotation and scale
        // as they were set.
        EXPECT_EQ(GetRotation(), c.layerRot);
        float sx, sy;
        GetScale(sx, sy);
        EXPECT_EQ(sx, 1.0f);
        ExpectPlaced(GrabPixmap(0, 0, 320, 240), 6, 4, c.wantHx, c.wantHy, c.wantRot, c.wantScale);
        SetRotation(0);
    }
}

TEST_F(ScreenTransformGL, ImagePolyWithTheCornersDrawsWhatDrawImageDraws) {
    auto image = Numbered(12, 8);
    SetImageHandle(image, 5, 3);
    // The whole 12×8 frame in image coordinates, so the polygon covers exactly what DrawImage
    // draws, handle (5, 3) included.
    const float corners[] = {0, 0, 12, 0, 12, 8, 0, 8};
    SetScreenFocus(30, 20);
    SetZoom(1.5f);
    SetScreenRotation(20);
    SetTransform(35, 2, 1.5f);
    DrawImage(image, 60, 50);
    const Pixmap drawn = GrabPixmap(0, 0, 320, 240);
    Cls();
    DrawImagePoly(image, 60, 50, corners, 0);
    const Pixmap cut = GrabPixmap(0, 0, 320, 240);
    EXPECT_EQ(drawn.pixels, cut.pixels);
    EXPECT_EQ(GetRotation(), 35.0f);
    // Too few values: nothing, and the state is untouched.
    Cls();
    const float two[] = {0, 0, 12, 0, 12, 8, 0};
    const float xyuvShort[] = {0, 0, 0, 0, 10, 0, 10, 0};
    // Five values make fewer than three x, y pairs, and the eight x, y, u, v values hold only two
    // vertices, so neither forms a triangle.
    DrawImagePoly(image, 60, 50, std::span<const float>(two).first(5), 0);
    DrawPolyImage(xyuvShort, image, 0);
    const Pixmap none = GrabPixmap(0, 0, 320, 240);
    for (std::uint8_t b : none.pixels) ASSERT_EQ(b, 0);
    SetTransform(0, 1, 1);
}

TEST_F(ScreenTransformGL, PolyImageVerticesGoThroughHandleAndOrigin) {
    auto image = Numbered(12, 8);
    // One triangle covering the frame's top-left half, vertices relative to
    // the layer's handle (10, 10) and at origin (100, 50).
    const float xyuv[] = {10, 10, 0, 0, 22, 10, 12, 0, 10, 18, 0, 8};
    SetHandle(10, 10);
    SetOrigin(100, 50);
    DrawPolyImage(xyuv, image, 0);
    SetHandle(0, 0);
    SetOrigin(0, 0);
    const Pixmap s = GrabPixmap(0, 0, 320, 240);
    EXPECT_EQ(PixelAt(s, 100, 50), RGB({5, 5, 200}));
    // (108, 51) is image pixel (8, 1), colour (85, 35, 200); (110, 56) would be u 10, v 6, beyond
    // the hypotenuse since 10/12 + 6/8 > 1.
    EXPECT_EQ(PixelAt(s, 108, 51), RGB({85, 35, 200}));
    EXPECT_EQ(PixelAt(s, 110, 56), kBlack);
}

TEST_F(ScreenTransformGL, PolyImagePointsBeyondTheFrameShowTheFrameNotItsNeighbours) {
    // A white frame between two red ones in one texture page.
    const auto solid = [](std::uint8_t g) {
        Pixmap pic;
        pic.width = pic.height = 4;
        pic.format = PixelFormat::RGB8;
        for (int i = 0; i < 16; ++i) pic.pixels.insert(pic.pixels.end(), {255, g, g});
        return LoadImage(pic, 0);
    };
    auto before = solid(0);
    auto white = solid(255);
    auto after = solid(0);
    // The three frames are drawn off the grabbed area, and Cls removes them before the polygon is
    // drawn.
    DrawImage(before, 300, 220);
    DrawImage(white, 300, 220);
    DrawImage(after, 300, 220);
    Cls();
    // Texture coordinates run from -6 to 10 on a 4-pixel frame; every pixel must still be white,
    // so coordinates past the edge repeat the frame's own edge and never read the red neighbours.
    const float xyuv[] = {10, 10, -6, -6, 110, 10, 10, -6, 110, 110, 10, 10, 10, 110, -6, 10};
    DrawPolyImage(xyuv, white, 0);
    const Pixmap s = GrabPixmap(0, 0, 120, 120);
    for (int y = 10; y < 110; ++y) {
        for (int x = 10; x < 110; ++x) ASSERT_EQ(PixelAt(s, x, y), RGB({255, 255, 255})) << x << "," << y;
    }
}

TEST_F(ScreenTransformGL, BlendModeSixDoublesTheProductOfSourceAndScreen) {
    SetColor(100, 100, 100);
    DrawRect(0, 0, 320, 240);
    SetBlend(6);
    SetBlend(6);
    struct Case {
        int source, want;
    };
    // Against a screen of 100: 2 × 128 × 100 / 255 ≈ 100.4, 2 × 255 × 100 / 255 = 200, 2 × 64 ×
    // 100 / 255 ≈ 50.2.
    const Case cases[] = {{128, 100}, {255, 200}, {64, 50}};
    for (int i = 0; i < 3; ++i) {
        SetColor(cases[i].source, cases[i].source, cases[i].source);
        DrawRect(i * 20.0f, 0, 10, 10);
    }
    const Pixmap s = GrabPixmap(0, 0, 60, 10);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(PixelAt(s, i * 20 + 5, 5)[0], cases[i].want, 1) << cases[i].source;
    }
    SetBlend(ALPHABLEND);
    EXPECT_EQ(GLOdd2DDriver()->m2d_blend, ALPHABLEND);
    SetColor(255, 255, 255);
}

}  // namespace
