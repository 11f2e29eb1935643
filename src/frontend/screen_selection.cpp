/*
 * Builds the resolution dialog centred on the desktop, lists the first NUM + 1 entries of the
 * display mode list as "width x height", preselects the current size, then waits for events. OK
 * copies the chosen entry's width and height into GW and GH and leads to the title window; the
 * close box or a terminate request leads to shut-down.
 */
#include "frontend/screen_selection.h"

#include <algorithm>
#include <string>

#include "core/state.h"
#include "platform/display.h"
#include "platform/toolkit.h"

namespace {

constexpr int kWidth = 700;
constexpr int kMaxHeight = 576;

}  // namespace

Screen ScreenSelection() {
    // On a low desktop the window, the list and OK move up together.
    const int height = std::min(kMaxHeight, DesktopHeight());
    // Centred on the desktop: a 1280 x 1024 desktop puts the 700 x 576 window at 290, 224.
    const Gadget window = CreateWindow("", (DesktopWidth() - kWidth) / 2,
                                       (DesktopHeight() - height) / 2, kWidth, height,
                                       kWindowTitleBar);
    const Gadget heading =
        CreateLabel("Brezlin Full-Screen Resolution", 0, 20, kWidth, 55, window, kLabelCentre);
    SetGadgetTextColor(heading, 255, 255, 0);
    SetGadgetFont(heading, LookupGuiFont(FontType::SansSerif, 20, kFontBold));
    const Gadget hint =
        CreateLabel("HORZ x VERT after pressing PLAY", 100, 76, 500, 28, window, kLabelCentre);
    SetGadgetTextColor(hint, 255, 255, 0);
    SetGadgetFont(hint, LookupGuiFont(FontType::SansSerif, 18));
    // The list ends 52 pixels above the bottom: at full height 576 it runs from y 110 to 524,
    // beside OK at x 600.
    const Gadget list = CreateListBox(200, 110, 300, height - 162, window);
    SetGadgetFont(list, LookupGuiFont(FontType::SansSerif, 18));
    const Gadget ok = CreateButton("OK", 600, height - 70, 80, 40, window, kButtonOK);
    SetGadgetColor(window, 120, 160, 200);

    // NUM is the last index, so NUM 5 lists six entries, or fewer when WID is shorter.
    const int entries = std::min<int>(NUM + 1, static_cast<int>(WID.size()));
    // The current size is preselected; when it is not listed, the largest.
    int preselected = -1;
    for (int n = 0; n < entries; ++n) {
        AddGadgetItem(list, std::to_string(WID[n]) + " x " + std::to_string(HGT[n]));
        // Only the first match is kept.
        if (preselected < 0 && WID[n] == GW && HGT[n] == GH) preselected = n;
    }
    ActivateGadget(list);
    // No match leaves -1, which max turns into entry 0, the largest.
    SelectGadgetItem(list, std::max(preselected, 0));

    for (;;) {
        switch (WaitEvent()) {
            case EventKind::GadgetAction:
                if (EventSource() == ok) {
                    // With no item selected the size stays as it was. The
                    // depth stays that of entry 0.
                    const int chosen = SelectedGadgetItem(list);
                    // A negative result, or one past the listed entries, changes nothing.
                    if (chosen >= 0 && chosen < entries) {
                        GW = WID[chosen];
                        GH = HGT[chosen];
                    }
                    FreeGadget(window);
                    return Screen::Title;
                }
                break;
            case EventKind::WindowClose:
            case EventKind::AppTerminate:
                return Screen::ShutDown;
            default:
                break;
        }
    }
}
