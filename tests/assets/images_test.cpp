/*
 * Checks the image catalogue after it is built once for the whole suite: each image's size, frame
 * count, flags, handle and source file format, chosen pixels and solid spans that the part
 * placement relies on, grey-only aircraft parts, and where transparency is allowed. The Entry,
 * Probe and Span tables hold the expected values, and one test walks each table. The small helpers
 * At, Solid, ColumnSpan and RowSpan read pixels straight from the loaded frames. Every test reads
 * the same global images and none changes them, so the tests can run in any order.
 */
#include "assets/images.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/decode.h"
#include "platform/embedded.h"

namespace {

// The catalogue is made once, as the start-up sequence makes it: centred
// handles on, black mask colour.
class Catalogue : public ::testing::Test {
protected:
    // gtest runs this once before the suite's first test. The embedded files are registered before
    // any load, and the mask colour and centred handles are set before the loads so that they take
    // effect. Centring is switched off again afterwards so that it does not reach images made
    // later.
    static void SetUpTestSuite() {
        RegisterEmbeddedFiles();
        SetMaskColor(0, 0, 0);
        AutoMidHandle(true);
        // Most table handles are half the image size, such as Waves at 32x64 with a handle of
        // 16,32. Entries such as REAR_S, with a handle at 114 of a width of 300, show handles
        // placed somewhere other than the centre.
        CreateWorkImages();
        LoadAircraftImages();
        LoadMenuImages();
        AutoMidHandle(false);
    }
};

using RGBA = std::array<int, 4>;

// Reads four bytes at x * 4 within row y, taken in the order red, green, blue, alpha, as the
// probes expect. Nothing checks the bounds, so callers must keep x and y inside the frame.
RGBA At(const TImage& image, int frame, int x, int y) {
    const std::uint8_t* p = image.Pixels(frame).Row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A pixel counts as solid at alpha 128 or above, so half-transparent edge pixels fall on either
// side of that line.
bool Solid(const TImage& image, int x, int y) { return At(image, 0, x, y)[3] >= 128; }

// First and last solid row of a column, or first and last solid column of a row.
std::array<int, 2> ColumnSpan(const TImage& image, int x) {
    // The span stays {-1, -1} when the line has no solid pixel, which is what "WING_S nothing
    // below row 65" expects. The end keeps moving to the latest solid pixel, so gaps inside the
    // span go unnoticed.
    std::array<int, 2> span{-1, -1};
    for (int y = 0; y < image.height; ++y) {
        if (!Solid(image, x, y)) continue;
        if (span[0] < 0) span[0] = y;
        span[1] = y;
    }
    return span;
}

std::array<int, 2> RowSpan(const TImage& image, int y) {
    std::array<int, 2> span{-1, -1};
    for (int x = 0; x < image.width; ++x) {
        if (!Solid(image, x, y)) continue;
        if (span[0] < 0) span[0] = x;
        span[1] = x;
    }
    return span;
}

// The image field refers to the global unique_ptr itself, not to the pointer inside it. kEntries
// is built before SetUpTestSuite loads anything, so the tests still see the images that were
// loaded later.
struct Entry {
    const char* name;
    const std::unique_ptr<TImage>& image;
    int width, height, frames, flags;
    float hx, hy;
    const char* file;  // nullptr for a work image
    // True when the file must decode as RGBA8, false when it must decode as RGB8.
    bool fileHasAlpha;
};

// Entries with a null file are work images, whose files go unchecked. The flags are compared as
// plain numbers.
const Entry kEntries[] = {
    {"NavPlane", NavPlane, 512, 128, 1, 15, 256, 64, nullptr, false},
    {"Hooks", Hooks, 8, 8, 1, 11, 4, 4, nullptr, false},
    {"Skid", Skid, 225, 16, 1, 11, 112.5f, 8, nullptr, false},
    {"UnderG", UnderG, 32, 1440, 1, 11, 16, 720, nullptr, false},
    {"Waves", Waves, 32, 64, 1, 11, 16, 32, nullptr, false},
    {"Needle", Needle, 128, 20, 1, 11, 64, 10, nullptr, false},
    {"Surface", Surface, 34, 12, 6, 11, 17, 6, nullptr, false},
    {"BarrierT", BarrierT, 32, 256, 1, 11, 16, 128, nullptr, false},
    {"Smoke", Smoke, 128, 128, 1, 11, 64, 64, nullptr, false},
    {"WING", WING, 128, 332, 1, 11, 64, 166, "Grafix/WING.png", true},
    {"WING2", WING2, 72, 324, 1, 11, 36, 162, "Grafix/WING2.png", true},
    {"WING2B", WING2B, 72, 324, 1, 11, 36, 162, "Grafix/WING2B.png", true},
    {"WING_S", WING_S, 410, 80, 1, 11, 205, 64, "Grafix/WING_S.png", true},
    {"WING2_S", WING2_S, 411, 70, 1, 11, 210, 46, "Grafix/WING2_S.png", true},
    {"TAIL", TAIL, 55, 114, 1, 11, 27, 57, "Grafix/TAIL.png", true},
    {"TAIL_S", TAIL_S, 256, 64, 1, 11, 128, 33.5f, "Grafix/TAIL_S.png", false},
    {"BODY", BODY, 113, 39, 1, 11, 56.5f, 19.5f, "Grafix/BODY.png", true},
    {"BODY_S", BODY_S, 300, 88, 1, 11, 150, 44, "Grafix/BODY_S.png", true},
    {"REAR", REAR, 92, 40, 1, 11, 82, 20, "Grafix/REAR.png", true},
    {"REAR_S", REAR_S, 300, 88, 1, 11, 114, 44, "Grafix/REAR_S.png", true},
    {"RUDR_S", RUDR_S, 300, 88, 1, 11, 38, 44, "Grafix/RUDR_S.png", true},
    {"CANO", CANO, 133, 27, 1, 11, 66.5f, 13.5f, "Grafix/CANO.png", true},
    {"CANO_S", CANO_S, 130, 38, 1, 11, 65, 19, "Grafix/CANO_S.png", true},
    {"ENGN", ENGN, 30, 43, 1, 11, 23, 22, "Grafix/ENGN.png", true},
    {"ENGN_S", ENGN_S, 300, 88, 1, 11, 224, 44, "Grafix/ENGN_S.png", true},
    {"FroWheel", FroWheel, 32, 32, 1, 11, 16, 16, "Grafix/MainHalf.png", true},
    {"BakWheel", BakWheel, 12, 12, 1, 11, 6, 6, "Grafix/RearHalf.png", true},
    {"GunSight", GunSight, 40, 40, 1, 11, 20, 20, "Grafix/GunSight.png", true},
    {"Instru", Instru, 1025, 172, 1, 3, 512.5f, 86, "Grafix/Instruments.png", false},
    {"InstruW", InstruW, 510, 172, 1, 3, 255, 86, "Grafix/InstruWide.png", false},
    {"Options", Options, 770, 461, 1, 3, 385, 230.5f, "Grafix/Options.png", false},
    {"Missions", Missions, 220, 400, 6, 3, 110, 200, "Grafix/Missions.jpg", false},
    {"Control", Control, 609, 520, 1, 3, 304.5f, 260, "Grafix/Controls.png", false},
};

// An ASSERT inside the loop returns from the whole test, so a missing image stops the check of
// every later entry.
TEST_F(Catalogue, EveryEntryHasItsSizeFramesFlagsHandleAndFileFormat) {
    for (const Entry& e : kEntries) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(e.image);
        EXPECT_EQ(e.image->width, e.width);
        EXPECT_EQ(e.image->height, e.height);
        EXPECT_EQ(e.image->FrameCount(), e.frames);
        EXPECT_EQ(e.image->flags, e.flags);
        EXPECT_FLOAT_EQ(e.image->handle_x, e.hx);
        EXPECT_FLOAT_EQ(e.image->handle_y, e.hy);
        // Only file-backed entries reach the decode checks below.
        if (!e.file) continue;
        const auto decoded = DecodePicture(EmbeddedFile(e.file));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->format, e.fileHasAlpha ? PixelFormat::RGBA8 : PixelFormat::RGB8);
        // Six-frame pictures sit side by side in one file. For Missions that is 6 * 220 = 1320
        // pixels wide and 400 high. Surface also has six frames but no file, so it never reaches
        // this line.
        EXPECT_EQ(decoded->width, e.width * (e.frames == 6 ? 6 : 1));
        EXPECT_EQ(decoded->height, e.height);
    }
}

// Title is checked apart from the table because it is a plain pixel map, with no frames, flags or
// handle to compare.
TEST_F(Catalogue, TitleIsAnUnmaskedRgbPixelMap) {
    ASSERT_TRUE(Title);
    EXPECT_EQ(Title->width, 518);
    EXPECT_EQ(Title->height, 200);
    EXPECT_EQ(Title->format, PixelFormat::RGB8);
}

// Pixels at the features the assembling and drawing code relies on.
// A negative colour channel means "any"; alpha -1 means transparent.
struct Probe {
    const char* name;
    const std::unique_ptr<TImage>& image;
    int frame, x, y;
    RGBA want;
};

// Both markers lie below 0, so neither can match a real channel value from 0 to 255.
constexpr int kAny = -2;
constexpr int kClear = -1;

const Probe kProbes[] = {
    // Plan views: the centre line and the edges.
    {"WING root leading edge", WING, 0, 102, 166, {kAny, kAny, kAny, 255}},
    {"WING centre-section point", WING, 0, 17, 166, {kAny, kAny, kAny, 255}},
    {"WING ahead of the point", WING, 0, 15, 166, {kAny, kAny, kAny, kClear}},
    {"WING surround", WING, 0, 2, 2, {kAny, kAny, kAny, kClear}},
    {"WING panel grey", WING, 0, 80, 80, {220, 220, 220, 255}},
    {"BODY white centre row", BODY, 0, 56, 19, {255, 255, 255, 255}},
    {"BODY black top row", BODY, 0, 56, 3, {0, 0, 0, 255}},
    {"TAIL hinge at the handle", TAIL, 0, 26, 57, {kAny, kAny, kAny, 255}},
    {"CANO hub", CANO, 0, 120, 13, {kAny, kAny, kAny, 255}},
    // Side views.
    {"TAIL_S black ground cut away", TAIL_S, 0, 10, 10, {kAny, kAny, kAny, kClear}},
    {"TAIL_S lightest band", TAIL_S, 0, 140, 33, {221, 221, 221, 255}},
    {"TAIL_S point", TAIL_S, 0, 228, 31, {kAny, kAny, kAny, 255}},
    {"TAIL_S beyond the point", TAIL_S, 0, 229, 32, {kAny, kAny, kAny, kClear}},
    {"WING_S white surround cut away", WING_S, 0, 5, 5, {kAny, kAny, kAny, kClear}},
    {"WING_S outline kept", WING_S, 0, 300, 16, {34, 34, 34, 255}},
    {"WING2_S flat grey", WING2_S, 0, 210, 34, {238, 238, 238, 255}},
    {"RUDR_S hinge line", RUDR_S, 0, 26, 30, {108, 108, 108, 255}},
    {"RUDR_S fin", RUDR_S, 0, 32, 30, {181, 181, 181, 255}},
    {"BODY_S reference row", BODY_S, 0, 140, 44, {250, 250, 250, 255}},
    {"ENGN_S gun barrel", ENGN_S, 0, 225, 30, {0, 0, 0, 255}},
    // Wheels and sight.
    {"FroWheel spoke", FroWheel, 0, 15, 10, {255, 255, 255, 255}},
    {"FroWheel tyre", FroWheel, 0, 16, 3, {51, 51, 51, 255}},
    {"FroWheel corner", FroWheel, 0, 0, 0, {kAny, kAny, kAny, kClear}},
    {"BakWheel tyre", BakWheel, 0, 1, 6, {51, 51, 51, 255}},
    {"BakWheel corner", BakWheel, 0, 0, 0, {kAny, kAny, kAny, kClear}},
    {"GunSight vertical line", GunSight, 0, 20, 0, {0, 0, 0, 255}},
    {"GunSight horizontal line", GunSight, 0, 39, 20, {0, 0, 0, 255}},
    {"GunSight circle", GunSight, 0, 10, 17, {0, 0, 0, 255}},
    {"GunSight ground", GunSight, 0, 5, 5, {kAny, kAny, kAny, kClear}},
    // Instrument strip: faces, rims, markings cut away.
    {"elevator face", Instru, 0, 90, 100, {221, 221, 221, 255}},
    {"elevator rim", Instru, 0, 90 - 68, 81, {187, 0, 0, 255}},
    {"elevator index bar", Instru, 0, 40, 81, {kAny, kAny, kAny, kClear}},
    {"altimeter 12 o'clock tick", Instru, 0, 247, 24, {kAny, kAny, kAny, kClear}},
    {"air speed green arc", Instru, 0, 781, 81 + 60, {0, 136, 0, 255}},
    {"air speed red arc", Instru, 0, 781 - 25, 81 - 55, {204, 0, 0, 255}},
    {"throttle arch", Instru, 0, 938, 100, {187, 0, 0, 255}},
    {"position window face", Instru, 0, 500, 80, {221, 221, 221, 255}},
    {"position window frame", Instru, 0, 329, 80, {187, 0, 0, 255}},
    {"panel frame line", Instru, 0, 600, 171, {kAny, kAny, kAny, kClear}},
    {"side fill frame line", InstruW, 0, 0, 90, {kAny, kAny, kAny, kClear}},
    // Menus.
    {"options corner", Options, 0, 2, 2, {kAny, kAny, kAny, kClear}},
    {"options panel", Options, 0, 385, 60, {119, 119, 119, 255}},
    {"options rule", Options, 0, 100, 404, {255, 255, 51, 255}},
    {"key-list corner", Control, 0, 606, 517, {kAny, kAny, kAny, kClear}},
    {"key-list panel", Control, 0, 300, 262, {119, 119, 119, 255}},
};

// A channel wanted as kClear passes only at alpha exactly 0, which is stricter than the solid
// threshold of 128. Any other wanted value must match exactly, with no tolerance.
TEST_F(Catalogue, FeaturePixels) {
    for (const Probe& p : kProbes) {
        const RGBA got = At(*p.image, p.frame, p.x, p.y);
        for (int c = 0; c < 4; ++c) {
            // Probes written with kAny leave that channel unchecked.
            if (p.want[c] == kAny) continue;
            if (p.want[c] == kClear) {
                EXPECT_EQ(got[3], 0) << p.name;
            } else {
                EXPECT_EQ(got[c], p.want[c]) << p.name << " channel " << c;
            }
        }
    }
}

// Spans of solid pixels (alpha 128 or more) that the placement of the parts
// depends on: joints, edges, hinge lines and the side canvas' reference row.
struct Span {
    const char* name;
    const std::unique_ptr<TImage>& image;
    bool column;  // a column's rows, else a row's columns
    int at;
    std::array<int, 2> want;
};

const Span kSpans[] = {
    {"WING span", WING, true, 82, {12, 319}},
    {"WING centre line", WING, false, 166, {17, 102}},
    {"WING trailing edge at row 140", WING, false, 140, {33, 101}},
    {"WING2 chord", WING2, false, 162, {10, 61}},
    {"WING2B span", WING2B, true, 36, {9, 314}},
    {"TAIL span at the hinge", TAIL, true, 26, {4, 109}},
    {"BODY band", BODY, false, 19, {5, 107}},
    {"REAR wide end", REAR, true, 86, {4, 35}},
    {"REAR tail end", REAR, true, 4, {14, 25}},
    {"ENGN barrels past the front face", ENGN, false, 14, {3, 26}},
    {"WING_S trailing edge", WING_S, true, 20, {46, 47}},
    {"WING_S thickest", WING_S, true, 300, {16, 63}},
    {"WING_S lowest row at mid-chord only", WING_S, false, 65, {205, 270}},
    {"WING_S nothing below row 65", WING_S, false, 66, {-1, -1}},
    {"WING2_S at the handle column", WING2_S, true, 210, {24, 44}},
    {"WING2_S leading edge", WING2_S, true, 389, {39, 40}},
    {"TAIL_S blunt end", TAIL_S, true, 129, {21, 42}},
    {"TAIL_S point", TAIL_S, true, 228, {31, 32}},
    {"TAIL_S along the middle", TAIL_S, false, 31, {129, 228}},
    {"RUDR_S rudder and fin on row 30", RUDR_S, false, 30, {7, 48}},
    {"RUDR_S hinge line", RUDR_S, true, 26, {5, 52}},
    {"REAR_S near the tail", REAR_S, true, 30, {34, 53}},
    {"REAR_S joint", REAR_S, true, 116, {26, 61}},
    {"REAR_S reference row", REAR_S, false, 44, {27, 116}},
    {"BODY_S fairing", BODY_S, true, 117, {26, 63}},
    {"BODY_S behind the cockpit", BODY_S, true, 150, {35, 63}},
    {"BODY_S nose", BODY_S, true, 223, {28, 55}},
    {"BODY_S reference row", BODY_S, false, 44, {117, 223}},
    {"ENGN_S flange", ENGN_S, true, 204, {26, 62}},
    {"ENGN_S front face", ENGN_S, true, 224, {29, 58}},
    {"CANO_S hub", CANO_S, true, 120, {28, 32}},
    {"FroWheel disc", FroWheel, true, 16, {1, 30}},
    {"BakWheel disc", BakWheel, false, 6, {0, 11}},
};

// Both ends of the span must match. For example, "TAIL_S point" wants column 228 solid only on
// rows 31 and 32.
TEST_F(Catalogue, PartEdgesAndJoints) {
    for (const Span& s : kSpans) {
        const auto got = s.column ? ColumnSpan(*s.image, s.at) : RowSpan(*s.image, s.at);
        EXPECT_EQ(got, s.want) << s.name;
    }
}

// The assembling code tints every part by multiplying it with a colour, so
// a part must be neutral grey wherever it shows.
TEST_F(Catalogue, AircraftPartsAreNeutralGrey) {
    // The list holds pointers to the unique_ptrs, so it reads the images already loaded by the
    // suite setup. The wheels, the gun sight and the work images are not included.
    const std::unique_ptr<TImage>* parts[] = {&WING, &WING2, &WING2B, &WING_S, &WING2_S, &TAIL,
                                              &TAIL_S, &BODY, &BODY_S, &REAR, &REAR_S, &RUDR_S,
                                              &CANO, &CANO_S, &ENGN, &ENGN_S};
    for (const auto* part : parts) {
        const TImage& image = **part;
        int worst = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const RGBA c = At(image, 0, x, y);
                // Only solid pixels count, because cut-away pixels may keep any colour.
                if (c[3] < 128) continue;
                // Red is compared with green and green with blue, so a pixel passing the limit of
                // 3 can still differ by up to 6 between red and blue.
                worst = std::max({worst, std::abs(c[0] - c[1]), std::abs(c[1] - c[2])});
            }
        }
        // Only WING is named in the failure message. Every other part is identified by its width
        // and height.
        EXPECT_LE(worst, 3) << (*part == WING ? "WING" : "a part") << " " << image.width << "x"
                            << image.height;
    }
}

// Tells whether a pixel lies outside the rounded panel corner. It picks the nearest corner centre,
// 26 pixels in from both edges, and tests pixels inside the 26x26 corner square. Distance is
// measured from the pixel's centre, with one pixel of slack: (0,0) lies 36.1 from (26,26), which
// is past 25, so it is cut; (20,20) lies 7.8 away, so it is not.
bool InCutCorner(int x, int y, int w, int h) {
    constexpr double r = 26;
    const double cx = x < w / 2 ? r : w - r;
    const double cy = y < h / 2 ? r : h - r;
    const bool inCornerSquare = (x < r || x >= w - r) && (y < r || y >= h - r);
    return inCornerSquare && std::hypot(x + 0.5 - cx, y + 0.5 - cy) > r - 1;
}

// The overlays show the flight through nothing but the four cut corners.
TEST_F(Catalogue, MenuPanelsAreTransparentOnlyInTheirCutCorners) {
    // Any fully transparent pixel outside the corners stops the test at once and reports its
    // position. The count then checks that the corners really were cut.
    for (const TImage* image : {Options.get(), Control.get()}) {
        int corners = 0;
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                // Only alpha exactly 0 counts as a hole, so partly transparent edge pixels are not
                // held to the corner rule.
                if (At(*image, 0, x, y)[3] != 0) continue;
                ASSERT_TRUE(InCutCorner(x, y, image->width, image->height))
                    << image->width << "x" << image->height << " at " << x << "," << y;
                ++corners;
            }
        }
        // Each corner outside a quarter circle of radius 26 holds about
        // 26 * 26 * (1 - pi / 4) = 145 pixels.
        EXPECT_GT(corners, 4 * 120);
    }
}

// Loops over all six 220x400 frames. Every pixel must keep alpha 255, meaning the black mask
// colour cleared none of the briefing pictures.
TEST_F(Catalogue, BriefingFramesHoldNoMaskColour) {
    for (int frame = 0; frame < 6; ++frame) {
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 220; ++x) {
                ASSERT_EQ(At(*Missions, frame, x, y)[3], 255) << frame << ": " << x << "," << y;
            }
        }
    }
}

// Holes in the strip are exactly the frame line and the printed markings
// inside the four dial faces.
TEST_F(Catalogue, InstrumentStripHolesAreFrameLineAndMarkings) {
    // The dial centres lie on row 81 at these four x values, the same columns the elevator,
    // altimeter, air speed and throttle probes use. A hole may fall only within 65 pixels of one
    // of them.
    const double dialX[] = {90, 247, 781, 938};
    for (const TImage* image : {Instru.get(), InstruW.get()}) {
        const bool dials = image == Instru.get();
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                // The one-pixel border of both strips must be fully transparent all round.
                const bool edge = x == 0 || y == 0 || x == image->width - 1 || y == image->height - 1;
                const bool hole = At(*image, 0, x, y)[3] == 0;
                if (edge) {
                    ASSERT_TRUE(hole) << x << "," << y;
                    continue;
                }
                if (!hole) continue;
                bool onFace = false;
                // On InstruW, dials is false, so any inner hole fails whether or not it lies near
                // these centres.
                for (double cx : dialX) onFace |= std::hypot(x + 0.5 - cx, y + 0.5 - 81.0) < 65;
                ASSERT_TRUE(dials && onFace) << image->width << ": hole at " << x << "," << y;
            }
        }
    }
}

// Every letter of the title lies in the boxes the title window's layout
// expects, so centring the picture in its narrower panel loses none.
TEST_F(Catalogue, TitleLettersStayInTheirBoxes) {
    // Box edges are inclusive, and yellow counts the exact yellow pixels found in that box.
    struct Box {
        int x0, y0, x1, y1;
        int yellow = 0;
    };
    Box boxes[] = {{57, 46, 463, 118}, {473, 39, 493, 58}, {173, 155, 342, 180}};
    for (int y = 0; y < Title->height; ++y) {
        for (int x = 0; x < Title->width; ++x) {
            const std::uint8_t* p = Title->Row(y) + x * 3;
            // Title is RGB8 at three bytes a pixel, and pure black is the background that no box
            // has to contain.
            if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
            Box* in = nullptr;
            for (Box& b : boxes) {
                // The three boxes do not overlap, so each letter pixel matches at most one box.
                if (x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1) in = &b;
            }
            ASSERT_NE(in, nullptr) << x << "," << y;
            if (p[0] == 255 && p[1] == 255 && p[2] == 51) ++in->yellow;
        }
    }
    // More than 20 yellow pixels in each box shows that every box actually holds lettering, not
    // just some stray pixels.
    for (const Box& b : boxes) EXPECT_GT(b.yellow, 20) << b.x0;
}

}  // namespace
