// A look at the drawing layer: the same scene drawn into an SDL window and
// into an FLTK OpenGL canvas through the screen-transform driver, each saved
// as a PNG in the test's working directory (build/tests) to be looked at.

#include <FL/Fl.H>
#include <FL/Fl_Gl_Window.H>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/draw2d.h"
#include "platform/gl_fixture.h"
#include "render/glodd2d.h"
#include "screenshot.h"

namespace {

// Builds a 32×32 checkerboard of 8-pixel squares whose top-left 4×4 corner is black, unlike either
// square colour, so a turned image shows which way it went; e.g. pixel (9, 3) falls in square (1,
// 0), (1 + 0) % 2 = 1, so it gets the second colour (40, 90, 200).
std::unique_ptr<TImage> Checker() {
    Pixmap pic;
    pic.width = 32;
    pic.height = 32;
    pic.format = PixelFormat::RGB8;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool on = ((x / 8) + (y / 8)) % 2 == 0;
            const bool corner = x < 4 && y < 4;
            pic.pixels.insert(pic.pixels.end(),
                              {static_cast<std::uint8_t>(corner ? 0 : on ? 230 : 40),
                               static_cast<std::uint8_t>(corner ? 0 : on ? 180 : 90),
                               static_cast<std::uint8_t>(corner ? 0 : on ? 30 : 200)});
        }
    }
    // Mid-handling is on only for this load, so the checker turns and scales about its centre
    // while later loads keep their default handle.
    AutoMidHandle(true);
    auto image = LoadImage(pic, MASKEDIMAGE | FILTEREDIMAGE);
    AutoMidHandle(false);
    return image;
}

// Everything the game draws with: images turned and scaled, text, lines of
// several widths, rectangles, ovals, a polygon, alpha and light blending.
void DrawScene(TImage* image) {
    SetClsColor(20, 30, 60);
    Cls();
    // The scene sets its blend, alpha and colour before drawing, so it draws the same whichever
    // target and state came before.
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    SetColor(255, 255, 255);
    for (int i = 0; i < 8; ++i) {
        // Each copy is turned a further 22.5 degrees and grows by a quarter, so the last, i = 7,
        // is at 157.5 degrees and scale 2.75.
        SetTransform(i * 22.5f, 1 + i * 0.25f, 1 + i * 0.25f);
        DrawImage(image, 40.0f + i * 50, 60);
    }
    SetTransform(0, 1, 1);
    SetColor(255, 80, 80);
    // 0.875 × 255 is 223.125, the alpha that ExpectBlendedRed checks for.
    SetAlpha(0.875f);
    DrawRect(20, 120, 100, 40);
    SetColor(80, 255, 80);
    DrawOval(140, 120, 100, 40);
    SetColor(80, 160, 255);
    const float tri[] = {260, 160, 310, 120, 360, 160};
    DrawPoly(tri);
    SetAlpha(1);
    for (int w = 1; w <= 10; w += 3) {
        SetLineWidth(static_cast<float>(w));
        SetColor(255, 255, 40 * w);
        DrawLine(20, 180.0f + w * 4, 380, 200.0f + w * 4);
    }
    SetLineWidth(1);
    SetColor(248, 248, 0);
    DrawText("BREZLIN 0123 abc", 20, 250);
    // Scale 2 applies only to the second line of text and is put back at once, so the oval after
    // it is drawn at scale 1.
    SetScale(2, 2);
    SetColor(255, 10, 10);
    DrawText(" CRASH ", 20, 270);
    SetScale(1, 1);
    SetBlend(LIGHTBLEND);
    SetColor(120, 120, 255);
    SetAlpha(0.5f);
    DrawOval(300, 240, 80, 80);
    // Leaves alpha blending, white and alpha 1 behind, the state the scene itself starts from.
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
}

// The red rectangle at alpha 223/255 over the clear colour (20, 30, 60).
void ExpectBlendedRed(const Pixmap& shot) {
    // (70, 140) is inside the rectangle drawn from (20, 120), 100 by 40; red is 0.875 × 255 +
    // 0.125 × 20 ≈ 225.6, green 0.875 × 80 + 0.125 × 30 ≈ 73.8, blue 0.875 × 80 + 0.125 × 60 =
    // 77.5.
    const auto px = PixelAt(shot, 70, 140);
    EXPECT_NEAR(px[0], 225, 2);
    EXPECT_NEAR(px[1], 74, 2);
    EXPECT_NEAR(px[2], 77, 2);
}

class FltkCanvas : public Fl_Gl_Window {
public:
    FltkCanvas(int w, int h, TImage* image) : Fl_Gl_Window(w, h), image_(image) {
        mode(FL_RGB | FL_DOUBLE);
    }
    ~FltkCanvas() override {
        // A serial exists only after a first draw; the context is made current before its serial
        // is reported destroyed.
        if (serial_ != 0) {
            make_current();
            GLContextDestroyed(serial_);
        }
    }
    void draw() override {
        // The serial is taken on the first draw, when the window has a GL context, and reused on
        // every later draw.
        if (serial_ == 0) serial_ = NewGLContextSerial();
        SetCurrentGLContext({serial_, pixel_w(), pixel_h(), [this](bool) { swap_buffers(); }});
        SetScreenFocus(0, 0);
        DrawScene(image_);
        // Grabbed before the swap that follows draw(), while the back buffer still holds the
        // scene.
        shot = GrabPixmap(0, 0, pixel_w(), pixel_h());
        painted = true;
    }
    Pixmap shot;
    bool painted = false;

private:
    TImage* image_;
    std::uint64_t serial_ = 0;
};

TEST(Demo, SceneInAnSdlWindowAndAnFltkCanvas) {
    SetGraphicsDriver(GLOdd2DDriver(), 2);
    auto image = Checker();
    {
        // The SDL window lives only in this block, so it is closed before the FLTK canvas opens.
        GLWindow window(400, 320);
        SyncGraphics();
        SetScreenFocus(0, 0);
        DrawScene(image.get());
        const Pixmap shot = GrabPixmap(0, 0, 400, 320);
        WriteScreenshotPng("draw_demo_sdl.png", shot);
        ExpectBlendedRed(shot);
        Flip(0);
    }

    FltkCanvas canvas(400, 320, image.get());
    canvas.show();
    // Runs the FLTK loop for at most 50 × 0.1 s until draw() has run once.
    for (int i = 0; i < 50 && !canvas.painted; ++i) Fl::wait(0.1);
    ASSERT_TRUE(canvas.painted);
    WriteScreenshotPng("draw_demo_fltk.png", canvas.shot);
    ExpectBlendedRed(canvas.shot);
    canvas.hide();
    Fl::wait(0.1);
}

}  // namespace
