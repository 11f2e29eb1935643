/*
 * Builds the keyboard and mouse dialog from a table of three rows, each tying a caption, a y
 * position and a pointer to its global setting, so captions, value labels and sliders are all made
 * in loops over that table. Open lays out the window and returns its gadgets; Adjustments hands
 * them to RunDialog, whose action callback Act writes a moved slider's value straight into its
 * setting, so each change is in force before OK is pressed.
 */
#include "frontend/sensitivity.h"

#include <algorithm>
#include <array>

#include "core/state.h"
#include "frontend/dialog_loop.h"
#include "platform/toolkit.h"

namespace {

constexpr int kWidth = 600;  // outer size, title bar included
constexpr int kHeight = 420;
// The window stands 10 pixels below the desktop's middle.
constexpr int kAboveMiddle = 200;
// Slider range: at 25 percent per step, 2 to 8 reads 50 % to 200 %.
constexpr int kLeast = 2;
constexpr int kMost = 8;
constexpr Byte kStandard = 4;
constexpr int kPercentPerStep = 25;

// One row per setting: the arrow keys, the mouse, the wheel.
struct Row {
    const char* caption;
    int y;
    // Points at the global that this row's slider writes.
    Byte* setting;
};
// Rows stand at y 110, 210 and 280; the first gap is the larger.
const std::array<Row, 3> kRows = {{{"Arrow Key Sensitivity", 110, &Kkeyrp},
                                   {"Mouse/Pad Sensitivity", 210, &Kmouse},
                                   {"Wheel/Pad Sensitivity", 280, &Kscrol}}};

struct SensitivityDialog {
    Gadget window, defaults, ok;
    std::array<Gadget, 3> values, sliders;
};

// Makes captions, value labels and sliders row by row in table order, so index i of values and
// sliders belongs to kRows[i], which Act relies on.
SensitivityDialog Open() {
    SensitivityDialog d;
    d.window =
        CreateWindow("", GadgetWidth(Desktop()) / 2 - kWidth / 2,
                     GadgetHeight(Desktop()) / 2 - kAboveMiddle, kWidth, kHeight, kWindowTitleBar);
    const Gadget heading =
        CreateLabel("Brezlin Keyboard & Mouse", 20, 22, 560, 34, d.window, kLabelCentre);
    SetGadgetTextColor(heading, 255, 255, 0);
    std::array<Gadget, 3> captions;
    // Each caption starts 10 pixels above its row and ends level with the
    // bottom of its slider.
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        captions[i] =
            CreateLabel(kRows[i].caption, 20, kRows[i].y - 10, 140, 52, d.window, kLabelRight);
    }
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        d.values[i] = CreateLabel(SensitivityText(*kRows[i].setting), 500, kRows[i].y, 90, 32,
                                  d.window, kLabelLeft);
    }
    const GuiFont text = LookupGuiFont(FontType::SansSerif, 17, kFontBold);
    for (Gadget g : captions) SetGadgetFont(g, text);
    for (Gadget g : d.values) SetGadgetFont(g, text);
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        // Sliders span x 200 to 440, left of the value labels at x 500.
        d.sliders[i] = CreateSlider(200, kRows[i].y, 240, 42, d.window, kSliderHorizontal);
    }
    for (Gadget g : d.sliders) SetSliderRange(g, kLeast, kMost);
    // A setting brought in from the file outside 2 to 8 stays as it is until
    // the player moves its slider.
    for (std::size_t i = 0; i < kRows.size(); ++i) SetSliderValue(d.sliders[i], *kRows[i].setting);
    SetGadgetColor(d.window, 120, 160, 200);
    SetGadgetFont(heading, LookupGuiFont(FontType::SansSerif, 20, kFontBold));
    d.defaults = CreateButton("Defaults", 400, 350, 70, 22, d.window, kButtonNoKey);
    d.ok = CreateButton("OK", 500, 352, 80, 22, d.window, kButtonOK);
    return d;
}

// Checks the sliders first: a slider's value is clamped to 2..8, stored through its row's pointer
// and shown, so 6 shows "150 %". Defaults sets all three settings to 4 and moves the sliders and
// labels to match; any other source changes nothing.
void Act(const SensitivityDialog& d, Gadget source, int value) {
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        if (source == d.sliders[i]) {
            *kRows[i].setting = static_cast<Byte>(std::clamp(value, kLeast, kMost));
            SetGadgetText(d.values[i], SensitivityText(*kRows[i].setting));
            return;
        }
    }
    if (source == d.defaults) {
        for (const Row& row : kRows) *row.setting = kStandard;
        for (Gadget g : d.sliders) SetSliderValue(g, kStandard);
        for (Gadget g : d.values) SetGadgetText(g, SensitivityText(kStandard));
    }
}

}  // namespace

// Not held to any range: 7 gives "175 %".
std::string SensitivityText(int setting) {
    return std::to_string(kPercentPerStep * setting) + " %";
}

// d lives until RunDialog returns, so the action callback may hold it by reference.
Screen Adjustments() {
    const SensitivityDialog d = Open();
    return RunDialog(
        d.window, d.ok, Gadget{},
        [&d](Gadget source, int value) {
            Act(d, source, value);
            return false;
        },
        [](Gadget) {});
}
