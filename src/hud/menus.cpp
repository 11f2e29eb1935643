#include <algorithm>
#include <cstdlib>

#include "assets/images.h"
#include "core/state.h"
#include "hud/sub_overlays.h"
#include "platform/draw2d.h"

namespace {

// Narrower screens move the menu left of the middle to leave room for the
// mission briefing beside it.
constexpr int kWideMenuScreen = 1200;
// The briefing's centre, right of the menu's.
constexpr float kBriefingOffset = 512;

// The menu picture's sortie cells, from its centre: three columns 240 apart,
// rows 28 apart.
constexpr int kCellLeft = -348, kCellTop = -136;
constexpr int kColumnPitch = 240, kRowPitch = 28;
constexpr float kCellWidth = 220, kCellHeight = 28;

// The key list's quit line, from the picture's centre at full size.
constexpr float kQuitLeft = 40, kQuitTop = 209;
constexpr float kQuitWidth = 240, kQuitHeight = 28;
// Taller screens show the key list at full size.
constexpr int kFullKeyListScreen = 760;
// The quit line pulses over 120 frames.
constexpr int kPulseFrames = 120;

}  // namespace

void ListOptions() {
    const float y = 0.5f * static_cast<float>(GHG);
    if (GW >= kWideMenuScreen) {
        SetOrigin(static_cast<float>(GWH), y);
    } else {
        SetOrigin(0.375f * static_cast<float>(GW), y);
    }
    SetScale(1, 1);
    SetAlpha(1);
    SetColor(255, 255, 255);
    DrawImage(Options, 0, 0);
    if (OPkey > 2) {
        // The cursor's sortie code may still be another column's for one
        // frame after the cursor moved; the briefing stays in range.
        const int briefing = std::max(0, std::min(5, STkey - 21));
        DrawImage(Missions, kBriefingOffset, 0, briefing);
    }
    // Added light: the cell under the cursor turns red-tinted.
    SetBlend(LIGHTBLEND);
    SetColor(96, 0, 0);
    const int column = OPkey - 1;
    const int row = STkey % 10 - 1;
    DrawRect(static_cast<float>(column * kColumnPitch + kCellLeft),
             static_cast<float>(row * kRowPitch + kCellTop), kCellWidth, kCellHeight);
    SetBlend(ALPHABLEND);
    CNTRL = 0;
}

void ListControls() {
    SetOrigin(static_cast<float>(GWH), 0.5f * static_cast<float>(GHG));
    const float s = GH > kFullKeyListScreen ? 1.0f : 0.8f;
    SetScale(s, s);
    SetAlpha(1);
    SetColor(255, 255, 255);
    DrawImage(Control, 0, 0);
    SetBlend(LIGHTBLEND);
    // A triangle wave: full at 0, gone at 60, back at 119.
    SetAlpha(static_cast<float>(std::abs(Count % kPulseFrames - kPulseFrames / 2)) /
             (kPulseFrames / 2));
    SetColor(96, 0, 0);
    DrawRect(kQuitLeft * s, kQuitTop * s, kQuitWidth, kQuitHeight);
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
    MENUS = 0;
}
