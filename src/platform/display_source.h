#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/display.h"

// Where the mode list and the desktop size come from: SDL in the game, a fake
// in tests.
class DisplayModeSource {
  public:
    virtual ~DisplayModeSource() = default;
    virtual std::vector<GraphicsMode> Modes() = 0;
    // The desktop's mode; nothing when no display is known.
    virtual std::optional<GraphicsMode> Desktop() = 0;
};

// Replaces the source (and forgets the modes the old one gave); nullptr goes
// back to SDL.
void SetDisplayModeSource(std::unique_ptr<DisplayModeSource> source);

// The listed full-screen mode of exactly width x height that best suits a
// display asked for at this depth and refresh rate: the depth itself if
// listed, then the rate nearest the one asked for, a faster one before an
// equally near slower one, an unknown rate last. Nothing when no listed mode
// has that size.
std::optional<GraphicsMode> ChooseFullScreenMode(int width, int height, int depth, int hertz);
