// Stand-in until the flight dynamics land: the design constants the set-up
// reads and the measured time step.
#include <algorithm>

#include "core/state.h"
#include "flight/dynamics.h"
#include "platform/clock.h"

void Variables() {
    CL = 0.105f;
    MBM = 2000;
    JBM = 40000;
    MPG0 = MPG[0];
    JPG0 = JPG[0];
}

void Dynamics() {
    Tlast = Tmsec;
    Tmsec = MilliSecs();
    dT = std::clamp(0.001f * static_cast<float>(MilliSecsBetween(Tlast, Tmsec)), 0.002f, 0.05f);
    TT += dT;
}
