#pragma once

// World-pass stages over the recording driver: the whole picture and sound
// catalogue loaded, a pretend 1280 x 1024 flight screen, and what every draw
// call met of the drawing state, so a test reads where things landed and how.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/images.h"
#include "assets/sounds.h"
#include "assets/world_images.h"
#include "core/state.h"
#include "core/zoom.h"
#include "game_state.h"
#include "platform/audio.h"
#include "platform/collision.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/gl_context.h"
#include "platform/image.h"
#include "platform/recording_driver.h"
#include "world/world_stages.h"

namespace recorded_pass {

// An image's pixels, all of one colour where `solid` says so and transparent
// elsewhere.
template <typename Solid>
void Paint(TImage& image, int r, int g, int b, Solid solid) {
    Pixmap px;
    px.width = image.width;
    px.height = image.height;
    px.pixels.assign(static_cast<std::size_t>(px.Pitch()) * px.height, 0);
    for (int y = 0; y < px.height; ++y) {
        for (int x = 0; x < px.width; ++x) {
            if (!solid(x, y)) continue;
            std::uint8_t* p = px.Row(y) + 4 * x;
            p[0] = static_cast<std::uint8_t>(r);
            p[1] = static_cast<std::uint8_t>(g);
            p[2] = static_cast<std::uint8_t>(b);
            p[3] = 255;
        }
    }
    image.SetPixels(0, std::move(px));
}

// The work images the flight entry paints, as it paints them: the red hook
// disc, and a belly line under a plain stand-in for the designed aircraft.
inline void PaintWorkImageStandIns() {
    Paint(*Hooks, 220, 20, 20,
          [](int x, int y) { return (x - 3.5) * (x - 3.5) + (y - 3.5) * (y - 3.5) <= 9.0; });
    Paint(*Skid, 255, 0, 0, [](int, int y) { return y >= 12 && y <= 13; });
    Paint(*NavPlane, 200, 60, 40,
          [](int x, int y) { return x >= 110 && x < 360 && y >= 52 && y < 78; });
}

inline void LoadCatalogueOnce() {
    static const bool loaded = [] {
        RegisterEmbeddedFiles();
        AutoMidHandle(true);
        SetMaskColor(0, 0, 0);
        CreateWorkImages();
        LoadAircraftImages();
        LoadMenuImages();
        LoadWorldImages();
        LoadSounds();
        return true;
    }();
    (void)loaded;
}

// A draw call with the drawing state it met.
struct Drawn {
    std::string op;
    std::vector<float> args;
    const TImageFrame* frame;
    float alpha;
    int red, green, blue;
    float lineWidth;

    // The driver's matrix: DrawFrame keeps it at 10..13, lines and polygons
    // after their points.
    std::size_t MatrixAt() const {
        if (op == "DrawFrame") return 10;
        if (op == "DrawPoly") return args.size() - 4;
        return 6;
    }
    float ScaleX() const { return std::hypot(args[MatrixAt()], args[MatrixAt() + 2]); }
    float ScaleY() const { return std::hypot(args[MatrixAt() + 1], args[MatrixAt() + 3]); }
    // Degrees, clockwise.
    float Rotation() const {
        return static_cast<float>(std::atan2(args[MatrixAt() + 2], args[MatrixAt()]) * 180 /
                                  3.14159265358979323846);
    }
    // The screen point where a frame's handle, a line's start or a polygon's
    // origin lands.
    float X() const { return op == "DrawPoly" ? args[args.size() - 6] : args[4]; }
    float Y() const { return op == "DrawPoly" ? args[args.size() - 5] : args[5]; }
    int FrameWidth() const { return static_cast<int>(args[14]); }
    int FrameHeight() const { return static_cast<int>(args[15]); }
    bool Shows(const std::unique_ptr<TImage>& image) const {
        return op == "DrawFrame" && FrameWidth() == image->width && FrameHeight() == image->height;
    }
};

class RecordedPass : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { LoadCatalogueOnce(); }

    void SetUp() override {
        // Painted for every test: another suite's start-up makes the work
        // images afresh, empty.
        PaintWorkImageStandIns();
        SetCurrentGLContext({NewGLContextSerial(), 1280, 1024, nullptr});
        SetGraphicsDriver(&driver);
        SyncGraphics();
        SetBlend(ALPHABLEND);
        ResetCollisions(0);

        GW = 1280;
        GH = 1024;
        PW0 = PT0 = PB0 = PE0 = 100;
        WINGS = 1;
        Xtail = -121.5f;
        SetZoom(1);

        XO.fill(0);
        YO.fill(0);
        XO[0] = 640;
        YO[0] = 400;
        RR.fill(0);
        Cos_RR.fill(1);
        Sin_RR.fill(0);
        XXd.fill(0);
        dT = 0.02f;
        PAUSE = CRASH = 0;
        Cont6 = 1;
        Cont9 = 1;
        ContD = 0;
        SCORE = 0;
        ScoreMSG.clear();
        driver.Clear();
    }

    void TearDown() override {
        SetCurrentGLContext({});
        SyncGraphics();
        SetGraphicsDriver(nullptr);
    }

    static void SetZoom(float gg) {
        GG = gg;
        GainAdjust();
    }

    // The player's pitch, with the sine and cosine the flight step leaves.
    static void Pitch(float degrees) {
        RR[0] = degrees;
        Cos_RR[0] = static_cast<float>(std::cos(degrees * 3.14159265358979323846 / 180));
        Sin_RR[0] = static_cast<float>(std::sin(degrees * 3.14159265358979323846 / 180));
    }

    // Every draw since the last Clear, with the state it met.
    std::vector<Drawn> Draws() const {
        std::vector<Drawn> out;
        Drawn state{"",         {},           nullptr,     driver.alpha,
                    driver.red, driver.green, driver.blue, driver.lineWidth};
        for (const auto& c : driver.calls) {
            if (c.op == "SetAlpha") {
                state.alpha = c.args[0];
            } else if (c.op == "SetColor") {
                state.red = static_cast<int>(c.args[0]);
                state.green = static_cast<int>(c.args[1]);
                state.blue = static_cast<int>(c.args[2]);
            } else if (c.op == "SetLineWidth") {
                state.lineWidth = c.args[0];
            } else if (c.op == "DrawFrame" || c.op == "DrawLine" || c.op == "DrawPoly" ||
                       c.op == "Plot") {
                Drawn d = state;
                d.op = c.op;
                d.args = c.args;
                d.frame = c.frame;
                out.push_back(d);
            }
        }
        return out;
    }

    // The draws of one image, in order.
    std::vector<Drawn> DrawsOf(const std::unique_ptr<TImage>& image) const {
        std::vector<Drawn> out;
        for (const Drawn& d : Draws()) {
            if (d.Shows(image)) out.push_back(d);
        }
        return out;
    }
    // Which frame of the image a draw showed, or -1.
    static int FrameIndex(const Drawn& d, const std::unique_ptr<TImage>& image) {
        for (int f = 0; f < image->FrameCount(); ++f) {
            if (d.frame != nullptr && d.frame == image->Frame(f)) return f;
        }
        return -1;
    }
    std::vector<Drawn> DrawsNamed(const std::string& op) const {
        std::vector<Drawn> out;
        for (const Drawn& d : Draws()) {
            if (d.op == op) out.push_back(d);
        }
        return out;
    }

    // Whether an outline in the layers covers the screen pixel (x, y).
    static bool LayerCovers(std::uint32_t layers, float x, float y) {
        static const std::unique_ptr<TImage> probe = [] {
            auto image = CreateImage(1, 1, 1, MASKEDIMAGE);
            SetImageHandle(image, 0, 0);
            Paint(*image, 255, 255, 255, [](int, int) { return true; });
            return image;
        }();
        float ox = 0, oy = 0, sx = 1, sy = 1;
        GetOrigin(ox, oy);
        GetScale(sx, sy);
        const float rotation = GetRotation();
        SetOrigin(0, 0);
        SetTransform(0, 1, 1);
        const bool hit = !CollideImage(probe, static_cast<int>(std::floor(x)),
                                       static_cast<int>(std::floor(y)), 0, layers, 0)
                              .empty();
        SetOrigin(ox, oy);
        SetTransform(rotation, sx, sy);
        return hit;
    }

    static bool Sounding(Channel channel) {
        return InspectChannel(channel).state == ChannelState::Playing;
    }

    SavedGameState savedState_;
    RecordingDriver driver;
};

}  // namespace recorded_pass
