// The terrain strip with its contact tests, one whole strip per frame, at the
// narrowest and the widest zoom on 1920 x 1080: the player rolling on the
// runway with the hills behind, and over the beach where land lies over sea.
// The phase cycles through its seven values, so every phase test takes its
// turn. The null case times the game's own CPU: the same driver stack over the
// null driver, which submits nothing, so no rasteriser's work is counted. The
// OpenGL case (under Xvfb) draws for real and counts the draw calls it sends.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "assets/images.h"
#include "assets/world_images.h"
#include "core/flight.h"
#include "core/state.h"
#include "core/zoom.h"
#include "flight/terrain.h"
#include "gl_display.h"
#include "platform/collision.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/gl_drawing_driver.h"
#include "platform/null_drawing_driver.h"
#include "render/glodd2d.h"
#include "world/world_stages.h"

namespace {

Pixmap Filled(int width, int height, auto colourAt) {
    Pixmap p;
    p.width = width;
    p.height = height;
    p.format = PixelFormat::RGBA8;
    p.pixels.assign(static_cast<std::size_t>(p.Pitch()) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colourAt(x, y);  // 0xRRGGBBAA
            std::uint8_t* px = p.Row(y) + x * 4;
            px[0] = c >> 24, px[1] = (c >> 16) & 255, px[2] = (c >> 8) & 255, px[3] = c & 255;
        }
    }
    return p;
}

// The work images as the flight entry paints them, made without a screen.
void PaintWorkImages() {
    constexpr std::uint32_t kSurface[6] = {0xe4e4e4ff, 0xbe1313ff, 0x138513ff,
                                           0x4c4c13ff, 0x133913ff, 0x4c5fbeff};
    for (int f = 0; f < 6; ++f) {
        Surface->SetPixels(
            f, Filled(34, 12, [&](int, int y) { return y >= 1 && y <= 10 ? kSurface[f] : 0u; }));
    }
    SetImageHandle(Surface, 17, 6);
    const auto white = [](int, int) { return 0xf2f2f2ffu; };
    UnderG->SetPixels(0, Filled(UnderG->width, UnderG->height, white));
    SetImageHandle(UnderG, 17, 0);
    Waves->SetPixels(0, Filled(32, 64, white));
    SetImageHandle(Waves, 17, 0);
    BarrierT->SetPixels(0, Filled(32, 256, white));
    SetImageHandle(BarrierT, 16, 0);
    Skid->SetPixels(
        0, Filled(225, 16, [](int x, int y) {
            const double line = x < 155 ? x * 14.0 / 155 : x < 175 ? 14 : 14 - (x - 175) * 0.06;
            return std::fabs(y - line) <= 1 ? 0xf20000ffu : 0u;
        }));
    NavPlane->SetPixels(0, Filled(512, 128, [](int x, int y) {
                            const double dx = (x - 256) / 200.0, dy = (y - 64) / 22.0;
                            const double wx = (x - 280) / 70.0, wy = (y - 70) / 8.0;
                            return dx * dx + dy * dy <= 1 || wx * wx + wy * wy <= 1 ? 0x8080ffffu
                                                                                    : 0u;
                        }));
    SetImageHandle(NavPlane, 256, 64);
}

void SetUpFlight(float zoom, float worldX) {
    static const bool loaded = [] {
        RegisterEmbeddedFiles();
        SetMaskColor(0, 0, 0);
        AutoMidHandle(true);
        CreateWorkImages();
        LoadAircraftImages();
        LoadWorldImages();
        AutoMidHandle(false);
        PaintWorkImages();
        TerrainMap();
        AtollPatch(1);
        return true;
    }();
    (void)loaded;
    GW = bench::kWidth;
    GH = bench::kHeight;
    GG = zoom;
    DeriveScreenGeometry();
    GainAdjust();
    TT = 12.5f;
    XX[0] = worldX;
    XO[0] = static_cast<float>(GWH);
    XOS = worldX - XO[0] / GG_4;
    YOS = static_cast<float>(GHG);
    OCEAN = worldX > 42240 && worldX < 126720 ? 1 : 0;
    OPTS = 1;
    PLANS = 0;
    CRASH = 0;
    YHT[0] = 2;
    RR[0] = -4;
}

// The aircraft stages' outlines: body and belly a little above the ground,
// the wheels on it, the hook down behind.
void WriteOutlines() {
    const int column = static_cast<int>(XX[0] / 8);
    const float ground = GG * std::fmin(YT[column], 0.0f);
    YO[0] = YOS + ground - 40 * GG;
    XM = XO[0] + 20 * GG;
    XR = XO[0] - 150 * GG;
    XH = XO[0] - 170 * GG;
    ResetCollisions(0);
    SetOrigin(0, 0);
    SetTransform(RR[0], GG, GG);
    CollideImage(NavPlane, static_cast<int>(XO[0]), static_cast<int>(YO[0]), 0, 0, LAYER_BODY);
    CollideImage(Skid, static_cast<int>(XO[0]), static_cast<int>(YO[0]), 0, 0, LAYER_SKID);
    SetTransform(0, GG, GG);
    CollideImage(FroWheel, static_cast<int>(XM), static_cast<int>(YOS + ground - 10 * GG), 0, 0,
                 LAYER_FRONT_WHEEL);
    CollideImage(BakWheel, static_cast<int>(XR), static_cast<int>(YOS + ground - 4 * GG), 0, 0,
                 LAYER_TAIL_WHEEL);
    CollideImage(Hooks, static_cast<int>(XH), static_cast<int>(YOS + ground - 2 * GG), 0, 0,
                 LAYER_HOOK);
}

void StripFrame(std::int64_t frame) {
    Cont6 = static_cast<Byte>(frame % 7);
    const float yy = YY[0];
    WriteOutlines();
    PassValues pass;
    TerrainStrip(pass);
    YY[0] = yy;
}

void BM_TerrainStripNull(benchmark::State& state) {
    bench::UseNullDriver();
    SetUpFlight(static_cast<float>(state.range(0)) / 10000, static_cast<float>(state.range(1)));
    SetBlend(ALPHABLEND);
    SetViewport(0, 0, GW, GH - 168);
    StripFrame(0);
    std::int64_t frame = 0;
    const std::uint64_t before = NullDrawingDriver()->DrawCallCount();
    for (auto _ : state) {
        StripFrame(++frame);
        NullDrawingDriver()->Flush();
    }
    state.counters["batches"] = static_cast<double>(NullDrawingDriver()->DrawCallCount() - before) /
                                static_cast<double>(state.iterations());
}

BENCHMARK(BM_TerrainStripNull)
    ->ArgNames({"zoom", "x"})
    ->Args({1875, 1500})
    ->Args({12500, 1500})
    ->Args({1875, 41500})
    ->Args({12500, 41500})
    ->Unit(benchmark::kMicrosecond);

void BM_TerrainStripOpenGL(benchmark::State& state) {
    bench::GLDisplay& display = bench::TheGLDisplay();
    display.Current();
    if (display.serial == 0) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    SetGraphicsDriver(GLOdd2DDriver(), 2);
    SetUpFlight(static_cast<float>(state.range(0)) / 10000, static_cast<float>(state.range(1)));
    SetBlend(ALPHABLEND);
    SetViewport(0, 0, GW, GH - 168);
    StripFrame(0);  // textures are built before timing
    Flip(0);
    std::int64_t frame = 0;
    const std::uint64_t before = GLDrawingDriver()->DrawCallCount();
    for (auto _ : state) {
        StripFrame(++frame);
        GLDrawingDriver()->Flush();
        state.PauseTiming();
        Flip(0);
        state.ResumeTiming();
    }
    state.counters["draw_calls"] =
        static_cast<double>(GLDrawingDriver()->DrawCallCount() - before) /
        static_cast<double>(state.iterations());
    state.counters["columns"] = BRICKS + 2;
}

BENCHMARK(BM_TerrainStripOpenGL)
    ->ArgNames({"zoom", "x"})
    ->Args({1875, 1500})
    ->Args({12500, 1500})
    ->Args({1875, 41500})
    ->Args({12500, 41500})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
