// The bomb stage: the torpedo carried under the aircraft, its fall, the hit on
// the battleship in view and the sinking, and scripted torpedo runs that hit
// and that miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/bmath.h"
#include "scenery_fixture.h"
#include "world/world_stages.h"

namespace {

using scenery_test::DrawingState;

class BombStage : public scenery_test::SceneryStage {
  protected:
    void SetUp() override {
        SceneryStage::SetUp();
        START = 21;
        OPTS = 3;
        OCEAN = 1;
        BOMBS = 2;
        BOOMB = 0;
        ContB = 0;
        CRASH = 0;
        BATTL = {0, 1, 1};
        Cont6 = 0;
        Cont9 = 1;
        ScoreMSG.clear();
        XX[0] = 61000;
        YY[0] = -50;
        XXd[0] = 150;
        YYd[0] = 0;
        RR[0] = 0;
        XO[0] = 640;
        YO[0] = 400;
        YOS = 500;
        XOS = XX[0] - XO[0] / GG_4;
        dT = 0.02f;
        XBM = YBM = XBMd = YBMd = RBM = 0;
    }
    void Run(PassValues& pass) {
        driver.Clear();
        Bomb(pass);
    }
    // One falling pass with the battleship's screen x as the ships stage
    // left it.
    void Fall(float shipScreenX) {
        BOMBS = 1;
        PassValues pass;
        pass.shipScreenX = shipScreenX;
        Run(pass);
    }
    // A falling bomb held still at screen x `x`.
    void Hold(float x) {
        XBM = x;
        XBMd = YBMd = 0;
        dT = 0;
    }
};

TEST_F(BombStage, TheCarriedBombHangsUnderTheBellyAndTakesTheAircraftsVelocity) {
    struct Case {
        float pitch, x, y;
    };
    // 28 GG = 14 px square to the fuselage on the belly side.
    const Case cases[] = {
        {0, 640, 414},
        {30, 640 - 7, 400 + 12.1244f},
        {-90, 654, 400},
        {180, 640, 386},
    };
    for (const Case& c : cases) {
        RR[0] = c.pitch;
        XXd[0] = 123;
        YYd[0] = -7;
        PassValues pass;
        Run(pass);
        EXPECT_NEAR(XBM, c.x, 1e-3) << c.pitch;
        EXPECT_NEAR(YBM, c.y, 1e-3) << c.pitch;
        EXPECT_FLOAT_EQ(RBM, c.pitch);
        EXPECT_FLOAT_EQ(XBMd, 123);
        EXPECT_FLOAT_EQ(YBMd, -7);
        const auto drawn = Images(BOMB);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_NEAR(drawn[0].x, c.x, 1e-3);
        EXPECT_NEAR(drawn[0].y, c.y, 1e-3);
    }
}

TEST_F(BombStage, AFallStepMovesTheVelocitiesFirstThenTheScreenPosition) {
    // Released in level flight at 150 ft/s from (640, 414).
    XBM = 640;
    YBM = 414;
    XBMd = 150;
    YBMd = 0;
    Fall(400000);
    EXPECT_FLOAT_EQ(XBMd, 149.94f);
    EXPECT_FLOAT_EQ(YBMd, 1.2f);
    EXPECT_NEAR(XBM, 640 - 0.0024f, 1e-4);
    EXPECT_NEAR(YBM, 414 + 0.048f, 1e-4);
    EXPECT_NEAR(RBM, 0.45856, 1e-4);
    // The aircraft sinking at 10 ft/s leaves the bomb behind it, upward on
    // the screen: 2 px/ft x (2.4 - 10) ft/s x 0.02 s.
    YYd[0] = 10;
    const float y = YBM;
    Fall(400000);
    EXPECT_NEAR(YBM, y - 0.304f, 1e-4);
    YYd[0] = 0;

    // Drawn along its velocity, flat and long, half bright.
    const auto drawn = Images(BOMB);
    ASSERT_EQ(drawn.size(), 1u);
    const DrawingState s = DrawingState::Now();
    EXPECT_FLOAT_EQ(s.originX, XBM);
    EXPECT_FLOAT_EQ(s.originY, YBM);
    EXPECT_FLOAT_EQ(s.rotation, RBM);
    EXPECT_FLOAT_EQ(s.scaleX, 0.5625f * GG);
    EXPECT_FLOAT_EQ(s.scaleY, 0.3125f * GG);
    EXPECT_FLOAT_EQ(s.alpha, 0.875f);
    EXPECT_EQ(s.red, 128);
    EXPECT_EQ(s.green, 128);
    EXPECT_EQ(s.blue, 128);
}

TEST_F(BombStage, ASlowBombTakesThePitchAndAFastOneTurnsDownAlongItsVelocity) {
    // Released at 10 ft/s forward and 15 ft/s up: drawn at the pitch until
    // it sinks at 20 ft/s, about 0.6 s later.
    RR[0] = 12;
    XXd[0] = 10;
    YYd[0] = -15;
    XBMd = 10;
    YBMd = -15;
    int frame = 0;
    for (; frame < 100 && std::abs(YBMd) < 20; ++frame) {
        Fall(400000);
        if (std::abs(YBMd) < 20) {
            ASSERT_FLOAT_EQ(RBM, 12) << frame;
        }
    }
    EXPECT_NEAR(frame * 0.02, 0.58, 0.03);
    EXPECT_NEAR(RBM, std::atan2(YBMd, XBMd) * 180 / 3.14159265358979323846, 1e-3);

    // Level flight at 150 ft/s: past 45 degrees after about 2.4 s.
    XXd[0] = 150;
    YYd[0] = 0;
    XBMd = 150;
    YBMd = 0;
    for (int f = 0; f < 115; ++f) Fall(400000);
    EXPECT_LT(RBM, 45);
    for (int f = 0; f < 10; ++f) Fall(400000);
    EXPECT_GT(RBM, 45);
}

TEST_F(BombStage, TheBombHitsOnceItsScreenXPassesTheShipsCentreLine) {
    struct Case {
        const char* what;
        int ocean, opts;
        float shipX, bombX;
        bool hit;
    };
    const Case cases[] = {
        {"level with the ship's centre line", 1, 3, 700, 700, false},
        {"just past it", 1, 3, 700, 700.01f, true},
        {"no battleship near", 1, 3, 400000, 5000, false},
        {"over land, where no ship stage ran", 0, 3, 0, 700, false},
        {"over the atoll, where no ship stage ran", 1, 1, 0, 700, false},
        {"over the carrier, the ships far off", 1, 3, 400000, 700, false},
    };
    for (const Case& c : cases) {
        OCEAN = static_cast<Byte>(c.ocean);
        OPTS = static_cast<Byte>(c.opts);
        BOOMB = 0;
        ContB = 40;
        ChanTen = AllocChannel();
        Hold(c.bombX);
        Fall(c.shipX);
        EXPECT_EQ(BOOMB, c.hit ? 1 : 0) << c.what;
        EXPECT_EQ(ContB, c.hit ? 150 : 40) << c.what;
        EXPECT_EQ(Played(ChanTen, ExploShip), c.hit) << c.what;
        EXPECT_EQ(BOMBS, 1) << c.what;
    }
}

TEST_F(BombStage, TheCounterStepsInPhaseFiveAndTheHitSetsIt) {
    Hold(100);
    Cont6 = 5;
    Fall(400000);
    EXPECT_EQ(ContB, 1);
    Cont6 = 4;
    Fall(400000);
    EXPECT_EQ(ContB, 1);
    Cont6 = 5;
    Fall(50);
    EXPECT_EQ(ContB, 150) << "the hit's 150 over the count";

    // A second crossing neither sounds again nor starts the count afresh.
    ChanTen = AllocChannel();
    Fall(400000);
    EXPECT_EQ(ContB, 151);
    Fall(50);
    EXPECT_EQ(ContB, 152);
    EXPECT_FALSE(Played(ChanTen, ExploShip));
}

TEST_F(BombStage, TheSinkingEndsOnTheFiftyFirstPhaseFivePassAfterTheHit) {
    struct Case {
        int hitPhase, passes;
        float xos;
        int sunk;
    };
    const Case cases[] = {{4, 351, 62000, 1},
                          {3, 352, 62000, 1},
                          {0, 355, 104000, 2},
                          {5, 357, 84480, 2},
                          {6, 356, 84479.5f, 1}};
    for (const Case& c : cases) {
        BATTL = {0, 1, 1};
        BOMBS = 1;
        BOOMB = 0;
        ContB = 0;
        ScoreMSG.clear();
        XOS = c.xos;
        Hold(100);
        Cont6 = static_cast<Byte>(c.hitPhase);
        Fall(50);
        ASSERT_EQ(BOOMB, 1);
        int passes = 0;
        while (BOMBS != 0 && passes < 1000) {
            Cont6 = static_cast<Byte>((Cont6 + 1) % 7);
            ++passes;
            ASSERT_TRUE(ScoreMSG.empty()) << passes;
            Fall(50);
        }
        EXPECT_EQ(passes, c.passes) << c.hitPhase;
        EXPECT_EQ(BATTL[c.sunk], 0) << c.hitPhase;
        EXPECT_EQ(BATTL[3 - c.sunk], 1) << c.hitPhase;
        EXPECT_EQ(BOOMB, 0);
        EXPECT_EQ(ContB, 201);
        EXPECT_EQ(ScoreMSG, "BATTLESHIP SUNK +200");
        EXPECT_EQ(Images(BOMB).size(), 1u) << "drawn in the pass that ends the fall";
    }
}

TEST_F(BombStage, ACrashedAircraftStandsAFootLowerWhileTheShipBurns) {
    struct Case {
        int crash, boomb;
        float want;
    };
    const Case cases[] = {{1, 1, 402}, {1, 0, 400}, {0, 1, 400}};
    for (const Case& c : cases) {
        YO[0] = 400;
        CRASH = static_cast<Byte>(c.crash);
        BOOMB = static_cast<Byte>(c.boomb);
        ContB = 160;
        Hold(100);
        Fall(400000);
        EXPECT_FLOAT_EQ(YO[0], c.want) << c.crash << c.boomb;
    }
    // In the pass of the hit as well.
    YO[0] = 400;
    CRASH = 1;
    BOOMB = 0;
    Fall(50);
    EXPECT_EQ(BOOMB, 1);
    EXPECT_FLOAT_EQ(YO[0], 402);
}

TEST_F(BombStage, ATorpedoThatMissesIsSimplyLost) {
    Hold(100);
    Cont6 = 5;  // released in phase 4: the first pass of the fall counts
    ChanTen = AllocChannel();
    int passes = 0;
    while (BOMBS != 0 && passes < 2000) {
        Fall(400000);
        Cont6 = static_cast<Byte>((Cont6 + 1) % 7);
        ++passes;
    }
    // The 201st count, one in seven passes.
    EXPECT_EQ(passes, 1401);
    EXPECT_EQ(BATTL[1], 1);
    EXPECT_EQ(BATTL[2], 1);
    EXPECT_EQ(BOOMB, 0);
    EXPECT_TRUE(ScoreMSG.empty());
    EXPECT_FALSE(Played(ChanTen, ExploShip));
}

// A torpedo run as the frame runs it: the aircraft flies level toward
// battleship 1 at `speed`, the view keeping the anchor still, the ships stage
// and the bomb stage in every pass.
class TorpedoRun : public BombStage {
  protected:
    struct Result {
        bool hit = false;
        int passes = 0;
        float hitWorldX = 0;
        bool flakWhileSinking = false;
        int deepest = 0;
    };
    Result Fly(float releaseX, float speed) {
        XX[0] = releaseX;
        XXd[0] = speed;
        BOMBS = 2;
        Result r;
        for (int pass = 0; pass < 3000; ++pass) {
            XX[0] += XXd[0] * dT;
            XOS = XX[0] - XO[0] / GG_4;
            driver.Clear();
            PassValues values;
            Ships(values);
            if (BOMBS != 0) Bomb(values);
            if (pass == 0) BOMBS = 1;  // released after the first pass
            if (BOOMB == 1 && !r.hit) {
                r.hit = true;
                r.hitWorldX = XOS + XBM / GG_4;
            }
            if (BOOMB == 1 && !Images(Bullets).empty()) r.flakWhileSinking = true;
            r.deepest = std::max(r.deepest, values.shipSink);
            Cont6 = static_cast<Byte>((Cont6 + 1) % 7);
            Cont9 = static_cast<Byte>((Cont9 + 1) % 10);
            r.passes = pass;
            if (BOMBS == 0) break;
        }
        return r;
    }
};

TEST_F(TorpedoRun, AHitSinksTheBattleship) {
    const Result r = Fly(61000, 150);
    ASSERT_TRUE(r.hit);
    // The torpedo runs at its own ground speed and hits at the ship's x.
    EXPECT_NEAR(r.hitWorldX, 63360, 5);
    EXPECT_FALSE(r.flakWhileSinking);
    EXPECT_EQ(r.deepest, 50) << "drawn lower step by step, last at 50 px";
    EXPECT_EQ(BOMBS, 0);
    EXPECT_EQ(BATTL[1], 0);
    EXPECT_EQ(BATTL[2], 1);
    EXPECT_EQ(ScoreMSG, "BATTLESHIP SUNK +200");

    // The next pass over the sunk ship: no ship, nothing to hit.
    driver.Clear();
    PassValues values;
    Ships(values);
    EXPECT_FLOAT_EQ(values.shipScreenX, 400000);
    EXPECT_TRUE(Images(BattleShip).empty());
}

TEST_F(TorpedoRun, ATorpedoDroppedTooSlowFallsShortAndTheShipStaysAfloat) {
    const Result r = Fly(60600, 60);
    EXPECT_FALSE(r.hit);
    EXPECT_EQ(BOMBS, 0);
    EXPECT_EQ(BATTL[1], 1);
    EXPECT_TRUE(ScoreMSG.empty());
}

}  // namespace
