#pragma once

#include <string_view>

#include "core/screen.h"

// The title window: the main menu between flights. Runs until one of its
// exits and names the screen that follows; SAVE is no exit.
Screen TitleChoices();

// Leaves a message for the title window, which shows it over itself in a
// message window with an OK button the next time it opens; once only.
void NoteOnTitleWindow(std::string_view message);
