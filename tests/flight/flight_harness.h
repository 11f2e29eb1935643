#pragma once

// What a flight frame needs around Dynamics while the world pass is not
// there: a scripted clock, the frame phase the overlay pass advances, and the
// player's wheel contacts measured from geometry instead of pixels.

#include <algorithm>
#include <memory>

#include "core/state.h"
#include "flight/dynamics.h"
#include "flight/terrain.h"
#include "platform/bmath.h"
#include "platform/clock.h"

namespace flight_test {

// The standard design's constants for all four aircraft, everything that
// moves at rest, calm air, phase 1 (no autopilot run, no wind draws).
inline void StandardStill() {
    PE0 = PB0 = PW0 = PT0 = 100;
    WINGS = 1;
    Variables();
    for (auto* a : {&XX, &XXd, &YY, &YYd, &RR, &RRd, &RA, &XAd, &YHT, &REC, &RE, &THROT, &RP, &RPd,
                    &DXX, &DYY, &DRR, &DDD}) {
        a->fill(0);
    }
    STALL.fill(0);
    DOWN.fill(0);
    YHTS.fill(0);
    PLANS = 0;
    START = 1;
    Cont6 = 1;
    WINDS = 0;
    XWd = YWd = 0;
    FM = FR = FB = FC = 0;
    YA = YAd = YB = YBd = 0;
    RM = RMd = RRA = 0;
    JL = 0;
    RF = 0;
    GEARS = 1;
    BRAKE = TURBO = SCRAPE = 0;
    NOENGN = NOPROP = NOELEV = 0;
    YT.fill(0);
    RT.fill(0);
}

// A clock reading ms after another, across the clock's wrap-around.
inline int After(int now, int ms) {
    return static_cast<int>(static_cast<unsigned>(now) + static_cast<unsigned>(ms));
}

// A clock the test moves by hand.
class ScriptedClock : public ClockSource {
  public:
    explicit ScriptedClock(int* now) : now_(now) {}
    int MilliSecs() override { return *now_; }
    void Delay(int ms) override { *now_ = After(*now_, ms); }

  private:
    int* now_;
};

// Installs the scripted clock for the lifetime of the object.
class ClockScript {
  public:
    explicit ClockScript(int start = 1000) : now_(start) {
        SetClockSource(std::make_unique<ScriptedClock>(&now_));
    }
    ~ClockScript() { SetClockSource(nullptr); }
    ClockScript(const ClockScript&) = delete;
    ClockScript& operator=(const ClockScript&) = delete;

    void Advance(int ms) { now_ = After(now_, ms); }
    int Now() const { return now_; }

  private:
    int now_;
};

// The tail wheel sits LR[0] behind the main wheel and this far above it in
// the aircraft's axes, so both touch level ground at the standing pitch of
// -10 degrees.
constexpr double kTailWheelRise = -3.5265;

// The contact values the ground-contact stage leaves for the next step, from
// the aircraft's geometry instead of pixels. Each wheel is tested where it is
// drawn, offset by its spring state YA or YB (pixels, 8 * GG to the foot), so
// a pressed-in spring lifts the wheel off the ground as in the game; a wheel
// touches at or below the ground under the player, and the springs move at
// the stage's ±20 pixels/s.
inline void EmulateGroundContact() {
    JL = TerrainColumn(XX[0]);
    const double ground = 0.25 * std::min(0.0f, YT[JL]);
    const double pixelsPerFoot = 8.0 * GG;
    const double mainWheel = YY[0] + YA / pixelsPerFoot;
    const double tailWheel =
        YY[0] - LR[0] * Sin(RR[0]) + kTailWheelRise * Cos(RR[0]) + YB / pixelsPerFoot;
    YAd = mainWheel >= ground ? -20.0f : 20.0f;
    YA = std::min(0.127f, YA + YAd * dT);
    YBd = tailWheel >= ground ? -20.0f : 20.0f;
    YB = std::min(0.127f, YB + YBd * dT);
    YHT[0] = static_cast<float>(ground - YY[0]);
}

// One unpaused frame at the given frame time: the flight step, the contact
// measurement of the world pass, then the overlay pass's phase counter.
inline void Frame(ClockScript& clock, int ms) {
    clock.Advance(ms);
    Dynamics();
    EmulateGroundContact();
    Cont6 = Cont6 >= 6 ? 0 : static_cast<Byte>(Cont6 + 1);
}

}  // namespace flight_test
