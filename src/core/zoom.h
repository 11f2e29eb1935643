#pragma once

// Recomputes every zoom constant and screen anchor for the zoom factor GG and
// the screen size, and the pivot of the belly outline Skid. Runs at every entry
// into flight and after every zoom key, before anything reads the results.
void GainAdjust();
