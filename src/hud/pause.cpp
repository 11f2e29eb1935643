#include "assets/sounds.h"
#include "core/state.h"
#include "hud/sub_overlays.h"
#include "platform/audio.h"
#include "platform/draw2d.h"

void PauseBrezlin() {
    // Every frame of the pause, so an engine resumed in between falls silent
    // again before the frame is shown.
    PauseChannel(ChanOne);
    PauseChannel(ChanTwo);
    // A crash, the options menu and the hit-point view pause as well; they
    // show their own texts instead.
    if (CRASH != 0 || MENUS != 0 || LIVES != 0) return;

    SetOrigin(static_cast<float>(GWH), static_cast<float>(GH - 140));
    SetRotation(0);
    SetScale(2, 2);
    SetAlpha(0.975f);
    SetColor(10, 10, 176);
    DrawText(" PAUSE ", -56, 0);
    // Underlines the P, the key that ends the pause.
    DrawLine(-41, 25, -33, 25);
    SetScale(1, 1);
}

void SoundControl() {
    ResumeChannel(ChanOne);
    if (PLANS != 0) {
        // Silent until the other aircraft's engine sound next sets its volume
        // from the distance.
        ResumeChannel(ChanTwo);
        SetChannelVolume(ChanTwo, 0);
    }
    SOUNDS = 0;
}
