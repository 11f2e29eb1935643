#pragma once

// The pilot's controls: reads keyboard, mouse and wheel once per flight frame,
// also while paused or while a menu is shown. May leave flight (LeaveFlight),
// after which nothing more of the frame runs.
void Controls();
