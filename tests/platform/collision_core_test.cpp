#include "platform/collision_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A mask drawn as text: '#' solid, anything else transparent.
SolidMask MaskOf(const std::vector<std::string>& rows) {
    SolidMask m;
    m.width = static_cast<int>(rows.front().size());
    m.height = static_cast<int>(rows.size());
    m.wordsPerRow = (m.width + 63) / 64;
    m.bits.assign(static_cast<std::size_t>(m.wordsPerRow) * m.height, 0);
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) {
            if (rows[y][x] == '#') m.Set(x, y);
        }
    }
    return m;
}

SolidMask Filled(int w, int h) {
    return MaskOf(std::vector<std::string>(h, std::string(w, '#')));
}

Placement At(int x, int y, float handleX = 0, float handleY = 0) {
    Placement p;
    p.x = x, p.y = y;
    p.handleX = handleX, p.handleY = handleY;
    return p;
}

Placement Turned(Placement p, float rotation, float scaleX, float scaleY) {
    p.rotation = rotation, p.scaleX = scaleX, p.scaleY = scaleY;
    return p;
}

using Pixels = std::set<std::pair<int, int>>;

Pixels Covered(const PlacedOutline& o) {
    Pixels out;
    const PixelBox& b = o.Bounds();
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) {
            if (o.Covers(x, y)) out.insert({x, y});
        }
    }
    return out;
}

// The point where image-local (u, v) lands, by the placement rule.
std::pair<double, double> Forward(const Placement& p, double u, double v) {
    const double t = p.rotation * std::numbers::pi / 180;
    const double ax = p.scaleX * (u - p.handleX), ay = p.scaleY * (v - p.handleY);
    return {p.originX + p.x + std::cos(t) * ax - std::sin(t) * ay,
            p.originY + p.y + std::sin(t) * ax + std::cos(t) * ay};
}

const SolidMask kBlock = Filled(8, 8);
const SolidMask kDot = Filled(2, 2);
const SolidMask kRing = MaskOf({
    "########",
    "########",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    "########",
    "########",
});

TEST(FramesTouch, SharedPixelDecides) {
    Placement origin = At(0, 0);
    origin.originX = 1000.25f, origin.originY = -700.5f;
    Placement farAway = At(300000, -250000);
    Placement zeroScale = Turned(At(0, 0), 0, 0, 1);
    Placement notFinite = At(0, 0);
    notFinite.originX = std::nanf("");
    struct Case {
        const char* what;
        const SolidMask& a;
        Placement pa;
        const SolidMask& b;
        Placement pb;
        bool touch;
    };
    const Case cases[] = {
        {"identical placements", kBlock, At(5, 5), kBlock, At(5, 5), true},
        {"identical, float origin", kBlock, origin, kBlock, origin, true},
        {"identical, far off any screen", kBlock, farAway, kBlock, farAway, true},
        {"one column shared", kBlock, At(0, 0), kBlock, At(7, 3), true},
        {"abutting, nothing shared", kBlock, At(0, 0), kBlock, At(8, 0), false},
        {"one pixel apart", kBlock, At(0, 0), kBlock, At(9, 0), false},
        {"one pixel apart below", kBlock, At(0, 0), kBlock, At(0, 9), false},
        {"diagonal corners meet", kBlock, At(0, 0), kBlock, At(7, 7), true},
        {"dot in the ring's hole", kRing, At(0, 0), kDot, At(3, 3), false},
        {"dot over the hole's edge", kRing, At(0, 0), kDot, At(1, 3), true},
        {"ring inside a bigger ring's hole", kRing, Turned(At(4, 4, 4, 4), 0, 3, 3), kRing,
         At(1, 1), false},
        // A half-pixel handle puts pixel centres on image pixel edges; the
        // sample goes to the image pixel after the edge, so this block covers
        // columns -1 to 6, as the GPU fills a quad from x -0.5 to 7.5.
        {"half-pixel handle, column 6 shared", kBlock, At(0, 0, 0.5f, 0), kBlock, At(6, 0), true},
        {"half-pixel handle, column 7 clear", kBlock, At(0, 0, 0.5f, 0), kBlock, At(7, 0), false},
        {"zero scale has no pixels", kBlock, zeroScale, kBlock, At(0, 0), false},
        {"non-finite position has no pixels", kBlock, notFinite, kBlock, At(0, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FramesTouch(c.a, c.pa, c.b, c.pb), c.touch) << c.what;
        EXPECT_EQ(FramesTouch(c.b, c.pb, c.a, c.pa), c.touch) << c.what << " (swapped)";
    }
}

TEST(PlacedOutline, PixelsLandWhereThePlacementRuleSays) {
    // An L of three pixels; the corner is image pixel (0, 0).
    const SolidMask corner = MaskOf({"##.", "#..", "..."});
    // Four pixels in a 4 x 4 frame: one at each corner.
    const SolidMask corners = MaskOf({"#..#", "....", "....", "#..#"});
    struct Case {
        const char* what;
        const SolidMask& mask;
        Placement p;
        Pixels want;
    };
    // A lone image pixel whose centre lands on a layer pixel's centre.
    const SolidMask lone = Filled(1, 1);
    Placement centred = Turned(At(10, 20, 0.5f, 0.5f), 45, 0.5f, 0.5f);
    centred.originX = centred.originY = 0.5f;
    const Case cases[] = {
        {"1:1", corner, At(10, 20), {{10, 20}, {11, 20}, {10, 21}}},
        {"1:1 about a handle", corner, At(10, 20, 1, 1), {{9, 19}, {10, 19}, {9, 20}}},
        // Clockwise quarter turn: image +x runs down the screen, +y to the left.
        {"rotation 90", corner, Turned(At(10, 20), 90, 1, 1), {{9, 20}, {9, 21}, {8, 20}}},
        {"rotation -90", corner, Turned(At(10, 20), -90, 1, 1), {{10, 19}, {10, 18}, {11, 19}}},
        {"rotation 180", corner, Turned(At(10, 20), 180, 1, 1), {{9, 19}, {8, 19}, {9, 18}}},
        {"rotation 450 is 90", corner, Turned(At(10, 20), 450, 1, 1), {{9, 20}, {9, 21}, {8, 20}}},
        {"scale 2",
         corner,
         Turned(At(10, 20), 0, 2, 2),
         {{10, 20},
          {11, 20},
          {10, 21},
          {11, 21},
          {12, 20},
          {13, 20},
          {12, 21},
          {13, 21},
          {10, 22},
          {11, 22},
          {10, 23},
          {11, 23}}},
        {"scale 2 across, mirrored down",
         corner,
         Turned(At(10, 20), 0, 2, -1),
         {{10, 19}, {11, 19}, {12, 19}, {13, 19}, {10, 18}, {11, 18}}},
        // At half size image pixels 0 and 3 fill the outer halves of layer
        // pixels whose centres fall on the image's pixel edges: only the finer
        // sampling finds them.
        {"scale 0.5",
         corners,
         Turned(At(10, 20, 2, 2), 0, 0.5f, 0.5f),
         {{9, 19}, {10, 19}, {9, 20}, {10, 20}}},
        {"scale 0.5 turned 90", corner, Turned(At(10, 20), 90, 0.5f, 0.5f), {{9, 20}}},
        // Turned 45 degrees it is a diamond too small to reach any sample but
        // the pixel centre, where DrawImage samples it too.
        {"scale 0.5 turned 45, on the centre", lone, centred, {{10, 20}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Covered(PlacedOutline(c.mask, c.p)), c.want) << c.what;
    }
}

TEST(PlacedOutline, ThinLineAtSmallestZoomStillMeetsTheGroundBelow) {
    // The belly line: 2 image pixels thick, 0.375 layer pixels at this scale,
    // so it falls between pixel centres for most sub-pixel positions.
    std::vector<std::string> lineRows(16, std::string(225, '.'));
    lineRows[7] = lineRows[8] = std::string(225, '#');
    const SolidMask line = MaskOf(lineRows);
    std::vector<std::string> barRows(12, std::string(34, '#'));
    barRows.front() = barRows.back() = std::string(34, '.');
    const SolidMask bar = MaskOf(barRows);
    constexpr float kZoom = 0.1875f;

    for (int step = 0; step < 16; ++step) {
        const float fraction = step / 16.0f;
        Placement skid = Turned(At(0, 0, 112.5f, 8), 0, kZoom, kZoom);
        skid.originX = 100 + fraction, skid.originY = 50 + fraction;
        // The bar's top solid row (image row 1) on layer row 50, which the
        // line, spanning y 49.8125 + f to 50.1875 + f, always crosses.
        const Placement ground = At(100, 55, 17, 6);
        EXPECT_TRUE(FramesTouch(line, skid, bar, ground)) << "fraction " << fraction;
        const Placement lowered = At(100, 57, 17, 6);
        EXPECT_FALSE(FramesTouch(line, skid, bar, lowered)) << "fraction " << fraction;
        // Turned together with the slope under it, about the same point.
        const Placement tiltedSkid = Turned(skid, 12, kZoom, kZoom);
        Placement tiltedGround = Turned(At(0, 0, 17, 1), 12, kZoom, kZoom);
        tiltedGround.originX = skid.originX, tiltedGround.originY = skid.originY;
        EXPECT_TRUE(FramesTouch(line, tiltedSkid, bar, tiltedGround)) << "fraction " << fraction;
    }
}

TEST(PlacedOutline, LongRotatedStripTouchesOnlyOnItsTracers) {
    // The flak strip: 2048 x 4 with ten tracers, drawn at 3 and 2 times the
    // zoom, thousands of pixels long and far off the screen.
    std::string row(2048, '.');
    for (int k = 0; k < 10; ++k) {
        const int start = static_cast<int>(204.8 * k);
        for (int i = 0; i < 20; ++i) row[start + i] = '#';
    }
    const SolidMask strip = MaskOf(std::vector<std::string>(4, row));
    const SolidMask target = Filled(4, 4);
    Placement flak = Turned(At(-4000, 900, 0, 14), 213.5f, 3.75f, 2.5f);
    flak.originY = 120.5f;

    struct Case {
        double u, v;
        bool touch;
    };
    const Case cases[] = {
        {1843 + 10, 2, true},  // last tracer
        {10, 0.5, true},       // first tracer, at the gun
        {1740, 2, false},      // between the last two tracers
        {1853, -40, false},    // beside the last tracer, off the strip
        {2300, 2, false},      // beyond the strip's end
    };
    for (const Case& c : cases) {
        const auto [px, py] = Forward(flak, c.u, c.v);
        const Placement aim =
            At(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)), 2, 2);
        EXPECT_EQ(FramesTouch(strip, flak, target, aim), c.touch) << c.u << ", " << c.v;
    }
}

TEST(OutlinesTouch, LargeOverlapsAgreeWithEveryPixelCompared) {
    // Large overlaps are searched by splitting them and skipping empty and
    // solid stretches; the answer must be the one a full pixel comparison gives.
    std::vector<std::string> frameRows(100, std::string(100, '.'));
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (x < 6 || y < 6 || x >= 94 || y >= 94) frameRows[y][x] = '#';
        }
    }
    std::vector<std::string> lineRows(90, std::string(120, '.'));
    for (int x = 0; x < 120; ++x) {
        const int y = x * 3 / 4;
        lineRows[y][x] = lineRows[std::min(y + 1, 89)][x] = '#';
    }
    // Single pixels far apart: two of these share a pixel only where dots meet.
    auto dots = [](int w, int h, int dx, int dy) {
        std::vector<std::string> rows(h, std::string(w, '.'));
        for (int y = 1; y < h; y += dy) {
            for (int x = (y * 3) % dx; x < w; x += dx) rows[y][x] = '#';
        }
        return MaskOf(rows);
    };
    const SolidMask hollow = MaskOf(frameRows);
    const SolidMask line = MaskOf(lineRows);
    const SolidMask slab = Filled(70, 40);
    const SolidMask sparse = dots(100, 100, 13, 11);
    const SolidMask sparser = dots(90, 70, 17, 19);

    struct Shape {
        const SolidMask& mask;
        float rotation, scale;
    };
    const Shape firsts[] = {{hollow, 0, 1},
                            {hollow, 30, 1.7f},
                            {hollow, 137, 0.6f},
                            {sparse, 0, 1},
                            {sparse, 33, 1.4f}};
    const Shape seconds[] = {{line, 0, 1},       {line, 90, 1.3f}, {slab, 12, 1},
                             {slab, 200, 0.45f}, {sparser, 0, 1},  {sparser, 90, 2}};
    int touching = 0, apart = 0;
    for (const Shape& f : firsts) {
        const PlacedOutline a(f.mask, Turned(At(0, 0, 50, 50), f.rotation, f.scale, f.scale));
        for (const Shape& s : seconds) {
            // Pixel steps from outside the frame across its border into its
            // hole, so many overlaps are only a few pixels.
            for (int step = 0; step <= 70; ++step) {
                const Placement p = Turned(At(-130 + 2 * step, -55 + step, 30.5f, 20), s.rotation,
                                           s.scale, s.scale);
                const PlacedOutline b(s.mask, p);
                const PixelBox& ba = a.Bounds();
                const PixelBox& bb = b.Bounds();
                bool shared = false;
                for (int y = std::max(ba.y0, bb.y0); y < std::min(ba.y1, bb.y1); ++y) {
                    for (int x = std::max(ba.x0, bb.x0); x < std::min(ba.x1, bb.x1); ++x) {
                        shared = shared || (a.Covers(x, y) && b.Covers(x, y));
                    }
                }
                EXPECT_EQ(OutlinesTouch(a, b), shared)
                    << f.rotation << " / " << s.rotation << " step " << step;
                ++(shared ? touching : apart);
            }
        }
    }
    EXPECT_GT(touching, 100);
    EXPECT_GT(apart, 100);
}

TEST(CollisionLayers, TestsBeforeItWritesSoItNeverFindsItself) {
    CollisionLayers layers;
    EXPECT_TRUE(layers.Collide(kBlock, At(0, 0), 1, 1, 7).empty());
    EXPECT_EQ(layers.Collide(kBlock, At(0, 0), 1, 1, 8), std::vector<int>{7});
    EXPECT_EQ(layers.Collide(kBlock, At(0, 0), 1, 0, 9), (std::vector<int>{7, 8}));
}

TEST(CollisionLayers, ReportsEveryTouchingOutlineOfTheTestedLayersOnce) {
    CollisionLayers layers;
    layers.Collide(kBlock, At(0, 0), 0, 0x1, CollisionLayers::kNoId);
    layers.Collide(kBlock, At(4, 4), 0, 0x2, 2);
    layers.Collide(kBlock, At(100, 0), 0, 0x1, 3);       // too far away
    layers.Collide(kBlock, At(2, 2), 0, 0x80000000, 4);  // untested layer
    layers.Collide(kBlock, At(6, 0), 0, 0x1 | 0x2, 5);   // in both tested layers
    layers.Collide(kBlock, At(3, 3), 0, 0, 6);           // written nowhere

    EXPECT_EQ(layers.Collide(kBlock, At(2, 2), 0x1 | 0x2, 0, 99),
              (std::vector<int>{CollisionLayers::kNoId, 2, 5}));
    EXPECT_EQ(layers.Collide(kBlock, At(2, 2), 0x80000000, 0, 99), std::vector<int>{4});
    EXPECT_TRUE(layers.Collide(kBlock, At(2, 2), 0, 0, 99).empty());
    EXPECT_TRUE(layers.Collide(kRing, At(-2, 100), 0xffffffff, 0, 99).empty());
}

TEST(CollisionLayers, ResetEmptiesOnlyTheMaskedLayers) {
    CollisionLayers layers;
    layers.Collide(kBlock, At(0, 0), 0, 0x1, 1);
    layers.Collide(kBlock, At(0, 0), 0, 0x2, 2);
    layers.Collide(kBlock, At(0, 0), 0, 0x4, 3);
    layers.Collide(kBlock, At(0, 0), 0, 0x1 | 0x2, 4);

    layers.Reset(0x2);
    EXPECT_EQ(layers.Collide(kBlock, At(0, 0), 0xffffffff, 0, 0), (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(layers.Collide(kBlock, At(0, 0), 0x2, 0, 0).empty());
    EXPECT_EQ(layers.Collide(kBlock, At(0, 0), 0x1, 0, 0), (std::vector<int>{1, 4}));

    layers.Reset(0);
    EXPECT_TRUE(layers.Collide(kBlock, At(0, 0), 0xffffffff, 0, 0).empty());
}

// A ship's hull is tested every frame: its block summary is built once, not
// after every reset, and a bit changed since drops it, so a changed mask is
// never judged by the summary of what it was.
TEST(CollisionLayers, ALargeMaskIsSummarisedOnceAcrossResetsAndAfreshOnceChanged) {
    SolidMask hull = Filled(200, 100);
    const SolidMask plane = Filled(120, 40);
    CollisionLayers layers;
    const void* first = nullptr;
    for (int frame = 0; frame < 3; ++frame) {
        layers.Reset(0);
        layers.Collide(hull, At(0, 0), 0, 0x1, 1);
        EXPECT_EQ(layers.Collide(plane, At(40, 30), 0x1, 0, 2), std::vector<int>{1});
        ASSERT_NE(hull.blocks, nullptr);
        if (frame == 0) first = hull.blocks.get();
        EXPECT_EQ(hull.blocks.get(), first) << "frame " << frame;
    }
    hull.Set(0, 0);
    EXPECT_EQ(hull.blocks, nullptr);
}

}  // namespace
