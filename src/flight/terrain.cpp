/*
 * Builds the lap's terrain profile column by column into YT for heights, RT for slope angles, CT
 * for surface codes and CB for colours. TerrainMap walks every column left to right, and each
 * height is the previous column's height plus a step, so a stretch carries on from where the last
 * one ended unless it sets its own base. AtollPatch later rewrites the mid-sea zone for the sortie
 * group with the same step-and-slope rule. TerrainColumn maps a world x onto a column.
 */
#include "flight/terrain.h"

#include <algorithm>

#include "platform/bmath.h"

namespace {

// A column's slope: the angle of a rise of `step` quarter-feet over 8 ft.
float SlopeOf(float step) {
    // step * 0.03125 is step / 4 feet over 8 feet, so a step of 32 rises exactly as far as it
    // runs.
    return static_cast<float>(ATan(step * 0.03125f));
}

void SetColour(int c, Byte r, Byte g, Byte b) {
    CB[c] = {r, g, b};
}
void BareGround(int c) {
    SetColour(c, 80, 80, 20);
}
void Hill(int c, double green) {
    SetColour(c, 20, static_cast<Byte>(static_cast<int>(green)), 20);
}

// Single-precision constants take part with their single-precision values.
constexpr double k0_1 = 0.1f;
constexpr double k1_355 = 1.355f;
constexpr double k1_21 = 1.21f;
constexpr double k1_32 = 1.32f;
constexpr double k0_081 = 0.081f;
constexpr double k54_016 = 54.016f;
constexpr double k0_02 = 0.02f;

// Columns of the lap's landmarks.
constexpr int kRunwayEnd = 329;
constexpr int kRoughEnd = 494;
constexpr int kRightPeak = 2639;
constexpr int kRightHillsEnd = 5179;
constexpr int kRightShoreEnd = 5279;
constexpr int kDeckStart = 10560;
constexpr int kDeckEnd = 10670;
constexpr int kFarShoreStart = 15840;
constexpr int kFarShoreEnd = 15939;
constexpr int kLeftPeak = 18579;
constexpr int kLeftHillsEnd = 20954;
constexpr int kZoneStart = 10460;
constexpr int kZoneEnd = 11000;
constexpr float kOpenSea = 300;

// True on every second column from first to last inclusive: Marker(c, 4, 12) holds for 4, 6, 8, 10
// and 12, five stripes.
bool Marker(int c, int first, int last) {
    return c >= first && c <= last && (c - first) % 2 == 0;
}

}  // namespace

int TerrainColumn(float x) {
    // 1351680 is eight laps of 21120 columns of 8 ft, which keeps the left operand of % positive
    // for any x above eight laps left of 0. For example, x = -8 gives the lap's last column,
    // 21119.
    return static_cast<int>(((static_cast<int>(x) + 1351680) % LapLength) * 0.125);
}

void TerrainMap() {
    const double right = SLOPER;
    const double left = SLOPEL;
    for (int c = 0; c < TerrainColumns; ++c) {
        // Column 0 reads its own old height; every stretch that leaves h alone continues from its
        // left neighbour.
        float h = YT[c > 0 ? c - 1 : 0];
        double d = 0;
        // The runway is flat (d stays 0), with stripe code 1 at its start and code 2 at its end.
        if (c <= kRunwayEnd) {
            CT[c] = Marker(c, 4, 12) ? 1 : Marker(c, 318, 326) ? 2 : 0;
            BareGround(c);
        } else if (c <= kRoughEnd) {
            d = 2 * Sin(54.0 * c) - k0_1;
            CT[c] = 3;
            BareGround(c);
        } else if (c <= kRightPeak) {
            const int n = c - kRoughEnd;
            // The constant term drifts the height by 1.5 * SLOPER per column. Over the 2145
            // columns to the peak, scaled by 1.25, that is about 4000 per setting.
            d = -right * Sin(0.5 * n) + Sin(24.0 * n) - 1.5 * right;
            CT[c] = 4;
            Hill(c, 60 + 6 * Sin(2.0 * n));
        } else if (c <= kRightHillsEnd) {
            const int n = c - kRightPeak;
            d = -right * Sin(0.375 * n) + 2 * Sin(14.0 * n) + k1_355 * right;
            CT[c] = 4;
            // The green starts from the peak column's green, so the two hill colours join.
            Hill(c, CB[kRightPeak][1] + 8 * Sin(4.0 * n));
        } else if (c <= kRightShoreEnd) {
            const int n = c - kRightHillsEnd;
            d = 2 * Sin(43.0 * n) + right;
            // The last 39 shore columns take an extra step.
            if (c > 5240) d += 1.5 * right;
            CT[c] = 3;
            BareGround(c);
        } else if (c < kDeckStart) {
            // The sea is flat at kOpenSea and keeps whatever CT and CB the columns held.
            h = kOpenSea;
        } else if (c <= kDeckEnd) {
            // The builder's deck: AtollPatch rewrites its heights before any
            // reader uses them, so only its surface codes can outlive it.
            if (c == kDeckStart + 2) {
                h = -222;
                d = -10;
            } else {
                // Eases the height 8.1% of its distance towards -258 on each column.
                d = -k0_081 * (h + 258.0);
                if (c == kDeckStart + 3) h -= 5;
            }
            CT[c] = Marker(c, 10565, 10571) ? 1 : Marker(c, 10661, 10667) ? 2 : 0;
        } else if (c < kFarShoreStart) {
            h = kOpenSea;
        } else if (c <= kFarShoreEnd) {
            const int n = c - kRightHillsEnd;
            if (c == kFarShoreStart) h = 100;
            d = 2 * Sin(43.0 * n) - 1.875;
            CT[c] = 3;
            BareGround(c);
        } else if (c <= kLeftPeak) {
            const int n = c - kRightHillsEnd;
            // The left hills scale with SLOPEL as the right ones do with SLOPER.
            d = -0.75 * left * Sin(0.375 * n) + 2.5 * Sin(22.0 * n) - k1_21 * left;
            CT[c] = 4;
            // The green carries on from the last right-hill column, 5179.
            Hill(c, CB[kRightHillsEnd][1] + 7 * Sin(3.0 * n));
        } else if (c <= kLeftHillsEnd) {
            const int n = c - kLeftPeak;
            d = 1.5 * Sin(25.0 * n) - 1.5 * Sin(17.0 * n) + k1_32 * left;
            CT[c] = 4;
            Hill(c, CB[kLeftPeak][1] + 5 * Sin(2.0 * n));
        } else if (c < LapColumns) {
            const int n = c - kLeftHillsEnd;
            // Pulls h back towards 0 by at most 0.5 per column, so the lap's end meets the runway
            // at column 0. For example, h = 2 takes away 0.25.
            d = -2 * Sin(k54_016 * n) - std::clamp(0.125 * h, -0.5, 0.5);
            CT[c] = 3;
            BareGround(c);
        } else {
            // Spare columns past the lap read like the runway at its start.
            h = 0;
            CT[c] = 0;
        }

        // The step is rounded to float once, and both the height and the slope use that rounded
        // value.
        float step = static_cast<float>(d);
        // Only the sea-side halves of the shores, the sea and the deck keep
        // their steps unscaled.
        if (c < 5230 || c > 15890) step = 1.25f * step;
        YT[c] = h + step;
        RT[c] = SlopeOf(step);
    }
}

void AtollPatch(Byte group) {
    // At kZoneStart the base is YT[10459], which is open sea from TerrainMap.
    for (int c = kZoneStart; c <= kZoneEnd; ++c) {
        float base = YT[c - 1];
        float step = 0;
        if (group == 1) {
            if (c <= 10476) {
                base = kOpenSea;
            } else if (c <= 10559) {
                if (c == 10478) base = 80;
                // Plus a ripple, the island eases 2% of its distance towards -60 on each column.
                step = static_cast<float>(2 * Sin(64.0 * c) - k0_02 * (base + 60.0));
                CT[c] = 3;
                BareGround(c);
            } else if (c <= 10889) {
                // The atoll runway is flat at -40 with its start and end stripes.
                base = -40;
                CT[c] = Marker(c, 10564, 10572) ? 1 : Marker(c, 10878, 10886) ? 2 : 0;
                BareGround(c);
            } else {
                // Past the runway the steps keep a bias of 0.5, and from 10941 on, a bias of 2.
                step = static_cast<float>(2 * Sin(64.0 * c) + 0.5);
                if (c >= 10941) step = step + 1.5f;
                CT[c] = 3;
                BareGround(c);
            }
        } else if (group == 2 || group == 3) {
            // The deck spans columns 10560 to 10668; the rest of the zone is sea.
            if (c < kDeckStart || c > 10668) {
                base = kOpenSea;
            } else if (c == kDeckStart) {
                base = -222;
                step = -10;
                CT[c] = 0;
                // Deck columns are painted black.
                SetColour(c, 0, 0, 0);
            } else {
                // The step comes from the unlowered base of the stern's
                // neighbour, then that base drops 5.
                step = static_cast<float>(-k0_081 * (base + 258.0));
                if (c == kDeckStart + 1) base -= 5;
                CT[c] = Marker(c, 10563, 10569) ? 1 : Marker(c, 10659, 10665) ? 2 : 0;
                SetColour(c, 0, 0, 0);
            }
        } else {
            // Any other group turns the whole zone into open sea.
            base = kOpenSea;
        }
        YT[c] = base + step;
        RT[c] = SlopeOf(step);
    }
}
