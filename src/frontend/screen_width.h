#pragma once

#include "core/screen.h"

// The minimum-width notice: tells the player the display is too narrow and
// ends the program on every way out.
Screen ScreenWidth();
