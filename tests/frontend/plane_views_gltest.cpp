#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "assets/images.h"
#include "core/state.h"
#include "frontend/plane_views.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/gl_fixture.h"
#include "render/glodd2d.h"
#include "saved_pictures.h"

namespace {

using RGB = std::array<int, 3>;
constexpr int kCanvasW = 520, kCanvasH = 572;
// The side view's reference point on the canvas and in the sprite.
constexpr int kSideX = 256, kSideY = 508;
constexpr int kSpriteX = 256, kSpriteY = 64;
constexpr int kPlanX = 256, kPlanY = 222;

// A blue body, whose red and green stay below 48, takes complementary yellow
// wings: parts of the body, of the wings and the grey fittings tell apart.
constexpr std::array<Byte, 3> kBlueBody{10, 30, 200};

enum class Tint { None, Body, Wing, Grey, Other };

Tint Classify(RGB c) {
    if (c == RGB{0, 0, 0}) return Tint::None;
    if (c[2] > c[0] + 20 && c[2] > c[1] + 20) return Tint::Body;
    if (c[0] > c[2] + 20 && c[1] > c[2] + 20) return Tint::Wing;
    if (std::abs(c[0] - c[1]) <= 3 && std::abs(c[1] - c[2]) <= 3) return Tint::Grey;
    return Tint::Other;
}

const char* Name(Tint t) {
    switch (t) {
        case Tint::None:
            return "nothing";
        case Tint::Body:
            return "body";
        case Tint::Wing:
            return "wing";
        case Tint::Grey:
            return "grey";
        case Tint::Other:
            return "other";
    }
    return "";
}

void SetDesign(int size, int wings, std::array<Byte, 3> body = kBlueBody) {
    COLB = body;
    PW0 = PT0 = PB0 = PE0 = static_cast<Byte>(size);
    WINGS = static_cast<Byte>(wings);
}

class PlaneViews : public ::testing::Test {
  protected:
    PlaneViews() : canvas_(kCanvasW, kCanvasH) {}
    static void SetUpTestSuite() {
        pictures_.emplace();
        RegisterEmbeddedFiles();
        SetMaskColor(0, 0, 0);
        AutoMidHandle(true);
        CreateWorkImages();
        LoadAircraftImages();
        SetGraphicsDriver(GLOdd2DDriver(), 2);
    }
    static void TearDownTestSuite() { pictures_.reset(); }

    // The pictures before the suite loaded its own.
    static inline std::optional<SavedPictures> pictures_;

    // One paint of the designer canvas, and what it left on the canvas.
    Pixmap Paint() {
        canvas_.MakeCurrent();
        DrawPlaneViews();
        return GrabPixmap(0, 0, kCanvasW, kCanvasH);
    }

    static RGB Canvas(const Pixmap& shot, int x, int y) { return PixelAt(shot, x, y); }
    // The sprite's pixel at (x, y) from the side view's reference point; none
    // where the grab made it transparent.
    static RGB Sprite(int x, int y) {
        const std::uint8_t* p = NavPlane->Pixels(0).Row(kSpriteY + y) + 4 * (kSpriteX + x);
        if (p[3] == 0) return {0, 0, 0};
        return {p[0], p[1], p[2]};
    }

    GLWindow canvas_;
};

struct Size {
    int percent;
    // Worked from the placement table: the fin's hinge line, the rear cone's
    // rearmost opaque column, the tailplane's hinge and Xtail left for flight.
    float finHinge, coneEnd, tailHinge, xtailForFlight;
};
constexpr Size kSizes[] = {
    {65, -97.7f, -96.6f, -97.84f, -94.2f},
    {100, -121.96f, -121.0f, -122.14f, -121.5f},
    {135, -146.3f, -145.4f, -146.43f, -148.8f},
};

// The side view grabbed into the sprite holds together at every joint for the
// smallest, standard and largest designs: rudder behind the cone, cone into
// the body, the engine's front face fixed while it grows backward, and each
// wing where its handle puts it.
TEST_F(PlaneViews, SideViewJoinsAtThePlacementJointsForEverySize) {
    for (const Size& size : kSizes) {
        for (int wings : {1, 2}) {
            SCOPED_TRACE("size " + std::to_string(size.percent) + ", wings " +
                         std::to_string(wings));
            SetDesign(size.percent, wings);
            Paint();
            const float s = size.percent / 100.0f;
            const int fin = static_cast<int>(std::lround(size.finHinge));

            // Along the reference line: solid from the rudder to the hub, and
            // nothing behind the rudder (the elevator is not in the sprite).
            for (int x = fin - 16; x <= 90; ++x) {
                EXPECT_NE(Classify(Sprite(x, 0)), Tint::None) << "gap at x " << x;
            }
            EXPECT_EQ(Classify(Sprite(fin - 23, 0)), Tint::None);
            EXPECT_EQ(Classify(Sprite(95, 0)), Tint::None);

            struct Probe {
                const char* what;
                int x, y;
                Tint want;
            };
            const Probe probes[] = {
                {"rudder", fin - 5, 0, Tint::Body},
                {"cone's tail end", static_cast<int>(size.coneEnd) + 3, 0, Tint::Body},
                {"cone into body", -33, 0, Tint::Body},
                {"engine's front face", 74, 0, Tint::Grey},
                {"inside the drum", static_cast<int>(76 - 15 * s), 0, Tint::Grey},
                {"body behind the drum", static_cast<int>(76 - 25 * s), 0, Tint::Body},
                {"canopy", -25, -14, Tint::Grey},
            };
            for (const Probe& p : probes) {
                EXPECT_EQ(Name(Classify(Sprite(p.x, p.y))), std::string(Name(p.want)))
                    << p.what << " at " << p.x << ", " << p.y;
            }

            // The extent of the wing-coloured pixels above and below the body,
            // and the plane's lowest row under the body: a wing's underside.
            int minX = 999, maxX = -999, minY = 999, lowest = -999;
            int upperMinX = 999, upperMaxX = -999;
            for (int y = -63; y <= 63; ++y) {
                for (int x = -255; x <= 255; ++x) {
                    const Tint tint = Classify(Sprite(x, y));
                    if (tint != Tint::None && x > -30 && x < 30) lowest = std::max(lowest, y);
                    if (tint != Tint::Wing) continue;
                    minY = std::min(minY, y);
                    if (y > 12) {
                        minX = std::min(minX, x);
                        maxX = std::max(maxX, x);
                    }
                    if (y < -30) {
                        upperMinX = std::min(upperMinX, x);
                        upperMaxX = std::max(upperMaxX, x);
                    }
                }
            }
            if (wings == 1) {
                // Trailing edge at picture column 20, leading edge at 386, about
                // the handle's column 205; the underside just below the belly.
                EXPECT_NEAR(minX, (20 - 205) * s / 4, 3);
                EXPECT_NEAR(maxX, (386 - 205) * s / 4, 3);
                EXPECT_NEAR(lowest, 20.5 + s / 4, 1);
                EXPECT_GT(minY, -20);  // nothing above the body
            } else {
                // The upper wing 34 above the reference line and 20 forward of
                // the lower one, 20 below it; both at 1/5.6 of the picture's length.
                EXPECT_NEAR(upperMinX, 30 + (22 - 210) * s / 5.6, 3);
                EXPECT_NEAR(upperMaxX, 30 + (389 - 210) * s / 5.6, 3);
                EXPECT_NEAR(minX, 10 + (22 - 210) * s / 5.6, 3);
                EXPECT_NEAR(maxX, 10 + (389 - 210) * s / 5.6, 3);
                EXPECT_NEAR(minY, -34 + (19 - 46) * s / 4, 2);
                // The lower wing's underside at the handle's column, two rows
                // above the handle, is level with the belly.
                EXPECT_NEAR(lowest, 20 - 2 * s / 4, 1);
                // The struts cross the fuselage and canopy at mid-height.
                EXPECT_EQ(Classify(Sprite(static_cast<int>(19 + 15 * s), -10)), Tint::Wing);
                EXPECT_EQ(Classify(Sprite(static_cast<int>(25 - 15 * s), -8)), Tint::Wing);
            }
        }
    }
}

// The tailplane is drawn after the grab, hinged 7.5 pixels further back than
// the rudder's reference, its fixed part reaching 0.31875 and its elevator
// 0.25 of the 100-pixel section from the hinge; the paint leaves Xtail there.
// The largest tail shows the blade's thin tips.
TEST_F(PlaneViews, TailplaneIsHingedBehindTheRudderAndXtailLeftForFlight) {
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.percent);
        SetDesign(size.percent, 1);
        PT0 = 135;
        Xtail = 0;
        const Pixmap shot = Paint();
        EXPECT_NEAR(Xtail, size.xtailForFlight, 1e-4);

        int rear = 999, front = -999;
        for (int y = -2; y <= 1; ++y) {
            for (int x = -250; x <= -30; ++x) {
                if (Classify(Canvas(shot, kSideX + x, kSideY + y)) != Tint::Wing) continue;
                rear = std::min(rear, x);
                front = std::max(front, x);
            }
        }
        EXPECT_NEAR(rear, size.tailHinge - 25 * 1.35, 3);
        EXPECT_NEAR(front, size.tailHinge + 31.875 * 1.35, 3);
    }
}

// The sprite is the canvas's block of rows 444 to 571, black cut away: its
// outline is exactly what drawing it shows, in flight's own context as on the
// canvas, and a new paint replaces pixels, outline and every texture.
TEST_F(PlaneViews, SpriteOutlineIsWhatIsDrawnAndARepaintReplacesItEverywhere) {
    GLWindow flight(kCanvasW, 128);
    auto drawSprite = [](GLWindow& where) {
        where.MakeCurrent();
        SetClsColor(255, 0, 255);
        Cls();
        SetBlend(MASKBLEND);
        SetAlpha(1);
        SetColor(255, 255, 255);
        SetTransform(0, 1, 1);
        SetOrigin(0, 0);
        SetScreenFocus(0, 0);
        DrawImage(NavPlane, kSpriteX, kSpriteY);
        const Pixmap shot = GrabPixmap(0, 0, 512, 128);
        SetClsColor(0, 0, 0);
        return shot;
    };
    auto expectSpriteShown = [](const Pixmap& shot, const char* where) {
        const SolidMask& outline = NavPlane->Solid(0);
        const Pixmap& pixels = NavPlane->Pixels(0);
        int solid = 0, wrong = 0;
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 512; ++x) {
                const RGB shown = PixelAt(shot, x, y);
                const std::uint8_t* p = pixels.Row(y) + 4 * x;
                const RGB want = outline.Solid(x, y) ? RGB{p[0], p[1], p[2]} : RGB{255, 0, 255};
                solid += outline.Solid(x, y);
                wrong += shown != want;
            }
        }
        EXPECT_GT(solid, 5000) << where;
        EXPECT_EQ(wrong, 0) << where;
    };

    SetDesign(100, 1);
    const Pixmap canvas = Paint();
    // Every pixel of the grab: black became transparent, the rest is kept.
    int mismatches = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 512; ++x) {
            const RGB c = PixelAt(canvas, x, 444 + y);
            const bool tail = x >= 100 && x < 176 && y >= 58 && y < 70;  // drawn after the grab
            if (tail) continue;
            const bool solid = NavPlane->Solid(0).Solid(x, y);
            if (solid != (c != RGB{0, 0, 0}) ||
                (solid && Sprite(x - kSpriteX, y - kSpriteY) != c)) {
                ++mismatches;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    expectSpriteShown(drawSprite(flight), "flight, monoplane");
    expectSpriteShown(drawSprite(canvas_), "canvas, monoplane");

    const SolidMask before = NavPlane->Solid(0);
    SetDesign(135, 2, {250, 120, 20});
    Paint();
    EXPECT_NE(NavPlane->Solid(0).bits, before.bits);
    expectSpriteShown(drawSprite(flight), "flight, biplane");
    expectSpriteShown(drawSprite(canvas_), "canvas, biplane");
}

// Plan view: the wings under and over the fuselage, the fin seen from above
// in the darkened body colour, and the largest wing ending above the rows the
// sprite is grabbed from.
TEST_F(PlaneViews, PlanViewLayersAndStaysAboveTheGrab) {
    SetDesign(100, 1, {30, 70, 20});
    Pixmap shot = Paint();
    const int tailX = kPlanX - 114;
    // The oval under the fin line: each component 60 darker, not below 0.
    EXPECT_EQ(Canvas(shot, tailX + 10, kPlanY + 2), (RGB{0, 10, 0}));
    // Monoplane: the body covers the wing's root.
    EXPECT_EQ(Classify(Canvas(shot, kPlanX + 30, kPlanY - 5)), Tint::Other);

    SetDesign(100, 2);
    shot = Paint();
    // The upper wing lies over the fuselage, the lower one under it.
    EXPECT_EQ(Classify(Canvas(shot, kPlanX + 30, kPlanY - 5)), Tint::Wing);
    EXPECT_EQ(Classify(Canvas(shot, kPlanX + 2, kPlanY - 14)), Tint::Body);
    EXPECT_EQ(Classify(Canvas(shot, kPlanX + 2, kPlanY - 100)), Tint::Wing);

    SetDesign(135, 1);
    shot = Paint();
    int lowest = 0;
    for (int y = kPlanY; y < 444; ++y) {
        for (int x = 0; x < kCanvasW; ++x) {
            if (Canvas(shot, x, y) != RGB{0, 0, 0}) lowest = y;
        }
    }
    EXPECT_NEAR(lowest, 429, 2);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 512; ++x) ASSERT_EQ(Sprite(x - kSpriteX, y - kSpriteY), (RGB{0, 0, 0}));
    }
}

// The fin line takes the canvas's line width, which only a biplane's struts
// set and nothing sets back: 1 pixel on a new canvas, 3 after a biplane at
// the standard wing size.
TEST_F(PlaneViews, FinLineKeepsTheWidthOfTheLatestStruts) {
    auto finLineRows = [](const Pixmap& shot) {
        int rows = 0;
        for (int y = kPlanY - 6; y <= kPlanY + 6; ++y) {
            if (PixelAt(shot, kPlanX - 114, y) == RGB{100, 100, 100}) ++rows;
        }
        return rows;
    };
    SetDesign(100, 1);
    EXPECT_EQ(finLineRows(Paint()), 1);
    SetDesign(100, 2);
    Paint();
    SetDesign(100, 1);
    EXPECT_EQ(finLineRows(Paint()), 3);
}

}  // namespace
