// The pictures whose frames are drawn side by side, the hill panorama, the
// volcanoes, the carrier and the clouds, as a player sees them: at every
// joint between two frames the colour must run on as it does between any two
// neighbouring columns of the picture, with no break where one frame ends and
// the next begins. Each scene is one world pass on the real display, saved as
// a PNG in the test's working directory (build/tests) to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "assets/world_images.h"
#include "core/flight.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/zoom.h"
#include "flight/sortie.h"
#include "flight/terrain.h"
#include "game_state.h"
#include "platform/collision.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/random.h"
#include "screenshot.h"
#include "world/world_pass.h"

namespace {

// A strip of frames as the world pass draws it: frame 0's top-left corner on
// the screen, the scale, and which frames were drawn.
struct DrawnStrip {
    const TImage* image = nullptr;
    float left = 0, top = 0;
    float scaleX = 1, scaleY = 1;
    int firstFrame = 0, lastFrame = 0;
};

// Screen rows to look at: the world view above the sea line, less the rows
// around the player's aircraft.
struct Rows {
    int top = 0, bottom = 0;          // rows [top, bottom)
    int skipTop = 0, skipBottom = 0;  // rows [skipTop, skipBottom) are left out
};

// Whether screen pixel (x, y) shows the inside of the picture: the texel it
// falls on and its eight neighbours, in the picture the frames were cut
// from, are all opaque, so the screen shows the picture and not what lies
// behind its outline.
bool Inside(const DrawnStrip& s, int x, int y) {
    const TImage& image = *s.image;
    const int u = static_cast<int>(std::floor((static_cast<float>(x) + 0.5f - s.left) / s.scaleX));
    const int v = static_cast<int>(std::floor((static_cast<float>(y) + 0.5f - s.top) / s.scaleY));
    for (int dv = -1; dv <= 1; ++dv) {
        for (int du = -1; du <= 1; ++du) {
            const int pu = u + du, pv = v + dv;
            if (pv < 0 || pv >= image.height || pu < s.firstFrame * image.width ||
                pu >= (s.lastFrame + 1) * image.width) {
                return false;
            }
            const Pixmap& p = image.Pixels(pu / image.width);
            if (p.Row(pv)[(pu % image.width) * 4 + 3] != 255) return false;
        }
    }
    return true;
}

// The mean colour step between screen columns x and x + 1, the sum of the
// three channels' differences, over the rows where both show the picture's
// inside; negative when too few rows do.
double ColumnStep(const Pixmap& shot, const DrawnStrip& s, const Rows& rows, int x) {
    double sum = 0;
    int count = 0;
    for (int y = std::max(rows.top, 0); y < std::min(rows.bottom, shot.height); ++y) {
        if (y >= rows.skipTop && y < rows.skipBottom) continue;
        if (!Inside(s, x, y) || !Inside(s, x + 1, y)) continue;
        const std::uint8_t* a = shot.Row(y) + x * 3;
        for (int c = 0; c < 3; ++c) sum += std::abs(a[c] - a[c + 3]);
        ++count;
    }
    constexpr int kFewestRows = 16;
    return count >= kFewestRows ? sum / count : -1;
}

struct JointSteps {
    double shown = 0;  // the share of the pixels looked at that are not the sky
    int joints = 0;
    double worst = 0;  // the largest joint step over the median step
    double mean = 0;   // the mean joint step over the median step
};

// Every joint of the strip on the screen against the median step between
// neighbouring columns of the same rows, from the middle of the first frame
// drawn to the middle of the last.
JointSteps MeasureJoints(const Pixmap& shot, const DrawnStrip& s, const Rows& rows) {
    const float frameWidth = s.scaleX * static_cast<float>(s.image->width);
    const float from = s.left + frameWidth * (static_cast<float>(s.firstFrame) + 0.5f);
    const float to = s.left + frameWidth * (static_cast<float>(s.lastFrame) + 0.5f);
    const int first = std::max(static_cast<int>(std::ceil(from)), 0);
    const int last = std::min(static_cast<int>(std::floor(to)), shot.width) - 2;
    std::vector<double> steps;
    for (int x = first; x <= last; ++x) {
        const double step = ColumnStep(shot, s, rows, x);
        if (step >= 0) steps.push_back(step);
    }
    JointSteps out;
    if (steps.size() < 16) return out;
    int sky = 0, looked = 0;
    for (int y = std::max(rows.top, 0); y < std::min(rows.bottom, shot.height); ++y) {
        if (y >= rows.skipTop && y < rows.skipBottom) continue;
        for (int x = first; x <= last; ++x) {
            if (!Inside(s, x, y)) continue;
            const std::uint8_t* p = shot.Row(y) + x * 3;
            sky += p[0] == 175 && p[1] == 185 && p[2] == 245;
            ++looked;
        }
    }
    out.shown = 1 - static_cast<double>(sky) / looked;
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    // Never below half a level: a step of less than one level between two
    // columns does not show, and a faint picture's steps are mostly rounding.
    const double median = std::max(steps[steps.size() / 2], 0.5);
    double total = 0;
    for (int f = s.firstFrame + 1; f <= s.lastFrame; ++f) {
        // The first column whose centre the right-hand frame covers.
        const float joint = s.left + frameWidth * static_cast<float>(f);
        const int right = static_cast<int>(std::ceil(joint - 0.5f));
        if (right - 1 < first || right - 1 > last) continue;
        const double step = ColumnStep(shot, s, rows, right - 1);
        if (step < 0) continue;
        out.worst = std::max(out.worst, step / median);
        total += step / median;
        ++out.joints;
    }
    if (out.joints > 0) out.mean = total / out.joints;
    return out;
}

// The joints' mean step may be at most twice the median step. Not each
// joint's: where the picture itself has an edge on a cut (the carrier's hull
// plating, a few of the photograph's cuts) that joint's step is the
// picture's, up to twice the median and more.
constexpr double kMostJointStep = 2.0;

// Prints the figures and checks them: the picture was there to measure, at
// least two of its joints were in view, and they do not show.
void ExpectSeamless(const std::string& what, const JointSteps& j) {
    std::printf("%-16s %2d joints, joint step / median step: worst %5.2f, mean %5.2f\n",
                what.c_str(), j.joints, j.worst, j.mean);
    EXPECT_GT(j.shown, 0.99) << what;
    EXPECT_GE(j.joints, 2) << what;
    EXPECT_LE(j.mean, kMostJointStep) << what;
}

class FrameJoints : public ::testing::Test {
  protected:
    // The near cloud a scene places.
    static constexpr int kCloud = 16;

    static void SetUpTestSuite() {
        suiteState_.emplace();
        StartUp();
        GW = 1920;
        GH = 1080;
        Gdepth = 24;
        GG = 0.5f;
        START = 1;
        ASSERT_TRUE(EnterFlight());
    }
    void TearDown() override {
        // The outlines a scene left point into pictures that a later
        // suite's start-up replaces.
        ResetCollisions(0);
    }
    static void TearDownTestSuite() {
        EndGraphics();
        suiteState_.reset();
    }

    // The sortie as it starts, at the zoom, held still.
    static void Sortie(int sortie, float zoom) {
        START = static_cast<Byte>(sortie);
        OPTS = static_cast<Byte>((sortie + 9) / 10);
        GG = zoom;
        GainAdjust();
        AtollPatch(OPTS);
        SeedRnd(sortie);
        Starting();
        PAUSE = 1;
        // As the first flight step finds them, whatever an earlier flight left.
        OCEAN = XX[0] > 42240 && XX[0] < 126720 ? 1 : 0;
        YOG = 0;
    }

    // The player in level flight at (x, altitude) over the sea.
    static void OverTheSea(float x, float altitude) {
        XX[0] = x;
        YY[0] = -altitude;
        RR[0] = 0;
        XAd[0] = 150;
        OCEAN = 1;
        XO[0] = static_cast<float>(GWH);
        YG = 0;
        YOG = 0;
    }

    // One world pass over the sky colour, saved under `name`.
    static Pixmap Shot(const std::string& name) {
        SetViewport(0, 0, GW, GH);
        SetRotation(0);
        Cls();
        DrawTop();
        Pixmap shot = GrabPixmap(0, 0, GW, GH);
        WriteScreenshotPng("joints_" + name + ".png", shot);
        Flip(1);
        return shot;
    }

    // The world view above the sea line, less the rows within `reach` of
    // the player's aircraft.
    static Rows WorldView(float reach) {
        Rows r;
        r.bottom = std::min(GH - 169, static_cast<int>(YOS) - 2);
        r.skipTop = static_cast<int>(YO[0] - reach);
        r.skipBottom = static_cast<int>(YO[0] + reach);
        return r;
    }

    // The panorama as the backdrop lays it: frame k's handle, the middle of
    // its bottom edge, GG (500k - 3200) px right of a quarter of the
    // player's screen x less a sixteenth of the view's scroll, on the row two
    // pixels above the instrument strip, sunk by a quarter of the world's
    // shift; frames whose handle lies a quarter screen beyond an edge are
    // not drawn.
    static DrawnStrip Panorama() {
        const int scroll =
            XOS <= 147840 ? static_cast<int>(XOS) : static_cast<int>(XOS - 168960.0f);
        const float offset = 0.25f * (XO[0] - static_cast<float>(scroll) * GG);
        const float scale = 10 * GG;
        DrawnStrip s{Nelson.get(),
                     offset - 3200 * GG - 25 * scale,
                     static_cast<float>(GH - 170) + 0.25f * (YG - YOG) - 120 * scale,
                     scale,
                     scale,
                     39,
                     0};
        for (int k = 0; k < 40; ++k) {
            const float x = offset + GG * static_cast<float>(500 * k - 3200);
            if (x > -0.25f * static_cast<float>(GW) && x < 1.25f * static_cast<float>(GW)) {
                s.firstFrame = std::min(s.firstFrame, k);
                s.lastFrame = std::max(s.lastFrame, k);
            }
        }
        return s;
    }

    // Volcano group i: its base at world x 47520 + 10560 i, scrolled at half
    // the ground's rate, standing on the row above the instrument strip
    // shifted with the world, at 3 GG plus a quarter GG for each group from
    // the middle one.
    static DrawnStrip VolcanoGroup(int i) {
        const float scale = GG * (3 + 0.25f * static_cast<float>(std::abs(i - 4)));
        const float x = (static_cast<float>(47520 + 10560 * i) - XOS) * 2 * GG;
        return {Volcano.get(),
                x,
                static_cast<float>(GH - 170) + YG + 3 - 252 * scale,
                scale,
                scale,
                0,
                3};
    }

    // The carrier: its stern at world x 84480, its waterline on the sea
    // line, at 4.4 GG.
    static DrawnStrip TheCarrier() {
        const float scale = 4.4f * GG;
        return {Carrier.get(), (84480 - XOS) * 4 * GG, YOS - 156 * scale, scale, scale, 0, 7};
    }

    // A near cloud: its four frames each centred GG (XCL + 256 CloudW j) px
    // right of the player's aircraft and GG YCL px below it.
    static DrawnStrip NearCloud(int k) {
        const float sx = GG * CloudW[k], sy = GG * CloudH[k];
        return {Cloudy.get(),
                XO[0] + GG * XCL[k] - 128 * sx,
                YO[0] + GG * YCL[k] - 128 * sy,
                sx,
                sy,
                0,
                3};
    }

    // Puts near cloud k, solid, with frame 0's top-left corner at (x, y).
    static void PlaceNearCloud(int k, float x, float y, float width, float height) {
        CloudW[k] = width;
        CloudH[k] = height;
        CloudA[k] = 1;
        XCL[k] = (x - XO[0]) / GG + 128 * width;
        YCL[k] = (y - YO[0]) / GG + 128 * height;
    }

  private:
    // What the suite's start-up and each scene write, put back for the
    // tests that follow.
    static inline std::optional<SavedGameState> suiteState_;
    SavedGameState savedState_;
};

TEST_F(FrameJoints, TheHillPanoramaOverTheRunwayRunsOnAcrossItsFrames) {
    for (const float zoom : {0.5f, 0.75f, 1.25f}) {
        Sortie(1, zoom);
        const std::string name = "panorama_" + std::to_string(static_cast<int>(zoom * 100));
        const Pixmap shot = Shot(name);
        ExpectSeamless(name, MeasureJoints(shot, Panorama(), WorldView(60 * zoom)));
    }
}

TEST_F(FrameJoints, TheVolcanoesOnTheSeaHorizonRunOnAcrossTheirFrames) {
    Sortie(1, 1.25f);
    // The middle group's first two joints in the view.
    OverTheSea(90192, 50);
    const Pixmap shot = Shot("volcano_125");
    ExpectSeamless("volcano_125", MeasureJoints(shot, VolcanoGroup(4), WorldView(60 * GG)));
}

// The cloud's quarters are drawn stretched, here 3.125 times across.
TEST_F(FrameJoints, AHighCloudRunsOnAcrossItsQuarters) {
    Sortie(1, 1.25f);
    // High enough for the clouds to show at full strength.
    OverTheSea(90192, 3000);
    Shot("settle");
    PlaceNearCloud(kCloud, -200, 20, 2.5f, 1.875f);
    const Pixmap shot = Shot("cloud_125");
    ExpectSeamless("cloud_125", MeasureJoints(shot, NearCloud(kCloud), WorldView(60 * GG)));
}

TEST_F(FrameJoints, TheCarrierRunsOnAcrossItsFrames) {
    Sortie(15, 1.25f);
    OCEAN = 1;  // as the first flight step finds it
    // The camera settles on the aircraft on the catapult.
    for (int pass = 0; pass < 30; ++pass) {
        SetRotation(0);
        DrawTop();
    }
    const Pixmap shot = Shot("carrier_125");
    ExpectSeamless("carrier_125", MeasureJoints(shot, TheCarrier(), WorldView(60 * GG)));
}

}  // namespace
