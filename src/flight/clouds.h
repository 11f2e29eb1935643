#pragma once

// Draws the 24 clouds of the cloud field for a new flight, after reseeding
// the shared random generator from the clock: every later draw of the flight
// continues from that seed.
void CloudParams();
