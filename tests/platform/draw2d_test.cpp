#include "platform/draw2d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/recording_driver.h"

namespace {

// The layer over the recording driver, on a pretend context of 640 x 480.
class Layer : public ::testing::Test {
protected:
    void SetUp() override {
        SetCurrentGLContext({NewGLContextSerial(), 640, 480, nullptr});
        SetGraphicsDriver(&driver);
        SyncGraphics();
        driver.Clear();
    }
    void TearDown() override {
        SetCurrentGLContext({});
        SyncGraphics();
        SetGraphicsDriver(nullptr);
        SetMaskColor(0, 0, 0);
    }
    RecordingDriver::Call Only(const std::string& op) {
        const auto calls = driver.Named(op);
        EXPECT_EQ(calls.size(), 1u) << op;
        return calls.empty() ? RecordingDriver::Call{} : calls.back();
    }
    RecordingDriver driver;
};

void ExpectArgs(const RecordingDriver::Call& call, std::initializer_list<float> want) {
    ASSERT_GE(call.args.size(), want.size()) << call.op;
    std::size_t i = 0;
    for (float w : want) {
        EXPECT_NEAR(call.args[i], w, 1e-4) << call.op << " argument " << i;
        ++i;
    }
}

TEST_F(Layer, ShapesAddTheirPositionToTheOriginAndScaleOnlyTheirExtent) {
    SetOrigin(100, 50);
    SetHandle(2, 3);
    SetTransform(90, 2, 1);  // matrix (0, -1, 2, 0)
    ExpectArgs(driver.calls.back(), {0, -1, 2, 0});

    DrawRect(10, 20, 30, 40);
    ExpectArgs(Only("DrawRect"), {-2, -3, 28, 37, 110, 70});
    DrawOval(10, 20, 30, 40);
    ExpectArgs(Only("DrawOval"), {-2, -3, 28, 37, 110, 70});
    const float tri[] = {0, 0, 10, 0, 0, 10};
    DrawPoly(tri);
    const auto poly = Only("DrawPoly");
    ASSERT_EQ(poly.args.size(), 6u + 8u);
    ExpectArgs(poly, {0, 0, 10, 0, 0, 10, -2, -3, 100, 50});

    // A line runs from origin + start; its extent goes through the matrix,
    // and its last pixel is plotted where the matrix puts the end.
    DrawLine(10, 20, 14, 20);
    ExpectArgs(Only("DrawLine"), {-2, -3, 2, -3, 110, 70});
    // End local (2, -3): x = 0*2 + -1*-3 = 3, y = 2*2 + 0 = 4.
    ExpectArgs(Only("Plot"), {113, 74});
    driver.Clear();
    DrawLine(0, 0, 5, 5, false);
    EXPECT_TRUE(driver.Named("Plot").empty());
    Plot(1, 2);
    ExpectArgs(Only("Plot"), {101, 52});
}

TEST_F(Layer, ImagesAndGlyphsReachTheirFramesAsTheHandleRuleSays) {
    auto image = CreateImage(20, 10, 2, MASKEDIMAGE);
    SetImageHandle(image, 5, 4);
    Pixmap px;
    px.width = 20;
    px.height = 10;
    px.pixels.assign(20 * 10 * 4, 255);
    image->SetPixels(1, px);
    SetOrigin(100, 50);
    SetRotation(30);
    DrawImage(image, 7, 8, 1);
    const auto draw = Only("DrawFrame");
    ExpectArgs(draw, {-5, -4, 15, 6, 107, 58, 0, 0, 20, 10});
    // The frame is made once per context and driver, with the image's flags.
    DrawImage(image, 7, 8, 1);
    EXPECT_EQ(driver.Named("CreateFrameFromPixmap").size(), 1u);
    ExpectArgs(Only("CreateFrameFromPixmap"), {20, 10, MASKEDIMAGE | DYNAMICIMAGE});
    // New pixels, new frame.
    image->SetPixels(1, px);
    DrawImage(image, 7, 8, 1);
    EXPECT_EQ(driver.Named("CreateFrameFromPixmap").size(), 2u);

    driver.Clear();
    SetTransform(90, 2, 2);  // matrix (0, -2, 2, 0)
    SetHandle(1, 1);
    DrawText("A B", 10, 20);
    const auto glyphs = driver.Named("DrawFrame");
    ASSERT_EQ(glyphs.size(), 2u);  // the blank has no picture
    // Glyph i at origin + position + M * (8 i - hx, -hy).
    ExpectArgs(glyphs[0], {0, 0, 8, 16, 110 + 2, 70 - 2});
    ExpectArgs(glyphs[1], {0, 0, 8, 16, 110 + 2, 70 + 30});
    EXPECT_EQ(glyphs[0].args[8], 8.0f);   // source width
    EXPECT_EQ(glyphs[0].args[9], 16.0f);  // source height
}

TEST_F(Layer, BadInputReachesNoDriver) {
    auto image = CreateImage(8, 8, 2, 11);
    const float twoPoints[] = {0, 0, 1, 1};
    DrawImage(image, 0, 0, 0);  // no pixels yet
    DrawImage(image, 0, 0, 2);
    DrawImage(image, 0, 0, -1);
    DrawImage(nullptr, 0, 0);
    DrawPoly(twoPoints);
    DrawRect(0, 0, 0, 5);
    DrawOval(0, 0, 5, -1);
    GrabImage(nullptr, 0, 0);
    GrabImage(image, 0, 0, 9);
    SetScale(0, 1);
    DrawText("X", 0, 0);
    Pixmap px;
    px.width = px.height = 8;
    px.pixels.assign(8 * 8 * 4, 255);
    image->SetPixels(0, px);
    SetScale(-1, 1);
    DrawImage(image, 0, 0, 0);
    for (const auto& c : driver.calls) {
        EXPECT_TRUE(c.op == "SetTransform") << c.op;
    }
}

TEST_F(Layer, StateIsKeptPerContextAndSentWhenAContextReturns) {
    SetColor(1, 2, 3);
    SetAlpha(0.5f);
    SetLineWidth(4);
    SetClsColor(9, 8, 7);
    SetBlend(LIGHTBLEND);
    const std::uint64_t first = CurrentGLContext().serial;

    SetCurrentGLContext({NewGLContextSerial(), 320, 200, nullptr});
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(GetAlpha(), 1.0f);
    EXPECT_EQ(GetLineWidth(), 1.0f);
    EXPECT_EQ(GetBlend(), MASKBLEND);
    EXPECT_EQ(GraphicsWidth(), 320);
    EXPECT_EQ(driver.vpWidth, 320);

    driver.Clear();
    SetCurrentGLContext({first, 640, 480, nullptr});
    SyncGraphics();
    EXPECT_EQ(driver.red, 1);
    EXPECT_EQ(driver.alpha, 0.5f);
    EXPECT_EQ(driver.lineWidth, 4.0f);
    EXPECT_EQ(driver.clsBlue, 7);
    EXPECT_EQ(driver.blend, LIGHTBLEND);
    // Only a context seen for the first time is cleared and flipped.
    EXPECT_TRUE(driver.Named("Cls").empty());
}

TEST_F(Layer, ViewportIsScaledFromTheVirtualResolution) {
    SetViewport(0, 0, 640, 312);
    ExpectArgs(driver.calls.back(), {0, 0, 640, 312});
    SetVirtualResolution(320, 240);
    SetViewport(10, 10, 100, 50);
    ExpectArgs(driver.calls.back(), {20, 20, 200, 100});
}

TEST_F(Layer, GrabImageMasksWhatTheDriverReads) {
    // Back buffer 4 x 2: black, (20,20,20), white, (0,0,1); the grab reaches
    // one row below the buffer, which reads black.
    driver.backBuffer.width = 4;
    driver.backBuffer.height = 2;
    driver.backBuffer.format = PixelFormat::RGB8;
    driver.backBuffer.pixels = {0, 0, 0, 20, 20, 20, 255, 255, 255, 0, 0, 1,
                                0, 0, 0, 20, 20, 20, 255, 255, 255, 0, 0, 1};
    auto masked = CreateImage(4, 3, 1, MASKEDIMAGE);
    GrabImage(masked, 0, 0);
    ExpectArgs(Only("GrabPixmap"), {0, 0, 4, 3});
    const Pixmap& p = masked->Pixels(0);
    auto alpha = [&](int x, int y) { return static_cast<int>(p.Row(y)[x * 4 + 3]); };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(1, 0), 255);
    EXPECT_EQ(alpha(3, 0), 255);
    EXPECT_EQ(alpha(1, 2), 0);
    // The masked pixel takes the mean of its non-black neighbours.
    EXPECT_EQ(p.Row(0)[0], 20);

    SetMaskColor(255, 255, 255);  // the mask colour in force at the grab
    GrabImage(masked, 0, 0);
    EXPECT_EQ(alpha(2, 0), 0);
    EXPECT_EQ(alpha(0, 0), 255);

    auto plain = CreateImage(4, 3, 1, 0);
    GrabImage(plain, 0, 0);
    EXPECT_EQ(static_cast<int>(plain->Pixels(0).Row(2)[3]), 255);
}

}  // namespace
