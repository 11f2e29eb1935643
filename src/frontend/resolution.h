#pragma once

#include <cstdint>
#include <span>

#include "core/screen.h"

// The display mode list: the full-screen modes offered for flight, largest
// first, in the parallel arrays WID, HGT, DEP with NUM the index of the last
// entry; entry 0 becomes GW, GH, Gdepth.

// Narrower than this, the desktop or the widest offered mode is refused.
constexpr int kMinimumWidth = 1020;

struct OfferedMode {
    int width = 0;
    int height = 0;
    int depth = 0;  // bits per pixel
};

struct ModeListTarget {
    std::span<int> WID;
    std::span<int> HGT;
    std::span<std::uint8_t> DEP;
    std::uint8_t& NUM;
    int& GW;
    int& GH;
    std::uint8_t& Gdepth;
};

// Builds the list from the modes in the display's order. False when the
// display is too narrow for the game: the desktop or every offered mode is
// narrower than kMinimumWidth, or no mode is fit to list. No entry is written
// beyond the arrays, nor beyond the 256 entries that NUM can index.
bool BuildModeList(int desktopWidth, std::span<const OfferedMode> modes, const ModeListTarget& out);

// Builds the list from the display and names the first screen: the title
// window, or the minimum-width notice when the display is too narrow.
Screen Resolution();
