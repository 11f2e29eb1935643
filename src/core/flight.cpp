#include "core/flight.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "assets/images.h"
#include "assets/sounds.h"
#include "assets/world_images.h"
#include "core/state.h"
#include "core/zoom.h"
#include "flight/clouds.h"
#include "flight/controls.h"
#include "flight/dynamics.h"
#include "flight/sortie.h"
#include "flight/terrain.h"
#include "frontend/title.h"
#include "hud/overlays.h"
#include "platform/audio.h"
#include "platform/collision.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "render/odd2d.h"
#include "world/world_pass.h"

namespace {

// Set by LeaveFlight inside the controls step; the frame loop stops at once.
bool g_flightLeft = false;

void PaintSurfaceFrames() {
    struct Colour {
        int r, g, b;
    };
    // Frame k is the surface code k; frame 5 is the sea.
    constexpr Colour kSurface[6] = {{240, 240, 240}, {200, 20, 20},  {20, 140, 20},
                                    {80, 80, 20},    {20, 60, 20},   {80, 100, 200}};
    SetLineWidth(10);
    for (int f = 0; f < 6; ++f) {
        SetOrigin(0, static_cast<float>(100 + 12 * f));
        SetColor(kSurface[f].r, kSurface[f].g, kSurface[f].b);
        DrawLine(0, 0, 36, 0, true);
        GrabImage(Surface, 1, 94 + 12 * f, f);
    }
}

// Rows of a grab below the back buffer read black and would become holes;
// they take the last row the screen had, as if the paint had reached them.
void ExtendBelowBackBuffer(TImage& image) {
    const int rows = std::min(GH, image.height);
    if (rows <= 0 || rows >= image.height) return;
    Pixmap pixels = image.Pixels(0);
    const std::uint8_t* last = pixels.Row(rows - 1);
    for (int y = rows; y < image.height; ++y) {
        std::copy(last, last + pixels.Pitch(), pixels.Row(y));
    }
    image.SetPixels(0, std::move(pixels));
}

}  // namespace

void PaintWorkImages() {
    // Every shape lands at alpha 242/255 over the black back buffer, and no
    // drawing colour is black, so every painted pixel survives the mask.
    SetOrigin(64, 10);
    SetScale(1, 1);
    SetColor(255, 255, 255);
    DrawPoly(Needl);
    DrawOval(-7.5f, -7.5f, 15, 15);
    SetColor(20, 20, 20);
    DrawOval(-4, -4, 8, 8);
    GrabImage(Needle, 0, 0, 0);

    SetOrigin(4, 54);
    SetScale(1, 1);
    SetColor(220, 20, 20);
    DrawOval(-3, -3, 6, 6);
    GrabImage(Hooks, 0, 50, 0);

    PaintSurfaceFrames();

    SetLineWidth(1);
    SetOrigin(400, 0);
    SetColor(255, 255, 255);
    DrawRect(0, 0, 32, static_cast<float>(GH));
    // The underground column hangs from a surface that may lie near the top
    // of the screen, so it must reach the bottom: on a screen taller than the
    // column it is made as tall as the screen.
    if (GH > ImageHeight(UnderG)) UnderG = CreateImage(32, GH, 1, 11);
    GrabImage(UnderG, 400, 0, 0);
    ExtendBelowBackBuffer(*UnderG);
    SetImageHandle(UnderG, 17, 0);
    GrabImage(Waves, 400, 0, 0);
    SetImageHandle(Waves, 17, 0);

    SetOrigin(0, 200);
    SetColor(255, 255, 255);
    DrawRect(0, 0, 32, 256);
    GrabImage(BarrierT, 0, 200, 0);
    SetImageHandle(BarrierT, 16, 0);

    SetLineWidth(2);
    SetOrigin(60, 160);
    SetColor(255, 0, 0);
    DrawLine(0, 31, 155, 45, true);
    DrawLine(155, 45, 175, 45, true);
    DrawLine(175, 45, 225, 42, true);
    GrabImage(Skid, 60, 191, 0);
    SetImageHandle(Skid, 158, -11);

    SetColor(255, 255, 255);
    SetLineWidth(1);
    SetOrigin(100, 0);
    DrawOval(0, 0, 128, 128);
    GrabImage(Smoke, 100, 0, 0);

    // Texture pre-draw: the carrier and volcano frames get their textures now
    // rather than in the first flight frames that show them.
    SetOrigin(0, static_cast<float>(GH - 258));
    SetScale(5, 5);
    for (int f = 0; f < 8; ++f) DrawImage(Carrier, 0, 0, f);
    SetScale(1, 1);
    for (int f = 0; f < 4; ++f) DrawImage(Volcano, static_cast<float>(261 * f), 0, f);
}

Screen FullScreen() {
    // A display that cannot be opened leaves nothing open; the title window
    // shows the pointer again, and the reason over itself.
    std::string why;
    if (!EnterFlight(&why)) {
        std::fprintf(stderr, "Brezlin: flight cannot start: %s\n", why.c_str());
        NoteOnTitleWindow("Flight cannot start: " + why);
        return Screen::Title;
    }
    return MainLoop();
}

void DeriveScreenGeometry() {
    GWH = GW / 2;
    GWQ = GWH / 2;
    GHH = GH / 2;
    GW_2 = 2 * GW;
    GW_4 = 4 * GW;
    GHG = GH - 186;
    // 1040, not 1024: a 1024-pixel mode is narrow too.
    if (GW < 1040 && GG > 1.0f) GG = 1.0f;
}

bool EnterFlight(std::string* why) {
    if (!Graphics(GW, GH, Gdepth, DesktopHertz(), 2, why)) return false;
    SetUpFlight();
    return true;
}

void SetUpFlight() {
    DeriveScreenGeometry();

    SetBlend(ALPHABLEND);
    SetAlpha(0.95f);
    SetColor(255, 255, 255);
    SetClsColor(0, 0, 0);
    SetScreenFocus(0, 0);
    HideMouse();

    PaintWorkImages();

    // Texture pre-draw of the four position-display backgrounds; never shown.
    SetColor(255, 255, 255);
    SetOrigin(static_cast<float>(DesktopWidth() / 2), 200);
    SetScale(1, 1);
    DrawImage(XYdspLF, 0, 0, 0);
    DrawImage(XYdspSF, 0, 300, 0);
    SetOrigin(static_cast<float>(DesktopWidth() / 2), 300);
    SetScale(0.5f, 0.5f);
    DrawImage(XYdspLH, 0, 0, 0);
    DrawImage(XYdspSH, 0, 300, 0);

    SetUpSortie();
}

void SetUpSortie() {
    Variables();
    OPTS = static_cast<Byte>((START + 9) / 10);
    GainAdjust();
    CloudParams();
    TerrainMap();
    AtollPatch(OPTS);
    Starting();

    SetOrigin(0, 0);
    SetScale(1, 1);
    SetLineWidth(1);
    SetColor(255, 255, 255);
    SetClsColor(175, 185, 245);
}

Screen MainLoop() {
    for (;;) {
        // A terminate request is not acted on mid-frame; it ends the program
        // between frames, through the shut-down routine.
        if (TerminateRequested()) {
            EndGraphics();
            return Screen::ShutDown;
        }
        if (!FlightFrame()) return Screen::Title;
    }
}

bool FlightFrame() {
    if (!DrawFlightFrame()) return false;
    Flip(1);
    return true;
}

bool DrawFlightFrame() {
    g_flightLeft = false;
    SetViewport(0, 0, GW, GH);
    ResetCollisions(0);
    Controls();
    if (g_flightLeft) return false;
    if (PAUSE == 0) Dynamics();
    Cls();
    DrawTop();
    DrawMid();
    TextOver();
    return true;
}

void LeaveFlight() {
    PauseChannel(ChanOne);
    PauseChannel(ChanTwo);
    EndGraphics();
    ShowMouse();
    g_flightLeft = true;
}
