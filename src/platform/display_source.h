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

// Replaces the source; nullptr goes back to SDL.
void SetDisplayModeSource(std::unique_ptr<DisplayModeSource> source);
