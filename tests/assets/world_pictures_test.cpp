// The world, chart and sprite pictures as the game ships them: each embedded
// file decodes to its size and format, and the features the world pass aims
// at (deck rows, cable marks, mast head, flak origin, spinner, chart axes,
// propeller tips) sit on their pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <queue>
#include <string>
#include <vector>

#include "platform/decode.h"
#include "platform/embedded.h"

namespace {

// Alpha defaults to opaque, so three-value literals such as {128, 0, 0} are opaque colours; ==
// compares all four channels.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

// Lets gtest print an Rgba in failure messages of EXPECT_EQ and ASSERT_EQ.
std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// Registers the embedded files on each call, so any test may run first, then returns the bytes
// under Grafix/.
std::span<const std::uint8_t> FileBytes(const std::string& name) {
    RegisterEmbeddedFiles();
    return EmbeddedFile("Grafix/" + name);
}

// A decoded picture with pixel access; RGB pictures read as opaque.
class Picture {
public:
    // Decodes from the embedded bytes; if decoding fails, pixmap_ stays default-constructed.
    explicit Picture(const std::string& name) {
        auto decoded = DecodePNG(FileBytes(name));
        if (decoded) pixmap_ = std::move(*decoded);
    }
    int Width() const { return pixmap_.width; }
    int Height() const { return pixmap_.height; }
    bool HasAlpha() const { return pixmap_.format == PixelFormat::RGBA8; }
    // Steps by BytesPerPixel so RGB and RGBA pixmaps both work; without an alpha channel the
    // fourth value is 255.
    Rgba At(int x, int y) const {
        const std::uint8_t* p = pixmap_.Row(y) + x * pixmap_.BytesPerPixel();
        return {p[0], p[1], p[2], HasAlpha() ? p[3] : 255};
    }
    // Ignores alpha, so a transparent pixel of an RGBA file still matches by its stored colour.
    bool IsColour(int x, int y, Rgba c) const {
        const Rgba p = At(x, y);
        return p.r == c.r && p.g == c.g && p.b == c.b;
    }
    // Transparent once loaded: alpha below 128 with its own alpha, else the mask colour.
    bool Clear(int x, int y, Rgba mask) const {
        // A pixel with alpha 60 counts as clear, one with 128 as solid; an RGB file is judged only
        // by exact equality with the mask colour.
        return HasAlpha() ? At(x, y).a < 128 : IsColour(x, y, mask);
    }
    bool Solid(int x, int y, Rgba mask) const { return !Clear(x, y, mask); }
    // Top-down scan of one column; returns -1 when the whole column is clear.
    int FirstSolidRow(int x, Rgba mask) const {
        for (int y = 0; y < Height(); ++y)
            if (Solid(x, y, mask)) return y;
        return -1;
    }

    // Clear pixels of the rectangle that no 4-connected path of clear pixels
    // links to its border: holes inside the shapes.
    std::vector<std::pair<int, int>> Enclosed(Rgba mask, int x0, int y0, int w, int h) const {
        // outside marks clear pixels reached from the rectangle's border; its indices are relative
        // to x0, y0.
        std::vector<char> outside(static_cast<std::size_t>(w * h), 0);
        std::queue<std::pair<int, int>> todo;
        // Each pixel is marked when queued, so none is queued twice and the breadth-first fill
        // ends after at most w × h pops.
        auto visit = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= w || y >= h) return;
            char& seen = outside[static_cast<std::size_t>(y * w + x)];
            if (seen || !Clear(x0 + x, y0 + y, mask)) return;
            seen = 1;
            todo.push({x, y});
        };
        // Seeds the fill with every clear border pixel; a clear region touching any edge of the
        // rectangle counts as outside.
        for (int x = 0; x < w; ++x) visit(x, 0), visit(x, h - 1);
        for (int y = 0; y < h; ++y) visit(0, y), visit(w - 1, y);
        while (!todo.empty()) {
            auto [x, y] = todo.front();
            todo.pop();
            visit(x + 1, y), visit(x - 1, y), visit(x, y + 1), visit(x, y - 1);
        }
        std::vector<std::pair<int, int>> holes;
        // What stays unmarked yet clear is a hole: in a 3 × 3 rectangle with only the centre
        // clear, the border seeds nothing and the centre is returned, in picture coordinates.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!outside[static_cast<std::size_t>(y * w + x)] && Clear(x0 + x, y0 + y, mask))
                    holes.push_back({x0 + x, y0 + y});
        return holes;
    }

private:
    Pixmap pixmap_;
};

// Compares the colour channels each within the tolerance and ignores alpha.
bool Near(Rgba c, Rgba want, int tolerance) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

// ---------------------------------------------------------------------------

struct FileFormat {
    const char* name;
    int width, height;
    // PNG header values: bit depth per channel, and colour type, where 2 is RGB, 3 palette and 6
    // RGB with alpha.
    int bitDepth, colourType;
    bool interlaced;
};

TEST(WorldPictures, EachFileHasItsSizeAndPngFormat) {
    const FileFormat files[] = {
        {"NelsonNZ.png", 2000, 120, 8, 6, true},   {"PalmTree1.png", 51, 72, 4, 3, false},
        {"PlaneHalf.png", 280, 80, 8, 6, false},   {"Volcano.png", 1044, 252, 8, 3, false},
        {"Balloon.png", 256, 278, 8, 2, false},    {"Carrier.png", 808, 180, 8, 2, false},
        {"BattleShip2.png", 282, 474, 8, 6, false}, {"XYDispLH.png", 704, 540, 8, 2, false},
        {"XYDispLF.png", 380, 292, 8, 2, false},   {"XYDispSH.png", 704, 540, 8, 2, false},
        {"XYDispSF.png", 380, 292, 8, 2, false},   {"XYDispAH.png", 704, 540, 8, 2, false},
        {"XYDispAF.png", 380, 292, 8, 2, false},   {"Bullet.png", 250, 32, 8, 6, false},
        {"Bullets.png", 2048, 4, 8, 3, false},     {"BOMB.png", 256, 64, 8, 3, false},
        {"WindArrow.png", 60, 40, 8, 3, false},    {"Cloud.png", 1024, 256, 8, 2, false},
        {"PropAnim8.png", 720, 320, 8, 2, false},
    };
    for (const FileFormat& f : files) {
        SCOPED_TRACE(f.name);
        const auto bytes = FileBytes(f.name);
        // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type, its 13
        // data bytes and a CRC: 8 + 4 + 4 + 13 + 4 = 33 bytes.
        ASSERT_GT(bytes.size(), 33u);
        auto be32 = [&](std::size_t at) {
            return int(bytes[at]) << 24 | int(bytes[at + 1]) << 16 | int(bytes[at + 2]) << 8 |
                   int(bytes[at + 3]);
        };
        // IHDR fields are big-endian: width at byte 16, height at 20, bit depth at 24, colour type
        // at 25, interlace method at 28.
        EXPECT_EQ(be32(16), f.width);
        EXPECT_EQ(be32(20), f.height);
        EXPECT_EQ(bytes[24], f.bitDepth);
        EXPECT_EQ(bytes[25], f.colourType);
        EXPECT_EQ(bytes[28], f.interlaced ? 1 : 0);
        // No transparency chunk: only the files with an alpha channel carry alpha.
        const std::string text(bytes.begin(), bytes.end());
        // Searches the whole file, read as text, for the chunk type name.
        EXPECT_EQ(text.find("tRNS"), std::string::npos);
        const Picture p(f.name);
        EXPECT_EQ(p.Width(), f.width);
        EXPECT_EQ(p.Height(), f.height);
        // Only colour type 6 may decode with alpha; palette and RGB files come out opaque, and the
        // catalogue masks them by colour.
        EXPECT_EQ(p.HasAlpha(), f.colourType == 6);
    }
}

// No shape loaded under a mask colour carries that colour inside it, except
// the openings that are there on purpose: the see-through lattice of masts
// and rigging, and the bomb's axis line.
TEST(WorldPictures, MaskColourOnlyAroundTheShapesAndInTheirPurposefulOpenings) {
    struct Box {
        int x0, y0, x1, y1;
        bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    };
    struct Case {
        const char* name;
        Rgba mask;
        int cellWidth;
        Box openings;     // where enclosed mask-colour pixels may lie
        int exactCount;   // how many there must be, or -1 for any
    };
    // Bounds of -1 contain no pixel, so with none any enclosed pixel fails.
    const Box none{-1, -1, -1, -1};
    const Case cases[] = {
        {"Carrier.png", kWhite, 808, {420, 0, 450, 48}, -1},     // the lattice mast
        {"Balloon.png", kWhite, 256, {79, 250, 176, 268}, -1},   // between the rigging lines
        {"BattleShip2.png", kWhite, 282, {90, 0, 192, 100}, -1},  // tripod mast and yards
        {"Volcano.png", kWhite, 1044, none, 0},
        {"Cloud.png", kWhite, 1024, none, 0},
        {"PropAnim8.png", kWhite, 80, none, 0},
        {"Bullets.png", kWhite, 2048, none, 0},
        {"WindArrow.png", kWhite, 60, {10, 6, 50, 33}, -1},      // the hollow arrow
        // The axis rows: 495 pure-white pixels on rows 30 to 33.
        {"BOMB.png", kWhite, 256, {43, 30, 211, 33}, 495},
        // The bullet's slit along row 16 is open at the tip, so nothing is enclosed.
        {"Bullet.png", kWhite, 250, none, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture p(c.name);
        int holes = 0;
        // Each frame-wide cell is flood-filled on its own, so holes are judged inside their frame:
        // PropAnim8's 720 columns give nine 80-wide cells, x0 = 0 to 640.
        for (int x0 = 0; x0 + c.cellWidth <= p.Width(); x0 += c.cellWidth) {
            for (auto [x, y] : p.Enclosed(c.mask, x0, 0, c.cellWidth, p.Height())) {
                EXPECT_TRUE(c.openings.Holds(x, y)) << x << "," << y;
                ++holes;
            }
        }
        // -1 skips the count and leaves only the position check.
        if (c.exactCount >= 0) {
            EXPECT_EQ(holes, c.exactCount);
        }
    }
}

TEST(WorldPictures, CarrierDeckFollowsTheTerrainDeckWithCableMarksOnItsEdge) {
    const Picture p("Carrier.png");
    // Only the island (with its aerial boom and crane) rises above the deck:
    // forward of it the deck is the runway of the carrier take-offs.
    auto island = [](int x) { return x >= 329 && x <= 568; };
    // Each mark covers two columns, c and c + 1.
    auto mark = [](int x) {
        for (int c : {68, 161, 250, 337})
            if (x == c || x == c + 1) return true;
        return false;
    };
    // The deck's upper edge: rows 97-98 for most of the length, lower at the stern.
    for (int x = 200; x < 808; ++x) {
        if (island(x) || mark(x)) continue;
        const int top = p.FirstSolidRow(x, kWhite);
        EXPECT_TRUE(top == 97 || top == 98) << "column " << x << " top " << top;
    }
    for (int x = 0; x < 20; ++x) {
        const int top = p.FirstSolidRow(x, kWhite);
        EXPECT_TRUE(top >= 100 && top <= 102) << "column " << x << " top " << top;
    }
    // Four dark-red marks, 2 wide and 3 tall, standing on the deck edge.
    for (int c : {68, 161, 250, 337}) {
        SCOPED_TRACE(c);
        int rows = 0;
        // Both columns of a mark must agree row by row, and under every red row the pixel below
        // must be solid, so the mark rests on the deck.
        for (int y = 94; y <= 99; ++y) {
            const bool left = p.IsColour(c, y, {128, 0, 0});
            EXPECT_EQ(left, p.IsColour(c + 1, y, {128, 0, 0}));
            rows += left;
            if (left) {
                EXPECT_TRUE(p.Solid(c, y + 1, kWhite));
            }
        }
        EXPECT_EQ(rows, 3);
        EXPECT_FALSE(p.IsColour(c - 1, 96, {128, 0, 0}));
        EXPECT_FALSE(p.IsColour(c + 2, 96, {128, 0, 0}));
    }
    // Below the waterline: the textured grey band, then the keel line.
    for (int x = 100; x < 700; x += 50) {
        for (int y = 153; y <= 178; ++y) {
            const Rgba c = p.At(x, y);
            EXPECT_TRUE((c == Rgba{156, 156, 156} || c == Rgba{165, 165, 165})) << x << "," << y;
        }
        EXPECT_LT(p.At(x, 179).r, 100);
        EXPECT_GT(p.At(x, 150).r, 165);  // the hull's light side above the band
    }
}

TEST(WorldPictures, BattleshipMastHeadHullAndPurpleBand) {
    const Picture p("BattleShip2.png");
    // Alpha is strictly 0 or 255, so Clear's 128 threshold and the exact alpha checks below agree.
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            const int a = p.At(x, y).a;
            ASSERT_TRUE(a == 0 || a == 255) << x << "," << y;
        }
    // The top row is opaque only on columns 140 to 144, five pixels around the catalogue's handle
    // column 141.
    for (int x = 0; x < p.Width(); ++x)
        EXPECT_EQ(p.At(x, 0).a, (x >= 140 && x <= 144) ? 255 : 0) << "mast head row, column " << x;
    // The flared bow spans the full width; the flak fires from the foredeck at the stem.
    EXPECT_EQ(p.At(0, 348).a, 255);
    EXPECT_EQ(p.At(281, 348).a, 255);
    EXPECT_EQ(p.At(141, 328).a, 255);
    auto purple = [&](int x, int y) {
        const Rgba c = p.At(x, y);
        return c.a == 255 && c.r > 90 && c.b > 90 && c.g < 30;
    };
    EXPECT_TRUE(purple(141, 462));
    EXPECT_TRUE(purple(141, 473));
    EXPECT_TRUE(purple(70, 450));
    EXPECT_FALSE(purple(141, 450));  // the handle row at the stem lies above the band
    EXPECT_FALSE(purple(141, 430));
}

TEST(WorldPictures, OtherAircraftSpinnerOnTheThrustLineAndSeeThroughCanopy) {
    const Picture p("PlaneHalf.png");
    // A 6 × 7 block around the catalogue's handle row 40 must be at least half opaque, with clear
    // pixels two rows above and below at column 220.
    for (int x = 217; x <= 222; ++x)
        for (int y = 37; y <= 43; ++y) EXPECT_GE(p.At(x, y).a, 128) << x << "," << y;
    EXPECT_LT(p.At(220, 35).a, 128);
    EXPECT_LT(p.At(220, 45).a, 128);
    // ASSERT stops at the first stray pixel in the region instead of reporting one failure per
    // pixel.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 280; ++x)
            if (x >= 225 || y >= 61) {
                ASSERT_EQ(p.At(x, y).a, 0) << x << "," << y;
            }
    // The fuselage's top line is row 24, its lowest row (under the wing root) row 60.
    EXPECT_EQ(p.FirstSolidRow(100, kWhite), 24);
    // The largest row holding any pixel with alpha 128 or more.
    int lowest = -1;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 280; ++x)
            if (p.At(x, y).a >= 128) lowest = std::max(lowest, y);
    EXPECT_EQ(lowest, 60);
    EXPECT_GE(p.At(140, 40).a, 128);   // the handle lies inside the fuselage
    EXPECT_GE(p.At(10, 4).a, 128);     // the fin
    EXPECT_GT(p.At(142, 15).a, 0);     // a canopy pane: tinted glass ...
    EXPECT_LT(p.At(142, 15).a, 128);   // ... outside the collision outline
}

TEST(WorldPictures, VolcanoSummitsBaseAndGreys) {
    const Picture p("Volcano.png");
    // Non-white pixels must be neutral greys from 17 to 170, so no shape colour can equal the
    // white mask.
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            const Rgba c = p.At(x, y);
            if (c == kWhite) continue;
            ASSERT_TRUE(c.r == c.g && c.g == c.b && c.r >= 17 && c.r <= 170) << x << "," << y;
        }
    // Column 432 lies in frame 1 (columns 261 to 521), which the catalogue probe reads at x = 171.
    EXPECT_EQ(p.FirstSolidRow(432, kWhite), 0);
    EXPECT_EQ(p.FirstSolidRow(647, kWhite), 5);
    EXPECT_EQ(p.FirstSolidRow(648, kWhite), 5);
    int saddle = 0;
    // The deepest top edge between the summits, the saddle, must lie within 3 rows of row 32.
    for (int x = 440; x < 640; ++x) saddle = std::max(saddle, p.FirstSolidRow(x, kWhite));
    EXPECT_NEAR(saddle, 32, 3);
    // The base row is solid from 2 to 1042 only, leaving columns 0, 1 and 1043 clear.
    for (int x = 0; x < p.Width(); ++x)
        EXPECT_EQ(p.Solid(x, 251, kWhite), x >= 2 && x <= 1042) << x;
}

TEST(WorldPictures, BalloonPalmAndSkyline) {
    const Picture balloon("Balloon.png");
    // Non-white balloon pixels keep red at or below 204, so no shade of the shape reaches the
    // white mask.
    for (int y = 0; y < balloon.Height(); ++y)
        for (int x = 0; x < balloon.Width(); ++x)
            if (balloon.At(x, y) != kWhite) {
                ASSERT_LE(balloon.At(x, y).r, 204) << x << "," << y;
            }
    EXPECT_GE(balloon.At(128, 128).r, 195);
    EXPECT_TRUE(balloon.Solid(0, 126, kWhite));
    EXPECT_TRUE(balloon.Solid(255, 126, kWhite));
    // Below row 252 only the span between columns 79 and 176 may hold solid pixels.
    for (int y = 253; y < 278; ++y)
        for (int x = 0; x < 256; ++x)
            if (x < 79 || x > 176) {
                EXPECT_TRUE(balloon.Clear(x, y, kWhite)) << x << "," << y;
            }

    const Picture palm("PalmTree1.png");
    for (int y = 0; y < palm.Height(); ++y)
        for (int x = 0; x < palm.Width(); ++x) {
            // The palm is masked by black, so no pixel may be white, and rows 68 to 71 must be
            // pure black.
            EXPECT_NE(palm.At(x, y), kWhite);
            if (y >= 68) {
                EXPECT_EQ(palm.At(x, y), kBlack) << x << "," << y;
            }
        }
    // Rows 66 and 67 are solid only across columns 21 to 32, around the catalogue's handle x = 26.
    for (int y : {66, 67})
        for (int x = 0; x < palm.Width(); ++x)
            EXPECT_EQ(palm.Solid(x, y, kBlack), x >= 21 && x <= 32) << x << "," << y;

    const Picture sky("NelsonNZ.png");
    for (int x = 0; x < sky.Width(); ++x) {
        // Sky above the ridge, opaque from a few rows below it down; grass at the bottom.
        const int ridge = sky.FirstSolidRow(x, kWhite);
        // A column with no solid pixel gives -1 and fails here.
        ASSERT_GE(ridge, 0);
        ASSERT_LE(ridge, 40) << x;
        // Every pixel from three rows below the ridge is opaque; the rows in between may carry
        // partial alpha.
        for (int y = ridge + 3; y < sky.Height(); ++y) ASSERT_EQ(sky.At(x, y).a, 255) << x << "," << y;
        if (sky.At(x, 0).a > 0) {
            // Pixels touching the top row are allowed only within 29 columns of 175 or 1824.
            EXPECT_TRUE(std::abs(x - 175) < 30 || std::abs(x - 1824) < 30) << x;
        }
        const Rgba grass = sky.At(x, 114);
        EXPECT_TRUE(grass.g > grass.r && grass.g > grass.b) << x;
    }
    EXPECT_GT(sky.At(175, 0).a, 0);   // the highest peaks touch the top row
    EXPECT_GT(sky.At(1824, 0).a, 0);
    // ... as summits: a hill cut flat along the top row shows as a plateau
    // five screen pixels wide for every column of it.
    int touching = 0;
    for (int x = 0; x < sky.Width(); ++x) touching += sky.At(x, 0).a > 0 ? 1 : 0;
    // At most 32 of the 2000 top-row pixels may be non-transparent.
    EXPECT_LE(touching, 2 * 16);
    // The right half mirrors the left, so both ends show the same hills.
    long diff = 0;
    for (int y = 0; y < sky.Height(); ++y)
        for (int x = 0; x < 1000; ++x) {
            // Column x is paired with 1999 - x, so 175 pairs with 1824, the two summits checked
            // above.
            const Rgba a = sky.At(x, y), b = sky.At(1999 - x, y);
            diff += std::abs(a.g - b.g) + std::abs(a.a - b.a);
        }
    // The summed green and alpha differences, averaged over the 1000 × 120 pairs, must stay under
    // 8.
    EXPECT_LT(diff / (1000.0 * 120.0), 8.0);
}

// ---------------------------------------------------------------------------

struct ChartCase {
    const char* name;
    bool coarse;
    // band is the colour between the black ground-line rows; box is the colour of the zone boxes.
    Rgba band, box;
};

TEST(WorldPictures, ChartsHaveAxesTicksGroundLineAndBoxesOnTheirPixels) {
    const Rgba green{0, 187, 0}, sea{102, 153, 255}, blue{0, 0, 238}, darkBlue{0, 0, 170};
    const ChartCase charts[] = {
        {"XYDispLH.png", true, green, blue},     {"XYDispLF.png", false, green, blue},
        {"XYDispSH.png", true, sea, blue},       {"XYDispSF.png", false, sea, blue},
        {"XYDispAH.png", true, sea, darkBlue},   {"XYDispAF.png", false, sea, darkBlue},
    };
    for (const ChartCase& c : charts) {
        SCOPED_TRACE(c.name);
        const Picture p(c.name);
        // Centre point: 352, 270 on the 704 × 540 charts and 190, 146 on the 380 × 292 ones.
        const int cx = p.Width() / 2, cy = p.Height() / 2;
        EXPECT_TRUE(p.IsColour(cx, cy, kBlack));  // the reference point
        if (c.coarse) {
            for (int y = 1; y <= 278; ++y) EXPECT_TRUE(p.IsColour(352, y, kBlack)) << y;
            EXPECT_FALSE(p.IsColour(352, 0, kBlack));
            // Twelve axis ticks, 22 rows apart from row 248 up to row 6, each 11 columns wide
            // about column 352.
            for (int k = 0; k < 12; ++k)
                for (int x = 347; x <= 357; ++x) EXPECT_TRUE(p.IsColour(x, 248 - 22 * k, kBlack));
            // Away from the runway, deck and triangles: black, band, black.
            for (int x = 1; x <= 702; x += 7) {
                if ((x >= 330 && x <= 390) || (x >= 168 && x <= 184) || (x >= 520 && x <= 536))
                    continue;
                // Every 7th column from 1 is sampled; rows 270 and 272 are black, and row 271
                // holds the band except where (x - 352) % 22 is 0, a tick column.
                EXPECT_TRUE(p.IsColour(x, 270, kBlack)) << x;
                {
                    EXPECT_TRUE(p.IsColour(x, 272, kBlack)) << x;
                    if ((x - 352) % 22 != 0) {
                        EXPECT_TRUE(p.IsColour(x, 271, c.band)) << x;
                    }
                }
            }
            // Ground ticks every 22 columns from 22 to 682, each reaching down rows 273 to 278.
            for (int k = -15; k <= 15; ++k)
                for (int y = 273; y <= 278; ++y) EXPECT_TRUE(p.IsColour(352 + 22 * k, y, kBlack)) << k;
            // Column 353 beside the centre tick must be white, so the tick is one column wide
            // there.
            EXPECT_TRUE(p.IsColour(353, 276, kWhite));
            // Outer and inner zone boxes standing on the ground line.
            for (auto [x0, x1, top] : {std::tuple{176, 527, 138}, std::tuple{264, 439, 204}}) {
                // Each box: its top edge tested at its middle column less 20 and absent one row
                // above, both sides 30 rows below the top, and the left side again at row 250 just
                // above the ground line.
                EXPECT_TRUE(p.IsColour((x0 + x1) / 2 - 20, top, c.box));
                EXPECT_FALSE(p.IsColour((x0 + x1) / 2 - 20, top - 1, c.box));
                EXPECT_TRUE(p.IsColour(x0, top + 30, c.box));
                EXPECT_TRUE(p.IsColour(x1, top + 30, c.box));
                EXPECT_TRUE(p.IsColour(x0, 250, c.box));
            }
        } else {
            // The fine charts repeat the layout at 44-pixel spacing: axis at column 190 from row 0
            // to 162, ticks on rows 102, 58 and 14.
            for (int y = 0; y <= 162; ++y) EXPECT_TRUE(p.IsColour(190, y, kBlack)) << y;
            for (int row : {102, 58, 14})
                for (int x = 180; x <= 200; ++x) EXPECT_TRUE(p.IsColour(x, row, kBlack));
            // Ground line rows 146 and 151 are black with the band on 147 to 150 except at tick
            // columns; columns 165 to 256 are skipped.
            for (int x = 0; x < 380; x += 7) {
                if (x >= 165 && x <= 256) continue;
                EXPECT_TRUE(p.IsColour(x, 146, kBlack)) << x;
                {
                    EXPECT_TRUE(p.IsColour(x, 151, kBlack)) << x;
                    if ((x - 190) % 44 != 0) {
                        for (int y = 147; y <= 150; ++y) EXPECT_TRUE(p.IsColour(x, y, c.band)) << x;
                    }
                }
            }
            // Ground ticks at 190 + 44k, columns 14 to 366, on rows 152 to 162.
            for (int k = -4; k <= 4; ++k)
                for (int y = 152; y <= 162; ++y) EXPECT_TRUE(p.IsColour(190 + 44 * k, y, kBlack)) << k;
            EXPECT_TRUE(p.IsColour(100, 14, c.box));
            EXPECT_TRUE(p.IsColour(14, 80, c.box));
            EXPECT_TRUE(p.IsColour(365, 80, c.box));
        }
        // The lower half below the ticks is empty.
        const int firstEmpty = c.coarse ? 279 : 163;
        // ASSERT ends the test at the first non-white pixel instead of one failure per pixel of
        // the empty half.
        for (int y = firstEmpty; y < p.Height(); ++y)
            for (int x = 0; x < p.Width(); ++x) ASSERT_TRUE(p.IsColour(x, y, kWhite)) << x << "," << y;
    }
}

TEST(WorldPictures, ChartSurfacesStayOpaqueAndApproachLinesRunToTheDeck) {
    // Colours are matched exactly on RGB by IsColour, with alpha ignored.
    const Rgba surface{238, 238, 238}, red{221, 0, 0};
    const Picture land("XYDispLH.png");
    EXPECT_TRUE(land.IsColour(360, 271, surface));
    EXPECT_TRUE(land.IsColour(345, 271, {204, 153, 51}));
    EXPECT_TRUE(land.IsColour(380, 272, {204, 153, 51}));
    const Picture landFine("XYDispLF.png");
    EXPECT_TRUE(landFine.IsColour(210, 150, surface));
    EXPECT_TRUE(landFine.IsColour(180, 150, {204, 153, 51}));

    for (const char* name : {"XYDispSH.png", "XYDispAH.png"}) {
        SCOPED_TRACE(name);
        const Picture p(name);
        EXPECT_TRUE(p.IsColour(176, 259, red));
        EXPECT_TRUE(p.IsColour(351, 268, red));
        EXPECT_TRUE(p.IsColour(264, 264, red) || p.IsColour(264, 263, red));
    }
    for (const char* name : {"XYDispSF.png", "XYDispAF.png"}) {
        SCOPED_TRACE(name);
        const Picture p(name);
        EXPECT_TRUE(p.IsColour(0, 133, red));
        EXPECT_TRUE(p.IsColour(189, 143, red));
    }
    // The triangle apexes at 176 and 528 sit 176 columns either side of the centre column 352.
    const Picture carrier("XYDispSH.png");
    EXPECT_TRUE(carrier.IsColour(355, 270, surface));
    EXPECT_TRUE(carrier.IsColour(176, 264, kBlack));  // the triangles' apexes
    EXPECT_TRUE(carrier.IsColour(528, 264, kBlack));
    EXPECT_TRUE(carrier.IsColour(176, 269, {221, 221, 221}));
    EXPECT_TRUE(Picture("XYDispSF.png").IsColour(197, 148, surface));
    const Picture atoll("XYDispAH.png");
    EXPECT_TRUE(atoll.IsColour(360, 271, surface));
    EXPECT_TRUE(atoll.IsColour(349, 272, {153, 102, 51}));
    EXPECT_TRUE(atoll.IsColour(378, 272, {153, 102, 51}));
    EXPECT_TRUE(Picture("XYDispAF.png").IsColour(180, 150, {153, 102, 51}));
}

// ---------------------------------------------------------------------------

TEST(WorldPictures, BulletShellSlitAndStreak) {
    const Picture p("Bullet.png");
    // Binary alpha makes the slit and edges exact pixel boundaries for the probes below.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 250; ++x) ASSERT_TRUE(p.At(x, y).a == 0 || p.At(x, y).a == 255);
    // Row 16 is clear from 192 through 246, so the slit reaches the tip column and stays open, as
    // the mask test expects.
    for (int x = 192; x <= 246; ++x) EXPECT_EQ(p.At(x, 16).a, 0) << x;
    // Column 191 is black over rows 8 to 23, and column 210 opaque over the same rows except the
    // slit row 16.
    for (int y = 8; y <= 23; ++y) {
        EXPECT_EQ(p.At(191, y), kBlack) << y;
        if (y != 16) {
            EXPECT_EQ(p.At(210, y).a, 255) << y;
        }
    }
    EXPECT_EQ(p.At(210, 7).a, 0);
    EXPECT_EQ(p.At(210, 24).a, 0);
    EXPECT_EQ(p.At(210, 15), (Rgba{223, 223, 223, 255}));
    EXPECT_EQ(p.At(210, 8), kBlack);
    EXPECT_EQ(p.At(246, 15).a, 255);   // the tip
    EXPECT_EQ(p.At(247, 15).a, 0);
    // Near allows 2 per channel for the streak's colours; column 11, before the streak, is clear.
    EXPECT_TRUE(Near(p.At(12, 16), {249, 40, 163}, 2));
    EXPECT_EQ(p.At(11, 16).a, 0);
    EXPECT_TRUE(Near(p.At(100, 16), {221, 0, 0}, 2));
    EXPECT_TRUE(Near(p.At(190, 16), {17, 0, 0}, 2));
}

TEST(WorldPictures, FlakStripHoldsTenDashesWithDarkHeads) {
    const Picture p("Bullets.png");
    // Start and end columns of the ten dashes, about 2048 / 10 = 204.8 apart; the last dash ends
    // on the final column 2047.
    const int first[] = {51, 256, 461, 665, 870, 1075, 1280, 1485, 1689, 1894};
    const int last[] = {204, 409, 613, 818, 1023, 1228, 1433, 1637, 1842, 2047};
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(p.IsColour(first[k] - 1, 1, kWhite));
        EXPECT_TRUE(p.IsColour(first[k], 1, {255, 0, 51}));
        EXPECT_TRUE(p.IsColour(first[k], 0, kWhite));   // the thin tail on rows 1-2
        for (int y = 0; y < 4; ++y) {
            EXPECT_TRUE(p.IsColour(last[k], y, kBlack));  // the dark head at the +x end
            EXPECT_FALSE(p.IsColour(last[k] - 40, y, kWhite));
        }
        // The last dash ends at the strip's edge, so only the first nine need white after their
        // head.
        if (k < 9) {
            EXPECT_TRUE(p.IsColour(last[k] + 1, 2, kWhite));
        }
    }
}

TEST(WorldPictures, BombAxisAndWindArrow) {
    const Picture bomb("BOMB.png");
    // Rows 31 and 32 are white from 43 to 211 except columns 66 and 94, which are filled.
    for (int x = 43; x <= 211; ++x)
        for (int y : {31, 32}) EXPECT_EQ(bomb.IsColour(x, y, kWhite), x != 66 && x != 94) << x;
    EXPECT_TRUE(bomb.IsColour(108, 33, kWhite));
    EXPECT_TRUE(bomb.IsColour(80, 30, kWhite));
    EXPECT_FALSE(bomb.IsColour(108, 30, kWhite));
    EXPECT_TRUE(bomb.Solid(42, 10, kWhite));
    EXPECT_TRUE(bomb.Solid(42, 51, kWhite));
    EXPECT_TRUE(bomb.Solid(150, 52, kWhite));
    // The nose tip: 105 pixels ahead of the handle, the bomb 172 pixels long.
    EXPECT_TRUE(bomb.Solid(213, 31, kWhite));
    EXPECT_TRUE(bomb.Clear(214, 31, kWhite));
    EXPECT_TRUE(bomb.Clear(215, 31, kWhite));
    // Column 41 is clear and 42 solid on the edge rows, so the bomb spans columns 42 to 213.
    EXPECT_TRUE(bomb.Clear(41, 31, kWhite));

    const Picture arrow("WindArrow.png");
    // Bounding box of non-white pixels, seeded with values any real pixel replaces.
    int leftmost = 60, top = 40, bottom = -1, right = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            const Rgba c = arrow.At(x, y);
            // Only white and one blue may occur, so any in-between shade fails.
            ASSERT_TRUE(c == kWhite || c == (Rgba{0, 0, 238})) << x << "," << y;
            if (c == kWhite) continue;
            leftmost = std::min(leftmost, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    EXPECT_EQ(leftmost, 9);   // the point, on the left
    EXPECT_NEAR(top, 5, 1);
    EXPECT_NEAR(bottom, 34, 1);
    EXPECT_NEAR(right, 50, 1);
    EXPECT_TRUE(arrow.Solid(9, 19, kWhite));
    EXPECT_TRUE(arrow.IsColour(40, 20, kWhite));  // hollow shaft
}

TEST(WorldPictures, CloudQuartersJoinAndPropellerFramesTurn) {
    const Picture cloud("Cloud.png");
    int top = 256, bottom = -1, left = 1024, right = -1;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 1024; ++x) {
            const Rgba c = cloud.At(x, y);
            if (c == kWhite) continue;
            // Cloud pixels are neutral greys 171 to 238, and the silhouette must reach rows 0 and
            // 255 and columns 1 and 1023.
            ASSERT_TRUE(c.r == c.g && c.g == c.b && c.r >= 171 && c.r <= 238) << x << "," << y;
            top = std::min(top, y), bottom = std::max(bottom, y);
            left = std::min(left, x), right = std::max(right, x);
        }
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 255);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1023);
    // Across each seam between frames the silhouette carries on unbroken.
    for (int seam : {256, 512, 768}) {
        // At seams 256, 512 and 768, at most 3 of the 256 rows may switch between solid and clear
        // from one frame's last column to the next frame's first.
        int differ = 0;
        for (int y = 0; y < 256; ++y)
            differ += cloud.Solid(seam - 1, y, kWhite) != cloud.Solid(seam, y, kWhite);
        EXPECT_LE(differ, 3) << seam;
        EXPECT_TRUE(cloud.Solid(seam, 250, kWhite));
    }

    const Picture prop("PropAnim8.png");
    // First and last non-white rows per frame; frames 5 to 7 repeat 3 down to 1, and each pair
    // sums to 317 to 319, so every blade is centred about row 160.
    const int tips[8][2] = {{22, 296}, {35, 284}, {60, 257}, {99, 218},
                            {137, 181}, {99, 218}, {60, 257}, {35, 284}};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        int first = -1, lastRow = -1;
        // Scans one 80-column frame, 80k to 80k + 79, row by row.
        for (int y = 0; y < 320; ++y)
            for (int x = 80 * k; x < 80 * k + 80; ++x) {
                const Rgba c = prop.At(x, y);
                if (c == kWhite) continue;
                ASSERT_TRUE(c.r == c.g && c.g == c.b && c.r >= 17 && c.r <= 221) << x << "," << y;
                if (first < 0) first = y;
                lastRow = y;
            }
        EXPECT_EQ(first, tips[k][0]);
        EXPECT_EQ(lastRow, tips[k][1]);
        // The hub bar, centred on the frame's centre.
        for (int y = 148; y <= 171; ++y) EXPECT_TRUE(prop.Solid(80 * k + 40, y, kWhite)) << y;
        for (int x = 15; x <= 64; ++x) EXPECT_TRUE(prop.Solid(80 * k + x, 160, kWhite)) << x;
        // Row 160 must turn clear by column 8 on the left and column 72 on the right, bounding the
        // hub bar.
        EXPECT_TRUE(prop.Clear(80 * k + 8, 160, kWhite));
        EXPECT_TRUE(prop.Clear(80 * k + 72, 160, kWhite));
    }
    // Columns 640 to 719, past the eight frames, must stay white.
    for (int y = 0; y < 320; ++y)
        for (int x = 640; x < 720; ++x) ASSERT_TRUE(prop.IsColour(x, y, kWhite));
}

}  // namespace
