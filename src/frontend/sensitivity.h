#pragma once

#include <string>

#include "core/screen.h"

// The sensitivity dialog: how strongly the arrow keys (Kkeyrp), the mouse
// (Kmouse) and the wheel (Kscrol) act in flight, each 2 to 8, shown as 25
// times the setting in percent. Every change takes effect at once; OK leads
// back to the title window, the close box and a terminate request to
// shut-down.
Screen Adjustments();

// What a value label shows for a setting: "100 %" for the standard 4.
std::string SensitivityText(int setting);
