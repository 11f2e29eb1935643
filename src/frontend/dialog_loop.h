#pragma once

#include "core/screen.h"
#include "platform/toolkit.h"

// The event loop of the settings dialogs opened from the title window. OK
// leads back to the title window; the close box and a terminate request lead
// to shut-down. Either way the dialog's window is freed first: shut-down ends
// the process, and freeing keeps the toolkit tidy for whoever inspects it
// before the end. Every other action goes to act(source, value), which says
// whether the canvas's picture changed; a dialog without a canvas passes an
// empty one and never asks for a repaint.
template <typename Act, typename Paint>
Screen RunDialog(Gadget window, Gadget ok, Gadget canvas, Act act, Paint paint) {
    for (;;) {
        switch (WaitEvent()) {
            case EventKind::GadgetAction:
                if (EventSource() == ok) {
                    FreeGadget(window);
                    return Screen::Title;
                }
                if (act(EventSource(), EventData()) && canvas) RedrawGadget(canvas);
                break;
            case EventKind::GadgetPaint:
                if (canvas && EventSource() == canvas) paint(canvas);
                break;
            case EventKind::WindowClose:
            case EventKind::AppTerminate:
                FreeGadget(window);
                return Screen::ShutDown;
            default:
                break;
        }
    }
}
