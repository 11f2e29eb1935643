#pragma once

#include <functional>

#include "core/screen.h"

// The program's entry: the start-up sequence, then the screen dispatcher
// until shut-down. A second call returns 0 at once.
int RunBrezlin();

// Registers the embedded files, selects the drawing driver, seeds the random
// generator, makes every image, sound and table, reads the preferences and
// builds the display mode list. Returns the first screen: the title window, or
// the minimum-width notice when the display is too narrow.
Screen StartUp();

// What start-up makes once the files are registered: every image, with
// centred handles, every sound and the trigonometry tables. Tests and
// benchmarks that fly without the start-up make the same.
void LoadCatalogue();

// The routine that runs a screen until one of its exits and names the screen
// that follows; none for shut-down, which the dispatcher never runs.
using ScreenRoutine = Screen (*)();
ScreenRoutine RoutineOf(Screen screen);

// The screen dispatcher: runs `first`, then each screen the previous one
// named, until one names shut-down. Screens never open one another, so the
// call depth stays the same however often they return to the title window.
void DispatchScreens(Screen first, const std::function<Screen(Screen)>& run);

// Stops every channel, closes the preferences stream, leaves graphics, shows
// the pointer and ends the process with status 0.
[[noreturn]] void Finish();
