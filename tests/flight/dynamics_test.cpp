// The stages of the flight step against the worked numbers of the game's
// rules, one table per rule.
#include "flight/dynamics.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "core/state.h"
#include "flight/dynamics_stages.h"
#include "flight_harness.h"
#include "platform/random.h"

using namespace flight_test;

namespace {

// Fixture for the stage tests: StandardStill resets the shared flight globals before each test,
// and dT is fixed at 16 ms so that stages which scale by dT, such as Undercarriage and Motion,
// give the worked values without TimeStep running first.
class Dyn : public ::testing::Test {
  protected:
    void SetUp() override {
        StandardStill();
        dT = 0.016f;
    }
    // Carries one step's intermediate results between stages: AirData fills DENS and QDYN, Forces
    // reads them and fills FW, FT, FD, FX and AOA, and Motion reads those. Tests write its fields
    // directly to run a single stage on its own.
    FlightWork w;
};

// ---------------------------------------------------------------------------
// Time step, lap wrap, over-sea flag
// ---------------------------------------------------------------------------

TEST_F(Dyn, TimeStepIsTheClockDifferenceBoundedTo2To50Ms) {
    struct Case {
        int start, ms;
        float want;
    };
    // The step is bounded to 2–50 ms, so 0, -7 and 1 ms all give 0.002 s and 200 ms gives 0.05 s.
    // The INT_MAX cases check that the difference is still right when the millisecond counter
    // wraps past the largest int.
    const Case cases[] = {
        {1000, 1, 0.002f},
        {1000, 0, 0.002f},
        {1000, -7, 0.002f},
        {1000, 2, 0.002f},
        {1000, 20, 0.02f},
        {1000, 50, 0.05f},
        {1000, 200, 0.05f},
        {1000, 16, 0.016f},
        // Across the clock's wrap-around: still 16 ms, and 200 ms still bounded.
        {INT_MAX - 5, 16, 0.016f},
        {INT_MAX - 100, 200, 0.05f},
    };
    // A fresh clock for each case starts at c.start. TT is set to 10 to show that TimeStep adds dT
    // to it exactly once.
    for (const auto& c : cases) {
        ClockScript clock(c.start);
        Tmsec = clock.Now();
        TT = 10;
        clock.Advance(c.ms);
        TimeStep();
        EXPECT_FLOAT_EQ(dT, c.want) << c.start << " + " << c.ms;
        EXPECT_FLOAT_EQ(TT, 10 + c.want) << c.ms;
        // Tlast takes the time read before the step. The expected Tmsec is summed as unsigned so
        // that the test itself avoids signed overflow at INT_MAX.
        EXPECT_EQ(Tlast, c.start);
        EXPECT_EQ(Tmsec,
                  static_cast<int>(static_cast<unsigned>(c.start) + static_cast<unsigned>(c.ms)));
    }
}

// The lap is 168960 ft: 169000 wraps to 40. Every flying aircraft, 1 to PLANS, moves by the same
// shift so that spacing is kept, and the rest stay put. The wrap is strict, so 0 and 168960 are
// left alone, while -0.5 becomes 168959.5.
TEST_F(Dyn, LapWrapMovesEveryFlyingAircraftWithThePlayer) {
    struct Case {
        float x0;
        int planes;
        float want0, shift;
    };
    const Case cases[] = {
        {169000, 3, 40, -168960},      {169000, 1, 40, -168960},
        {-0.5f, 2, 168959.5f, 168960}, {0, 3, 0, 0},
        {168960, 3, 168960, 0},        {-0.5f, 0, 168959.5f, 168960},
    };
    for (const auto& c : cases) {
        PLANS = static_cast<Byte>(c.planes);
        // The others sit at 5000, 6000 and 7000, which matches base = 4000 + 1000 j below.
        XX = {c.x0, 5000, 6000, 7000};
        LapWrap();
        EXPECT_FLOAT_EQ(XX[0], c.want0) << c.x0;
        for (int j = 1; j <= 3; ++j) {
            const float base = 4000.0f + 1000.0f * static_cast<float>(j);
            EXPECT_FLOAT_EQ(XX[j], j <= c.planes ? base + c.shift : base)
                << c.x0 << " aircraft " << j;
        }
    }
}

// The sea band runs from a quarter lap (42240) to three quarters (126720) and excludes both ends:
// 42240.5 and 126719.5 are over sea, 42240 and 126720 are not.
TEST_F(Dyn, OverSeaFlagIsStrictAtBothEnds) {
    const std::pair<float, Byte> cases[] = {{42240, 0},  {42240.5f, 1}, {84480, 1}, {126719.5f, 1},
                                            {126720, 0}, {40, 0},       {150000, 0}};
    for (auto [x, want] : cases) {
        XX[0] = x;
        OverSea();
        EXPECT_EQ(OCEAN, want) << x;
    }
}

// One Dynamics call gives the 20 ms step, the lap wrap of the player and of aircraft 1 and 2
// (PLANS = 2), and the sea flag. Aircraft 3 lies beyond PLANS, so its 7 stays.
TEST_F(Dyn, StepRunsTheFirstFlightStepOfARunwayStart) {
    ClockScript clock;
    Tmsec = clock.Now();
    PLANS = 2;
    XX = {169000, 160000, 150000, 7};
    RR[0] = -10;
    YHT[0] = 0;
    clock.Advance(20);
    Dynamics();
    EXPECT_FLOAT_EQ(dT, 0.02f);
    EXPECT_NEAR(XX[0], 40, 0.01);
    EXPECT_NEAR(XX[1], 160000 - 168960, 0.01);
    EXPECT_NEAR(XX[2], 150000 - 168960, 0.01);
    EXPECT_EQ(XX[3], 7) << "not flying";
    EXPECT_EQ(OCEAN, 0);
}

// ---------------------------------------------------------------------------
// Design constants
// ---------------------------------------------------------------------------

struct Design {
    // One design: the player's preference percentages and wing count, then every constant
    // Variables must derive from them.
    const char* name;
    Byte pe, pb, pw, pt, wings;
    float DP, CD, DG, CR, AW, AF, AE, AT, LR, MPG, JPG;
};

// The all-100, one-wing design. Aircraft 1 to 3 always get these values, whatever the player's
// preferences.
constexpr Design kStandard{"standard", 100, 100, 100, 100, 1,  25,   1.17f, 11.47f,
                           800,        236, 24,  32,  80,  20, 5000, 150000};

// Each design follows one scaling pattern. Areas scale with a percentage squared: AW and AF follow
// pw, so 236 × 1.35² = 430.11. CR scales with the cube, 800 × 0.65³ = 219.7. DP and LR scale
// linearly, 25 × 0.65 = 16.25. Two wings multiply CD and AW by 1.5 and add 400 lb to MPG.
TEST_F(Dyn, DesignConstantsOfThePlayerAndTheStandardOthers) {
    const Design designs[] = {
        kStandard,
        {"two wings", 100, 100, 100, 100, 2, 25, 1.755f, 15.77125f, 800, 354, 24, 32, 80, 20, 5400,
         1.02f * 150000},
        {"all 65", 65, 65, 65, 65, 1, 16.25f, 0.494325f, 8.1580375f, 219.7f, 99.71f, 10.14f, 13.52f,
         33.8f, 13, 3011.16f, 0.62874f * 150000},
        {"all 135, two wings", 135, 135, 135, 135, 2, 33.75f, 3.1984875f, 24.02607f, 1968.3f,
         645.165f, 43.74f, 58.32f, 145.8f, 27, 9538.01f, 1.76629f * 150000},
        {"wing 135", 100, 100, 135, 100, 1, 25, 2.132325f, 16.1870375f, 800, 430.11f, 43.74f, 32,
         80, 20, 6645, 1.08225f * 150000},
    };
    for (const auto& d : designs) {
        SCOPED_TRACE(d.name);
        PE0 = d.pe, PB0 = d.pb, PW0 = d.pw, PT0 = d.pt, WINGS = d.wings;
        // Variables rewrites the arrays of all four aircraft, so the test checks that aircraft 1–3
        // stay standard after every player design.
        Variables();
        for (int i = 0; i < 4; ++i) {
            const Design& e = i == 0 ? d : kStandard;
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(RHOH[i], 0.001188f);
            EXPECT_FLOAT_EQ(DP[i], e.DP);
            EXPECT_FLOAT_EQ(CD[i], e.CD);
            EXPECT_NEAR(DG[i], e.DG, 1e-4);
            EXPECT_FLOAT_EQ(CR[i], e.CR);
            EXPECT_FLOAT_EQ(AW[i], e.AW);
            EXPECT_FLOAT_EQ(AF[i], e.AF);
            EXPECT_FLOAT_EQ(AE[i], e.AE);
            EXPECT_FLOAT_EQ(AT[i], e.AT);
            EXPECT_FLOAT_EQ(LM[i], 4);
            EXPECT_FLOAT_EQ(LR[i], e.LR);
            EXPECT_NEAR(MPG[i], e.MPG, 0.01);
            EXPECT_NEAR(JPG[i], e.JPG, 1);
            // The inverses turn the weights back into the acceleration of gravity.
            EXPECT_NEAR(MPI[i] * MPG[i], 32.174f, 1e-5);
            EXPECT_NEAR(JPI[i] * JPG[i], 32.174f, 1e-5);
        }
        // These constants do not depend on the design.
        EXPECT_FLOAT_EQ(CL, 0.105f);
        EXPECT_FLOAT_EQ(MBM, 2000);
        EXPECT_FLOAT_EQ(JBM, 40000);
        // MPG0 and JPG0 must be exact copies of the player's values, not separate recalculations.
        EXPECT_EQ(MPG0, MPG[0]);
        EXPECT_EQ(JPG0, JPG[0]);
        // PE and PW must read 100 after Variables for every design, whatever PE0 and PW0 were set
        // to.
        EXPECT_EQ(PE, 100);
        EXPECT_EQ(PW, 100);
    }
}

// Designs whose inertia, worked in double in the order the formula is written,
// lies on or next to a tie between two floats: a regrouped product rounds
// them the other way.
TEST_F(Dyn, InertiaRoundsAsTheFormulaIsWritten) {
    const struct {
        Byte pw, pt, pb, pe, wings;
        float jpg;
    } cases[] = {
        {100, 75, 85, 90, 1, 120003.1484375f},
        {70, 100, 105, 75, 1, 136188.90625f},
        {125, 100, 105, 110, 2, 170630.78125f},
    };
    for (auto c : cases) {
        PW0 = c.pw, PT0 = c.pt, PB0 = c.pb, PE0 = c.pe, WINGS = c.wings;
        Variables();
        // EXPECT_EQ, not EXPECT_NEAR: these expected floats sit at a rounding tie, so a one-step
        // difference is exactly what must be caught.
        EXPECT_EQ(JPG[0], c.jpg) << int(c.pw) << " " << int(c.pt) << " " << int(c.pb) << " "
                                 << int(c.pe) << " wings " << int(c.wings);
        EXPECT_EQ(JPG0, c.jpg);
    }
}

// Standard: 32.174 / 5000 = 0.0064348 and 32.174 / 150000 = 0.000214493. Two wings: 32.174 / 5400
// and 32.174 / 153000.
TEST_F(Dyn, InversesOfTheStandardAndTwoWingAircraft) {
    Variables();
    EXPECT_NEAR(MPI[0], 0.0064348, 1e-7);
    EXPECT_NEAR(JPI[0], 0.000214493, 1e-9);
    WINGS = 2;
    Variables();
    EXPECT_NEAR(MPI[0], 0.00595815, 1e-7);
    EXPECT_NEAR(JPI[0], 0.000210288, 1e-9);
    // Worked in double: the nearest floats to 32.174 / MPG and 32.174 / JPG,
    // where division in single precision would miss by a step.
    WINGS = 1;
    PW0 = 65, PT0 = 65, PB0 = 70, PE0 = 80;
    Variables();
    EXPECT_EQ(MPI[0], 0.010110083036124706f);
    PB0 = 65, PE0 = 135;
    Variables();
    EXPECT_EQ(JPI[0], 0.00028625057893805206f);
}

TEST_F(Dyn, PercentagesFromThePreferencesAtTheClampLimitsAreUsedUnchanged) {
    const struct {
        Byte pct;
        float LR, DP;
    } cases[] = {{64, 12.8f, 16}, {136, 27.2f, 34}};
    for (auto c : cases) {
        PE0 = PB0 = c.pct;
        Variables();
        EXPECT_FLOAT_EQ(LR[0], c.LR);
        EXPECT_FLOAT_EQ(DP[0], c.DP);
    }
}

// ---------------------------------------------------------------------------
// Air data and forces
// ---------------------------------------------------------------------------

TEST_F(Dyn, DensityRatioAndDynamicPressure) {
    struct Case {
        float yy, dens;
    };
    // Never below zero, far above any height an aircraft reaches.
    const Case cases[] = {{0, 1}, {250, 1}, {-10000, 0.7915f}, {-40000, 0.166f}, {-60000, 0}};
    // At 100 ft/s the dynamic pressure at full density is 0.001188 × 100² = 11.88, which is why
    // QDYN is expected to be 11.88 × DENS.
    XAd[1] = 100;
    // YY grows downward, so 250 lies below sea level and still gives full density 1. Density falls
    // with height (0.7915 at 10000 ft) and reaches 0 by 60000 ft.
    for (auto c : cases) {
        YY[1] = c.yy;
        AirData(w, 1);
        EXPECT_NEAR(w.DENS[1], c.dens, 1e-6) << c.yy;
        EXPECT_NEAR(w.QDYN[1], 11.88f * c.dens, 1e-4) << c.yy;
    }
    // AirData also stores the sine and cosine of the pitch, taken in degrees: 30 gives 0.5.
    RR[1] = 30;
    AirData(w, 1);
    EXPECT_FLOAT_EQ(Sin_RR[1], 0.5f);
    EXPECT_NEAR(Cos_RR[1], 0.8660254, 1e-6);
}

// d is the pitch minus the path angle (RR − RA). Up to about ±90.09 the angle of attack is d
// itself, clamped to ±60. Beyond that the aircraft is tail first and the angle is 180 − |d| with
// the sign of d: 170 gives 10, 180 gives 0, and 100 gives 80, clamped to 60. Tail first also flips
// the sign of the tail (AOT) and flap (AOF) angles.
TEST_F(Dyn, AngleOfAttackBranches) {
    struct Case {
        float d, aoa;
        bool tailFirst;
    };
    const Case cases[] = {
        {10, 10, false},   {-3, -3, false},     {90.09f, 60, false},
        {90.1f, 60, true}, {-90.2f, -60, true}, {180, 0, true},
        {100, 60, true},   {-100, -60, true},   {170, 10, true},
    };
    RE[0] = REC[0] = 0;  // recomputed below from REC
    RF = 20;
    for (auto c : cases) {
        for (int i : {0, 1}) {
            RR[i] = 5 + c.d;
            RA[i] = 5;
            REC[i] = i == 0 ? 4.0f : -4.0f;  // both give RE = 4
            Forces(w, i);
            EXPECT_FLOAT_EQ(RE[i], 4);
            EXPECT_NEAR(w.AOA[i], c.aoa, 1e-4) << c.d;
            EXPECT_NEAR(w.AOT[i], c.tailFirst ? c.aoa - 4 : 4 - c.aoa, 1e-4) << c.d;
        }
        EXPECT_NEAR(w.AOF, c.tailFirst ? c.aoa - 20 : 20 - c.aoa, 1e-4) << c.d;
    }
}

// All three must hold, strictly: height above 3 ft (3.01 stalls, 3 does not), speed above 3 ft/s,
// and |aoa| above 18 (18.5 stalls, 18 does not). Aircraft 0 and 2 must give the same answer.
TEST_F(Dyn, StallNeedsHeightSpeedAndAngleAllAbove) {
    struct Case {
        float yht, xad, aoa;
        Byte stall;
    };
    const Case cases[] = {
        {100, 100, 18.5f, 1}, {100, 100, -18.5f, 1}, {100, 100, 18, 0}, {3, 100, 30, 0},
        {3.01f, 100, 30, 1},  {100, 3, 30, 0},       {100, 0, 30, 0},
    };
    for (auto c : cases) {
        for (int i : {0, 2}) {
            YHT[i] = c.yht;
            XAd[i] = c.xad;
            RR[i] = c.aoa;
            Forces(w, i);
            EXPECT_EQ(STALL[i], c.stall) << c.yht << " " << c.xad << " " << c.aoa;
        }
    }
}

// Thrust is DP × THROT = 25 × 60 = 1500. The lift FW fits 0.105 × 236 × 26.73 × (aoa − 1.5) at
// both points: 4.5 degrees below 1.5 gives −2980.66, and 1.5 gives zero.
TEST_F(Dyn, UnstalledForcesOfAnOtherAircraft) {
    struct Case {
        float aoa, fw;
    };
    const Case cases[] = {{-3, -2980.66f}, {1.5f, 0}};
    w.QDYN[1] = 26.73f;
    w.DENS[1] = 1;
    THROT[1] = 60;
    for (auto c : cases) {
        RR[1] = c.aoa;
        Forces(w, 1);
        EXPECT_NEAR(w.FW[1], c.fw, 0.05) << c.aoa;
        const float fd =
            11.47f * 26.73f * (1 + 0.0178f * c.aoa * c.aoa) * std::cos(c.aoa * 3.14159265f / 180);
        EXPECT_NEAR(w.FD[1], fd, 0.01) << c.aoa;
        EXPECT_NEAR(w.FX[1], 25 * 60 - fd, 0.01) << c.aoa;
    }
    // Still air: no force but the thrust, and no stall.
    w.QDYN[1] = 0;
    // Forces leaves STALL at 0 at 40 degrees here.
    YHT[1] = 500;
    RR[1] = 40;
    Forces(w, 1);
    EXPECT_EQ(w.FW[1], 0);
    EXPECT_EQ(w.FT[1], 0);
    EXPECT_EQ(w.FD[1], 0);
    EXPECT_FLOAT_EQ(w.FX[1], 1500);
    EXPECT_EQ(STALL[1], 0);
    // Moving tail first the drag pulls toward the nose.
    w.QDYN[1] = 26.73f;
    // At 170 degrees the cosine in the drag term is negative, so FD changes sign and adds to the
    // 1500 of thrust.
    RR[1] = 170;
    Forces(w, 1);
    EXPECT_LT(w.FD[1], 0);
    EXPECT_GT(w.FX[1], 1500);
}

// Flaps, gear and turbo are set for all aircraft at once. Aircraft 1's four forces must come out
// bit-identical, while the player's drag grows by 5.2 × 1.1 and the thrust part (FX + FD) by 1.5.
TEST_F(Dyn, FlapsGearAndTurboActOnThePlayerAlone) {
    auto forces = [&](int i) {
        Forces(w, i);
        return std::vector<float>{w.FW[i], w.FT[i], w.FD[i], w.FX[i]};
    };
    for (int i : {0, 1}) {
        w.QDYN[i] = 30;
        w.DENS[i] = 1;
        THROT[i] = 50;
        RR[i] = -4;
        REC[i] = 0;
    }
    RF = 0, GEARS = 0, TURBO = 0;
    // Each call runs Forces and copies out FW, FT, FD and FX, so a whole configuration can be
    // compared with ==.
    const auto plain0 = forces(0), plain1 = forces(1);
    RF = 30, GEARS = 1, TURBO = 1;
    const auto set0 = forces(0), set1 = forces(1);
    EXPECT_EQ(plain1, set1);
    EXPECT_LT(set0[0], plain0[0]) << "flaps add lift";
    EXPECT_NEAR(set0[2], plain0[2] * 5.2f * 1.1f, 0.01) << "flap and gear drag";
    EXPECT_NEAR(set0[3] + set0[2], 1.5f * (plain0[3] + plain0[2]), 0.01) << "turbo thrust";
}

// Stalled at 30 degrees with CD 1.17 and QDYN 11.88, the forces use fixed factors times sin or cos
// 30: FW uses 260, FT uses 112, and FD uses 0.2 × 372. Elevator, flaps and gear then change none
// of the four bits, but turbo still scales the 25 × 80 = 2000 of thrust.
TEST_F(Dyn, StalledForcesIgnoreElevatorFlapsAndGear) {
    YHT[0] = 500;
    XAd[0] = 100;
    w.QDYN[0] = 11.88f;
    w.DENS[0] = 1;
    THROT[0] = 80;
    RR[0] = 30;
    REC[0] = 0;
    RF = 0, GEARS = 0, TURBO = 0;
    Forces(w, 0);
    ASSERT_EQ(STALL[0], 1);
    const float s = std::sin(30 * 3.14159265f / 180), c = std::cos(30 * 3.14159265f / 180);
    EXPECT_NEAR(w.FW[0], 1.17f * 11.88f * 260 * s, 0.01);
    EXPECT_NEAR(w.FT[0], 1.17f * 11.88f * 112 * s, 0.01);
    EXPECT_NEAR(w.FD[0], 0.2f * 1.17f * 11.88f * 372 * c, 0.01);
    const float fw = w.FW[0], ft = w.FT[0], fd = w.FD[0], fx = w.FX[0];
    REC[0] = 15, RF = 30, GEARS = 1;
    Forces(w, 0);
    EXPECT_EQ(w.FW[0], fw);
    EXPECT_EQ(w.FT[0], ft);
    EXPECT_EQ(w.FD[0], fd);
    EXPECT_EQ(w.FX[0], fx);
    TURBO = 1;
    Forces(w, 0);
    EXPECT_NEAR(w.FX[0], 1.5f * 25 * 80 - fd, 0.01);
}

// Others reverse the sign of REC (10 gives −10) and add rate terms: aircraft 1 with RRd 20 reaches
// −40. The player's pitch-rate term is small: REC 3 with RRd 1 gives 2.5.
TEST_F(Dyn, ElevatorDeflection) {
    struct Case {
        int i;
        float rec, rrd, yyd, want;
    };
    const Case cases[] = {
        {0, 3, 1, 0, 2.5f},  {0, 3, 10, 0, 2},    {0, 3, -10, 0, 4},     {1, 10, 0, 0, -10},
        {1, 10, 20, 0, -40}, {2, 10, 0, 40, -20}, {3, -5, -20, -40, 35},
    };
    for (auto c : cases) {
        REC[c.i] = c.rec;
        RRd[c.i] = c.rrd;
        YYd[c.i] = c.yyd;
        Forces(w, c.i);
        EXPECT_FLOAT_EQ(RE[c.i], c.want) << c.i << " " << c.rec << " " << c.rrd;
    }
    // NOELEV pins both the command and the deflection at −5, overriding the REC of 8.
    NOELEV = 1;
    REC[0] = 8;
    Forces(w, 0);
    EXPECT_EQ(RE[0], -5);
    EXPECT_EQ(REC[0], -5);
}

// Flutter starts strictly above 590 ft/s and adds one Rand(−40, 40) to the deflection on each
// Forces call. Re-seeding with 11 and drawing twice gives the values the first and second calls
// must use. The second call adds its draw on top of NOELEV's −5.
TEST_F(Dyn, FlutterAboveMaxSpeedDrawsOneDeflectionPerStep) {
    REC[0] = 0;
    XAd[0] = 590;
    SeedRnd(11);
    Forces(w, 0);
    EXPECT_EQ(RE[0], 0) << "no flutter at 590 ft/s";
    SeedRnd(11);
    const int first = Rand(-40, 40), second = Rand(-40, 40);
    SeedRnd(11);
    XAd[0] = 590.5f;
    Forces(w, 0);
    EXPECT_EQ(RE[0], static_cast<float>(first));
    NOELEV = 1;  // flutter shakes the stuck elevator too
    Forces(w, 0);
    EXPECT_EQ(RE[0], -5.0f + static_cast<float>(second));
}

// ---------------------------------------------------------------------------
// Undercarriage
// ---------------------------------------------------------------------------

TEST_F(Dyn, MainGearReactionIsSmoothed) {
    // The new FM is 0.375 × the old FM plus the spring's part. A free gear (YA ≥ 0) with an old
    // 1000 gives 375, and a negative old value decays the same way (−2000 to −750). Moving at 100
    // ft/s multiplies the contact part by 1.75: 6312.5 at rest becomes 11046.875.
    struct Case {
        float ya, yad, xad, fmOld, want;
    };
    const Case cases[] = {
        {-0.1f, -20, 100, 0, 11046.875f}, {-0.1f, 20, 100, 1000, 375}, {0, -20, 100, 1000, 375},
        {-0.1f, -20, 0, 0, 6312.5f},      {-12, 20, 0, 0, 1250},       {0.127f, -20, 0, 0, 0},
        {0, 20, 0, -2000, -750},
    };
    for (auto c : cases) {
        YA = c.ya, YAd = c.yad, XAd[0] = c.xad, FM = c.fmOld;
        Undercarriage();
        EXPECT_NEAR(FM, c.want, 0.01) << c.ya << " " << c.yad << " " << c.fmOld;
    }
    // Lift-off: the smoothing keeps the aircraft on its wheels for four more steps.
    FM = 1000, YA = 0;
    const float fades[] = {375, 140.625f, 52.734375f, 19.775390625f, 7.415771484375f};
    for (float f : fades) {
        Undercarriage();
        EXPECT_NEAR(FM, f, 1e-3);
    }
}

// The tail wheel only pushes while YB is below zero and YBd is negative. A pitch rate of 10
// removes it, and 100 ft/s scales it by 1.75. FR falls to 0 straight after a case of 4030, so
// unlike FM it carries nothing over from the previous step.
TEST_F(Dyn, TailWheelReaction) {
    struct Case {
        float yb, ybd, rrd, xad, want;
    };
    const Case cases[] = {
        {-0.05f, -20, 0, 0, 4030},           {-0.05f, -20, 10, 0, 0}, {0, -20, 0, 0, 0},
        {-0.05f, -20, 0, 100, 4030 * 1.75f}, {-0.05f, 20, 0, 0, 0},
    };
    for (auto c : cases) {
        YB = c.yb, YBd = c.ybd, RRd[0] = c.rrd, XAd[0] = c.xad;
        Undercarriage();
        EXPECT_NEAR(FR, c.want, 0.01) << c.yb << " " << c.rrd;
    }
}

// FB = coefficient × FM. Rolling gives 0.02, the brake adds 0.30, and scraping adds 0.5 (both 5
// and 31 give it). The sign follows XXd and there is none at 0. FM = fm / 0.375 with YA free makes
// the smoothed FM exactly fm.
TEST_F(Dyn, WheelFrictionCoefficients) {
    struct Case {
        Byte brake, scrape;
        float xxd, fm, coefficient;
    };
    const Case cases[] = {
        {0, 0, 50, 1000, 0.02f}, {1, 0, 50, 1000, 0.32f},  {0, 31, 50, 1000, 0.52f},
        {1, 5, 50, 1000, 0.82f}, {1, 0, -5, 1000, -0.32f}, {1, 0, 0, 1000, 0},
        {1, 31, 50, 10, 0},  // 10 lb is not on the wheels
    };
    for (auto c : cases) {
        BRAKE = c.brake, SCRAPE = c.scrape, XXd[0] = c.xxd;
        FM = c.fm / 0.375f;  // smoothed to c.fm with YA free
        YA = 0;
        Undercarriage();
        EXPECT_NEAR(FB, c.coefficient * c.fm, 1e-3) << int(c.brake) << " " << int(c.scrape);
    }
}

// The wheel speed RMd runs at 200 per s² up toward the ground speed with weight on the wheels, at
// 50 down freely, and at 100 down braked. RM then moves by the new RMd × dT.
TEST_F(Dyn, WheelSpin) {
    struct Case {
        float fm, xxd, rmd;
        Byte brake;
        float want;
    };
    const Case cases[] = {
        {1000, 100, 10, 0, 10 + 200 * 0.016f},  // spins up
        {1000, 11, 10, 0, 11},                  // never faster than the ground
        {1000, 5, 10, 1, 5},                    // drops to the ground speed at once
        {1000, -3, 0, 0, -3},                   // rolling left
        {10, 50, 10, 0, 10 - 50 * 0.016f},      // free wheel runs down
        {10, 50, 10, 1, 10 - 100 * 0.016f},     // braked
        {0, 50, 0.5f, 1, 0},                    // never below 0
        {0, -3, -3, 0, 0},                      // a backward rim stops at once
    };
    for (auto c : cases) {
        FM = c.fm / 0.375f, YA = 0, XXd[0] = c.xxd, RMd = c.rmd, BRAKE = c.brake, RM = 100;
        Undercarriage();
        EXPECT_NEAR(RMd, c.want, 1e-4) << c.fm << " " << c.xxd << " " << c.rmd;
        EXPECT_NEAR(RM, 100 + RMd * dT, 1e-4);
    }
}

// CntTU is reset only when all three hold: phase 5, XAd strictly below 1, and the wheels loaded. A
// speed of exactly 1, phase 4, or 10 lb on the wheels each leave it at 40.
TEST_F(Dyn, TurboBudgetRefillsStandingStillOnPhase5) {
    struct Case {
        Byte phase;
        float xad, fm;
        int want;
    };
    const Case cases[] = {
        {5, 0.5f, 1000, 0}, {4, 0.5f, 1000, 40}, {5, 1, 1000, 40}, {5, 0, 10, 40}};
    for (auto c : cases) {
        Cont6 = c.phase, XAd[0] = c.xad, FM = c.fm / 0.375f, YA = 0, CntTU = 40;
        Undercarriage();
        EXPECT_EQ(CntTU, c.want) << int(c.phase) << " " << c.xad << " " << c.fm;
    }
}

// ---------------------------------------------------------------------------
// Wind and engine cut-out
// ---------------------------------------------------------------------------

// Replays the wind stage's draws on a generator seeded alike: the stage must
// draw exactly these, in this order, and nothing more.
struct WindDraws {
    // The value drawn at each point, or 0 when that draw is not made.
    int walk = 0, step = 0, lift = 0, gust = 0;
};

// The model of the wind stage. A walk draws 1–9 and steps −1..1 only on 8 or 9, keeping WINDS in
// −25..50. Build-up moves |WINDS| below 18 one step away from zero. A nonzero wind then draws 1–9,
// and a gust −1..1 on 6 or more.
WindDraws Expected(int seed, bool walks, bool buildUp, int windsBefore, int* windsAfter) {
    SeedRnd(seed);
    WindDraws d;
    int winds = windsBefore;
    if (walks) {
        d.walk = Rand(1, 9);
        if (d.walk > 7) {
            d.step = Rand(-1, 1);
            winds = std::max(-25, std::min(50, winds + d.step));
        }
    }
    // (winds > 0) − (winds < 0) is the sign, so a calm of 0 never builds up.
    if (buildUp && std::abs(winds) < 18) winds += (winds > 0) - (winds < 0);
    if (winds != 0) {
        d.lift = Rand(1, 9);
        if (d.lift > 5) d.gust = Rand(-1, 1);
    }
    *windsAfter = winds;
    return d;
}

// START picks the rules: 1 and 20 do not walk, 6, 7 and 21 walk, and 24–26 walk and build up. The
// case with 60 shows that a wind above the cap is clamped only when a step is drawn.
TEST_F(Dyn, WindWalkBuildUpAndGustDrawInTheirOrder) {
    struct Case {
        int start, winds;
        bool walks, buildUp;
    };
    const Case cases[] = {
        {1, 30, false, false},  {6, 10, true, false},  {7, -25, true, false},
        {20, 10, false, false}, {21, 50, true, false}, {24, 2, true, true},
        {26, 0, true, true},    {25, -17, true, true}, {6, 60, true, false},
    };
    for (auto c : cases) {
        for (int seed = 1; seed <= 40; ++seed) {
            int want = 0;
            const WindDraws d = Expected(seed, c.walks, c.buildUp, c.winds, &want);
            // The draw that follows the model's draws. After Wind on the same seed the next draw
            // must equal it, so Wind made exactly as many draws.
            const int next = Rand(1, 1000000);
            START = static_cast<Byte>(c.start);
            WINDS = c.winds;
            Cont6 = 3;
            XWd = 10;
            YWd = 0.7f;
            JL = 5;
            RT[5] = 10;
            SeedRnd(seed);
            Wind();
            ASSERT_EQ(WINDS, want) << c.start << " seed " << seed;
            ASSERT_EQ(Rand(1, 1000000), next) << "draw count, code " << c.start << " seed " << seed;
            // XWd eases from 10 toward 1.68781 ft/s per knot × WINDS at 3 × dT of the gap. A lift
            // of 6 or more sets YWd to the eased wind × tan of the slope under the player (RT[JL],
            // 10 degrees) plus 0.125 × gust. Otherwise YWd keeps its 0.7.
            const float eased = 10 + 3 * (1.68781f * static_cast<float>(want) - 10) * dT;
            if (d.lift > 5) {
                ASSERT_NEAR(YWd, eased * std::tan(10 * 3.14159265f / 180) + 0.125f * d.gust, 1e-4);
            } else {
                ASSERT_EQ(YWd, 0.7f);
            }
        }
    }
}

// Off phase 3 the stage makes no draws and leaves WINDS and YWd unchanged.
TEST_F(Dyn, WindStageDrawsNothingOffPhase3) {
    START = 24;
    WINDS = 10;
    for (Byte phase : {0, 1, 2, 4, 5, 6}) {
        SeedRnd(5);
        const int next = Rand(1, 1000000);
        SeedRnd(5);
        Cont6 = phase;
        YWd = 0.25f;
        Wind();
        EXPECT_EQ(WINDS, 10);
        EXPECT_EQ(YWd, 0.25f);
        EXPECT_EQ(Rand(1, 1000000), next) << int(phase);
    }
}

// Each call closes 3 × dT of the gap: 0.15 at 50 ms and 0.006 at 2 ms. With WINDS 0, XWd goes from
// 10 to 8.5. This happens on phase 0, so the horizontal ease runs outside phase 3 as well.
TEST_F(Dyn, HorizontalWindEasesTowardTheSetting) {
    struct Case {
        int winds;
        float xwd, dt, want;
    };
    const Case cases[] = {
        {30, 0, 0.05f, 0.15f * 50.6343f},
        {30, 0, 0.002f, 0.006f * 50.6343f},
        {0, 10, 0.05f, 8.5f},
        {30, 50.6343f + 0.0002f, 0.05f, 50.6343f + 0.0002f},
        {-10, -16.8781f, 0.05f, -16.8781f},
    };
    Cont6 = 0;
    for (auto c : cases) {
        WINDS = c.winds, XWd = c.xwd, dT = c.dt;
        Wind();
        EXPECT_NEAR(XWd, c.want, 1e-4) << c.winds << " " << c.xwd;
    }
    // A steady setting settles and stays: 30 knots is 50.6343 ft/s.
    START = 1, WINDS = 30, XWd = 0, dT = 0.016f;
    // 3000 steps of 16 ms is 48 s across every phase. With START 1 there is no walk, so WINDS
    // cannot drift.
    for (int f = 0; f < 3000; ++f) {
        Cont6 = static_cast<Byte>(f % 7);
        Wind();
    }
    EXPECT_EQ(WINDS, 30);
    EXPECT_NEAR(XWd, 50.6343f, 1e-3);
}

TEST_F(Dyn, BalloonMissionWindNeverFallsBelow18OnceThere) {
    START = 25;
    WINDS = 2;
    SeedRnd(9);
    // 200 rounds of the seven phases. The test checks only the last 80 rounds, after the build-up
    // has had time to act.
    for (int f = 0; f < 7 * 200; ++f) {
        Cont6 = static_cast<Byte>(f % 7);
        Wind();
        if (f > 7 * 120) {
            ASSERT_GE(std::abs(WINDS), 18) << f;
        }
    }
}

// Either flag alone zeroes the player's throttle. Aircraft 1 keeps its 60.
TEST_F(Dyn, LostEngineOrPropellerCutsThePlayersThrottleOnly) {
    const std::pair<Byte, Byte> cases[] = {{1, 0}, {0, 1}, {1, 1}, {0, 0}};
    for (auto [engine, prop] : cases) {
        NOENGN = engine, NOPROP = prop;
        THROT = {100, 60, 60, 60};
        EngineCutOut();
        EXPECT_EQ(THROT[0], engine || prop ? 0 : 100);
        EXPECT_EQ(THROT[1], 60);
    }
}

// ---------------------------------------------------------------------------
// Equations of motion
// ---------------------------------------------------------------------------

TEST_F(Dyn, GravityAloneWhateverTheAttitude) {
    // With every force zero, only gravity acts, and it points to +y (downward) at any pitch, for
    // the player and an other alike.
    for (float rr : {0.0f, 45.0f, -120.0f}) {
        for (int i : {0, 1}) {
            YHT[i] = 500;
            RR[i] = rr;
            YYd[i] = 0;
            AirData(w, i);
            w.FX[i] = w.FW[i] = 0;
            Motion(w, i);
            EXPECT_NEAR(w.YYdd[i], 32.174f, 1e-3) << rr;
            EXPECT_NEAR(w.XXdd[i], 0, 1e-6);
        }
    }
}

// MPG is 5000 lb, so FM 5000 holds the weight. On a 10-degree slope under the player the
// remainders are 5000 sin 10 = 868.24 forward and 5000 (1 − cos 10) = 75.96 down. Aircraft 1 must
// feel none of the wheel terms.
TEST_F(Dyn, GroundTermsActOnThePlayerAlone) {
    struct Case {
        float fm, fr, fb, fc, slope;
        float xxdd, yydd;  // in lb, before MPI
    };
    const Case cases[] = {
        {5000, 0, 0, 0, 0, 0, 0},           // the wheels carry the weight
        {4000, 1000, 100, 0, 0, -100, 0},   // friction retards
        {5000, 0, 0, 1000, 0, -1000, 500},  // FC retards and presses down by half
        {5000, 0, 0, -1000, 0, 1000, 500},  // the catapult pushes, and also presses down
        {5000, 0, 0, 0, 10, 868.24f, 75.96f},
    };
    for (auto c : cases) {
        FM = c.fm, FR = c.fr, FB = c.fb, FC = c.fc;
        JL = 7;
        RT[7] = c.slope;
        for (int i : {0, 1}) {
            YHT[i] = 500;
            XXd[i] = YYd[i] = RRd[i] = 0;
            RR[i] = 0;
            AirData(w, i);
            w.FX[i] = w.FW[i] = w.FT[i] = w.FD[i] = w.AOA[i] = 0;
            Motion(w, i);
        }
        const float mpi = MPI[0];
        EXPECT_NEAR(w.XXdd[0], mpi * c.xxdd, 1e-3) << c.fm << " " << c.fc << " " << c.slope;
        EXPECT_NEAR(w.YYdd[0], mpi * c.yydd, 1e-3) << c.fm << " " << c.fc << " " << c.slope;
        // Pitching moment of the wheel forces: 5 × FB + 2 × FC + 20 × FR − 4 × FM, scaled by JPI.
        EXPECT_NEAR(w.RRdd[0], JPI[0] * (5 * c.fb + 2 * c.fc + 20 * c.fr - 4 * c.fm), 1e-5);
        EXPECT_NEAR(w.YYdd[1], 32.174f, 1e-3);
        EXPECT_EQ(w.XXdd[1], 0);
        EXPECT_EQ(w.RRdd[1], 0);
    }
}

TEST_F(Dyn, EachRateIsAdvancedFirstAndMovesItsPositionWithTheNewValue) {
    // Semi-implicit Euler: v' = v + a dT, then p' = p + v' dT. Accelerations
    // from the standard aircraft's worked numbers: gravity 32.174 ft/s^2
    // alone in y, 1000 lb of thrust level in x (MPI = 32.174 / 5000), and in
    // pitch the damping alone, -JPI * CR * RRd with JPI = 32.174 / 150000
    // and CR = 800.
    struct Case {
        int i;
        float dt, xd, yd, rrd;
    };
    const Case cases[] = {{0, 0.016f, 0, 10, 10},
                          {0, 0.05f, 50, -30, -40},
                          {1, 0.016f, 280, 5, 3},
                          {1, 0.05f, 200, 0, -25}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "aircraft " << c.i << " dT " << c.dt);
        dT = c.dt;
        YHT[c.i] = 500;
        XX[c.i] = YY[c.i] = RR[c.i] = 0;
        RRA = 0;
        XXd[c.i] = c.xd, YYd[c.i] = c.yd, RRd[c.i] = c.rrd;
        AirData(w, c.i);
        w.FW[c.i] = w.FT[c.i] = w.FD[c.i] = w.AOA[c.i] = 0;
        w.FX[c.i] = 1000;
        Motion(w, c.i);

        // Expected values are worked in double from the constants written in the comment above,
        // not read back from the globals.
        const double xd = c.xd + 1000 * 32.174 / 5000 * c.dt;
        const double yd = c.yd + 32.174 * c.dt;
        const double rrd = c.rrd - 32.174 / 150000 * 800 * c.rrd * c.dt;
        EXPECT_NEAR(XXd[c.i], xd, 1e-4);
        EXPECT_NEAR(XX[c.i], xd * c.dt, 1e-5);
        EXPECT_NEAR(YYd[c.i], yd, 1e-4);
        EXPECT_NEAR(YY[c.i], yd * c.dt, 1e-5);
        EXPECT_NEAR(RRd[c.i], rrd, 1e-4);
        EXPECT_NEAR(RR[c.i], rrd * c.dt, 1e-5);
        // The player's accumulated pitch takes the new rate as well.
        EXPECT_NEAR(RRA, c.i == 0 ? rrd * c.dt : 0, 1e-5);
    }
}

// Below 4 ft and slower than 0.1 ft/s either way, XXd is zeroed and XX kept. MPG 0 removes
// gravity, so any other change would come from the hold rule alone.
TEST_F(Dyn, PlayerIsHeldStillWhenCreepingNearTheGround) {
    struct Case {
        float yht, xxd;
        bool held;
    };
    const Case cases[] = {{3.9f, 0.09f, true},
                          {3.9f, -0.09f, true},
                          {4, 0.09f, false},
                          {3.9f, 0.1f, false},
                          {0, 5, false}};
    for (auto c : cases) {
        MPG[0] = 0;  // no weight: nothing else moves the aircraft
        YHT[0] = c.yht, XXd[0] = c.xxd, XX[0] = 1000;
        Motion(w, 0);
        EXPECT_EQ(XXd[0], c.held ? 0 : c.xxd) << c.yht << " " << c.xxd;
        EXPECT_FLOAT_EQ(XX[0], c.held ? 1000 : 1000 + c.xxd * dT);
    }
    // Held still, the airspeed is the wind's alone.
    XWd = 3, YWd = 4, YYd[0] = 0, XXd[0] = 0.05f, YHT[0] = 1;
    Motion(w, 0);
    EXPECT_FLOAT_EQ(XAd[0], 5);
}

// DXX and DYY are aircraft 1 minus the player, DDD is their distance, and DRR is the bearing: 180
// for one ahead, 90 for one below. Only on phase 0, an aircraft more than half a lap (84480) away
// is moved one lap nearer. DXX still holds the distance measured before the move.
TEST_F(Dyn, RelativeGeometryAndHalfLapKeeping) {
    struct Case {
        float dx, dy;
        Byte phase;
        float drr, moved;
    };
    const Case cases[] = {
        {100, 0, 1, 180, 0},
        {-100, 0, 1, 0, 0},
        {0, 100, 1, 90, 0},
        {0, -100, 1, -90, 0},
        {84480.5f, 0, 0, 180, -168960},
        {84480, 0, 0, 180, 0},
        {84480.5f, 0, 3, 180, 0},
        {-84481, 0, 0, 0, 168960},
    };
    PLANS = 1;
    for (auto c : cases) {
        MPG[1] = 0;
        XX[0] = 0, YY[0] = -1000;
        XX[1] = c.dx, YY[1] = -1000 + c.dy, XXd[1] = YYd[1] = 0;
        Cont6 = c.phase;
        Motion(w, 1);
        EXPECT_FLOAT_EQ(DXX[1], c.dx);
        EXPECT_FLOAT_EQ(DYY[1], c.dy);
        EXPECT_NEAR(DRR[1], c.drr, 1e-4) << c.dx << " " << c.dy;
        EXPECT_FLOAT_EQ(DDD[1], std::hypot(c.dx, c.dy));
        EXPECT_FLOAT_EQ(XX[1], c.dx + c.moved) << c.dx << " phase " << int(c.phase);
    }
}

// RA follows the velocity's angle. When it jumps across ±180, RR is moved by 360 the same way (178
// to −182) so the pitch stays beside the path. RR beyond ±270 is wrapped back by 360 (270.5 to
// −89.5), while 270 itself stays. RAold keeps the old path angle, and DRA is old minus new.
TEST_F(Dyn, PitchFollowsPathJumpsAndWrapsAt270) {
    struct Case {
        float raOld, vx, vy, rr, want;
    };
    // Tail-first flight one degree off level, so the path angle lies next to ±180.
    const float across = 40 * std::tan(1 * 3.14159265f / 180);
    const Case cases[] = {
        {179, -40, -across, 178, -182}, {-179, -40, across, -178, 182},
        {179, -2.5f, -0.04f, 178, 178},  // too slow to follow
        {-179, -40, across, 100, 100},   // 460 wrapped back
        {0, 100, 0, 270.5f, -89.5f},    {0, 100, 0, -271, 89},
        {0, 100, 0, 270, 270},
    };
    for (auto c : cases) {
        MPG[1] = 0;
        RA[1] = c.raOld, XXd[1] = c.vx, YYd[1] = c.vy, RR[1] = c.rr, RRd[1] = 0;
        Motion(w, 1);
        EXPECT_NEAR(RR[1], c.want, 1e-3) << c.raOld << " " << c.rr;
        EXPECT_FLOAT_EQ(w.RAold[1], c.raOld);
        EXPECT_FLOAT_EQ(w.DRA[1], c.raOld - RA[1]);
    }
}

// Only damping acts, so the rate decays slowly from −90. RRA adds up every step without wrapping,
// so after 1.6 s it lies well past −350 − 72, while RR itself stays wrapped within −270.
TEST_F(Dyn, AccumulatedPitchRunsOnThroughLoops) {
    MPG[0] = 0;
    YHT[0] = 500;
    XXd[0] = 100;
    RRA = -350;
    RRd[0] = -90;
    for (int s = 0; s < 100; ++s) Motion(w, 0);
    // No moment but the damping, so the rate decays and RRA sums it unwrapped.
    EXPECT_LT(RRA, -350 - 90 * 0.016f * 50);
    EXPECT_GE(RR[0], -270);
}

// 2000 steps are 32 s, long enough for each throttle to reach its steady propeller speed. The
// speed must never go negative on the way.
TEST_F(Dyn, PropellerSettlesAtItsThrottleSpeed) {
    struct Case {
        float throt, speed;
    };
    const Case cases[] = {{100, 120}, {80, 107.2f}, {50, 84.6f}, {20, 52.9f}, {0, 0}};
    for (auto c : cases) {
        RPd[1] = 60;
        THROT[1] = c.throt;
        for (int s = 0; s < 2000; ++s) {
            MPG[1] = 0;
            Motion(w, 1);
            ASSERT_GE(RPd[1], 0);
        }
        EXPECT_NEAR(RPd[1], c.speed, 0.1) << c.throt;
    }
    // From rest at full throttle the first step is limited to 20 frames/s^2.
    RPd[1] = 0, RP[1] = 0, THROT[1] = 100;
    Motion(w, 1);
    EXPECT_FLOAT_EQ(w.RPdd[1], 20);
    EXPECT_FLOAT_EQ(RPd[1], 20 * dT);
    EXPECT_FLOAT_EQ(RP[1], RPd[1] * dT);
    // A stopped propeller with the throttle shut stays stopped.
    RPd[1] = 0, THROT[1] = 0;
    Motion(w, 1);
    EXPECT_EQ(RPd[1], 0);
    EXPECT_EQ(w.RPdd[1], 0);
}

// ---------------------------------------------------------------------------
// Autopilot
// ---------------------------------------------------------------------------

class Autopilot_ : public Dyn {
  protected:
    // Open sea everywhere, the player behind the three others so they cruise, and the others
    // trimmed at 2.5 with 50% throttle.
    void SetUp() override {
        Dyn::SetUp();
        Cont6 = 0;
        PLANS = 3;
        YT.fill(300);                      // open sea
        XX = {5000, 10000, 10000, 10000};  // the player behind: cruise
        YY = {-300, -200, -200, -200};
        XXd = {280, 280, 280, 280};
        REC = {0, 2.5f, 2.5f, 2.5f};
        THROT = {80, 50, 50, 50};
    }
};

// Chase when the player is strictly ahead by less than 15640 ft and not DOWN. Chasing targets the
// player's 400 ft, and cruising targets 175 + 25 × 1 = 200.
TEST_F(Autopilot_, ModeBoundaries) {
    struct Case {
        float ahead;
        Byte playerDown;
        bool chase;
    };
    const Case cases[] = {{15639, 0, true}, {15640, 0, false}, {0, 0, false},
                          {-100, 0, false}, {1000, 1, false},  {200, 0, true}};
    for (auto c : cases) {
        XX[0] = XX[1] + c.ahead;
        DOWN[0] = c.playerDown;
        RR[1] = 0;
        YY[1] = -1000;  // high: no low-height correction
        YHT[0] = 400;
        Autopilot(1);
        EXPECT_EQ(YHTS[1], c.chase ? 400 : 200) << c.ahead;
    }
}

// The throttle is clamped to 20–80: 79 rises to 80 and 21 falls to 20.
TEST_F(Autopilot_, ChaseThrottleAndElevator) {
    struct Case {
        float throt, ahead, playerSpeed, ownSpeed, rr, want;
    };
    const Case cases[] = {
        {50, 1000, 300, 280, -10, 65.5f}, {50, 200, 300, 280, 0, 52},
        {50, 1564, 300, 280, 0, 51},      {50, 5000, 300, 280, -2, 51},
        {79, 5000, 280, 280, -20, 80},    {21, 100, 100, 280, 0, 20},
    };
    YY[1] = -1000;
    YHT[0] = 350.7f;
    for (auto c : cases) {
        THROT[1] = c.throt;
        XX[0] = XX[1] + c.ahead;
        XXd[0] = c.playerSpeed, XXd[1] = c.ownSpeed, RR[1] = c.rr;
        Autopilot(1);
        EXPECT_NEAR(THROT[1], c.want, 1e-4) << c.ahead << " " << c.rr;
    }
    // Target height: the player's, but never below 120 ft.
    const std::pair<float, int> targets[] = {{0, 120}, {350.7f, 350}, {119.9f, 120}};
    for (auto [playerHeight, want] : targets) {
        YHT[0] = playerHeight;
        Autopilot(1);
        EXPECT_EQ(YHTS[1], want);
    }
    YHT[0] = 350.7f, YY[1] = -300, REC[1] = 2.5f, RR[1] = 0;
    Autopilot(1);
    EXPECT_FLOAT_EQ(REC[1], 12.96875f);
}

TEST_F(Autopilot_, CruiseThrottleAndElevator) {
    // The throttle set before the call (23) does not affect the result. The pitch alone sets it,
    // with 80 as the ceiling (−30).
    const std::pair<float, float> throttles[] = {{0, 50}, {-10, 62.5f}, {-30, 80}, {20, 40}};
    YY[1] = -1000;
    for (auto [rr, want] : throttles) {
        RR[1] = rr, THROT[1] = 23;
        Autopilot(1);
        EXPECT_FLOAT_EQ(THROT[1], want) << rr;
    }
    struct Case {
        int i;
        float yht, rr, rec, want;
    };
    const Case cases[] = {
        {2, 180, 12, 4, 24.25f}, {1, 200, 10, 0, 0},  {1, 200, 10.5f, 0, 1}, {1, 200, -45, 0, 0},
        {1, 200, -46, 0, -4},    {3, 1000, 0, 0, -5}, {1, 180, 0, 0, 10},
    };
    for (auto c : cases) {
        YY[c.i] = -c.yht, RR[c.i] = c.rr, REC[c.i] = c.rec;
        Autopilot(c.i);
        // The cruise target grows by 25 ft per aircraft: 200, 225, 250.
        EXPECT_EQ(YHTS[c.i], 175 + 25 * c.i);
        EXPECT_FLOAT_EQ(REC[c.i], c.want) << c.i << " " << c.yht << " " << c.rr;
    }
}

// Below 170 ft the pull-up adds 0.325 × (170 − height) + 0.325 × YYd + (RR − slope) after the
// clamp. For 100 ft, YYd 20, RR 5 and a level slope: 25 + 22.75 + 6.5 + 5 = 59.25. A slope of 3
// takes off 3.
TEST_F(Autopilot_, LowHeightPullUpIsNotClampedAgain) {
    struct Case {
        float yht, yyd, rr, slope, want;
    };
    // The cruise part alone gives 25 (clamped) below 150 ft.
    const Case cases[] = {
        {100, 20, 5, 0, 59.25f},
        {100, 20, 5, 3, 56.25f},
        {170, 0, 0, 0, 15},
        {169, 0, 0, 0, 15.825f},
    };
    for (auto c : cases) {
        RT.fill(c.slope);
        YY[1] = -c.yht, YYd[1] = c.yyd, RR[1] = c.rr, REC[1] = 0;
        Autopilot(1);
        EXPECT_NEAR(REC[1], c.want, 1e-4) << c.yht << " " << c.slope;
    }
    // At or below the ground there is no correction.
    for (float below : {0.0f, -5.0f}) {
        YY[1] = -below, RR[1] = 5, REC[1] = 0;
        Autopilot(1);
        EXPECT_FLOAT_EQ(REC[1], 25) << below;
    }
}

TEST_F(Autopilot_, HeightIsTakenOverTheTerrainColumnUnderTheAircraft) {
    YT.fill(300);
    // Only the column under x = 5000 is raised, so 5008 and −0.5 must fall in other columns to
    // read 1000.
    YT[TerrainColumn(5000)] = -400;  // 100 ft hill
    const std::pair<float, float> cases[] = {{5000, 900}, {5008, 1000}, {-0.5f, 1000}};
    for (auto [x, want] : cases) {
        XX[1] = x, YY[1] = -1000;
        XX[0] = x - 100;  // behind: cruise
        Autopilot(1);
        EXPECT_FLOAT_EQ(YHT[1], want) << x;
    }
}

TEST_F(Autopilot_, EachAircraftReadsTheTerrainUnderItselfNotUnderThePlayer) {
    // Three columns of their own: under aircraft 1 ground 150 ft up sloping
    // 4 degrees, under aircraft 2 ground 300 ft up sloping 2 degrees, under
    // the player (and in JL, as the ground pass leaves it) a 500-ft ridge
    // sloping -8 degrees. Everything else is open sea.
    const float x1 = 5000, x2 = 7000;
    YT[TerrainColumn(x1)] = -600, RT[TerrainColumn(x1)] = 4;
    YT[TerrainColumn(x2)] = -1200, RT[TerrainColumn(x2)] = 2;
    struct Case {
        int i;
        float playerX;
        float height, yyd, rr;  // the aircraft's height above its own ground
        float wantHeight, wantRec;
    };
    const Case cases[] = {
        // Cruise toward 200 ft: 25 (clamped), then 0.325 * 70 + 0.325 * 20 + (5 - 4).
        {1, x1 - 3000, 100, 20, 5, 100, 55.25f},
        // Chase toward the player's 350 ft: 30 (clamped), then the same pull-up.
        {1, x1 + 1000, 100, 20, 5, 100, 60.25f},
        // Cruise toward 225 ft: 25, then 0.325 * 120 + 0 + (0 - 2).
        {2, x2 - 4000, 50, 0, 0, 50, 62},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "aircraft " << c.i << " player at " << c.playerX);
        XX[0] = c.playerX;
        JL = TerrainColumn(c.playerX);
        YT[JL] = -2000, RT[JL] = -8;
        YHT[0] = 350;
        const float x = c.i == 1 ? x1 : x2;
        const float ground = c.i == 1 ? -150 : -300;
        XX[c.i] = x, YY[c.i] = ground - c.height, YYd[c.i] = c.yyd, RR[c.i] = c.rr;
        REC[c.i] = 0;
        Autopilot(c.i);
        EXPECT_FLOAT_EQ(YHT[c.i], c.wantHeight);
        EXPECT_FLOAT_EQ(REC[c.i], c.wantRec);
        // Returns the player's column to open sea, since the next case's JL is a different column
        // and must not inherit this ridge.
        YT[JL] = 300, RT[JL] = 0;
    }
}

// The player (i = 0), any phase but 0, and a DOWN aircraft each leave all four outputs at their
// marker values.
TEST_F(Autopilot_, RunsOnlyForFlyingOthersOnPhase0) {
    struct Case {
        int i;
        Byte phase, down;
    };
    const Case cases[] = {{0, 0, 0}, {1, 3, 0}, {2, 6, 0}, {3, 0, 1}};
    for (auto c : cases) {
        Cont6 = c.phase;
        DOWN[c.i] = c.down;
        YHT[c.i] = 77, YHTS[c.i] = 66, THROT[c.i] = 55, REC[c.i] = 4;
        YY[c.i] = -5000;
        Autopilot(c.i);
        EXPECT_EQ(YHT[c.i], 77) << c.i;
        EXPECT_EQ(YHTS[c.i], 66);
        EXPECT_EQ(THROT[c.i], 55);
        EXPECT_EQ(REC[c.i], 4);
    }
}

}  // namespace
