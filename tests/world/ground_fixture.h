#pragma once

// The ground-contact stages with a scripted aircraft: the work images as the
// flight entry paints them (made here without a screen), a flight screen of
// 1280 x 800, a terrain the test shapes, and the aircraft stages' outlines
// written into the collision layers by hand. The strip's drawing goes to the
// recording driver, which keeps each image draw with the colour, alpha and
// matrix it was drawn with.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "assets/images.h"
#include "assets/world_images.h"
#include "core/flight.h"
#include "core/state.h"
#include "core/zoom.h"
#include "game_state.h"
#include "platform/collision.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/gl_context.h"
#include "platform/image.h"
#include "platform/recording_driver.h"
#include "world/world_stages.h"
#include "world_fixture.h"

namespace ground_test {

// A picture of width x height whose pixels are `colour` (0xRRGGBBAA) where
// `inside` holds and transparent elsewhere.
template <typename Inside>
Pixmap Painted(int width, int height, std::uint32_t colour, Inside inside) {
    Pixmap p;
    p.width = width;
    p.height = height;
    p.format = PixelFormat::RGBA8;
    p.pixels.assign(static_cast<std::size_t>(p.Pitch()) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!inside(x, y)) continue;
            std::uint8_t* px = p.Row(y) + x * 4;
            px[0] = colour >> 24, px[1] = (colour >> 16) & 255, px[2] = (colour >> 8) & 255,
            px[3] = colour & 255;
        }
    }
    return p;
}

// The flight entry's work images, with the pixels its painting leaves: white
// painted at alpha 0.95 is stored as 242.
inline void PaintWorkImages() {
    constexpr std::uint32_t kSurface[6] = {0xe4e4e4ff, 0xbe1313ff, 0x138513ff,
                                           0x4c4c13ff, 0x133913ff, 0x4c5fbeff};
    for (int f = 0; f < 6; ++f) {
        Surface->SetPixels(
            f, Painted(34, 12, kSurface[f], [](int, int y) { return y >= 1 && y <= 10; }));
    }
    SetImageHandle(Surface, 17, 6);
    const auto all = [](int, int) { return true; };
    UnderG->SetPixels(0, Painted(UnderG->width, UnderG->height, 0xf2f2f2ff, all));
    SetImageHandle(UnderG, 17, 0);
    Waves->SetPixels(0, Painted(32, 64, 0xf2f2f2ff, all));
    SetImageHandle(Waves, 17, 0);
    BarrierT->SetPixels(0, Painted(32, 256, 0xf2f2f2ff, all));
    SetImageHandle(BarrierT, 16, 0);
    Hooks->SetPixels(0, Painted(8, 8, 0xd11313ff, [](int x, int y) {
                         return (x - 3.5) * (x - 3.5) + (y - 3.5) * (y - 3.5) <= 9;
                     }));
    SetImageHandle(Hooks, 4, 4);
    // A plain fuselage for the player's aircraft, which the designer paints.
    NavPlane->SetPixels(0, Painted(512, 128, 0x8080ffff, [](int x, int y) {
                            const double dx = (x + 0.5 - 256) / 200, dy = (y + 0.5 - 64) / 22;
                            return dx * dx + dy * dy <= 1;
                        }));
    SetImageHandle(NavPlane, 256, 64);
}

// The belly outline: three segments 2 px wide from the top-left corner down
// to a flat stretch 14 px below the top edge and slightly up to the right.
inline void PaintSkid() {
    Skid->SetPixels(
        0, Painted(225, 16, 0xf20000ff, [](int x, int y) {
            const double line = x < 155 ? x * 14.0 / 155 : x < 175 ? 14 : 14 - (x - 175) * 3.0 / 50;
            return std::fabs(y + 0.5 - line) <= 1;
        }));
}

// A solid block of width x height with its handle at the top-left corner: the
// stand-in outline of an aircraft part.
inline std::unique_ptr<TImage> Block(int width, int height) {
    auto image = LoadImage(Painted(width, height, 0xffffffff, [](int, int) { return true; }), 0);
    SetImageHandle(image, 0, 0);
    return image;
}

// One image drawn, with the drawing state it was drawn with.
struct Draw {
    const TImage* image = nullptr;
    int frame = -1;
    float x = 0, y = 0;                    // where the handle landed
    float ix = 0, iy = 0, jx = 0, jy = 0;  // the matrix
    int red = 0, green = 0, blue = 0;
    float alpha = 0;
};

// The matrix of a rotation (degrees, clockwise) and a scale.
struct Matrix {
    float ix, iy, jx, jy;
    static Matrix Of(double degrees, double sx, double sy) {
        const double r = degrees * 3.14159265358979323846 / 180;
        return {static_cast<float>(std::cos(r) * sx), static_cast<float>(-std::sin(r) * sy),
                static_cast<float>(std::sin(r) * sx), static_cast<float>(std::cos(r) * sy)};
    }
};

class GroundStage : public ::testing::Test {
  protected:
    void SetUp() override {
        // The catalogue once for the whole program, as the other world
        // fixtures load it; the work images painted for every test, since
        // a load or a test of another suite may leave them otherwise.
        world_test::StartUpOnce();
        PaintWorkImages();
        SetCurrentGLContext({serial_, 1280, 800, nullptr});
        SetGraphicsDriver(&driver);
        SyncGraphics();
        SetHandle(0, 0);
        SetTransform(0, 1, 1);
        for (const TImage* image : {Surface.get(), Waves.get(), UnderG.get()}) Prime(image);
        driver.Clear();
        Screen(1280, 800, 1);
        ResetCollisions(0);
        Flat(0, 0);
        XOS = 800;
        YOS = static_cast<float>(GHG);
        YG = 0;
        TT = 10;
        OCEAN = 0;
        OPTS = 1;
        START = 1;
        PLANS = 0;
        Cont6 = 4;  // a phase without a phase test
        CRASH = PAUSE = 0;
        SCRAPE = DIRT = SPLASH = BUMP = ColProp = NOPROP = ContD = BOOMB = ContB = 0;
        CABLE = TAILH = CATPUL = 0;
        DOWN.fill(0);
        XX.fill(0);
        YY.fill(0);
        XXd.fill(0);
        RR.fill(0);
        YHT.fill(0);
        LM.fill(0);
        XO.fill(-10000);
        YO.fill(-10000);
        XM = XR = XH = -10000;
        XC.fill(-10000);
        JL = 0;
        dT = 0.02f;
        YA = YB = YAd = YBd = 0;
        YOGS = YOG = 0;
        FC = 0;
        RH = 5;
        RHOH[0] = 0.001188f;
        THROT[0] = 0;
        MPG0 = 1500;
    }
    void TearDown() override {
        ResetCollisions(0);
        SetCurrentGLContext({});
        SyncGraphics();
        SetGraphicsDriver(nullptr);
        SetOrigin(0, 0);
        SetTransform(0, 1, 1);
    }

    static void Screen(int width, int height, float zoom) {
        GW = width;
        GH = height;
        GG = zoom;
        DeriveScreenGeometry();
        GainAdjust();
    }

    // Land of one height (quarter-feet, y down) and surface code everywhere,
    // level, with a brown underground.
    static void Flat(float height, Byte code) {
        YT.fill(height);
        RT.fill(0);
        CT.fill(code);
        CB.fill({80, 80, 20});
    }

    // The screen x of a terrain column of the strip, the strip starting at XOS.
    static float ColumnX(int unwrapped) { return (8.0f * unwrapped - XOS) * GG_4; }
    // The screen y of the land surface of a column.
    static float LandY(int column) { return YOS + GG * YT[column]; }

    // Writes an outline into a layer at screen position (x, y), as the
    // aircraft stages write theirs, from the screen's origin.
    static void Outline(ImageRef image, float x, float y, std::uint32_t layer, float rotation = 0,
                        float scale = 1) {
        SetOrigin(0, 0);
        SetTransform(rotation, scale, scale);
        CollideImage(image, static_cast<int>(x), static_cast<int>(y), 0, 0, layer);
        SetTransform(0, 1, 1);
    }

    // The strip of one pass, from the values the earlier stages left.
    static PassValues Strip(PassValues pass = {}) {
        TerrainStrip(pass);
        return pass;
    }

    // Every image drawn since the last Clear, in order.
    std::vector<Draw> Draws() const {
        std::vector<Draw> out;
        int r = 0, g = 0, b = 0;
        float alpha = 0;
        for (const auto& c : driver.calls) {
            if (c.op == "SetColor") {
                r = static_cast<int>(c.args[0]), g = static_cast<int>(c.args[1]),
                b = static_cast<int>(c.args[2]);
            } else if (c.op == "SetAlpha") {
                alpha = c.args[0];
            } else if (c.op == "DrawFrame") {
                const auto it = frames_.find(c.frame);
                if (it == frames_.end()) continue;
                out.push_back({it->second.first, it->second.second, c.args[4], c.args[5],
                               c.args[10], c.args[11], c.args[12], c.args[13], r, g, b, alpha});
            }
        }
        return out;
    }

    SavedGameState savedState_;
    RecordingDriver driver;

  private:
    // Builds each frame's drawable, by which its draws are known.
    void Prime(const TImage* image) {
        for (int f = 0; f < image->FrameCount(); ++f) {
            frames_[const_cast<TImage*>(image)->Frame(f)] = {image, f};
        }
    }
    std::map<const TImageFrame*, std::pair<const TImage*, int>> frames_;
    std::uint64_t serial_ = NewGLContextSerial();
};

}  // namespace ground_test
