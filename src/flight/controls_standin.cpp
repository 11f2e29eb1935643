// Stand-in until the pilot controls land: the only way out of flight, Esc or
// Q on frame phase 0.
#include "core/flight.h"
#include "core/state.h"
#include "flight/controls.h"
#include "platform/input.h"

void Controls() {
    if (Cont6 != 0) return;
    if (KeyHit(Key::Escape) || KeyHit('Q')) {
        NOKEY = 2;
        QUITS = 1;
        PAUSE = 0;
        LeaveFlight();
    }
}
