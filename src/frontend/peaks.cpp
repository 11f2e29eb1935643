#include "frontend/peaks.h"

#include <algorithm>
#include <array>

#include "core/state.h"
#include "frontend/dialog_loop.h"
#include "platform/draw2d.h"
#include "platform/random.h"
#include "render/odd2d.h"

namespace {

constexpr int kWidth = 1000;  // outer size, title bar included
constexpr int kHeight = 500;
// The window stands 50 pixels above the desktop's middle.
constexpr int kAboveMiddle = 300;
constexpr Byte kLowestPeak = 1;
constexpr int kHighestPeak = 4;
// The designer's smallest engine: a smaller one marks a damaged design.
constexpr int kLeastEngine = 65;

// The sketch: the position display's hill outlines, 0.6 across and 3.2 down,
// with their common origin on the ground line just left of the runway mark.
constexpr float kLandX = 450;
constexpr float kLandY = 264;
constexpr float kAcross = 0.6f;
constexpr float kDown = 3.2f;
constexpr float kTextScale = 1.875f;

struct PeakDialog {
    Gadget window, canvas, left, right, defaults, random, ok;
};

PeakDialog Open() {
    PeakDialog d;
    d.window =
        CreateWindow("", GadgetWidth(Desktop()) / 2 - kWidth / 2,
                     GadgetHeight(Desktop()) / 2 - kAboveMiddle, kWidth, kHeight, kWindowTitleBar);
    const Gadget heading =
        CreateLabel("Land Peak Heights", 50, 20, 900, 34, d.window, kLabelCentre);
    CreateLabel("Runway", 370, 340, 300, 24, d.window, kLabelCentre);
    CreateLabel("Left Peak", 140, 340, 300, 24, d.window, kLabelCentre);
    CreateLabel("Right Peak", 580, 340, 300, 24, d.window, kLabelCentre);
    CreateLabel("Sea", 48, 340, 120, 24, d.window, kLabelLeft);
    CreateLabel("Sea", 832, 340, 120, 24, d.window, kLabelRight);
    SetGadgetTextColor(heading, 255, 255, 0);
    d.canvas = CreateCanvas(50, 50, 900, 280, d.window);
    d.left = CreateSlider(15, 100, 40, 220, d.window, kSliderVertical);
    d.right = CreateSlider(962, 100, 40, 220, d.window, kSliderVertical);
    SetSliderRange(d.left, 0, kHighestPeak);
    SetSliderRange(d.right, 0, kHighestPeak);
    d.defaults = CreateButton("Defaults", 665, 432, 80, 20, d.window, kButtonNoKey);
    d.random = CreateButton("Random", 780, 432, 80, 20, d.window, kButtonNoKey);
    d.ok = CreateButton("OK", 890, 424, 80, 40, d.window, kButtonOK);
    SetGadgetColor(d.window, 120, 160, 200);
    SetGadgetFont(heading, LookupGuiFont(FontType::SansSerif, 20, kFontBold));
    return d;
}

Byte AtLeastLowest(int setting) {
    return static_cast<Byte>(std::max<int>(setting, kLowestPeak));
}

void ShowPeaks(const PeakDialog& d) {
    SetSliderValue(d.left, SLOPEL);
    SetSliderValue(d.right, SLOPER);
}

// Acts on one action of the dialog; false for a gadget that changes nothing.
bool Act(const PeakDialog& d, Gadget source, int value) {
    if (source == d.left) {
        SLOPEL = AtLeastLowest(value);
    } else if (source == d.right) {
        SLOPER = AtLeastLowest(value);
    } else if (source == d.defaults) {
        SLOPEL = SLOPER = kLowestPeak;
    } else if (source == d.random) {
        SLOPEL = static_cast<Byte>(Rand(kLowestPeak, kHighestPeak));
        SLOPER = static_cast<Byte>(Rand(kLowestPeak, kHighestPeak));
    } else {
        return false;
    }
    // A knob pulled down to 0 springs back to the 1 that is stored.
    if (source == d.left || source == d.right) {
        SetSliderValue(source, source == d.left ? SLOPEL : SLOPER);
    } else {
        ShowPeaks(d);
    }
    return true;
}

void Hill(const std::array<float, 6>& outline, Byte setting) {
    std::array<float, 6> hill = outline;
    hill[3] *= static_cast<float>(setting);
    DrawPoly(hill);
}

}  // namespace

std::string PeakHeightText(int setting) {
    return std::to_string(1000 * setting) + " feet";
}

void DrawPeakPreview() {
    SetScreenFocus(0, 0);
    // Under mask blending the alpha makes no shape see-through.
    SetBlend(MASKBLEND);
    SetMaskColor(0, 0, 0);
    SetAlpha(0.875f);
    SLOPEL = AtLeastLowest(SLOPEL);
    SLOPER = AtLeastLowest(SLOPER);
    Cls();

    SetOrigin(0, 0);
    SetScale(1, 1);
    SetColor(120, 160, 200);
    DrawRect(0, -40, 900, 380);

    SetOrigin(kLandX, kLandY);
    SetScale(kAcross, kDown);
    SetColor(0, 180, 0);
    Hill(LandL, SLOPEL);
    Hill(LandR, SLOPER);

    SetOrigin(0, 0);
    SetScale(1, 1);
    // The ground band hides the hills' feet; the sea marks and the runway
    // mark stand on it.
    SetLineWidth(16);
    DrawLine(30, 268, 870, 268);
    SetColor(80, 80, 220);
    SetLineWidth(12);
    DrawLine(30, 270, 0, 270);
    DrawLine(870, 268, 900, 268);
    SetColor(220, 220, 220);
    SetLineWidth(8);
    DrawLine(450, 264, 480, 264);

    SetColor(220, 220, 0);
    SetScale(kTextScale, kTextScale);
    DrawText(PeakHeightText(SLOPEL), 170, 240);
    DrawText(PeakHeightText(SLOPER), 600, 240);
    SetScale(1, 1);
    SetColor(255, 255, 255);
}

void PaintPeakPreview(Gadget canvas) {
    SetCanvasGraphics(canvas);
    DrawPeakPreview();
    Flip(1);
}

Screen PeakHeights() {
    const PeakDialog d = Open();
    // The same test on which the designer starts a damaged design afresh.
    if (PE0 < kLeastEngine) SLOPEL = SLOPER = kLowestPeak;
    // A stored 0 or a value above 4 goes to the slider as it stands.
    ShowPeaks(d);
    ActivateGadget(d.window);
    RedrawGadget(d.canvas);

    return RunDialog(
        d.window, d.ok, d.canvas, [&d](Gadget source, int value) { return Act(d, source, value); },
        PaintPeakPreview);
}
