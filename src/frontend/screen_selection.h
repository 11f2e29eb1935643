#pragma once

#include "core/screen.h"

// The resolution dialog: lists the display mode list and sets GW and GH to
// the chosen entry on OK, which leads back to the title window.
Screen ScreenSelection();
