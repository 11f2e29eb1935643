/*
 * Shows a 400 x 150 notice centred on the desktop, with one message and an OK button, and waits
 * for events. Every way out, whether OK, the close box or a terminate request, leads to shut-down;
 * only OK frees the window before returning.
 */
#include "frontend/screen_width.h"

#include "platform/toolkit.h"

Screen ScreenWidth() {
    const int desktopW = GadgetWidth(Desktop());
    const int desktopH = GadgetHeight(Desktop());
    // The text names 1024 pixels although the refusal starts below 1020.
    const Gadget window =
        CreateWindow("", desktopW / 2 - 200, desktopH / 2 - 75, 400, 150, kWindowTitleBar);
    const Gadget message = CreateLabel("Brezlin requires a Minimum Screen Width of 1024 pixels",
                                       30, 15, 340, 55, window, kLabelCentre);
    const Gadget ok = CreateButton("OK", 310, 84, 80, 40, window, kButtonOK);
    SetGadgetFont(message, LookupGuiFont(FontType::SansSerif, 20));
    ActivateGadget(window);

    // Events of other kinds, and actions from other gadgets, are ignored; the loop ends only by
    // returning.
    for (;;) {
        switch (WaitEvent()) {
            case EventKind::GadgetAction:
                if (EventSource() == ok) {
                    FreeGadget(window);
                    return Screen::ShutDown;
                }
                break;
            case EventKind::WindowClose:
            case EventKind::AppTerminate:
                // Shut-down ends the process, window and all.
                return Screen::ShutDown;
            default:
                break;
        }
    }
}
