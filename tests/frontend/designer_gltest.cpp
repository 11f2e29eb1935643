/*
 * Drives the plane designer dialog (BuildPlane) through scripted steps and checks the shared
 * design globals COLB, PB0, PE0, PW0, PT0 and WINGS. Each step names itself and gives an action on
 * the controls (or none), a condition to wait for, and checks on the controls FindControls
 * located. A repaint is detected by replacing NavPlane with an empty image first (ForgetSprite)
 * and then waiting until Painted sees pixels in it again. SetDesign and ForgetSprite must run
 * before the dialog opens, because the opening reads the design. The run ends with an exit action,
 * and OK leads back to Screen::Title.
 */
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/images.h"
#include "core/state.h"
#include "frontend/designer.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/gl_fixture.h"
#include "platform/random.h"
#include "platform/toolkit.h"
#include "render/glodd2d.h"
#include "saved_pictures.h"
#include "screenshot.h"
#include "scripted_screen.h"

namespace {

using Colour = std::array<Byte, 3>;

// The dialog's controls as the player finds them.
struct Controls {
    Gadget window;
    Gadget red, green, blue, body, engine, wing, tail;
    Gadget one, two, defaults, random, ok;
};

// Every control is found from the OK button's window. The sliders are taken in window order (red,
// green, blue, then body, engine, wing and tail sizes) only when exactly seven are found. Any
// other count leaves them default-constructed.
Controls FindControls() {
    Controls c;
    c.ok = FindGadget("OK");
    c.window = WindowOf(c.ok);
    const std::vector<Gadget> sliders = FindSliders(c.window);
    if (sliders.size() == 7) {
        c.red = sliders[0];
        c.green = sliders[1];
        c.blue = sliders[2];
        c.body = sliders[3];
        c.engine = sliders[4];
        c.wing = sliders[5];
        c.tail = sliders[6];
    }
    c.one = FindGadget(" One");
    c.two = FindGadget(" Two");
    c.defaults = FindGadget("Defaults");
    c.random = FindGadget("Random");
    return c;
}

using Step = ScriptStep<Controls>;

// RunSteps opens BuildPlane, runs the steps against freshly found controls, then calls exit and
// returns the screen the dialog led to.
Screen RunDesigner(const std::vector<Step>& steps,
                   const std::function<void(const Controls&)>& exit) {
    return RunSteps(BuildPlane, FindControls, steps, exit);
}

void PressOK(const Controls& c) {
    PressButton(c.ok);
}

// The order matches both the Controls fields and the want arrays built in the tests.
std::array<int, 7> SliderValues(const Controls& c) {
    return {SliderValue(c.red),    SliderValue(c.green), SliderValue(c.blue), SliderValue(c.body),
            SliderValue(c.engine), SliderValue(c.wing),  SliderValue(c.tail)};
}

// The sizes and wing count are narrowed to Byte, so callers pass only values from 0 to 255.
void SetDesign(Colour body, int b, int e, int w, int t, int wings) {
    COLB = body;
    PB0 = static_cast<Byte>(b);
    PE0 = static_cast<Byte>(e);
    PW0 = static_cast<Byte>(w);
    PT0 = static_cast<Byte>(t);
    WINGS = static_cast<Byte>(wings);
}

// Empties the sprite, so the next paint shows by grabbing it again.
void ForgetSprite() {
    NavPlane = CreateImage(512, 128, 1, 15);
}
// A non-empty first frame means the dialog has drawn into the sprite since the last ForgetSprite.
bool Painted() {
    return !NavPlane->Pixels(0).Empty();
}

class DesignDialog : public DialogTest {
  protected:
    // pictures_ is filled before LoadAircraftImages, so it holds the pictures as they stood before
    // the suite loaded its own. The driver is set last, after the images are in place.
    static void SetUpTestSuite() {
        pictures_.emplace();
        RegisterEmbeddedFiles();
        SetMaskColor(0, 0, 0);
        AutoMidHandle(true);
        CreateWorkImages();
        LoadAircraftImages();
        SetGraphicsDriver(GLOdd2DDriver(), 2);
    }
    static void TearDownTestSuite() { pictures_.reset(); }
    // Each test starts from one known design and an empty sprite before DialogTest::SetUp runs.
    void SetUp() override {
        SetDesign({40, 90, 160}, 100, 100, 100, 100, 1);
        ForgetSprite();
        DialogTest::SetUp();
    }

    // The pictures before the suite loaded its own.
    static inline std::optional<SavedPictures> pictures_;
};

// The dialog opens on the design as it stands; only an engine below 65, which
// only a damaged preferences file gives, starts the design afresh, and even
// then the wing count stays.
TEST_F(DesignDialog, OpeningShowsTheDesignAndResetsOnlyAnEngineBelowRange) {
    // shownColour and shownSizes are what the sliders and globals hold at the opening.
    // colourAfterPaint is COLB after the first paint.
    struct Case {
        const char* what;
        Colour body;
        int b, e, w, t, wings;
        Colour shownColour;
        std::array<int, 4> shownSizes;  // body, engine, wing, tail
        bool one;
        Colour colourAfterPaint;
    };
    // With engine 64 the design resets to {0, 0, 255} and all sizes 100, but the two-wing setting
    // stays. The paint then raises each colour component below 2 to 2: {0, 0, 255} becomes {2, 2,
    // 255} and {0, 1, 255} becomes {2, 2, 255}, while {30, 40, 50} stays as it is.
    const Case cases[] = {
        {"engine 64, two wings",
         {30, 40, 50},
         120,
         64,
         90,
         80,
         2,
         {0, 0, 255},
         {100, 100, 100, 100},
         false,
         {2, 2, 255}},
        {"engine 65, body 64",
         {30, 40, 50},
         64,
         65,
         90,
         80,
         1,
         {30, 40, 50},
         {64, 65, 90, 80},
         true,
         {30, 40, 50}},
        {"standard",
         {0, 1, 255},
         100,
         100,
         100,
         100,
         1,
         {0, 1, 255},
         {100, 100, 100, 100},
         true,
         {2, 2, 255}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetDesign(k.body, k.b, k.e, k.w, k.t, k.wings);
        ForgetSprite();
        const std::vector<Step> steps = {
            {"opening",
             {},
             [] { return true; },
             [&](const Controls& c) {
                 const std::array<int, 7> want = {
                     k.shownColour[0], k.shownColour[1], k.shownColour[2], k.shownSizes[0],
                     k.shownSizes[1],  k.shownSizes[2],  k.shownSizes[3]};
                 EXPECT_EQ(SliderValues(c), want);
                 EXPECT_EQ(COLB, k.shownColour);
                 EXPECT_EQ((std::array<int, 4>{PB0, PE0, PW0, PT0}), k.shownSizes);
                 EXPECT_EQ(WINGS, k.wings);
                 EXPECT_EQ(ButtonState(c.one), k.one);
                 EXPECT_EQ(ButtonState(c.two), !k.one);
             }},
            {"first paint",
             {},
             Painted,
             [&](const Controls& c) {
                 EXPECT_EQ(COLB, k.colourAfterPaint);
                 // The paint changes only the stored colour; the red slider still shows the value
                 // from the opening.
                 EXPECT_EQ(SliderValue(c.red), k.shownColour[0]);
             }},
        };
        EXPECT_EQ(RunDesigner(steps, PressOK), Screen::Title);
    }
}

// Each control sets its own field at once and asks for a repaint: colours
// as they are, sizes snapped while the slider stays where it was left, the
// wing buttons exclusive, Defaults the standard design and Random a drawn one.
TEST_F(DesignDialog, EachControlSetsItsFieldAndRepaints) {
    // The sprite is emptied just before the change, so the step's Painted() sees only the repaint
    // that this change causes.
    auto slide = [](Gadget Controls::*slider, int value) {
        return [=](const Controls& c) {
            ForgetSprite();
            SlideTo(c.*slider, value);
        };
    };
    auto press = [](Gadget Controls::*button) {
        return [=](const Controls& c) {
            ForgetSprite();
            PressButton(c.*button);
        };
    };
    auto sliderShows = [](Gadget Controls::*slider, int value) {
        return [=](const Controls& c) { EXPECT_EQ(SliderValue(c.*slider), value); };
    };
    // A fixed seed keeps the Random step's draw the same on every run.
    SeedRnd(11);
    // The sizes snap while the slider keeps its place: 67 stores 65, 68 stores 70, 72 stores 70
    // and 133 stores 135. Green set to 0 stores 0 at once, and the next paint raises it to 2.
    const std::vector<Step> steps = {
        {"red to 77", slide(&Controls::red, 77), [] { return COLB[0] == 77 && Painted(); },
         sliderShows(&Controls::red, 77)},
        {"green to 0", slide(&Controls::green, 0), [] { return COLB[1] == 0; },
         sliderShows(&Controls::green, 0)},
        {"the paint raises green",
         {},
         Painted,
         [](const Controls& c) {
             EXPECT_EQ(COLB[1], 2);
             EXPECT_EQ(SliderValue(c.green), 0);
         }},
        {"blue to 255",
         slide(&Controls::blue, 255),
         [] { return COLB[2] == 255 && Painted(); },
         {}},
        {"body to 67", slide(&Controls::body, 67), [] { return PB0 == 65 && Painted(); },
         sliderShows(&Controls::body, 67)},
        {"engine to 68", slide(&Controls::engine, 68), [] { return PE0 == 70 && Painted(); },
         sliderShows(&Controls::engine, 68)},
        {"wing to 72", slide(&Controls::wing, 72), [] { return PW0 == 70 && Painted(); },
         sliderShows(&Controls::wing, 72)},
        {"wing to 133", slide(&Controls::wing, 133), [] { return PW0 == 135 && Painted(); },
         sliderShows(&Controls::wing, 133)},
        {"tail to 135", slide(&Controls::tail, 135), [] { return PT0 == 135 && Painted(); }, {}},
        {"Two", press(&Controls::two), [] { return WINGS == 2 && Painted(); },
         [](const Controls& c) {
             EXPECT_TRUE(ButtonState(c.two));
             EXPECT_FALSE(ButtonState(c.one));
         }},
        {"One", press(&Controls::one), [] { return WINGS == 1 && Painted(); },
         [](const Controls& c) {
             EXPECT_TRUE(ButtonState(c.one));
             EXPECT_FALSE(ButtonState(c.two));
         }},
        {"One again", press(&Controls::one), [] { return Painted(); },
         [](const Controls& c) {
             EXPECT_EQ(WINGS, 1);
             EXPECT_FALSE(ButtonState(c.two));
             EXPECT_EQ((std::array<int, 4>{PB0, PE0, PW0, PT0}),
                       (std::array<int, 4>{65, 70, 135, 135}));
         }},
        {"Two before Defaults", press(&Controls::two), [] { return WINGS == 2 && Painted(); }, {}},
        {"Defaults", press(&Controls::defaults), [] { return WINGS == 1 && COLB[0] == 0; },
         [](const Controls& c) {
             EXPECT_EQ(COLB, (Colour{0, 0, 255}));
             EXPECT_EQ((std::array<int, 4>{PB0, PE0, PW0, PT0}),
                       (std::array<int, 4>{100, 100, 100, 100}));
             EXPECT_EQ(SliderValues(c), (std::array<int, 7>{0, 0, 255, 100, 100, 100, 100}));
             EXPECT_TRUE(ButtonState(c.one));
             EXPECT_FALSE(ButtonState(c.two));
         }},
        {"the paint after Defaults",
         {},
         Painted,
         [](const Controls& c) {
             EXPECT_EQ(COLB, (Colour{2, 2, 255}));
             EXPECT_EQ(SliderValue(c.red), 0);
         }},
        {"Random", press(&Controls::random), [] { return COLB[2] != 255 && Painted(); },
         [](const Controls& c) {
             EXPECT_EQ(SliderValues(c),
                       (std::array<int, 7>{COLB[0], COLB[1], COLB[2], PB0, PE0, PW0, PT0}));
             EXPECT_EQ(ButtonState(c.one), WINGS == 1);
             EXPECT_EQ(ButtonState(c.two), WINGS == 2);
         }},
    };
    EXPECT_EQ(RunDesigner(steps, PressOK), Screen::Title);
}

// Nothing but OK leads back to the title window: the close box and a
// terminate request end the program, and Escape does nothing.
TEST_F(DesignDialog, OkLeadsBackAndEveryOtherWayOutShutsDown) {
    // Escape is sent first and must change nothing. Then each exit runs, the screen that follows
    // is compared, and no window may be left open.
    for (const auto& k : DialogExits<Controls>()) {
        const std::vector<Step> steps = {
            {"Escape",
             [](const Controls& c) { SendKey(c.window, ScriptKey::Escape); },
             [] { return true; },
             {}},
        };
        EXPECT_EQ(RunDesigner(steps, k.exit), k.next) << k.what;
        EXPECT_EQ(CountLiveWindows(), 0) << k.what;
    }
}

// The screenshot is written only after the capture has the expected 1000-pixel width.
TEST_F(DesignDialog, ScreenshotsOfThreeDesigns) {
    struct Case {
        const char* file;
        Colour body;
        int b, e, w, t, wings;
    };
    const Case cases[] = {
        {"designer_standard.png", {0, 0, 255}, 100, 100, 100, 100, 1},
        {"designer_large_biplane.png", {200, 40, 30}, 135, 135, 135, 135, 2},
        {"designer_small_monoplane.png", {240, 220, 60}, 65, 65, 65, 65, 1},
    };
    for (const Case& k : cases) {
        SetDesign(k.body, k.b, k.e, k.w, k.t, k.wings);
        ForgetSprite();
        Pixmap shot;
        const std::vector<Step> steps = {
            {"painted",
             {},
             // Once the window around the canvas has had turns to draw too.
             [] { return Painted() && Paints().waitsSince >= 10; },
             [&](const Controls& c) { shot = CaptureWindow(c.window); }},
        };
        RunDesigner(steps, PressOK);
        ASSERT_EQ(shot.width, 1000) << k.file;
        WriteScreenshotPng(k.file, shot);
    }
}

}  // namespace
