// One flight frame's collision work: the outlines the world pass writes and
// the tests the ground contact, flak and mid-air checks make, at the largest
// zoom (biggest outlines) and the smallest (finest sampling).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/collision_core.h"

namespace {

constexpr std::uint32_t kBody = 1, kFrontWheel = 2, kTailWheel = 4, kHook = 8, kFlak = 0x10,
                        kOtherAircraft = 0x20, kSkid = 0x40;

template <typename Inside>
SolidMask Shape(int w, int h, Inside inside) {
    SolidMask m;
    m.width = w, m.height = h, m.wordsPerRow = (w + 63) / 64;
    m.bits.assign(static_cast<std::size_t>(m.wordsPerRow) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (inside(x + 0.5, y + 0.5)) m.Set(x, y);
        }
    }
    return m;
}

bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

// Near the line through (x0, y0) and (x1, y1), within its x range.
bool OnSegment(double x, double y, double x0, double y0, double x1, double y1, double half) {
    if (x < x0 || x > x1) return false;
    return std::abs(y - (y0 + (y1 - y0) * (x - x0) / (x1 - x0))) <= half;
}

struct Masks {
    SolidMask plane = Shape(512, 128, [](double x, double y) {
        return InEllipse(x, y, 256, 64, 200, 22) || InEllipse(x, y, 280, 70, 70, 8) ||
               InEllipse(x, y, 80, 40, 30, 24);
    });
    SolidMask other = Shape(280, 80, [](double x, double y) {
        return InEllipse(x, y, 140, 40, 120, 14) || InEllipse(x, y, 150, 44, 40, 6);
    });
    SolidMask skid = Shape(225, 16, [](double x, double y) {
        return OnSegment(x, y, 0, 0, 155, 14, 1) || OnSegment(x, y, 155, 14, 175, 14, 1) ||
               OnSegment(x, y, 175, 14, 225, 11, 1);
    });
    SolidMask wheel =
        Shape(32, 32, [](double x, double y) { return InEllipse(x, y, 16, 16, 15, 15); });
    SolidMask tailWheel =
        Shape(12, 12, [](double x, double y) { return InEllipse(x, y, 6, 6, 6, 6); });
    SolidMask hook = Shape(8, 8, [](double x, double y) { return InEllipse(x, y, 4, 4, 3, 3); });
    SolidMask surface = Shape(34, 12, [](double, double y) { return y > 1 && y < 11; });
    SolidMask barrier = Shape(32, 256, [](double, double) { return true; });
    SolidMask ship = Shape(282, 474, [](double x, double y) {
        return InEllipse(x, y, 141, 440, 130, 30) || (std::abs(x - 141) < 20 && y > 100);
    });
    SolidMask strip = Shape(2048, 4, [](double x, double) { return std::fmod(x, 204.8) < 20; });
    SolidMask balloon =
        Shape(64, 96, [](double x, double y) { return InEllipse(x, y, 32, 40, 30, 38); });
};

const Masks& TheMasks() {
    static const Masks masks;
    return masks;
}

Placement Place(float ox, float oy, float hx, float hy, float rotation, float sx, float sy) {
    Placement p;
    p.originX = ox, p.originY = oy;
    p.handleX = hx, p.handleY = hy;
    p.rotation = rotation, p.scaleX = sx, p.scaleY = sy;
    return p;
}

// The player low over rising ground in a belly landing, three other aircraft
// around, a flak burst, and the column tests of the terrain strip.
int Frame(CollisionLayers& layers, float gg) {
    const Masks& m = TheMasks();
    const float planeX = 700, planeY = 420, pitch = 8;
    const float sea = 600;
    int hits = 0;
    auto count = [&hits](const std::vector<int>& report) { hits += report.empty() ? 0 : 1; };

    layers.Reset(0);
    // Ships stage: the flak strip, from a ship far to the right.
    layers.Collide(m.strip, Place(3000, sea - 220 * gg, 0, 14, 191.5f, 3 * gg, 2 * gg), 0, kFlak,
                   0);
    // Undercarriage and hook.
    layers.Collide(m.wheel, Place(planeX + 20 * gg, planeY + 30 * gg, 16, 16, 40, gg, gg), 0,
                   kFrontWheel, 0);
    layers.Collide(m.tailWheel, Place(planeX - 150 * gg, planeY + 14 * gg, 6, 6, 40, gg, gg), 0,
                   kTailWheel, 0);
    layers.Collide(m.hook, Place(planeX - 170 * gg, planeY + 20 * gg, 4, 4, 0, gg, gg), 0, kHook,
                   0);
    // Aircraft stage.
    const Placement player = Place(planeX, planeY, 256, 64, pitch, gg, gg);
    layers.Collide(m.skid, Place(planeX, planeY, 158, -8, pitch, gg, gg), 0, kSkid, 0);
    layers.Collide(m.plane, player, 0, kBody, 0);
    count(layers.Collide(m.plane, player, kFlak, 0, 0));
    for (int k = 1; k <= 3; ++k) {
        const Placement other =
            Place(planeX - 400 + 350 * k, planeY - 250 + 60 * k, 140, 40, -20.0f * k, gg, gg);
        count(layers.Collide(m.other, other, kFlak, kOtherAircraft, 0));
    }
    // Other outlines of the frame: balloons and scenery in spare layers.
    for (int i = 0; i < 31; ++i) {
        layers.Collide(m.balloon, Place(80.0f * i, 100.0f + 7 * i, 32, 48, 3.0f * i, gg, gg), 0,
                       1u << (8 + i % 24), 0);
    }
    // Terrain strip: every column near a part tests its surface bars.
    const float column = 32 * gg;
    for (int c = -4; c <= 4; ++c) {
        const float x = planeX + c * column;
        const float slope = 6 + c;
        const float landY = planeY + 26 * gg - c * 3 * gg;
        const Placement land = Place(0, 0, 17, 6, slope, gg, gg);
        Placement bar = land;
        bar.x = static_cast<int>(x), bar.y = static_cast<int>(landY);
        count(layers.Collide(m.surface, bar, kSkid, 0, 0));
        count(layers.Collide(m.surface, bar, kBody, 0, 0));
        Placement seaBar = Place(0, 0, 17, 6, 2, gg, gg);
        seaBar.x = static_cast<int>(x), seaBar.y = static_cast<int>(sea);
        count(layers.Collide(m.surface, seaBar, kBody, 0, 0));
        if (std::abs(c) <= 1) {
            count(layers.Collide(m.surface, bar, kFrontWheel, 0, 0));
            count(layers.Collide(m.surface, seaBar, kFrontWheel, 0, 0));
            count(layers.Collide(m.surface, bar, kTailWheel, 0, 0));
            count(layers.Collide(m.surface, bar, kHook, 0, 0));
        }
        count(layers.Collide(m.barrier, Place(x, landY, 16, 0, slope, gg, gg), kBody, 0, 0));
        count(layers.Collide(
            m.ship, Place(planeX + 300 * gg, sea, 141, 450, 2, 1.8f * gg, 1.8f * gg), kBody, 0, 0));
    }
    for (int k = 1; k <= 3; ++k) {
        hits += layers.Touch(
            m.plane, player, m.other,
            Place(planeX - 400 + 350 * k, planeY - 250 + 60 * k, 140, 40, -20.0f * k, gg, gg));
    }
    return hits;
}

void BM_Frame(benchmark::State& state) {
    const float gg = static_cast<float>(state.range(0)) / 10000;
    CollisionLayers layers;
    TheMasks();
    for (auto _ : state) benchmark::DoNotOptimize(Frame(layers, gg));
    state.counters["hits"] = Frame(layers, gg);
}
BENCHMARK(BM_Frame)
    ->Arg(12500)
    ->Arg(10000)
    ->Arg(1875)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One surface bar against the player's body when it misses: a full scan of
// the overlap.
void BM_SurfaceBarMiss(benchmark::State& state) {
    const float gg = static_cast<float>(state.range(0)) / 10000;
    const Masks& m = TheMasks();
    const PlacedOutline body(m.plane, Place(700, 420, 256, 64, 8, gg, gg));
    Placement bar = Place(0, 0, 17, 6, 4, gg, gg);
    bar.x = 700, bar.y = static_cast<int>(420 + 24 * gg);
    for (auto _ : state)
        benchmark::DoNotOptimize(OutlinesTouch(PlacedOutline(m.surface, bar), body));
}
BENCHMARK(BM_SurfaceBarMiss)
    ->Arg(12500)
    ->Arg(1875)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The player's sprite against a flak strip that passes just over it, and
// against the battleship's hull beside it: large overlaps that miss.
void BM_LargeMiss(benchmark::State& state) {
    const float gg = 1.25f;
    const Masks& m = TheMasks();
    const PlacedOutline plane(m.plane, Place(700, 420, 256, 64, 8, gg, gg));
    const bool hull = state.range(0) == 1;
    const PlacedOutline other =
        hull ? PlacedOutline(m.ship, Place(700 + 420 * gg, 600, 141, 450, 2, 1.8f * gg, 1.8f * gg))
             : PlacedOutline(m.strip, Place(1500, 440 - 64 * gg, 0, 14, 184, 3 * gg, 2 * gg));
    for (auto _ : state) benchmark::DoNotOptimize(OutlinesTouch(plane, other));
    state.counters["touch"] = OutlinesTouch(plane, other);
}
BENCHMARK(BM_LargeMiss)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
