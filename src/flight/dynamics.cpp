#include "flight/dynamics.h"

#include <algorithm>

#include "core/state.h"
#include "flight/dynamics_stages.h"
#include "platform/clock.h"

namespace {

constexpr double kGravity = 32.174;  // ft/s^2: weights in lb become slugs
constexpr double kHalfAirDensity = 0.001188;
constexpr float kShortestStep = 0.002f, kLongestStep = 0.05f;
// The sea part of the lap, miles 8 to 24.
constexpr float kSeaStart = 42240, kSeaEnd = 126720;

// The coefficients of aircraft i from its working percentages PE, PB, PW, PT.
// Two wings (the player's only) add wing area, stalled force, half-drag and a
// little weight and inertia.
void DeriveAircraft(int i) {
    const double twoWings = (i == 0 && WINGS > 1) ? 1 : 0;
    const double wing = PW * PW / 10000.0;
    const double tail = PT * PT / 10000.0;
    const double body = PB / 100.0;
    const double engine = PE / 100.0;

    RHOH[i] = static_cast<float>(kHalfAirDensity);
    DP[i] = static_cast<float>(PE * 25 / 100.0);
    CD[i] = static_cast<float>(1.17 * wing * (1 + 0.5 * twoWings));
    DG[i] = static_cast<float>(11.47 * (0.5 + 0.5 * wing * (1 + 0.75 * twoWings)));
    CR[i] = static_cast<float>(800 * tail * body);
    AW[i] = static_cast<float>(236 * wing * (1 + 0.5 * twoWings));
    AF[i] = static_cast<float>(24 * wing);
    AE[i] = static_cast<float>(32 * tail);
    AT[i] = static_cast<float>(48 * tail + AE[i]);
    LM[i] = 4;
    LR[i] = static_cast<float>(PB * 20 / 100.0);
    MPG[i] = static_cast<float>(5000 * (0.6 + 0.4 * wing * (1 + 0.2 * twoWings)) *
                                (0.85 + 0.15 * tail) * (0.88 + 0.12 * body) * (0.7 + 0.3 * engine));
    // Grouped as the formula is written: some designs land on a tie between
    // two floats, and a regrouped product rounds them the other way.
    JPG[i] = static_cast<float>(150000 * (0.9 + 0.1 * (PW * PW) / 10000 * (1 + 0.2 * twoWings)) *
                                (0.7 + 0.3 * (PT * PT) / 10000) * (0.8 + 0.2 * (PB * PB) / 10000) *
                                (0.75 + 0.25 * PE / 100));
    MBM = 2000;
    JBM = 40000;
    MPI[i] = InverseMass(MPG[i]);
    JPI[i] = InverseMass(JPG[i]);
}

}  // namespace

float InverseMass(float weight) {
    return static_cast<float>(kGravity / weight);
}

void SetPlayerWeight(float weight, float inertia) {
    MPG[0] = weight;
    JPG[0] = inertia;
    MPI[0] = InverseMass(weight);
    JPI[0] = InverseMass(inertia);
}

void Variables() {
    CL = 0.105f;
    for (int i = 0; i < 4; ++i) {
        // The other aircraft are always of the standard design.
        const bool player = i == 0;
        PE = player ? PE0 : 100;
        PB = player ? PB0 : 100;
        PW = player ? PW0 : 100;
        PT = player ? PT0 : 100;
        DeriveAircraft(i);
    }
    MPG0 = MPG[0];
    JPG0 = JPG[0];
}

void TimeStep() {
    Tlast = Tmsec;
    Tmsec = MilliSecs();
    // Across the clock's wrap-around the difference stays the true interval.
    const double seconds = MilliSecsBetween(Tlast, Tmsec) * 0.001;
    dT = static_cast<float>(
        std::max<double>(kShortestStep, std::min<double>(kLongestStep, seconds)));
    TT += dT;
}

void LapWrap() {
    if (XX[0] < 0) {
        for (int j = 0; j <= PLANS; ++j) XX[j] += static_cast<float>(LapLength);
    }
    if (XX[0] > static_cast<float>(LapLength)) {
        for (int j = 0; j <= PLANS; ++j) XX[j] -= static_cast<float>(LapLength);
    }
}

void OverSea() {
    OCEAN = (XX[0] > kSeaStart && XX[0] < kSeaEnd) ? 1 : 0;
}

void Dynamics() {
    FlightWork w;
    TimeStep();
    Undercarriage();
    Wind();
    EngineCutOut();
    // The player goes first, so the others' chase and relative geometry see
    // where he is after this step.
    const int planes = PLANS;
    for (int i = 0; i <= planes; ++i) {
        AirData(w, i);
        Autopilot(i);
        Forces(w, i);
        Motion(w, i);
    }
    LapWrap();
    OverSea();
}
