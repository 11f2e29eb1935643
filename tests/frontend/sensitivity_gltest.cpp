/*
 * Runs the keyboard and mouse sensitivity dialog, Adjustments, through scripted steps from
 * RunSteps. At each wait FindControls looks up the window, labels, sliders and buttons again. A
 * step acts on them, waits until its condition on Kkeyrp, Kmouse or Kscrol (or the window being
 * shown) holds, then checks the globals, value labels and slider positions. The fixture sets all
 * three settings to 4 before DialogTest starts the waking timer, and DialogTest's teardown expects
 * no window left. The tests cover layout and looks, holding slider settings to 2..8, values loaded
 * outside that range, each way out, and screenshots.
 */
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "core/state.h"
#include "frontend/sensitivity.h"
#include "platform/toolkit.h"
#include "screenshot.h"
#include "scripted_screen.h"

namespace {

using RGB = std::array<int, 3>;
constexpr RGB kBackground{120, 160, 200};
constexpr RGB kYellow{255, 255, 0};

// The dialog's gadgets: its labels in the order they are made (heading,
// three captions, three value labels), its sliders and buttons.
struct Controls {
    Gadget window, defaults, ok;
    std::vector<Gadget> labels, sliders;
    // The value labels are the last three of the seven labels, so row r is label 4 + r. If the
    // count is wrong, Value and Slider return an empty Gadget rather than read past the vector,
    // and the size checks fail instead.
    Gadget Value(int row) const { return labels.size() == 7 ? labels[4 + row] : Gadget{}; }
    Gadget Slider(int row) const { return sliders.size() == 3 ? sliders[row] : Gadget{}; }
};

Controls FindControls() {
    Controls c;
    c.ok = FindGadget("OK");
    c.window = WindowOf(c.ok);
    // Labels come back in creation order, which the layout test's table and Value both rely on.
    c.labels = FindLabels(c.window);
    c.sliders = FindSliders(c.window);
    c.defaults = FindGadget("Defaults");
    return c;
}

using Step = ScriptStep<Controls>;

Screen RunAdjustments(const std::vector<Step>& steps,
                      const std::function<void(const Controls&)>& exit) {
    return RunSteps(Adjustments, FindControls, steps, exit);
}

void PressOK(const Controls& c) {
    // Used as the `exit` of most runs; the dialog should then return Screen::Title.
    EXPECT_TRUE(PressButton(c.ok)) << "OK";
}

// The dialog's window is on the screen, so the player can act on it.
bool Shown() {
    // Serves as the first step's `handled` check, so no step acts before the window is visible.
    return !GadgetHidden(WindowOf(FindGadget("OK")));
}

// A drag of a slider's knob from its middle to `x`, in the window.
std::function<void(const Controls&)> DragTo(int row, int x) {
    return [=](const Controls& c) {
        // Starts at the centre of the slider's box, where the knob lies at the setting 4 each test
        // opens with. The drag stays on the box's middle row.
        const GadgetBox box = GadgetPlacement(c.Slider(row));
        const int y = box.y + box.h / 2;
        MouseDrag(c.window, box.x + box.w / 2, y, x, y);
    };
}

std::function<void(const Controls&)> Shows(std::array<int, 3> settings,
                                           std::array<int, 3> sliders) {
    // Checks each row's setting, its label text from SensitivityText, and the slider's position.
    // The settings and slider arrays differ only when the toolkit reports a value outside 2..8.
    return [=](const Controls& c) {
        const std::array<Byte, 3> now = {Kkeyrp, Kmouse, Kscrol};
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(now[row], settings[row]) << "row " << row;
            EXPECT_EQ(GadgetText(c.Value(row)), SensitivityText(settings[row])) << "row " << row;
            EXPECT_EQ(SliderValue(c.Slider(row)), sliders[row]) << "row " << row;
        }
    };
}

class SensitivityDialog : public DialogTest {
  protected:
    void SetUp() override {
        // All three start at 4, the value Defaults restores, so the layout test expects "100 %" on
        // each value label.
        Kkeyrp = Kmouse = Kscrol = 4;
        DialogTest::SetUp();
    }
};

TEST_F(SensitivityDialog, EveryGadgetStandsInItsPlaceWithItsTextFontAndColour) {
    struct Place {
        const char* text;
        GadgetBox box;
        int fontSize;
        RGB textColor;
    };
    const RGB plain = {0, 0, 0};
    const Place labels[] = {
        {"Brezlin Keyboard & Mouse", {20, 22, 560, 34}, 20, kYellow},
        {"Arrow Key Sensitivity", {20, 100, 140, 52}, 17, plain},
        {"Mouse/Pad Sensitivity", {20, 200, 140, 52}, 17, plain},
        {"Wheel/Pad Sensitivity", {20, 270, 140, 52}, 17, plain},
        {"100 %", {500, 110, 90, 32}, 17, plain},
        {"100 %", {500, 210, 90, 32}, 17, plain},
        {"100 %", {500, 280, 90, 32}, 17, plain},
    };
    const GadgetBox sliders[] = {{200, 110, 240, 42}, {200, 210, 240, 42}, {200, 280, 240, 42}};
    auto expectBox = [](Gadget g, const GadgetBox& want, const std::string& what) {
        const GadgetBox box = GadgetPlacement(g);
        EXPECT_EQ(box.x, want.x) << what;
        EXPECT_EQ(box.y, want.y) << what;
        EXPECT_EQ(box.w, want.w) << what;
        EXPECT_EQ(box.h, want.h) << what;
        // Within the client area below the title bar.
        EXPECT_LE(box.x + box.w, 590) << what;
        EXPECT_LE(box.y + box.h, 374) << what;
    };
    const std::vector<Step> steps = {
        {"opened",
         {},
         Shown,
         [&](const Controls& c) {
             const GadgetBox window = WindowOnDesktop(c.window);
             // The 600 x 420 window is centred on the desktop, so its corner is half the desktop
             // size less half its own.
             EXPECT_EQ(window.x, GadgetWidth(Desktop()) / 2 - 300);
             EXPECT_EQ(window.y, GadgetHeight(Desktop()) / 2 - 200);
             EXPECT_EQ(window.w, 600);
             EXPECT_EQ(window.h, 420);
             EXPECT_EQ(LooksOf(c.window).color, kBackground);

             ASSERT_EQ(c.labels.size(), std::size(labels));
             for (std::size_t i = 0; i < c.labels.size(); ++i) {
                 const Place& p = labels[i];
                 const std::string what = "label " + std::to_string(i) + " " + p.text;
                 EXPECT_EQ(GadgetText(c.labels[i]), p.text) << what;
                 expectBox(c.labels[i], p.box, what);
                 const GadgetLooks looks = LooksOf(c.labels[i]);
                 EXPECT_EQ(looks.font.type, FontType::SansSerif) << what;
                 EXPECT_EQ(looks.font.size, p.fontSize) << what;
                 EXPECT_EQ(looks.font.style, kFontBold) << what;
                 EXPECT_EQ(looks.textColor, p.textColor) << what;
             }
             ASSERT_EQ(c.sliders.size(), std::size(sliders));
             for (std::size_t i = 0; i < c.sliders.size(); ++i) {
                 expectBox(c.sliders[i], sliders[i], "slider " + std::to_string(i));
             }
             expectBox(c.defaults, {400, 350, 70, 22}, "Defaults");
             expectBox(c.ok, {500, 352, 80, 22}, "OK");
             // A font size of 0 means the button keeps the toolkit's font rather than one the
             // dialog set.
             EXPECT_EQ(LooksOf(c.defaults).font.size, 0) << "the toolkit's own font";
             EXPECT_EQ(LooksOf(c.ok).font.size, 0) << "the toolkit's own font";
         }},
    };
    EXPECT_EQ(RunAdjustments(steps, PressOK), Screen::Title);
}

// Each slider stores its own setting at once, held to 2..8 however far it is
// dragged, and its label follows; Defaults puts back 4 everywhere.
TEST_F(SensitivityDialog, SlidersHoldTheirSettingsToTheRangeAndDefaultsPutsBackFour) {
    const std::vector<Step> steps = {
        {"opened", {}, Shown, Shows({4, 4, 4}, {4, 4, 4})},
        {"arrow keys dragged far left", DragTo(0, 20), [] { return Kkeyrp == 2; },
         Shows({2, 4, 4}, {2, 4, 4})},
        {"mouse dragged far right", DragTo(1, 590), [] { return Kmouse == 8; },
         Shows({2, 8, 4}, {2, 8, 4})},
        {"wheel slid to 6", [](const Controls& c) { SlideTo(c.Slider(2), 6); },
         [] { return Kscrol != 4; }, Shows({2, 8, 6}, {2, 8, 6})},
        {"arrow keys slid to 7", [](const Controls& c) { SlideTo(c.Slider(0), 7); },
         [] { return Kkeyrp != 2; }, Shows({7, 8, 6}, {7, 8, 6})},
        {"wheel slid to 3", [](const Controls& c) { SlideTo(c.Slider(2), 3); },
         [] { return Kscrol != 6; }, Shows({7, 8, 3}, {7, 8, 3})},
        // A toolkit may report a value beyond the range it was given; here
        // the test widens the range itself.
        {"mouse reported at 0",
         [](const Controls& c) {
             // The range is widened so that SlideTo can report 0. The setting is held to 2 while
             // the slider itself stays at 0. The next step reports 12, which is held to 8.
             SetSliderRange(c.Slider(1), 0, 12);
             SlideTo(c.Slider(1), 0);
         },
         [] { return Kmouse != 8; }, Shows({7, 2, 3}, {7, 0, 3})},
        {"mouse reported at 12", [](const Controls& c) { SlideTo(c.Slider(1), 12); },
         [] { return Kmouse != 2; }, Shows({7, 8, 3}, {7, 12, 3})},
        {"Defaults", [](const Controls& c) { PressButton(c.defaults); }, [] { return Kkeyrp == 4; },
         Shows({4, 4, 4}, {4, 4, 4})},
    };
    EXPECT_EQ(RunAdjustments(steps, PressOK), Screen::Title);
    EXPECT_EQ(Kkeyrp, 4);
    EXPECT_EQ(Kmouse, 4);
    EXPECT_EQ(Kscrol, 4);
}

// Settings that a saved file brought in outside 2..8 are shown as they are
// and stay until their own slider moves.
TEST_F(SensitivityDialog, SettingsFromAFileOutsideTheRangeAreShownAsTheyAre) {
    // 0, 10 and 255 are outside 2..8. The labels show 25 times each: "0 %", "250 %" and 255 × 25 =
    // "6375 %".
    Kkeyrp = 0;
    Kmouse = 10;
    Kscrol = 255;
    const std::vector<Step> steps = {
        {"opened",
         {},
         Shown,
         [](const Controls& c) {
             EXPECT_EQ(GadgetText(c.Value(0)), "0 %");
             EXPECT_EQ(GadgetText(c.Value(1)), "250 %");
             EXPECT_EQ(GadgetText(c.Value(2)), "6375 %");
         }},
        {"mouse dragged far left", DragTo(1, 20), [] { return Kmouse == 2; },
         [](const Controls& c) {
             EXPECT_EQ(Kmouse, 2);
             EXPECT_EQ(GadgetText(c.Value(1)), "50 %");
             // Dragging the mouse slider changes only Kmouse: the other two settings and their
             // labels keep the values read in.
             EXPECT_EQ(Kkeyrp, 0);
             EXPECT_EQ(Kscrol, 255);
             EXPECT_EQ(GadgetText(c.Value(0)), "0 %");
         }},
    };
    EXPECT_EQ(RunAdjustments(steps, PressOK), Screen::Title);
    EXPECT_EQ(Kkeyrp, 0);
    EXPECT_EQ(Kmouse, 2);
    EXPECT_EQ(Kscrol, 255);
}

// OK and Return lead back to the title window with the settings as they
// stand; the close box and a terminate request end the program; Escape does
// nothing.
TEST_F(SensitivityDialog, OkLeadsBackAndEveryOtherWayOutShutsDown) {
    // Each exit from DialogExits runs once with settings that Defaults would not give. OK and
    // Return lead to Title; the close box and SIGTERM lead to ShutDown.
    for (const auto& k : DialogExits<Controls>()) {
        Kkeyrp = 4;
        Kmouse = 5;
        Kscrol = 3;
        const std::vector<Step> steps = {
            {"opened", {}, Shown, {}},
            {"Escape",
             [](const Controls& c) { SendKey(c.window, ScriptKey::Escape); },
             [] { return true; },
             {}},
        };
        EXPECT_EQ(RunAdjustments(steps, k.exit), k.next) << k.what;
        EXPECT_EQ(CountLiveWindows(), 0) << k.what;
        EXPECT_EQ(Kkeyrp, 4) << k.what;
        EXPECT_EQ(Kmouse, 5) << k.what;
        EXPECT_EQ(Kscrol, 3) << k.what;
    }
}

TEST_F(SensitivityDialog, Screenshots) {
    struct Shot {
        const char* file;
        std::array<Byte, 3> settings;
    };
    const Shot shots[] = {{"sensitivity_dialog.png", {4, 4, 4}},
                          {"sensitivity_dialog_changed.png", {2, 7, 8}}};
    for (const Shot& s : shots) {
        Kkeyrp = s.settings[0];
        Kmouse = s.settings[1];
        Kscrol = s.settings[2];
        Pixmap shot;
        int waits = 0;
        const std::vector<Step> steps = {
            {"drawn",
             {},
             // Once the window has had turns to draw itself.
             [&] { return ++waits >= 10; },
             [&](const Controls& c) { shot = CaptureWindow(c.window); }},
        };
        RunAdjustments(steps, PressOK);
        // The dialog window is 600 wide, so this width shows the capture succeeded before the PNG
        // is written.
        ASSERT_EQ(shot.width, 600);
        WriteScreenshotPng(s.file, shot);
    }
}

}  // namespace
