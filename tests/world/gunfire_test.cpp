#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/random.h"
#include "recorded_pass.h"

namespace {

using recorded_pass::Drawn;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

class Gunfire : public recorded_pass::RecordedPass {
  protected:
    void SetUp() override {
        RecordedPass::SetUp();
        PLANS = 1;
        Cont6 = 4;
        HITS.fill(0);
        DOWN.fill(0);
        FIRE.fill(0);
        THROT.fill(50);
        RRd.fill(0);
        YYd.fill(0);
        DXX.fill(0);
        DYY.fill(0);
        DRR.fill(0);
        DDD.fill(5000);  // out of range unless a test places it
        Nbul.fill(0);
        for (auto* ring : {&Xbul, &Ybul, &Xbuld, &Ybuld, &Rbul}) {
            for (auto& slots : *ring) slots.fill(0);
        }
        XO[1] = 900;
        YO[1] = 300;
        SeedRnd(7);
    }

    // Aircraft i at (dx, dy) ft from the player, with the distance and
    // reversed bearing the flight step leaves: the angle whose direction
    // points from aircraft i to the player, sign reversed.
    static void Place(int i, double dx, double dy) {
        DXX[i] = static_cast<float>(dx);
        DYY[i] = static_cast<float>(dy);
        DDD[i] = static_cast<float>(std::hypot(dx, dy));
        DRR[i] = static_cast<float>(std::atan2(dy, -dx) / kDeg);
    }
    static void Aim(int i, float degrees) {
        RR[i] = degrees;
        Cos_RR[i] = static_cast<float>(std::cos(degrees * kDeg));
        Sin_RR[i] = static_cast<float>(std::sin(degrees * kDeg));
    }
    void Pass() {
        PassValues pass;
        ::Gunfire(pass);
    }
};

// How far a nose at `pitch` misses the line from (0, 0) to (dx, dy), degrees,
// taken from the vectors alone.
double Miss(double pitch, double dx, double dy) {
    const double nx = std::cos(pitch * kDeg), ny = std::sin(pitch * kDeg);
    return std::atan2(nx * dy - ny * dx, nx * dx + ny * dy) / kDeg;
}

// The player fires at aircraft 1; a hit costs the shot's point and pays 5.
// Cases in level, inverted and looping flight, with the worked limits: a line
// of fire within 429 degree-feet and a target nearer than 990 ft.
TEST_F(Gunfire, ThePlayersAimMeasureDecidesEveryHit) {
    struct Case {
        const char* what;
        double dx, dy;
        float pitch;
    };
    const Case cases[] = {
        {"dead ahead", 300, 0, 0},
        {"4 degrees off at 100 ft", 100, 0, 4},
        {"4.5 degrees off at 100 ft", 100, 0, 4.5f},
        {"0.43 degrees off at 989 ft", 989, 0, 0.43f},
        {"0.44 degrees off at 989 ft", 989, 0, 0.44f},
        {"just in range", 989.9, 0, 0},
        {"out of range", 990, 0, 0},
        {"exactly 429", 143, 0, 3},
        {"just under 429", 143, 0, 2.99f},
        {"behind, facing back", -200, 0, 180},
        {"behind, facing ahead", -200, 0, 0},
        {"inverted at pitch 200, target on the nose", 100 * std::cos(200 * kDeg),
         100 * std::sin(200 * kDeg), 200},
        {"looping at pitch -250, target on the nose", 400 * std::cos(110 * kDeg),
         400 * std::sin(110 * kDeg), -250},
        {"straight below, diving", 0, 500, 90},
        {"level and to the left, pointing left", -300, 0, -180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place(1, c.dx, c.dy);
        Aim(0, c.pitch);
        Aim(1, 45);  // not at the player
        HITS[1] = 0;
        SCORE = 0;
        FIRE[0] = 1;
        Pass();
        const double measure = std::abs(Miss(c.pitch, c.dx, c.dy) * std::hypot(c.dx, c.dy));
        const bool wantHit = std::hypot(c.dx, c.dy) < 990 && measure < 429 - 1e-3;
        EXPECT_EQ(HITS[1], wantHit ? 1 : 0) << "measure " << measure;
        EXPECT_EQ(SCORE, wantHit ? 5 - 1 : -1);
    }
}

// Aircraft 1 aims at the player and fires exactly when it hits, one bullet
// per hit; not while the player aims at it, fired at or not.
TEST_F(Gunfire, AnotherAircraftHitsThePlayerWhenItsNoseIsOnHim) {
    Place(1, 400, -50);  // ahead and above
    Aim(1, static_cast<float>(std::atan2(50.0, -400.0) / kDeg));
    Aim(0, 60);
    Pass();
    EXPECT_EQ(HITS[0], 1);
    EXPECT_EQ(SCORE, -4);
    EXPECT_EQ(Nbul[1], 1) << "its shot";
    EXPECT_EQ(FIRE[1], 0) << "turned into the bullet";
    EXPECT_LE(std::abs(RR[0] - 60), 2);
    EXPECT_EQ(RRd[0], 0) << "the player gets no kick";
    EXPECT_TRUE(Sounding(ChanFour) || InspectChannel(ChanFour).state == ChannelState::Ended);

    // The player's nose on aircraft 1 shields him, trigger or not.
    for (Byte trigger : {0, 1}) {
        Aim(0, static_cast<float>(Miss(0, 400, -50)));
        HITS[0] = 0;
        FIRE[0] = trigger;
        Pass();
        EXPECT_EQ(HITS[0], 0) << int(trigger);
        EXPECT_EQ(HITS[1], trigger) << int(trigger);
    }

    // Inverted, at pitch 199, a degree off the player 300 ft away: a hit,
    // whichever turn the pitch is counted on.
    Place(1, -300 * std::cos(200 * kDeg), -300 * std::sin(200 * kDeg));
    Aim(1, 199);
    Aim(0, 60);
    HITS[0] = 0;
    FIRE[0] = 0;
    Pass();
    EXPECT_EQ(HITS[0], 1);

    // Out of the aiming phase nobody hits anybody.
    Aim(0, 60);
    HITS.fill(0);
    const Byte shots = Nbul[0];
    for (Byte phase : {0, 1, 2, 3, 5, 6}) {
        Cont6 = phase;
        FIRE[0] = 1;
        Pass();
    }
    EXPECT_EQ(HITS[0] + HITS[1], 0);
    EXPECT_EQ(Nbul[0], shots);
}

// Twenty hits bring an aircraft down: the hits numbered 3 to 5, 9 to 11 and
// 15 to 17 kick it nose up and lift it, the twentieth cuts its throttle,
// starts the explosion and posts the message; then it is hit no more.
TEST_F(Gunfire, TwentyHitsBringAnAircraftDown) {
    Place(1, 250, 0);
    Aim(1, 90);
    for (int hit = 1; hit <= 20; ++hit) {
        Aim(0, 0);
        const float before = RR[1];
        const float rateBefore = RRd[1];
        FIRE[0] = 1;
        Pass();
        ASSERT_EQ(HITS[1], hit);
        EXPECT_LE(std::abs(RR[1] - before), 4) << hit;
        const bool kicked =
            (hit >= 3 && hit <= 5) || (hit >= 9 && hit <= 11) || (hit >= 15 && hit <= 17);
        EXPECT_EQ(RRd[1], rateBefore - (kicked ? 24 : 0)) << hit;
        EXPECT_EQ(DOWN[1], hit == 20 ? 1 : 0) << hit;
        RR[1] = 90;
    }
    EXPECT_FLOAT_EQ(YYd[1], -6 * 9);
    EXPECT_EQ(THROT[1], 0);
    EXPECT_EQ(ScoreMSG, "ENEMY DOWN +80");
    EXPECT_EQ(InspectChannel(ChanFive).sound.id, Explode.id);
    EXPECT_EQ(SCORE, 20 * (5 - 1));

    FIRE[0] = 1;
    Pass();
    EXPECT_EQ(HITS[1], 20) << "a downed aircraft is hit no more";
    EXPECT_EQ(SCORE, 20 * 4 - 1) << "though the shot is fired";
}

TEST_F(Gunfire, TheTwentiethHitOnThePlayerStopsTheNextAircraftsShot) {
    PLANS = 2;
    HITS[0] = 19;
    Place(1, 300, 0);
    Place(2, -300, 0);
    Aim(1, 180);
    Aim(2, 0);
    Aim(0, 90);
    Pass();
    EXPECT_EQ(HITS[0], 20);
    EXPECT_EQ(DOWN[0], 1);
    EXPECT_EQ(THROT[0], 0);
    EXPECT_EQ(ScoreMSG, "SHOT DOWN -80");
    EXPECT_EQ(Nbul[1], 1);
    EXPECT_EQ(Nbul[2], 0) << "aircraft 2 no longer finds a live target";
    EXPECT_EQ(SCORE, -4);

    // Shot down, the player's guns score nothing, on target or not.
    Aim(0, 0);
    FIRE[0] = 1;
    Pass();
    EXPECT_EQ(HITS[1], 0);
    EXPECT_EQ(Nbul[0], 0) << "nor does a downed aircraft fire";
    EXPECT_EQ(SCORE, -4);
}

TEST_F(Gunfire, TwoAircraftOnTheLineOfFireAreBothHit) {
    PLANS = 2;
    Place(1, 200, 0);
    Place(2, 600, 0);
    Aim(0, 0);
    Aim(1, -90);
    Aim(2, -90);
    FIRE[0] = 1;
    Pass();
    EXPECT_EQ(HITS[1], 1);
    EXPECT_EQ(HITS[2], 1);
    EXPECT_EQ(SCORE, 10 - 1);
}

// A shot leaves along the nose at 13200 GG px/s, in whole pixels per frame
// with up to 4 px of sideways spread, into the ring's next slot; it moves
// once in the frame it is fired and shows once past 24 GG px.
TEST_F(Gunfire, BulletsLeaveAlongTheNoseInWholePixelsAndShowPastTheMuzzle) {
    SetZoom(0.5f);
    dT = 1.0f / 32;  // 206.25 px per frame at zoom 0.5
    struct Case {
        float pitch;
        int stepX, stepY;  // without the spread
    };
    const Case cases[] = {
        {0, 206, 0}, {30, 178, 103}, {-90, 0, -206}, {180, -206, 0}, {-45, 145, -145}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        Aim(0, c.pitch);
        const int slot = (Nbul[0] + 1) % 4;
        FIRE[0] = 1;
        driver.Clear();
        Pass();
        ASSERT_EQ(Nbul[0], slot);
        EXPECT_NEAR(Xbuld[0][slot], c.stepX, 4.5);
        EXPECT_EQ(Ybuld[0][slot], c.stepY);
        EXPECT_EQ(Rbul[0][slot], static_cast<int>(c.pitch));
        EXPECT_EQ(Xbul[0][slot], Xbuld[0][slot]) << "moved once";
        EXPECT_EQ(Ybul[0][slot], Ybuld[0][slot]);
        bool shown = false;
        for (const Drawn& d : DrawsOf(Bullet)) {
            if (std::abs(d.X() - (XO[0] + Xbul[0][slot])) < 1e-3 &&
                std::abs(d.Y() - (YO[0] + Ybul[0][slot])) < 1e-3) {
                shown = true;
                EXPECT_NEAR(d.Rotation(), static_cast<int>(c.pitch), 1e-3);
                EXPECT_NEAR(d.ScaleX(), std::sqrt(0.05f), 1e-5);
            }
        }
        EXPECT_TRUE(shown);
    }
    EXPECT_EQ(Nbul[0], 1) << "five shots: the fifth reuses the first one's slot";
    EXPECT_EQ(SCORE, -5) << "a point a shot";
}

// Slots at rest are never drawn; a bullet shows only strictly inside 24 GG
// to 4200 GG px (|x| + |y|) from its aircraft, and keeps to its aircraft's
// screen position.
TEST_F(Gunfire, BulletsShowOnlyBetweenTheMuzzleAndTheFarLimit) {
    SetZoom(1);
    Cont6 = 0;
    struct Case {
        int x, y, stepX, stepY;
        bool shown;
    };
    const Case cases[] = {
        {0, 0, 0, 0, false},        {10, 10, 2, 2, false},    {10, 10, 2, 3, true},
        {4000, 100, 100, 0, false}, {4000, 100, 99, 0, true}, {-3000, -1199, 0, 0, true},
        {0, -4200, 0, 0, false},
    };
    for (const Case& c : cases) {
        Xbul[0][2] = c.x;
        Ybul[0][2] = c.y;
        Xbuld[0][2] = c.stepX;
        Ybuld[0][2] = c.stepY;
        XO[0] = 300;
        YO[0] = 500;
        driver.Clear();
        Pass();
        const auto shown = DrawsOf(Bullet);
        ASSERT_EQ(shown.size(), c.shown ? 1u : 0u) << c.x << "," << c.y;
        if (c.shown) {
            EXPECT_FLOAT_EQ(shown[0].X(), 300.0f + c.x + c.stepX);
            EXPECT_FLOAT_EQ(shown[0].Y(), 500.0f + c.y + c.stepY);
            EXPECT_EQ(shown[0].red, 255);
        }
    }
}

// However long a sortie runs, a spent bullet stops beyond the far limit of
// every zoom instead of running on toward the integer range; firing the slot
// again brings it back.
TEST_F(Gunfire, SpentBulletsStopFarOutAndNeverShowAgain) {
    Cont6 = 0;
    Xbuld[0][3] = 800;
    Ybuld[0][3] = -700;
    for (int frame = 0; frame < 100; ++frame) {
        driver.Clear();
        Pass();
        ASSERT_LE(std::abs(Xbul[0][3]) + std::abs(Ybul[0][3]), 8192 + 1500);
    }
    const int x = Xbul[0][3];
    Pass();
    EXPECT_EQ(Xbul[0][3], x);
    SetZoom(1.25f);
    driver.Clear();
    Pass();
    EXPECT_TRUE(DrawsOf(Bullet).empty());
}

// The stage sets no alpha: bullets show at the 0.875 the flaps stage sets
// for the whole pass.
TEST_F(Gunfire, BulletsTakeTheAlphaTheFlapsStageLeaves) {
    Cont6 = 0;
    Xbul[0][0] = 100;
    Xbuld[0][0] = 10;
    SetAlpha(1);
    PassValues pass;
    FlapsStage(pass);
    ::Gunfire(pass);
    const auto shown = DrawsOf(Bullet);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0].alpha, 0.875f, 1.0f / 255);
}

TEST_F(Gunfire, ADownedAircraftsBulletsFlyOnWithIt) {
    DOWN[1] = 1;
    Place(1, 300, 0);
    Aim(1, 180);
    Xbul[1][1] = 100;
    Xbuld[1][1] = -50;
    Pass();
    EXPECT_EQ(Xbul[1][1], 50);
    EXPECT_EQ(HITS[0], 0) << "nor does it aim";
    const auto shown = DrawsOf(Bullet);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0].X(), XO[1] + 50);
}

}  // namespace
