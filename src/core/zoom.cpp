#include "core/zoom.h"

#include <algorithm>
#include <cmath>

#include "assets/images.h"
#include "core/state.h"
#include "platform/bmath.h"

namespace {

// The decimal constants are single-precision values; the arithmetic around
// them runs in double and is rounded once when stored.
constexpr double k0025 = 0.025f;
constexpr double k0975 = 0.975f;
constexpr double k01 = 0.1f;
constexpr double k205 = 2.05f;
constexpr double k001 = 0.01f;
constexpr double kLaser = 0.2096312f;  // close to 4 * tan 3 degrees

// Vertical pivot of Skid by zoom step Int(4 * GG + 0.01); step 0 (0.1875) has
// none, so the pivot set before stays in force there.
constexpr float kSkidPivotY[] = {0.0f, -9.0f, -8.5f, -8.25f, -8.0f, -7.75f};
constexpr float kSkidPivotX = 158.0f;

}  // namespace

void GainAdjust() {
    const double gg = GG;
    BRICKS = static_cast<std::int32_t>(std::ceil(40.5 * GW / 1280.0 / gg));

    // A player parked at a limit stays parked there when the limits move.
    const bool parkedLeft = std::fabs(static_cast<double>(XO[0]) - XOL) < 1.0;
    const bool parkedRight = std::fabs(static_cast<double>(XO[0]) - XOR) < 1.0;
    XOL = static_cast<float>(k0025 * GW + 160.0 * gg);
    XOR = static_cast<float>(k0975 * GW - 160.0 * gg);
    if (parkedLeft) XO[0] = XOL;
    if (parkedRight) XO[0] = XOR;

    YOT = static_cast<float>(160.0 * gg);
    YOB = static_cast<float>(static_cast<double>(GH - 258) + std::min(60.0, 25.0 / gg));
    YOM = static_cast<float>((static_cast<double>(YOT) + YOB) / 2.0);

    GG_lasr = static_cast<float>(kLaser * gg);
    GG_flap = static_cast<float>(gg * PW0 / 100.0);
    GG_elev = static_cast<float>(gg * PT0 / 100.0 * 0.25);
    GG_rear = static_cast<float>(gg * Xtail / k205);
    GG_bult = static_cast<float>(std::sqrt(k01 * gg));
    RBmax = static_cast<float>(18.0 * (1.875 - 0.875 * PB0 / 100.0));

    GG_025 = static_cast<float>(0.25 * gg);
    GG_03125 = static_cast<float>(0.3125 * gg);
    GG_18 = static_cast<float>(1.8 * gg);
    GG_44 = static_cast<float>(4.4 * gg);
    GG_175 = static_cast<float>(17.5 * gg);
    GG_4200 = static_cast<float>(4200.0 * gg);
    GG_220 = static_cast<float>(220.0 * gg);
    GG_125 = static_cast<float>(125.0 * gg);
    GG_96 = static_cast<float>(96.0 * gg);
    GG_40 = static_cast<float>(40.0 * gg);
    GG_32 = static_cast<float>(32.0 * gg);
    GG_24 = static_cast<float>(24.0 * gg);
    GG_16 = static_cast<float>(16.0 * gg);
    GG_12 = static_cast<float>(12.0 * gg);
    GG_10 = static_cast<float>(10.0 * gg);
    GG_8 = static_cast<float>(8.0 * gg);
    GG_6 = static_cast<float>(6.0 * gg);
    GG_4 = static_cast<float>(4.0 * gg);
    GG_3 = static_cast<float>(3.0 * gg);
    GG_2 = static_cast<float>(2.0 * gg);

    const int step = Int(4.0 * gg + k001);
    if (step >= 1 && step <= 5) SetImageHandle(Skid, kSkidPivotX, kSkidPivotY[step]);
}
