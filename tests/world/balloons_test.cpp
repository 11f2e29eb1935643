// The balloon stage: clearance, drift and height keeping, strikes on the
// runway and the carrier deck, the lap wrap, popping by the gun, the burst
// point, the balloon sight and its aim dots, and two scripted sorties.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "flight/sortie.h"
#include "flight/terrain.h"
#include "platform/bmath.h"
#include "platform/random.h"
#include "scenery_fixture.h"
#include "world/world_stages.h"

namespace {

using scenery_test::DrawingState;
using scenery_test::SeedFor;

constexpr float kSea = 300;    // YT of open sea, which reads as sea level
constexpr float kDeck = -258;  // YT along the carrier deck: 64.5 ft up

// A balloon's y over open sea that measures this clearance: half a foot
// more, which the truncation toward zero takes off again.
float HeightFor(int clearance) {
    const float c = static_cast<float>(clearance);
    return clearance < 0 ? -c + 0.5f : -c - 0.5f;
}

// Drift jitter and climb nudge of one balloon's move.
void SeedForMove(int jitter, int nudge) {
    SeedFor({{-5, 5, jitter}, {-2, 2, nudge}});
}

class BalloonStage : public scenery_test::SceneryStage {
  protected:
    void SetUp() override {
        SceneryStage::SetUp();
        Reset();
    }
    // The player level at 500 ft over open sea, nothing moving, no balloon.
    void Reset() {
        YT.fill(kSea);
        BALON.fill(0);
        XBL.fill(0);
        YBL.fill(0);
        XBLd.fill(0);
        YBLd.fill(0);
        YHTBL.fill(0);
        NBL = 0;
        START = 24;
        PAUSE = 0;
        BOOMB = 0;
        Cont6 = 0;
        XX[0] = 50000;
        YY[0] = -500;
        RR[0] = 0;
        FIRE[0] = 0;
        DOWN[0] = 0;
        XO[0] = 640;
        YO[0] = 300;
        XWd = 0;
        dT = 0.02f;
        XBURST = 0;
        ScoreMSG.clear();
        ChanFive = AllocChannel();
        ChanTen = AllocChannel();
        driver.Clear();
    }
    static void Fly(int k, float x, float y, float sink = 0) {
        BALON[k] = 1;
        XBL[k] = x;
        YBL[k] = y;
        YBLd[k] = sink;
    }
    PassValues Run() {
        PassValues pass;
        Balloons(pass);
        return pass;
    }
};

TEST_F(BalloonStage, ClearanceIsMeasuredFromTheSurfaceUnderTheBalloonBeforeItMoves) {
    struct Case {
        const char* what;
        float x, y;
        int want;
    };
    const Case cases[] = {
        {"open sea", 50000, -500.7f, 500},
        {"truncated toward zero, not down", 50000, 0.5f, 0},
        {"over the carrier deck", 84480, -100, 35},
        {"below a hillside", 30000, -20, -5},
        {"last runway column", 2639.9f, -500, 490},
        {"first column past the runway", 2640, -500, 400},
        {"half a foot left of x 0 truncates to column 0", -0.5f, -500, 480},
        {"one foot left of x 0 is the lap's last column", -1, -500, 460},
        {"past the lap's end wraps to column 0", 168967.9f, -500, 480},
    };
    for (const Case& c : cases) {
        Reset();
        YT[TerrainColumn(84480)] = kDeck;
        YT[TerrainColumn(30000)] = -100;
        YT[329] = -40;
        YT[330] = -400;
        YT[0] = -80;
        YT[21119] = -160;
        XWd = 30;  // the move must not be what is measured
        Fly(0, c.x, c.y);
        Run();
        EXPECT_EQ(YHTBL[0], c.want) << c.what;
    }
}

TEST_F(BalloonStage, DriftFollowsTheWindFasterTheHigherTheBalloonWithAJitter) {
    struct Case {
        int clearance;
        float wind;
        int jitter;
        float want;
    };
    const Case cases[] = {
        {500, 30, 0, -30}, {1000, 30, 0, -45}, {0, 30, 0, -15}, {-500, 30, 0, 0},
        {-600, 30, 0, 3},  {500, 0, -5, -5},   {500, 0, 5, 5},  {500, -20, 2, 22},
    };
    for (const Case& c : cases) {
        Reset();
        XWd = c.wind;
        Fly(0, 50000, HeightFor(c.clearance));
        SeedForMove(c.jitter, 0);
        Run();
        EXPECT_FLOAT_EQ(XBLd[0], c.want) << c.clearance << " " << c.wind;
        EXPECT_FLOAT_EQ(XBL[0], 50000 + c.want * dT) << c.clearance << " " << c.wind;
    }
}

TEST_F(BalloonStage, HeightKeepingPushesBackIntoTheBandAndLimitsTheVerticalSpeed) {
    struct Case {
        int clearance;
        float sink;
        int nudge;
        float want;
    };
    const Case cases[] = {
        {800, 0, 0, 0},        {801, 0, 0, 0.25f}, {200, 0, 0, 0},      {199, 0, 0, -0.25f},
        {500, 10, 0, 9.9975f}, {900, 30, 2, 30},   {100, -40, -2, -40}, {900, 30, -1, 29.9925f},
        {900, 32.25f, 2, 30},  {-50, 0, 1, 0},     {500, 0, -2, -0.5f},
    };
    for (const Case& c : cases) {
        Reset();
        Fly(0, 50000, HeightFor(c.clearance), c.sink);
        const float y = YBL[0];
        SeedForMove(0, c.nudge);
        Run();
        EXPECT_NEAR(YBLd[0], c.want, 1e-5) << c.clearance << " " << c.sink << " " << c.nudge;
        EXPECT_NEAR(YBL[0], y + YBLd[0] * dT, 1e-4) << c.clearance;
    }
}

TEST_F(BalloonStage, WhilePausedBalloonsStandStillDrawNoRandomNumbersAndAreStillDrawn) {
    PAUSE = 1;
    Cont6 = 3;
    XWd = 30;
    Fly(2, 50100, -520, 12);
    YHTBL[2] = 777;
    SeedRnd(7);
    Run();
    EXPECT_FLOAT_EQ(XBL[2], 50100);
    EXPECT_FLOAT_EQ(YBL[2], -520);
    EXPECT_FLOAT_EQ(YBLd[2], 12);
    EXPECT_EQ(YHTBL[2], 777);
    const int next = Rand(1, 1000000);
    SeedRnd(7);
    EXPECT_EQ(Rand(1, 1000000), next) << "no draw was taken";

    const auto drawn = Images(Balloon);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].x, 640 + 2 * 100);
    EXPECT_FLOAT_EQ(drawn[0].y, 300 - 2 * 20);
    EXPECT_EQ(NBL, 1);
}

TEST_F(BalloonStage, ABalloonLowOverTheRunwayOrTheDeckStrikesWithItsPenalty) {
    struct Case {
        const char* what;
        float x, y;
        bool boost, strike;
        const char* message;
    };
    // The deck reads 64.5 ft up; with no move the clearance is Int(-y) over
    // the runway and Int(-y - 64.5) over the deck.
    const Case cases[] = {
        {"runway, 19 ft", 1000, -19.5f, true, true, "RUNWAY BOMBED -120"},
        {"deck, 19 ft", 85000, -84, true, true, "CARRIER BOMBED -120"},
        {"runway, 20 ft: pulled down only", 1000, -20.5f, true, false, ""},
        {"runway, on the ground", 1000, 0, true, true, "RUNWAY BOMBED -120"},
        {"runway, below the ground", 1000, 10, true, true, "RUNWAY BOMBED -120"},
        {"x 0", 0, -10, false, false, ""},
        {"x 2640", 2640, -10, false, false, ""},
        {"x 84480", 84480, -75, false, false, ""},
        {"x 85400", 85400, -10, false, false, ""},
        {"x 2639.5", 2639.5f, -10, true, true, "RUNWAY BOMBED -120"},
        {"x 84480.5", 84480.5f, -75, true, true, "CARRIER BOMBED -120"},
        {"deck zone past the deck's end", 85352, -10, true, true, "CARRIER BOMBED -120"},
    };
    for (const Case& c : cases) {
        Reset();
        for (int col = 0; col < 330; ++col) YT[col] = 0;
        for (int col = 10560; col <= 10668; ++col) YT[col] = kDeck;
        dT = 0;  // the zone is tested where the balloon stands
        Fly(0, c.x, c.y);
        SeedForMove(0, 0);
        Run();
        // Without the pull the vertical speed is the height keeping's alone.
        const float keeping = YHTBL[0] < 200 ? -0.25f : 0.0f;
        EXPECT_FLOAT_EQ(YBLd[0], keeping + (c.boost ? 2.25f : 0.0f)) << c.what;
        EXPECT_EQ(BALON[0], c.strike ? 2 : 1) << c.what;
        EXPECT_EQ(BOOMB, c.strike ? 1 : 0) << c.what;
        EXPECT_EQ(ScoreMSG, c.message) << c.what;
        EXPECT_EQ(Played(ChanTen, ExploShip), c.strike) << c.what;
    }
}

TEST_F(BalloonStage, OneStrikePerSortieAndNoneWhilePausedOrAfterAnExplosion) {
    for (int col = 0; col < 330; ++col) YT[col] = 0;
    dT = 0;
    // Two balloons low over the runway: the first in the pass order strikes,
    // the second is neither pulled nor struck, then or later.
    NBL = 1;
    Fly(1, 1000, -10);
    Fly(2, 1500, -10);
    SeedFor({{-5, 5, 0}, {-2, 2, 0}, {-5, 5, 0}, {-2, 2, 0}});
    Run();
    EXPECT_EQ(BALON[1], 2);
    EXPECT_EQ(BALON[2], 1);
    EXPECT_FLOAT_EQ(YBLd[2], -0.25f);
    Run();
    EXPECT_EQ(BALON[2], 1);
    EXPECT_EQ(BOOMB, 1);

    // An explosion already running: no pull, no strike.
    Fly(3, 2000, -10);
    SeedForMove(0, 0);
    NBL = 3;
    BALON[1] = BALON[2] = 0;
    Run();
    EXPECT_EQ(BALON[3], 1);
    EXPECT_FLOAT_EQ(YBLd[3], -0.25f);

    // Paused: nothing moves or strikes, however low.
    BOOMB = 0;
    PAUSE = 1;
    YHTBL[3] = 5;
    Run();
    EXPECT_EQ(BALON[3], 1);
    EXPECT_EQ(BOOMB, 0);
    EXPECT_FLOAT_EQ(YBLd[3], -0.25f);
}

TEST_F(BalloonStage, TheLapWrapBringsABalloonWithinHalfALapOnceEverySevenFrames) {
    struct Case {
        const char* what;
        float player, balloon;
        int phase, paused;
        float want;
    };
    const Case cases[] = {
        {"exactly half a lap ahead", 0, 84480, 5, 0, 84480},
        {"a foot more", 0, 84481, 5, 0, 84481 - 168960.0f},
        {"far behind, phase 4", 100000, 0, 4, 0, 0},
        {"far behind, phase 6", 100000, 0, 6, 0, 0},
        {"far behind, phase 5", 100000, 0, 5, 0, 168960},
        {"far behind, paused", 100000, 0, 5, 1, 168960},
    };
    for (const Case& c : cases) {
        Reset();
        dT = 0;
        XX[0] = c.player;
        YY[0] = -3000;
        Cont6 = static_cast<Byte>(c.phase);
        PAUSE = static_cast<Byte>(c.paused);
        Fly(0, c.balloon, -3000);
        const auto pass = Run();
        EXPECT_FLOAT_EQ(XBL[0], c.want) << c.what;
        // Drawn and measured where it stood before the wrap.
        const auto drawn = Images(Balloon);
        ASSERT_EQ(drawn.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ(drawn[0].x, 640 + GG_4 * (c.balloon - c.player)) << c.what;
        EXPECT_FLOAT_EQ(pass.balloonDistance[0], std::abs(c.balloon - c.player)) << c.what;
    }
}

TEST_F(BalloonStage, ABalloonOverTheRunwayALapAwayStrikesOnlyOnceWrappedBack) {
    for (int col = 0; col < 330; ++col) YT[col] = 0;
    dT = 0;
    Cont6 = 5;
    Fly(0, 169960, -10);
    XX[0] = 85481;  // 84479 ft behind the balloon: no wrap
    SeedForMove(0, 0);
    Run();
    EXPECT_FLOAT_EQ(XBL[0], 169960);
    EXPECT_EQ(BALON[0], 1) << "no zone one lap up";

    XX[0] = 85479;
    SeedForMove(0, 0);
    Run();
    EXPECT_FLOAT_EQ(XBL[0], 1000);
    EXPECT_EQ(BALON[0], 1) << "the wrap comes after the strike test";
    SeedForMove(0, 0);
    Run();
    EXPECT_EQ(BALON[0], 2);
    EXPECT_EQ(ScoreMSG, "RUNWAY BOMBED -120");
}

TEST_F(BalloonStage, TheGunPopsABalloonInLineWithTheNoseWithinRange) {
    struct Case {
        const char* what;
        float pitch, dx, dy;
        int fire, down;
        bool pop;
    };
    const float a = 100 * static_cast<float>(Cos(6.9));
    const float b = 100 * static_cast<float>(Sin(6.9));
    const float c7 = 100 * static_cast<float>(Cos(7.1));
    const float s7 = 100 * static_cast<float>(Sin(7.1));
    const Case cases[] = {
        {"dead ahead at 999 ft", 0, 999, 0, 1, 0, true},
        {"dead ahead at 1000 ft", 0, 1000, 0, 1, 0, false},
        {"not firing", 0, 300, 0, 0, 0, false},
        {"shot down", 0, 300, 0, 1, 1, false},
        {"6.9 deg below the nose at 100 ft", 0, a, b, 1, 0, true},
        {"7.1 deg below the nose at 100 ft", 0, c7, s7, 1, 0, false},
        {"facing -x as 180, just below the nose", 180, -500, 1, 1, 0, true},
        {"facing -x as 180, just above the nose", 180, -500, -1, 1, 0, false},
        {"facing -x as -180, just above the nose", -180, -500, -1, 1, 0, true},
        {"facing -x as -180, just below the nose", -180, -500, 1, 1, 0, false},
        {"on the player, whatever the aim", 90, 0, 0, 1, 0, true},
    };
    for (const Case& t : cases) {
        Reset();
        RR[0] = t.pitch;
        FIRE[0] = static_cast<Byte>(t.fire);
        DOWN[0] = static_cast<Byte>(t.down);
        PAUSE = 1;  // popping does not wait for the dynamics
        Fly(0, XX[0] + t.dx, YY[0] + t.dy);
        Run();
        EXPECT_EQ(BALON[0], t.pop ? 0 : 1) << t.what;
        EXPECT_EQ(ScoreMSG, t.pop ? "BALLOON POPPED +30" : "") << t.what;
        EXPECT_EQ(Played(ChanFive, Explode), t.pop) << t.what;
        EXPECT_EQ(Images(Balloon).size(), 1u) << t.what << ": drawn in the frame of the pop";
    }
}

TEST_F(BalloonStage, APopScoresOnceAndIsImpossibleAfterAStrike) {
    FIRE[0] = 1;
    PAUSE = 1;
    Fly(4, XX[0] + 300, YY[0]);
    Run();
    ASSERT_EQ(ScoreMSG, "BALLOON POPPED +30");
    ScoreMSG.clear();  // the ticker takes it
    driver.Clear();
    Run();
    EXPECT_EQ(ScoreMSG, "");
    EXPECT_TRUE(Images(Balloon).empty());

    // A balloon striking the runway right in front of the firing gun keeps
    // its explosion and its penalty.
    Reset();
    for (int col = 0; col < 330; ++col) YT[col] = 0;
    dT = 0;
    XX[0] = 700;
    YY[0] = -10;
    FIRE[0] = 1;
    Fly(0, 1000, -10);
    SeedForMove(0, 0);
    Run();
    EXPECT_EQ(BALON[0], 2);
    EXPECT_EQ(BOOMB, 1);
    EXPECT_EQ(ScoreMSG, "RUNWAY BOMBED -120");
    EXPECT_FALSE(Played(ChanFive, Explode));
    EXPECT_TRUE(Ovals().empty()) << "no aim dot for it either";
}

TEST_F(BalloonStage, AStrikeSetsTheBurstPointInItsOwnFrame) {
    for (int col = 0; col < 330; ++col) YT[col] = 0;
    dT = 0;
    XX[0] = 900;
    Fly(0, 1000, -10);
    SeedForMove(0, 0);
    Run();
    ASSERT_EQ(BALON[0], 2);
    // 100 ft ahead of the player at two pixels a foot, from the anchor at 640.
    EXPECT_EQ(XBURST, 840);
}

TEST_F(BalloonStage, AnExplodingBalloonOnlyKeepsItsBurstPoint) {
    NBL = 6;
    BALON[3] = 2;
    XBL[3] = 1000;
    BALON[7] = 2;
    XBL[7] = 1500;
    XX[0] = 900;
    Run();
    // Slot 3 comes after slot 7 in the pass that starts at 6.
    EXPECT_EQ(XBURST, Int(2 * (1000 - 900) + 640));
    EXPECT_TRUE(Images(Balloon).empty());
    EXPECT_FLOAT_EQ(XBL[3], 1000);

    BALON[3] = 0;
    Run();
    EXPECT_EQ(XBURST, Int(2 * (1500 - 900) + 640)) << "the last burst point stays";
}

TEST_F(BalloonStage, AimDotsShowBalloonsNearTheNoseLine) {
    struct Case {
        const char* what;
        float dx, dy;
        bool dot;
        float offset;  // of the dot's centre below the sight's centre, px
    };
    const auto at = [](float d, float deg) {
        return std::pair<float, float>(d * static_cast<float>(Cos(deg)),
                                       -d * static_cast<float>(Sin(deg)));
    };
    const auto up10 = at(500, 10);
    const auto down20 = at(200, -20);
    const auto behindBelow = at(100, -135);
    const auto behindAbove = at(100, 135);
    const Case cases[] = {
        {"dead ahead at the plane's height", 500, 0, true, 0},
        {"500 ft away, 10 deg up", up10.first, up10.second, true, -50},
        {"200 ft away, 20 deg down", down20.first, down20.second, true, 40},
        {"behind and below", behindBelow.first, behindBelow.second, true, 135},
        {"behind and above", behindAbove.first, behindAbove.second, false, 0},
        {"dead ahead at 990 ft", 990, 0, false, 0},
        {"dead ahead at 989.9 ft", 989.9f, 0, true, 0},
    };
    for (const Case& c : cases) {
        Reset();
        PAUSE = 1;  // measured where placed
        Fly(0, XX[0] + c.dx, YY[0] + c.dy);
        Run();
        const auto dots = Ovals();
        ASSERT_EQ(dots.size(), c.dot ? 1u : 0u) << c.what;
        if (!c.dot) continue;
        EXPECT_FLOAT_EQ(dots[0].x, 630) << c.what;
        EXPECT_FLOAT_EQ(dots[0].width, 20) << c.what;
        EXPECT_NEAR(dots[0].y + 10 - 316, c.offset, 2e-3) << c.what;
    }
}

TEST_F(BalloonStage, ThePassStartsOneSlotLaterEachFrameAndLeavesTheSightsState) {
    for (int k = 0; k < 8; ++k) Fly(k, XX[0] + 100 * static_cast<float>(k + 1), YY[0]);
    NBL = 5;
    PAUSE = 1;
    scenery_test::MarkDrawingState();
    Run();
    const auto balloons = Images(Balloon);
    ASSERT_EQ(balloons.size(), 8u);
    const int order[] = {5, 6, 7, 0, 1, 2, 3, 4};
    for (int j = 0; j < 8; ++j) {
        EXPECT_FLOAT_EQ(balloons[j].x, 640 + 200 * static_cast<float>(order[j] + 1)) << j;
        EXPECT_FLOAT_EQ(balloons[j].y, 300);
        EXPECT_FLOAT_EQ(balloons[j].ix, GG) << "at zoom scale, unturned";
        EXPECT_FLOAT_EQ(balloons[j].iy, 0);
    }
    EXPECT_EQ(NBL, 6);
    const auto sight = Images(GunSight);
    ASSERT_EQ(sight.size(), 1u);
    EXPECT_FLOAT_EQ(sight[0].x, 640);
    EXPECT_FLOAT_EQ(sight[0].y, 316);
    EXPECT_FLOAT_EQ(sight[0].ix, 1);

    const DrawingState s = DrawingState::Now();
    EXPECT_FLOAT_EQ(s.originX, 640);
    EXPECT_FLOAT_EQ(s.originY, 316);
    EXPECT_FLOAT_EQ(s.rotation, 0);
    EXPECT_FLOAT_EQ(s.scaleX, 1);
    EXPECT_FLOAT_EQ(s.scaleY, 1);
    EXPECT_FLOAT_EQ(s.alpha, 0.2f);
    EXPECT_EQ(s.red, 64);
    EXPECT_EQ(s.blue, 64);

    NBL = 7;
    BALON.fill(0);
    driver.Clear();
    Run();
    EXPECT_EQ(NBL, 0);
    EXPECT_EQ(Images(GunSight).size(), 1u) << "the sight with no balloon left";
}

// Sortie 24 with the player parked on the runway and a steady headwind: the
// balloons drift in from upwind, keep to their band until they reach the
// runway, and the first to come down there strikes.
TEST_F(BalloonStage, ScriptedBalloonSortieEndsWithOneStrikeOnTheRunway) {
    SLOPEL = SLOPER = 1;
    TerrainMap();
    OPTS = 3;
    AtollPatch(OPTS);
    START = 24;
    SeedRnd(2024);
    Starting();
    // A headwind toward -x, and the balloons placed upwind of the runway.
    ASSERT_GT(WINDS, 0);
    XWd = 1.68781f * static_cast<float>(WINDS);
    // The start at the lap's end is brought into the lap, as the first
    // dynamics step does; the lap wrap then brings the balloons along.
    XX[0] -= static_cast<float>(LapLength);
    dT = 0.05f;
    PAUSE = 0;
    int frame = 0;
    int lowest = 100000, highest = -100000;
    for (; frame < 20000 && BOOMB == 0; ++frame) {
        Run();
        for (int k = 0; k < 8; ++k) {
            ASSERT_GE(YBLd[k], -40) << frame;
            ASSERT_LE(YBLd[k], 32.25f) << frame;
            if (BALON[k] != 1 || XBL[k] < 2640 || frame < 400) continue;
            lowest = std::min(lowest, YHTBL[k]);
            highest = std::max(highest, YHTBL[k]);
        }
        Cont6 = static_cast<Byte>((Cont6 + 1) % 7);
    }
    ASSERT_EQ(BOOMB, 1) << "no balloon reached the runway in " << frame << " frames";
    EXPECT_EQ(ScoreMSG, "RUNWAY BOMBED -120");
    EXPECT_EQ(std::count(BALON.begin(), BALON.end(), 2), 1);
    EXPECT_GT(lowest, 50) << "kept near the band on the way in";
    EXPECT_LT(highest, 1000) << "from below and from above";
    for (int k = 0; k < 8; ++k) {
        if (BALON[k] == 2) {
            EXPECT_LT(XBL[k], 2640);
        }
    }
}

// A player flying west across the lap's seam: the balloons around the seam
// follow into the player's lap and keep drifting.
TEST_F(BalloonStage, ScriptedFlightAcrossTheSeamKeepsTheBalloonsWithThePlayer) {
    XX[0] = 6000;
    YY[0] = -1000;
    XWd = 20;
    for (int k = 0; k < 8; ++k) Fly(k, 3000 + 4000 * static_cast<float>(k), -600);
    dT = 0.05f;
    SeedRnd(99);
    bool crossed = false;
    for (int frame = 0; frame < 1500; ++frame) {
        XX[0] -= 250 * dT;
        if (XX[0] < 0) {
            XX[0] += 168960;
            crossed = true;
        }
        Run();
        if (Cont6 == 5) {
            for (int k = 0; k < 8; ++k) {
                ASSERT_LE(std::abs(XBL[k] - XX[0]), 84480) << frame << " " << k;
            }
        }
        Cont6 = static_cast<Byte>((Cont6 + 1) % 7);
    }
    ASSERT_TRUE(crossed);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(BALON[k], 1) << k;
        EXPECT_GT(XBL[k], 84480) << "balloon " << k << " moved a lap up with the player";
    }
}

}  // namespace
