/*
 * Runs the airplane design dialog. Open builds the window's gadgets, and BuildPlane loads the
 * stored design into them and passes control to RunDialog, which hands each action to Act. Act
 * writes the colour, the sizes and the wing count straight into COLB, PB0, PE0, PW0, PT0 and
 * WINGS, and tells whether PaintPlaneViews must redraw the canvas. Defaults and Random change
 * several values at once, so afterwards every gadget is refreshed from the stored state.
 */
#include "frontend/designer.h"

#include <algorithm>
#include <array>

#include "core/state.h"
#include "frontend/dialog_loop.h"
#include "frontend/plane_views.h"
#include "platform/random.h"
#include "platform/toolkit.h"

namespace {

constexpr int kWidth = 1000;  // outer size, title bar included
constexpr int kHeight = 600;
constexpr int kStandardSize = 100;
constexpr int kLeastSize = 65;
constexpr int kLargestSize = 135;
constexpr std::array<Byte, 3> kStandardColour{0, 0, 255};

struct DesignDialog {
    Gadget window, canvas;
    std::array<Gadget, 3> colour;  // red, green, blue
    Gadget body, engine, wing, tail;
    Gadget one, two;
    Gadget defaults, random, ok;
};

DesignDialog Open() {
    DesignDialog d;
    // Centres the window: on a 1920-pixel desktop its left edge is at 960 - 500 = 460.
    d.window =
        CreateWindow("", GadgetWidth(Desktop()) / 2 - kWidth / 2,
                     GadgetHeight(Desktop()) / 2 - kHeight / 2, kWidth, kHeight, kWindowTitleBar);
    const Gadget heading =
        CreateLabel("Brezlin Airplane Design", 520, 20, 480, 34, d.window, kLabelCentre);
    SetGadgetTextColor(heading, 255, 255, 0);
    const GuiFont labelFont = LookupGuiFont(FontType::SansSerif, 18, kFontBold);
    // The labels are right-aligned and end at 745, just left of the size sliders at 760.
    auto sizeLabel = [&](const char* text, int y) {
        SetGadgetFont(CreateLabel(text, 585, y, 160, 48, d.window, kLabelRight), labelFont);
    };
    sizeLabel("Plane Body", 210);
    sizeLabel("Rotary Engine", 270);
    sizeLabel("Main Wing", 390);
    sizeLabel("Tail & Elev", 450);
    const Gadget rgb =
        CreateLabel("R         G         B", 775, 60, 152, 24, d.window, kLabelCentre);
    SetGadgetFont(rgb, LookupGuiFont(FontType::SansSerif, 16, kFontBold));

    d.canvas = CreateCanvas(0, 0, 520, 572, d.window);
    // Three vertical sliders stand 50 pixels apart, each ranging from 0 to 255.
    for (int c = 0; c < 3; ++c) {
        d.colour[c] = CreateSlider(790 + 50 * c, 80, 28, 100, d.window, kSliderVertical);
        SetSliderRange(d.colour[c], 0, 255);
    }
    auto sizeSlider = [&](int y) {
        const Gadget slider = CreateSlider(760, y, 180, 28, d.window, kSliderHorizontal);
        SetSliderRange(slider, kLeastSize, kLargestSize);
        return slider;
    };
    d.body = sizeSlider(210);
    d.engine = sizeSlider(270);
    d.wing = sizeSlider(390);
    d.tail = sizeSlider(450);

    // The radio buttons' coordinates are relative to this panel.
    const Gadget wings = CreatePanel(750, 340, 180, 40, d.window);
    const GuiFont radioFont = LookupGuiFont(FontType::SansSerif, 16, kFontBold);
    d.one = CreateButton(" One", 10, 10, 80, 20, wings, kButtonRadio);
    SetGadgetFont(d.one, radioFont);
    d.two = CreateButton(" Two", 120, 10, 80, 20, wings, kButtonRadio);
    SetGadgetFont(d.two, radioFont);

    d.defaults = CreateButton("Defaults", 655, 532, 80, 20, d.window, kButtonNoKey);
    d.random = CreateButton("Random", 770, 532, 80, 20, d.window, kButtonNoKey);
    d.ok = CreateButton("OK", 880, 524, 80, 40, d.window, kButtonOK);
    SetGadgetColor(d.window, 120, 160, 200);
    SetGadgetFont(heading, LookupGuiFont(FontType::SansSerif, 20, kFontBold));
    return d;
}

void ShowColour(const DesignDialog& d) {
    for (int c = 0; c < 3; ++c) SetSliderValue(d.colour[c], COLB[c]);
}

void ShowSizes(const DesignDialog& d) {
    SetSliderValue(d.wing, PW0);
    SetSliderValue(d.tail, PT0);
    SetSliderValue(d.body, PB0);
    SetSliderValue(d.engine, PE0);
}

void ShowWings(const DesignDialog& d) {
    SetButtonState(d.one, WINGS == 1);
    // Any WINGS other than 1 shows as two wings.
    SetButtonState(d.two, WINGS != 1);
}

void SetStandardSizes() {
    PW0 = PT0 = PB0 = PE0 = kStandardSize;
}

// Acts on one action of the dialog; false for a gadget that changes nothing.
bool Act(const DesignDialog& d, Gadget source, int value) {
    for (int c = 0; c < 3; ++c) {
        if (source != d.colour[c]) continue;
        // Capping at 255 before the Byte cast keeps a larger value from wrapping, and the slider
        // is set back to the stored value.
        COLB[c] = static_cast<Byte>(std::min(value, 255));
        SetSliderValue(source, COLB[c]);
        return true;
    }
    // A size slider stays where the player left it; only the stored size snaps.
    for (auto [slider, size] : {std::pair{d.body, &PB0}, std::pair{d.engine, &PE0},
                                std::pair{d.wing, &PW0}, std::pair{d.tail, &PT0}}) {
        if (source != slider) continue;
        *size = static_cast<Byte>(SnapSize(value));
        return true;
    }
    if (source == d.one || source == d.two) {
        const bool one = source == d.one;
        WINGS = one ? 1 : 2;
        // The other radio button is cleared here, so only one of them shows as selected.
        SetButtonState(one ? d.two : d.one, false);
        return true;
    }
    if (source == d.defaults) {
        // Defaults gives one wing, pure blue and every size 100.
        WINGS = 1;
        COLB = kStandardColour;
        SetStandardSizes();
    } else if (source == d.random) {
        RandomDesign();
    } else {
        return false;
    }
    // Refreshes every gadget, since more than one value may have changed.
    ShowColour(d);
    ShowSizes(d);
    ShowWings(d);
    return true;
}

}  // namespace

int SnapSize(int sliderValue) {
    // For example, 67 gives 13.9, whole part 13, stored as 65; 68 gives 14.1, stored as 70.
    return 5 * static_cast<int>(sliderValue / 5.0 + 0.5);
}

void RandomDesign() {
    WINGS = static_cast<Byte>(Rand(1, 2));
    for (Byte& c : COLB) c = static_cast<Byte>(Rand(1, 255));
    // 5 times 13 to 27 is the sliders' range of 65 to 135.
    for (Byte* size : {&PW0, &PT0, &PB0, &PE0}) *size = static_cast<Byte>(5 * Rand(13, 27));
}

Screen BuildPlane() {
    const DesignDialog d = Open();
    // An engine below the sliders' range can only come from a damaged
    // preferences file: the whole design but the wing count starts afresh.
    if (PE0 < kLeastSize) {
        COLB = kStandardColour;
        SetStandardSizes();
    }
    ShowColour(d);
    ShowSizes(d);
    // The other radio button stays off from its creation.
    SetButtonState(WINGS == 1 ? d.one : d.two, true);
    ActivateGadget(d.window);
    RedrawGadget(d.canvas);

    // The Screen chosen when the dialog ends is returned to the caller.
    return RunDialog(
        d.window, d.ok, d.canvas, [&d](Gadget source, int value) { return Act(d, source, value); },
        PaintPlaneViews);
}
