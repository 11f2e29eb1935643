// The undercarriage on a real display: the wheel outlines against the pixels
// the wheels paint, and screenshots of the gear, flaps and hook for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "assets/images.h"
#include "core/flight.h"
#include "core/state.h"
#include "core/zoom.h"
#include "game_state.h"
#include "platform/collision.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/gl_drawing_driver.h"
#include "platform/gl_fixture.h"
#include "player_sprite.h"
#include "recorded_pass.h"
#include "screenshot.h"
#include "world/world_stages.h"

namespace {

constexpr int kW = 1024, kH = 600;

class UndercarriageOnScreen : public ::testing::Test {
  protected:
    UndercarriageOnScreen() : window_(kW, kH) {}
    static void SetUpTestSuite() { recorded_pass::LoadCatalogueOnce(); }

    void SetUp() override {
        SetGraphicsDriver(GLDrawingDriver());
        SyncGraphics();
        GW = kW;
        GH = kH + 168;
        // The hook's disc and the other work images, as flight entry paints
        // them.
        SetBlend(ALPHABLEND);
        SetAlpha(0.95f);
        PaintWorkImages();
        SetBlend(ALPHABLEND);
        PW0 = PT0 = PB0 = PE0 = 100;
        WINGS = 1;
        Xtail = -121.5f;
        COLB = {200, 60, 40};
        COLW = {230, 220, 120};
        GG = 1;
        GainAdjust();
        XO[0] = 512;
        YO[0] = 260;
        Pitch(0);
        XXd[0] = 0;
        dT = 0.02f;
        FLAPS = 0;
        RF = 0;
        NOFLAP = NOGEAR = 0;
        GEARS = 1;
        RG = -93;
        RB = -RBmax;
        RM = 0;
        YA = YB = 0;
        TAILH = 0;
        RH = 5;
        CABLE = 0;
        FC = 0;
        XOS = 84000;
        ContD = 0;
    }

    static void Pitch(float degrees) {
        RR[0] = degrees;
        Cos_RR[0] = static_cast<float>(std::cos(degrees * 3.14159265358979323846 / 180));
        Sin_RR[0] = static_cast<float>(std::sin(degrees * 3.14159265358979323846 / 180));
    }

    // The undercarriage stages as DrawTop runs them, over a cleared view.
    static void Undercarriage(int clearR, int clearG, int clearB) {
        SetViewport(0, 0, kW, kH);
        SetClsColor(clearR, clearG, clearB);
        Cls();
        ResetCollisions(0);
        PassValues pass;
        FlapsStage(pass);
        if (GEARS != 0 || RG < -0.25f || NOGEAR != 0) LandingGear(pass);
        GearMotor(pass);
        if (TAILH != 0 || RH < 4.5f) TailHook(pass);
    }

    void TearDown() override {
        // The outlines a test left point into pictures that a later
        // suite's start-up replaces.
        ResetCollisions(0);
    }

    SavedGameState savedState_;
    GLWindow window_;
};

// A copy of the wheel in one pure colour, so its own pixels stand out from the
// legs drawn with it; its shape, and so its outline, is the wheel's.
std::unique_ptr<TImage> InOneColour(const std::unique_ptr<TImage>& wheel, int channel) {
    auto copy = CreateImage(wheel->width, wheel->height, 1, wheel->flags);
    SetImageHandle(copy, wheel->handle_x, wheel->handle_y);
    Pixmap px = wheel->Pixels(0);
    for (int y = 0; y < px.height; ++y) {
        for (int x = 0; x < px.width; ++x) {
            std::uint8_t* p = px.Row(y) + 4 * x;
            for (int c = 0; c < 3; ++c) p[c] = c == channel ? 255 : 0;
        }
    }
    copy->SetPixels(0, std::move(px));
    return copy;
}

// Every pixel a wheel paints strongly lies in its outline, and no pixel its
// outline holds is left unpainted: the outline is where the player sees the
// wheel, whatever the zoom, pitch, roll and spring. (Filtering blends the rim:
// a pixel half on a solid texel and half on the soft rim paints at most 167 of
// the 223 a solid one does, and one whose centre lies on a solid texel at
// least 28.)
TEST_F(UndercarriageOnScreen, WheelOutlinesLieWhereTheWheelsArePainted) {
    auto front = InOneColour(FroWheel, 1);
    auto back = InOneColour(BakWheel, 2);
    std::swap(FroWheel, front);
    std::swap(BakWheel, back);
    auto pixel = CreateImage(1, 1, 1, MASKEDIMAGE);
    SetImageHandle(pixel, 0, 0);
    recorded_pass::Paint(*pixel, 255, 255, 255, [](int, int) { return true; });

    struct Case {
        float zoom, pitch, roll, springA, springB;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0}, {1.25f, -10, 1.3f, -2.5f, 0.127f}, {0.5f, 15, 7.9f, 0, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " pitch " << c.pitch);
        GG = c.zoom;
        GainAdjust();
        Pitch(c.pitch);
        RM = c.roll;
        YA = c.springA;
        YB = c.springB;
        Undercarriage(0, 0, 0);
        const Pixmap shot = GrabPixmap(0, 0, kW, kH);

        SetOrigin(0, 0);
        SetTransform(0, 1, 1);
        struct Wheel {
            int channel;
            std::uint32_t layer;
            float x, y, reach;
        };
        const Wheel wheels[] = {{1, LAYER_FRONT_WHEEL, XM, YM, 20 * c.zoom},
                                {2, LAYER_TAIL_WHEEL, XR, YR, 9 * c.zoom}};
        for (const Wheel& w : wheels) {
            int strong = 0;
            for (int y = static_cast<int>(w.y - w.reach); y <= static_cast<int>(w.y + w.reach);
                 ++y) {
                for (int x = static_cast<int>(w.x - w.reach); x <= static_cast<int>(w.x + w.reach);
                     ++x) {
                    const int value = PixelAt(shot, x, y)[w.channel];
                    const bool outline = !CollideImage(pixel, x, y, 0, w.layer, 0).empty();
                    if (value > 180) {
                        ++strong;
                        EXPECT_TRUE(outline) << "painted outside the outline at " << x << "," << y;
                    }
                    // Minified, the outline also holds pixels only its finer
                    // sampling finds.
                    if (value < 20 && c.zoom >= 1) {
                        EXPECT_FALSE(outline) << "outline not painted at " << x << "," << y;
                    }
                }
            }
            const float radius = (w.channel == 1 ? 14.0f : 5.0f) * c.zoom;
            EXPECT_GT(strong, 2.0f * radius * radius) << "channel " << w.channel;
        }
    }
    std::swap(FroWheel, front);
    std::swap(BakWheel, back);
    ResetCollisions(0);
}

// The player's aircraft over the parts, drawn by the aircraft stage.
void DrawPlayer() {
    PLANS = 0;
    LIVES = 0;
    Cont6 = Cont9 = 1;
    PassValues pass;
    AllAircraft(pass);
}

TEST_F(UndercarriageOnScreen, ScreenshotsOfGearFlapsAndHook) {
    player_sprite::PaintNavPlane();
    GG = 1.25f;
    GainAdjust();

    // Half-way down, climbing away: legs at half travel, motor running.
    RG = -46;
    RB = -RBmax / 2;
    Pitch(-8);
    Undercarriage(175, 185, 245);
    DrawPlayer();
    WriteScreenshotPng("gear_halfway.png", GrabPixmap(0, 0, kW, kH));

    // On the approach with full flap hanging below the wing.
    FLAPS = 30;
    RF = 29.9995f;
    RG = -93;
    RB = -RBmax;
    Pitch(-4);
    Undercarriage(175, 185, 245);
    DrawPlayer();
    WriteScreenshotPng("flaps_30.png", GrabPixmap(0, 0, kW, kH));

    // Rolling out on the deck, the hook head on the deck holding cable 2
    // behind it.
    FLAPS = 20;
    RF = 19.9995f;
    Pitch(-10);
    TAILH = 1;
    dT = 0;
    CABLE = 2;
    FC = 1500;
    Undercarriage(175, 185, 245);
    const float deck = YM + 15 * GG;
    for (RH = 5; YH + 3 * GG < deck && RH > -60; RH -= 0.25f) Undercarriage(175, 185, 245);
    XOS += (XC[2] - (XH - 70)) / GG_4;
    Undercarriage(175, 185, 245);
    Undercarriage(175, 185, 245);
    SetOrigin(0, 0);
    SetTransform(0, 1, 1);
    SetAlpha(1);
    SetColor(96, 96, 104);
    DrawRect(0, deck, kW, kH - deck);
    SetColor(30, 30, 30);
    SetLineWidth(2);
    for (int c = 1; c <= 4; ++c) DrawLine(XC[c], deck, XC[c], deck + 6, true);
    PassValues pass;
    FlapsStage(pass);
    LandingGear(pass);
    TailHook(pass);
    DrawPlayer();
    WriteScreenshotPng("hook_on_cable.png", GrabPixmap(0, 0, kW, kH));
}

}  // namespace
