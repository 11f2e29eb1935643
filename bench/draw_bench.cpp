// A flight-like frame through the drawing layer at 1920 x 1080 in an SDL
// OpenGL context (run under Xvfb): about 1000 image draws with frequent
// colour, alpha, rotation and scale changes, 100 lines, 50 rectangles and
// ovals, 200 glyphs. The time is the layer's CPU time to draw and submit the
// frame; presenting it is left out.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "gl_display.h"
#include "platform/draw2d.h"
#include "platform/gl_context.h"
#include "platform/gl_drawing_driver.h"
#include "render/glodd2d.h"

namespace {

using bench::kHeight;
using bench::kWidth;

std::vector<std::unique_ptr<TImage>> MakeImages() {
    std::vector<std::unique_ptr<TImage>> images;
    const int sizes[][2] = {{64, 64}, {128, 32}, {34, 12}, {512, 128}, {32, 256}, {8, 8}};
    for (const auto& s : sizes) {
        Pixmap pic;
        pic.width = s[0];
        pic.height = s[1];
        pic.format = PixelFormat::RGB8;
        pic.pixels.resize(static_cast<std::size_t>(pic.Pitch()) * pic.height);
        for (std::size_t i = 0; i < pic.pixels.size(); ++i) {
            pic.pixels[i] = static_cast<std::uint8_t>((i * 37) % 251);
        }
        AutoMidHandle(true);
        images.push_back(LoadImage(pic, MASKEDIMAGE | FILTEREDIMAGE));
    }
    return images;
}

void DrawFrame(const std::vector<std::unique_ptr<TImage>>& images) {
    SetViewport(0, 0, kWidth, kHeight);
    Cls();
    SetBlend(ALPHABLEND);
    SetViewport(0, 0, kWidth, kHeight - 168);
    // The terrain strip: runs of the same image with per-column rotation and
    // tint, then sprites that change every setting.
    for (int i = 0; i < 1000; ++i) {
        const TImage* image = images[(i / 40) % images.size()].get();
        SetColor(100 + i % 150, 80 + (i * 7) % 170, 60 + (i * 13) % 190);
        SetAlpha(i % 3 == 0 ? 0.875f : 0.995f);
        SetRotation(static_cast<float>(i % 37));
        SetScale(0.5f + (i % 5) * 0.25f, 1.0f);
        SetOrigin(static_cast<float>(i % 97), 0);
        DrawImage(const_cast<TImage*>(image), static_cast<float>((i * 29) % kWidth),
                  static_cast<float>(200 + (i * 17) % 700), 0);
    }
    SetRotation(0);
    SetScale(1, 1);
    SetOrigin(0, 0);
    for (int i = 0; i < 100; ++i) {
        SetLineWidth(static_cast<float>(1 + i % 10));
        SetColor(225, 20, 20);
        DrawLine(static_cast<float>(i * 19), 100, static_cast<float>(i * 19 + 300), 400);
    }
    SetLineWidth(1);
    for (int i = 0; i < 25; ++i) {
        SetColor(20, 20 + i * 8, 200);
        DrawRect(static_cast<float>(i * 70), 950, 60, 20);
        DrawOval(static_cast<float>(i * 70), 980, 40, 40);
    }
    SetColor(248, 248, 0);
    SetScale(1.75f, 1.75f);
    for (int i = 0; i < 10; ++i) {
        DrawText("RUNWAY LANDING +40 X", 100, static_cast<float>(20 + i * 30));
    }
    SetScale(1, 1);
    GLDrawingDriver()->Flush();
}

void Frame(benchmark::State& state, TDrawingDriver* driver) {
    bench::GLDisplay& display = bench::TheGLDisplay();
    if (display.serial == 0) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    SetGraphicsDriver(driver, 2);
    const auto images = MakeImages();
    DrawFrame(images);  // textures are built before timing
    const std::uint64_t callsBefore = GLDrawingDriver()->DrawCallCount();
    for (auto _ : state) {
        DrawFrame(images);
        state.PauseTiming();
        Flip(0);
        state.ResumeTiming();
    }
    state.counters["draw_calls_per_frame"] = static_cast<double>(
        GLDrawingDriver()->DrawCallCount() - callsBefore) / static_cast<double>(state.iterations());
    state.counters["per_image_draw"] = benchmark::Counter(
        1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FlightFrameScreenTransform(benchmark::State& state) { Frame(state, GLOdd2DDriver()); }
void BM_FlightFrameOpenGLDriver(benchmark::State& state) { Frame(state, GLDrawingDriver()); }

BENCHMARK(BM_FlightFrameScreenTransform)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlightFrameOpenGLDriver)->Unit(benchmark::kMicrosecond);

}  // namespace
