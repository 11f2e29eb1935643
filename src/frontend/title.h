#pragma once

#include "core/screen.h"

// The title window: the main menu between flights. Runs until one of its
// exits and names the screen that follows; SAVE is no exit.
Screen TitleChoices();
