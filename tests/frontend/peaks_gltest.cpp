#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/state.h"
#include "frontend/peaks.h"
#include "platform/draw2d.h"
#include "platform/gl_fixture.h"
#include "platform/random.h"
#include "platform/toolkit.h"
#include "render/glodd2d.h"
#include "screenshot.h"
#include "scripted_screen.h"

namespace {

using RGB = std::array<int, 3>;
constexpr RGB kSky{120, 160, 200};
constexpr RGB kGreen{0, 180, 0};
constexpr RGB kSea{80, 80, 220};
constexpr RGB kRunway{220, 220, 220};
constexpr RGB kText{220, 220, 0};
// The canvas's place in the dialog's client area.
constexpr int kCanvasX = 50, kCanvasY = 50;
// Where each hill's apex stands across the canvas.
constexpr int kLeftApexX = 240, kRightApexX = 660;

struct Controls {
    Gadget window, left, right, defaults, random, ok;
};

Controls FindControls() {
    Controls c;
    c.ok = FindGadget("OK");
    c.window = WindowOf(c.ok);
    const std::vector<Gadget> sliders = FindSliders(c.window);
    if (sliders.size() == 2) {
        c.left = sliders[0];
        c.right = sliders[1];
    }
    c.defaults = FindGadget("Defaults");
    c.random = FindGadget("Random");
    return c;
}

using Step = ScriptStep<Controls>;

Screen RunPeaks(const std::vector<Step>& steps, const std::function<void(const Controls&)>& exit) {
    return RunSteps(PeakHeights, FindControls, steps, exit);
}

void PressOK(const Controls& c) {
    PressButton(c.ok);
}

RGB At(const Pixmap& shot, int x, int y) {
    return PixelAt(shot, kCanvasX + x, kCanvasY + y);
}

Pixmap Capture() {
    return CaptureWindow(FindControls().window);
}

// The apex of a hill of this setting, 51.2 pixels higher for each unit above
// the ground line at canvas row 264.
double Apex(int setting) {
    return 264 - 51.2 * setting;
}

// True when the preview shows each hill's apex where its setting puts it:
// green just under the apex, sky just over it (an apex above the canvas
// leaves its column green up to the top).
bool ShowsHills(const Pixmap& shot, int left, int right) {
    for (auto [x, setting] : {std::pair{kLeftApexX, left}, std::pair{kRightApexX, right}}) {
        const double apex = Apex(setting);
        if (apex < 0) {
            if (At(shot, x, 0) != kGreen) return false;
            continue;
        }
        if (At(shot, x, static_cast<int>(apex) + 3) != kGreen) return false;
        if (At(shot, x, static_cast<int>(apex) - 3) != kSky) return false;
    }
    return true;
}

// The height texts under the two hills, each 135 x 30 pixels.
std::vector<RGB> TextBox(const Pixmap& shot, int x0) {
    std::vector<RGB> box;
    for (int y = 240; y < 270; ++y) {
        for (int x = x0; x < x0 + 135; ++x) box.push_back(At(shot, x, y));
    }
    return box;
}

int TextPixels(const std::vector<RGB>& box) {
    int n = 0;
    for (const RGB& c : box) n += c == kText;
    return n;
}

class PeakDialog : public DialogTest {
  protected:
    static void SetUpTestSuite() { SetGraphicsDriver(GLOdd2DDriver(), 2); }
    void SetUp() override {
        PE0 = 100;
        SLOPEL = SLOPER = 1;
        DialogTest::SetUp();
    }
};

// The sliders show the settings as they stand, all but an engine below 65
// (a damaged design) resetting both peaks; the first paint raises a stored 0
// to 1 and draws the hills and their heights.
TEST_F(PeakDialog, OpeningShowsTheSettingsAndThePreviewDrawsThem) {
    struct Case {
        const char* what;
        int engine, left, right;
        int leftSlider, rightSlider;  // at the opening
        int leftShown, rightShown;    // stored after the first paint, and drawn
    };
    const Case cases[] = {
        {"3 and 2", 100, 3, 2, 3, 2, 3, 2},
        {"damaged design", 64, 3, 2, 1, 1, 1, 1},
        {"right peak 0 from the file", 65, 2, 0, 2, 0, 2, 1},
        {"left peak 6 from the file", 100, 6, 4, 6, 4, 6, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PE0 = static_cast<Byte>(k.engine);
        SLOPEL = static_cast<Byte>(k.left);
        SLOPER = static_cast<Byte>(k.right);
        const std::vector<Step> steps = {
            {"first paint",
             {},
             [] { return true; },
             [&](const Controls& c) {
                 EXPECT_TRUE(ShowsHills(Capture(), k.leftShown, k.rightShown));
                 EXPECT_EQ(SliderValue(c.left), k.leftSlider);
                 EXPECT_EQ(SliderValue(c.right), k.rightSlider);
                 EXPECT_EQ(SLOPEL, k.leftShown);
                 EXPECT_EQ(SLOPER, k.rightShown);
                 EXPECT_EQ(PE0, k.engine);
                 const Pixmap shot = Capture();
                 const auto leftText = TextBox(shot, 170), rightText = TextBox(shot, 600);
                 EXPECT_GT(TextPixels(leftText), 150);
                 EXPECT_GT(TextPixels(rightText), 150);
                 // "1000 feet" under both hills looks the same on both sides.
                 EXPECT_EQ(leftText == rightText, k.leftShown == k.rightShown);
             },
             true},
        };
        EXPECT_EQ(RunPeaks(steps, PressOK), Screen::Title);
    }
}

// The land around the hills: sky over all, the ground band hiding the hills'
// feet, the sea marks at both ends and the runway mark on the band.
TEST_F(PeakDialog, PreviewDrawsSkyGroundSeaAndRunway) {
    SLOPEL = 3;
    SLOPER = 2;
    Pixmap shot;
    const std::vector<Step> steps = {
        {"first paint", {}, [] { return true; }, [&](const Controls&) { shot = Capture(); }, true},
    };
    RunPeaks(steps, PressOK);
    ASSERT_FALSE(shot.Empty());
    struct Probe {
        const char* what;
        int x, y;
        RGB want;
    };
    const Probe probes[] = {
        {"sky", 450, 10, kSky},
        {"sky right of the runway", 470, 200, kSky},
        {"left hill", 240, 200, kGreen},
        {"right hill", 660, 200, kGreen},
        {"ground band", 100, 262, kGreen},
        {"ground band's lower edge", 100, 275, kGreen},
        {"sky under the band", 100, 278, kSky},
        {"left sea", 15, 270, kSea},
        {"left sea's upper edge", 15, 264, kSea},
        {"right sea", 885, 263, kSea},
        {"runway", 465, 262, kRunway},
        {"band under the runway", 465, 270, kGreen},
        {"sky left of the left hill", 35, 255, kSky},
    };
    for (const Probe& p : probes) EXPECT_EQ(At(shot, p.x, p.y), p.want) << p.what;
}

// Each slider stores its value at once, a knob pulled down to 0 springs back
// to 1; Defaults gives 1 and 1; Random draws the left peak, then the right,
// each from 1 to 4.
TEST_F(PeakDialog, SlidersDefaultsAndRandomSetThePeaks) {
    auto slide = [](Gadget Controls::*slider, int value) {
        return [=](const Controls& c) { SlideTo(c.*slider, value); };
    };
    auto defaults = [](const Controls& c) { PressButton(c.defaults); };
    auto shows = [](int left, int right) {
        return [=](const Controls& c) {
            EXPECT_EQ(SLOPEL, left);
            EXPECT_EQ(SLOPER, right);
            EXPECT_EQ(SliderValue(c.left), left);
            EXPECT_EQ(SliderValue(c.right), right);
            EXPECT_TRUE(ShowsHills(Capture(), left, right));
        };
    };
    std::vector<Step> steps = {
        {"left to 4", slide(&Controls::left, 4), [] { return SLOPEL == 4; }, shows(4, 1), true},
        {"right to 3", slide(&Controls::right, 3), [] { return SLOPER == 3; }, shows(4, 3), true},
        {"left to 0", slide(&Controls::left, 0), [] { return SLOPEL == 1; }, shows(1, 3), true},
        {"right to 4", slide(&Controls::right, 4), [] { return SLOPER == 4; }, shows(1, 4), true},
        {"Defaults", defaults, [] { return SLOPER == 1; }, shows(1, 1), true},
    };
    std::set<int> lefts, rights;
    for (int seed = 0; seed < 40; ++seed) {
        SeedRnd(seed);
        const int left = Rand(1, 4);
        const int right = Rand(1, 4);
        lefts.insert(left);
        rights.insert(right);
        steps.push_back({"Random, seed " + std::to_string(seed),
                         [seed](const Controls& c) {
                             // Out of reach of a draw, so the press shows.
                             SLOPEL = SLOPER = 9;
                             SeedRnd(seed);
                             PressButton(c.random);
                         },
                         [] { return SLOPEL != 9 && SLOPER != 9; },
                         [=](const Controls& c) {
                             EXPECT_EQ(SLOPEL, left);
                             EXPECT_EQ(SLOPER, right);
                             EXPECT_EQ(SliderValue(c.left), left);
                             EXPECT_EQ(SliderValue(c.right), right);
                         }});
    }
    EXPECT_EQ(lefts.size(), 4u);
    EXPECT_EQ(rights.size(), 4u);
    EXPECT_EQ(RunPeaks(steps, PressOK), Screen::Title);
}

// Nothing but OK leads back to the title window: the close box and a
// terminate request end the program, and Escape does nothing.
TEST_F(PeakDialog, OkLeadsBackAndEveryOtherWayOutShutsDown) {
    for (const auto& k : DialogExits<Controls>()) {
        const std::vector<Step> steps = {
            {"Escape",
             [](const Controls& c) { SendKey(c.window, ScriptKey::Escape); },
             [] { return true; },
             {}},
        };
        EXPECT_EQ(RunPeaks(steps, k.exit), k.next) << k.what;
        EXPECT_EQ(CountLiveWindows(), 0) << k.what;
    }
}

TEST_F(PeakDialog, Screenshot) {
    SLOPEL = 3;
    SLOPER = 2;
    Pixmap shot;
    const std::vector<Step> steps = {
        {"painted",
         {},  // Once the window around the canvas has had turns to draw too.
         [] { return Paints().count > 0 && Paints().waitsSince >= 10; },
         [&](const Controls&) { shot = Capture(); }},
    };
    RunPeaks(steps, PressOK);
    ASSERT_EQ(shot.width, 1000);
    WriteScreenshotPng("peaks_dialog.png", shot);
}

}  // namespace
