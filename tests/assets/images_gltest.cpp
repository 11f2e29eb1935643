#include <gtest/gtest.h>

#include <array>

#include "assets/images.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/gl_drawing_driver.h"
#include "platform/gl_fixture.h"

namespace {

using RGB = std::array<int, 3>;
constexpr RGB kGround{0, 0, 255};
constexpr RGB kCOLB{200, 60, 40};
constexpr RGB kCOLW{230, 220, 120};
constexpr int kW = 512, kH = 256;
constexpr float kOX = 256, kOY = 128;

class SideView : public ::testing::Test {
protected:
    SideView() : window_(kW, kH) {}
    static void SetUpTestSuite() {
        RegisterEmbeddedFiles();
        SetMaskColor(0, 0, 0);
        AutoMidHandle(true);
        CreateWorkImages();
        LoadAircraftImages();
        AutoMidHandle(false);
    }
    void SetUp() override {
        SetGraphicsDriver(GLDrawingDriver());
        SyncGraphics();
        SetClsColor(kGround[0], kGround[1], kGround[2]);
        Cls();
        SetOrigin(kOX, kOY);
    }

    static void Part(const std::unique_ptr<TImage>& image, float x, float y, float sx, float sy,
                     RGB colour, float rotation = 0) {
        SetColor(colour[0], colour[1], colour[2]);
        SetTransform(rotation, sx, sy);
        DrawImage(image, x, y);
    }

    // The side view at standard size (every percentage 100), as the title
    // window's preview and the designer place the parts.
    static void DrawSideView(int wings) {
        const float xtail = -114;
        const RGB grey{200, 200, 200};
        Part(RUDR_S, 0.89f * xtail - 8.5f, 0, 1, 1, kCOLB);
        Part(REAR_S, -34, 0, 1, 1, kCOLB);
        Part(BODY_S, 0, 0, 1, 1, kCOLB);
        Part(CANO_S, 30, -10, 1, 1, grey);
        Part(ENGN_S, 76, 0, 1, 1, grey);
        if (wings == 1) {
            Part(WING_S, 0, 20.5f, 0.25f, 0.25f, kCOLW);
        } else {
            Part(WING2_S, 30, -34, 1 / 5.6f, 0.25f, kCOLW, 2);
            Part(WING2_S, 10, 20, 1 / 5.6f, 0.25f, kCOLW, 2);
        }
        const float tx = 0.89f * (xtail - 7.5f) - 14;
        Part(TAIL_S, tx, 0, 0.31875f, 0.25f, kCOLW);
        Part(TAIL_S, tx, -0.25f, 0.25f, 0.25f, kCOLW, 180);
        SetTransform(0, 1, 1);
    }

    static RGB At(const Pixmap& p, float x, float y) {
        return PixelAt(p, static_cast<int>(kOX + x), static_cast<int>(kOY + y));
    }

    GLWindow window_;
};

// The parts overlap at their joints: along the reference line the aircraft
// is solid from the elevator's tip to the propeller hub, and every column of
// the fuselage is one unbroken run from the fin or canopy down to the belly
// or wing.
TEST_F(SideView, PartsJoinWithoutGaps) {
    for (int wings : {1, 2}) {
        SCOPED_TRACE(wings);
        Cls();
        DrawSideView(wings);
        const Pixmap shot = GrabPixmap(0, 0, kW, kH);

        for (int x = -145; x <= 90; ++x) EXPECT_NE(At(shot, x, 0), kGround) << "x " << x;
        EXPECT_EQ(At(shot, -150, 0), kGround);
        EXPECT_EQ(At(shot, 93, 0), kGround);

        for (int x = -140; x <= 76; ++x) {
            int first = -1, last = -1;
            for (int y = -26; y <= 30; ++y) {
                if (At(shot, x, y) == kGround) continue;
                if (first < 0) first = y;
                last = y;
            }
            ASSERT_GE(first, -26) << "x " << x;
            for (int y = first; y <= last; ++y) {
                ASSERT_NE(At(shot, x, y), kGround) << "gap at x " << x << " y " << y;
            }
        }
    }
}

// Each part takes its drawing colour: the fuselage's light band shows nearly
// the body colour itself, the engine and canopy stay grey.
TEST_F(SideView, PartsTakeTheirDrawingColours) {
    DrawSideView(1);
    const Pixmap shot = GrabPixmap(0, 0, kW, kH);
    const RGB body = At(shot, -60, 0);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(body[c], kCOLB[c], kCOLB[c] * 0.05 + 1) << c;
    const RGB engine = At(shot, 66, 0);
    EXPECT_EQ(engine[0], engine[1]);
    EXPECT_EQ(engine[1], engine[2]);
}

}  // namespace
