/*
 * Checks the OpenGL drawing driver against real pixels. Each test draws through the draw2d calls
 * into a 320 x 240 window, then reads the back buffer with GrabPixmap or grabs into images and
 * reads their RGBA bytes. The fixture installs the driver and syncs state for the window's context
 * before each test. Expected values are worked out by hand from the placement rule, the font rows
 * and alpha truncation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/draw2d.h"
#include "platform/gl_drawing_driver.h"
#include "platform/gl_fixture.h"

namespace {

#include "platform/default_font.inc"

using RGB = std::array<int, 3>;
constexpr RGB kBlack{0, 0, 0};
constexpr RGB kWhite{255, 255, 255};

class DrawGL : public ::testing::Test {
protected:
    // Each test gets its own window, built as a member before SetUp runs, so a context exists when
    // the driver is installed and synced.
    DrawGL() : window_(320, 240) {}
    void SetUp() override {
        SetGraphicsDriver(GLDrawingDriver());
        SyncGraphics();
    }
    // GrabImage masks with the mask colour in force at the grab, so it is put back to black after
    // each test.
    void TearDown() override { SetMaskColor(0, 0, 0); }
    GLWindow window_;
};

TEST_F(DrawGL, FreshContextStartsWithTheDefaultState) {
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(RGB({r, g, b}), kWhite);
    EXPECT_EQ(GetAlpha(), 1.0f);
    EXPECT_EQ(GetBlend(), MASKBLEND);
    EXPECT_EQ(GetLineWidth(), 1.0f);
    int x, y, w, h;
    GetViewport(x, y, w, h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    // The centre reads black, so a context seen for the first time starts cleared.
    EXPECT_EQ(PixelAt(GrabPixmap(0, 0, 320, 240), 160, 120), kBlack);

    // State is the context's own: a second context starts afresh and the
    // first keeps what it was given.
    SetColor(10, 20, 30);
    SetScale(2, 2);
    {
        // Reads right after building `other` give the defaults, so its context has become current.
        // MakeCurrent switches back before the first context's colour is checked.
        GLWindow other(64, 64);
        GetColor(r, g, b);
        EXPECT_EQ(RGB({r, g, b}), kWhite);
        float sx, sy;
        GetScale(sx, sy);
        EXPECT_EQ(sx, 1.0f);
        window_.MakeCurrent();
        GetColor(r, g, b);
        EXPECT_EQ(RGB({r, g, b}), RGB({10, 20, 30}));
    }
}

TEST_F(DrawGL, AlphaIsQuantisedToWholeSteps) {
    SetBlend(ALPHABLEND);
    struct Case {
        float alpha;
        int stored;
    };
    // White is drawn over cleared black, so the red channel shows the stored alpha, which is alpha
    // times 255 truncated. For example 0.95 gives 242.25 → 242, 0.875 gives 223.125 → 223, and 0.5
    // gives 127.5 → 127.
    const Case cases[] = {{0.95f, 242}, {0.875f, 223}, {1.0f, 255}, {0.5f, 127}};
    for (const Case& c : cases) {
        Cls();
        SetAlpha(c.alpha);
        DrawRect(10, 10, 20, 20);
        EXPECT_EQ(PixelAt(GrabPixmap(15, 15, 1, 1), 0, 0)[0], c.stored) << c.alpha;
    }
}

TEST_F(DrawGL, ImageLandsWhereTheHandleRulePutsIt) {
    // Every pixel a colour of its own, so each screen pixel names the image
    // pixel that covers it.
    Pixmap pic;
    pic.width = 12;
    pic.height = 8;
    pic.format = PixelFormat::RGB8;
    for (int v = 0; v < pic.height; ++v) {
        for (int u = 0; u < pic.width; ++u) {
            // u*20+10 tops out at 230 and v*30+10 at 220, so every pixel's colour is distinct and
            // fits a byte.
            pic.pixels.insert(pic.pixels.end(), {static_cast<std::uint8_t>(u * 20 + 10),
                                                 static_cast<std::uint8_t>(v * 30 + 10), 200});
        }
    }
    auto image = LoadImage(pic, 0);
    // Handle (3, 5) is the image point that lands on the draw position.
    SetImageHandle(image, 3, 5);
    SetBlend(SOLIDBLEND);
    struct Case {
        float rot, sx, sy;
    };
    const Case cases[] = {{0, 1, 1}, {90, 2, 3}, {30, 3, 2}, {-135, 4, 4}};
    for (const Case& c : cases) {
        Cls();
        SetOrigin(40, 30);
        SetTransform(c.rot, c.sx, c.sy);
        DrawImage(image, 100, 80);
        const Pixmap screen = GrabPixmap(0, 0, 320, 240);
        const float rad = c.rot * 3.14159265f / 180.0f;
        for (int v = 0; v < pic.height; ++v) {
            for (int u = 0; u < pic.width; ++u) {
                // The image pixel's centre through the placement rule.
                const float a = c.sx * (u + 0.5f - 3), b = c.sy * (v + 0.5f - 5);
                const float px = 140 + std::cos(rad) * a - std::sin(rad) * b;
                const float py = 110 + std::sin(rad) * a + std::cos(rad) * b;
                const RGB got = PixelAt(screen, static_cast<int>(std::floor(px)),
                                        static_cast<int>(std::floor(py)));
                EXPECT_EQ(got, RGB({u * 20 + 10, v * 30 + 10, 200}))
                    << "rot " << c.rot << " pixel " << u << "," << v;
            }
        }
    }
    SetTransform(0, 1, 1);
    SetOrigin(0, 0);
}

TEST_F(DrawGL, ThickLineCoversTheRowsOfItsWidth) {
    // The surface band of the work images: a 10 px line along y = 100, its
    // last pixel plotted, grabbed 34 x 12 from (1, 94).
    SetBlend(SOLIDBLEND);
    // Width 10 along y = 100 covers y 95 to 104, rows 1 to 10 of the band. Rows 94 and 105 must
    // stay black.
    SetLineWidth(10);
    SetOrigin(0, 100);
    DrawLine(0, 0, 36, 0);
    const Pixmap band = GrabPixmap(1, 94, 34, 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 34; ++x) {
            EXPECT_EQ(PixelAt(band, x, y), (y >= 1 && y <= 10) ? kWhite : kBlack) << x << "," << y;
        }
    }
    // The end pixel is one pixel, not a line width.
    const Pixmap end = GrabPixmap(36, 94, 2, 12);
    // Column 36 is the plotted end pixel, white only at row 6 (y = 100); column 37 lies past it.
    for (int y = 0; y < 12; ++y) {
        EXPECT_EQ(PixelAt(end, 0, y), y == 6 ? kWhite : kBlack) << y;
        EXPECT_EQ(PixelAt(end, 1, y), kBlack) << y;
    }
    // Line width stays in pixels when scaled.
    Cls();
    SetLineWidth(2);
    SetScale(3, 3);
    SetOrigin(0, 0);
    // Start (10, 50) is added to the origin unscaled and only the 10-unit extent becomes 30, so x
    // = 30 lies inside the run 10 to 40. Width 2 stays 2 pixels, covering y 49 and 50. The false
    // argument leaves out the end pixel.
    DrawLine(10, 50, 20, 50, false);
    const Pixmap thin = GrabPixmap(30, 47, 1, 6);
    for (int y = 0; y < 6; ++y) EXPECT_EQ(PixelAt(thin, 0, y), (y == 2 || y == 3) ? kWhite : kBlack);
    SetScale(1, 1);
    SetLineWidth(1);
}

TEST_F(DrawGL, ShapesFillTheirBoxes) {
    SetBlend(SOLIDBLEND);
    SetOrigin(100, 0);
    // At origin 100 the oval's box spans x 100 to 227 and y 0 to 127. Its centre (164, 64) is in
    // and the box corners are out.
    DrawOval(0, 0, 128, 128);  // the smoke puff
    // -90 + 100 puts the rect at x 10 to 41 and y 10 to 29. The checks probe one past its right
    // and bottom edges.
    DrawRect(-90, 10, 32, 20);
    SetOrigin(0, 0);
    const Pixmap s = GrabPixmap(0, 0, 320, 240);
    EXPECT_EQ(PixelAt(s, 164, 64), kWhite);
    EXPECT_EQ(PixelAt(s, 100, 0), kBlack);
    EXPECT_EQ(PixelAt(s, 227, 127), kBlack);
    EXPECT_EQ(PixelAt(s, 100, 64), kWhite);  // touches the box's left edge
    EXPECT_EQ(PixelAt(s, 10, 10), kWhite);
    EXPECT_EQ(PixelAt(s, 41, 29), kWhite);
    EXPECT_EQ(PixelAt(s, 42, 29), kBlack);
    EXPECT_EQ(PixelAt(s, 41, 30), kBlack);
}

TEST_F(DrawGL, ClsClearsOnlyTheViewport) {
    SetBlend(SOLIDBLEND);
    DrawRect(0, 0, 320, 240);
    // Viewport covers x 10 to 39 and y 20 to 59. The checks take two corners and one pixel outside
    // on each side.
    SetViewport(10, 20, 30, 40);
    SetClsColor(0, 0, 255);
    Cls();
    SetViewport(0, 0, 320, 240);
    SetClsColor(0, 0, 0);
    const Pixmap s = GrabPixmap(0, 0, 320, 240);
    EXPECT_EQ(PixelAt(s, 10, 20), RGB({0, 0, 255}));
    EXPECT_EQ(PixelAt(s, 39, 59), RGB({0, 0, 255}));
    EXPECT_EQ(PixelAt(s, 40, 59), kWhite);
    EXPECT_EQ(PixelAt(s, 9, 20), kWhite);
}

TEST_F(DrawGL, GrabMasksPureBlackOnlyAndReadsBlackBeyondTheBuffer) {
    SetBlend(SOLIDBLEND);
    SetColor(20, 20, 20);
    // Columns from y = 200 down: x 0 to 3 grey, 4 to 7 (1, 0, 0), and 8 to 9 left black by the
    // clear.
    DrawRect(0, 200, 4, 40);
    SetColor(1, 0, 0);
    DrawRect(4, 200, 4, 40);
    SetColor(255, 255, 255);
    auto image = CreateImage(10, 60, 1, MASKEDIMAGE | FILTEREDIMAGE);
    // 60 rows from y = 200 on a 240-row buffer, so image rows 40 to 59 read beyond it as black and
    // get masked.
    GrabImage(image, 0, 200, 0);  // 20 rows beyond the bottom edge
    const Pixmap& px = image->Pixels(0);
    auto alpha = [&](int x, int y) { return px.Row(y)[x * 4 + 3]; };
    EXPECT_EQ(alpha(1, 10), 255);  // (20,20,20) stays
    EXPECT_EQ(alpha(5, 10), 255);  // (1,0,0) stays
    EXPECT_EQ(alpha(9, 10), 0);    // black goes
    EXPECT_EQ(alpha(1, 45), 0);    // below the buffer
    // The solid map follows alpha: row 39 is the last row inside the buffer.
    EXPECT_TRUE(image->Solid(0).Solid(5, 39));
    EXPECT_FALSE(image->Solid(0).Solid(5, 40));
    // Drawing the grabbed frame gives back what was grabbed.
    Cls();
    SetOrigin(0, 0);
    SetImageHandle(image, 0, 0);
    // With a zero handle, image pixel (1, 10), which is grey, lands on screen (101, 10).
    DrawImage(image, 100, 0);
    EXPECT_EQ(PixelAt(GrabPixmap(101, 10, 1, 1), 0, 0), RGB({20, 20, 20}));
}

TEST_F(DrawGL, TextDrawsGlyphsOfEightBySixteen) {
    SetBlend(MASKBLEND);
    DrawText("AgW", 10, 20);
    SetScale(2, 2);
    DrawText("g", 100, 100);
    SetScale(1, 1);
    const Pixmap s = GrabPixmap(0, 0, 320, 240);
    const char text[] = "AgW";
    for (int i = 0; i < 3; ++i) {
        // Glyphs start at the space character. Each glyph is 16 row bytes with its leftmost pixel
        // in the top bit, and characters advance 8 pixels.
        const int glyph = text[i] - 32;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool on = (kDefaultFontRows[glyph][y] >> (7 - x)) & 1;
                EXPECT_EQ(PixelAt(s, 10 + i * 8 + x, 20 + y), on ? kWhite : kBlack)
                    << text[i] << " " << x << "," << y;
            }
        }
    }
    // At scale 2 each glyph pixel is a 2 x 2 block.
    const int g = 'g' - 32;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Halving the screen offset finds the glyph pixel behind each 2 x 2 block.
            const bool on = (kDefaultFontRows[g][y / 2] >> (7 - x / 2)) & 1;
            EXPECT_EQ(PixelAt(s, 100 + x, 100 + y), on ? kWhite : kBlack) << x << "," << y;
        }
    }
}

// Small frames share texture pages; what a frame shows must still be its own
// pixels only, at every scale, turn and sub-pixel position.
TEST_F(DrawGL, FramesSharingAPageNeverShowTheirNeighbours) {
    const auto solid = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        Pixmap pic;
        pic.width = pic.height = 4;
        pic.format = PixelFormat::RGB8;
        for (int i = 0; i < 16; ++i) pic.pixels.insert(pic.pixels.end(), {r, g, b});
        auto image = LoadImage(pic, FILTEREDIMAGE);
        SetImageHandle(image, 0, 0);
        return image;
    };
    // Made and drawn one after the other, so they lie side by side.
    auto red = solid(255, 0, 0);
    auto white = solid(255, 255, 255);
    auto blue = solid(0, 0, 255);
    SetBlend(SOLIDBLEND);
    // Red at (300, 220) and blue at (300, 200) lie outside the 300 x 200 viewport that Cls clears
    // and that is grabbed, so they stay out of the checked area.
    DrawImage(red, 300, 220);
    DrawImage(blue, 300, 200);
    SetViewport(0, 0, 300, 200);
    Cls();
    struct Case {
        float x, y, rotation, scale;
    };
    constexpr Case kCases[] = {{20.3f, 20.7f, 0, 10}, {150.5f, 30.25f, 7, 12}, {60, 110, 33, 0.9f},
                               {200.75f, 120.4f, -80, 17}};
    for (const Case& c : kCases) {
        SetTransform(c.rotation, c.scale, c.scale);
        DrawImage(white, c.x, c.y);
    }
    SetTransform(0, 1, 1);
    const Pixmap screen = GrabPixmap(0, 0, 300, 200);
    int white_pixels = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) {
            const RGB p = PixelAt(screen, x, y);
            // A pixel that is neither black nor white shows a neighbour's colour; ASSERT stops at
            // the first one.
            ASSERT_TRUE(p == kBlack || p == kWhite) << x << "," << y;
            white_pixels += p == kWhite;
        }
    }
    // 533 is 10² + 12² + 17², the squares of the three large scales.
    EXPECT_GT(white_pixels, 100 + 144 + 289);
}

TEST_F(DrawGL, BadInputDrawsNothing) {
    SetBlend(SOLIDBLEND);
    auto empty = CreateImage(8, 8, 2, 11);
    DrawImage(empty, 50, 50, 0);   // no pixels yet
    DrawImage(empty, 50, 50, 5);   // no such frame
    DrawImage(nullptr, 50, 50, 0);
    const float twoPoints[] = {0, 0, 50, 50};
    DrawPoly(twoPoints);
    // A seventh value makes the whole array unusable, not a triangle.
    const float oddCount[] = {0, 0, 50, 0, 0, 50, 7};
    DrawPoly(oddCount);
    DrawRect(10, 10, 0, 20);
    DrawOval(10, 10, -5, 20);
    SetScale(0, 1);
    DrawText("X", 0, 0);
    SetScale(1, 1);
    const Pixmap s = GrabPixmap(0, 0, 320, 240);
    // Every byte is still zero, so none of the calls above reached the cleared buffer.
    for (std::size_t i = 0; i < s.pixels.size(); ++i) ASSERT_EQ(s.pixels[i], 0) << i;
}

TEST_F(DrawGL, WorkImageShapesComeOutAsTheFlightEntryPaintsThem) {
    // Painted at alpha 0.95 over black and grabbed with black as mask colour.
    SetBlend(ALPHABLEND);
    // 0.95 × 255 truncates to 242, the value the full-channel checks below expect.
    SetAlpha(0.95f);
    auto alphaAt = [](const TImage& image, int x, int y) {
        return static_cast<int>(image.Pixels(0).Row(y)[x * 4 + 3]);
    };
    auto hooks = CreateImage(8, 8, 1, 3);
    SetOrigin(4, 54);
    SetColor(220, 20, 20);
    // Origin (4, 54) puts the box at x 1 to 6 and y 51 to 56. Grabbed from (0, 50), that is image
    // x and y 1 to 6, so the corners are masked and (4, 4) is inside.
    DrawOval(-3, -3, 6, 6);
    GrabImage(hooks, 0, 50, 0);
    for (auto [x, y] : {std::pair{0, 0}, {7, 0}, {0, 7}, {7, 7}}) EXPECT_EQ(alphaAt(*hooks, x, y), 0);
    EXPECT_EQ(alphaAt(*hooks, 4, 4), 255);
    // Byte 16 is pixel 4's red channel: 220 × 0.95 = 209.
    EXPECT_EQ(hooks->Pixels(0).Row(4)[16], 209);

    auto skid = CreateImage(225, 16, 1, 11);
    SetLineWidth(2);
    SetOrigin(60, 160);
    SetColor(255, 0, 0);
    // The first line starts at y = 160 + 31 = 191, the grab's top row, so image (0, 0) is solid.
    // The middle piece at y = 205 is image row 14, while row 10 stays clear.
    DrawLine(0, 31, 155, 45);
    DrawLine(155, 45, 175, 45);
    DrawLine(175, 45, 225, 42);
    GrabImage(skid, 60, 191, 0);
    EXPECT_TRUE(skid->Solid(0).Solid(0, 0));
    EXPECT_TRUE(skid->Solid(0).Solid(165, 14));
    EXPECT_FALSE(skid->Solid(0).Solid(165, 10));
    EXPECT_EQ(skid->Pixels(0).Row(14)[165 * 4], 242);

    auto smoke = CreateImage(128, 128, 1, 11);
    SetLineWidth(1);
    SetOrigin(100, 0);
    SetColor(255, 255, 255);
    // Cls wipes the skid lines before the smoke puff is drawn and grabbed.
    Cls();
    DrawOval(0, 0, 128, 128);
    GrabImage(smoke, 100, 0, 0);
    EXPECT_EQ(alphaAt(*smoke, 0, 0), 0);
    EXPECT_EQ(alphaAt(*smoke, 127, 127), 0);
    EXPECT_EQ(alphaAt(*smoke, 64, 64), 255);
    EXPECT_EQ(alphaAt(*smoke, 0, 64), 255);
    // Centre red is 255 × 0.95 truncated, 242.
    EXPECT_EQ(smoke->Pixels(0).Row(64)[64 * 4], 242);
    SetOrigin(0, 0);
    SetAlpha(1);
}

}  // namespace
