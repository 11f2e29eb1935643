/*
 * Tests Starting, the sortie set-up, for codes 1 to 26. Each test uses the Sortie fixture's screen
 * and mass values, picks a terrain (flat, or built with TerrainMap and AtollPatch), seeds the
 * generator through StartSortie, and checks positions, speeds, controls, flags, masses,
 * battleships and balloons. Most checks sweep seeds and assert closed ranges. The last test
 * instead replays every code on a RandomScript, which hands back chosen numbers; it checks the
 * bounds of each whole-number draw in order and the field each number ends up in. TearDown
 * restores the globals the tests change, because they outlive a test.
 */
#include "flight/sortie.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "core/state.h"
#include "flight/dynamics.h"
#include "flight/terrain.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "random_script.h"

using namespace test_support;

namespace {

// MilliSecs returns the value given at construction until Delay adds to it, so Starting reads an
// exact time (86400 becomes Tmsec).
class FixedClock : public ClockSource {
  public:
    explicit FixedClock(int now) : now_(now) {}
    int MilliSecs() override { return now_; }
    void Delay(int ms) override { now_ += ms; }

  private:
    int now_;
};

// The view offsets that SetUp installs and that the start tests expect to find copied into XO, YO
// and YOV.
constexpr float kXOL = 128, kYOT = 80, kYOB = 882, kYOM = 481, kRBmax = 18;

// Every column gets the same height and slope. Ground in feet is read as 0.25 times YT, capped at
// 0. For example, 300 reads as sea level (0 ft) and -1200 as 300 ft up.
void FlatTerrain(float height = 0, float slope = 0) {
    YT.fill(height);
    RT.fill(slope);
}

// The peak counts on both sides feed TerrainMap, and AtollPatch then rewrites the mid-sea band for
// the group.
void BuildTerrain(int peaks, Byte group) {
    SLOPEL = SLOPER = static_cast<Byte>(peaks);
    TerrainMap();
    AtollPatch(group);
}

// The group is (code + 9) / 10: codes 1 to 10 give 1, 11 to 20 give 2 and 21 to 26 give 3. Seeding
// before Starting makes the draws of a seed repeat.
void StartSortie(int code, int seed) {
    START = static_cast<Byte>(code);
    OPTS = static_cast<Byte>((code + 9) / 10);
    SeedRnd(seed);
    Starting();
}

// SetUp leaves flat sea-level terrain, calm air and an empty score message, so each test adds only
// what it varies.
class Sortie : public ::testing::Test {
  protected:
    void SetUp() override {
        GW = 1920;
        GH = 1080;
        GWH = 960;
        GHH = 540;
        GG = 0.5f;
        XOL = kXOL;
        YOT = kYOT;
        YOB = kYOB;
        YOM = kYOM;
        RBmax = kRBmax;
        MPG0 = 5000;
        JPG0 = 150000;
        MBM = 2000;
        JBM = 40000;
        WINGS = 1;
        WINDS = 0;
        ScorX = 0;
        ScoreMSG.clear();
        FlatTerrain();
    }
    void TearDown() override {
        SLOPEL = SLOPER = 1;
        WINGS = 1;
        START = 1;
        OPTS = 1;
    }
};

// Whole feet above the ground the terrain fit finds under a flat, zero
// terrain: it lifts every fitted aircraft by 200 ft.
constexpr float kFitLift = 200;

}  // namespace

// Every value the loop sets is one that Starting is expected to overwrite. Codes 1, 10, 13 and 26
// cover all three groups.
TEST_F(Sortie, ResetClearsTheFlightBeforeEverySetUp) {
    SetClockSource(std::make_unique<FixedClock>(86400));
    for (int code : {1, 10, 13, 26}) {
        SCOPED_TRACE(code);
        Count = 5000;
        ContD = ContS = ContT = ContB = 9;
        MENUS = CNTRL = CATPUL = TURBO = TAILH = CRASH = SCRAPE = 1;
        CABLE = 3;
        NODAMG = NOPROP = NOGEAR = NOFLAP = NOENGN = NOELEV = 1;
        ColProp = BUMP = DIRT = BOMBS = BOOMB = 1;
        XBURST = Xman = Yman = Xflp = Yflp = Xpro = Ypro = 3;
        CntTU = 40;
        for (int i = 0; i < 4; ++i) {
            THRold[i] = HITS[i] = DOWN[i] = 9;
            RRd[i] = 9;
        }
        BALON.fill(2);
        RHOH[0] = 0.02377f;
        StartSortie(code, 1);

        // The countdown counters restart at their fixed values, and the turbo counter restarts at
        // 0.
        EXPECT_EQ(CntSP, 4000);
        EXPECT_EQ(CntFU, 5000);
        EXPECT_EQ(CntST, 5000);
        EXPECT_EQ(CntBU, 5000);
        EXPECT_EQ(CntTU, 0);
        for (Byte b : {ContD, ContS, ContT, ContB, MENUS, CNTRL, TURBO, CRASH, SCRAPE, NODAMG,
                       NOPROP, NOELEV, ColProp, BUMP, DIRT, BOOMB, CABLE}) {
            EXPECT_EQ(b, 0);
        }
        for (int v : {XBURST, Xman, Yman, Xflp, Yflp, Xpro, Ypro}) EXPECT_EQ(v, 0);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(THRold[i], 4);
            EXPECT_EQ(HITS[i], 0);
            EXPECT_EQ(DOWN[i], 0);
            EXPECT_EQ(RRd[i], 0);
        }
        // RHOH[0] is recomputed from whatever it held before, and JPI[0] must equal this float
        // exactly.
        EXPECT_EQ(RHOH[0], 0.001188f);
        EXPECT_EQ(MPG[0], 5000);
        EXPECT_EQ(JPI[0], 0.0002144933387171477f);
        EXPECT_EQ(GD, 0.3125f);
        EXPECT_EQ(RH, 5);
        EXPECT_EQ(OPkey, OPTS);
        EXPECT_EQ(STkey, START);
        for (int i = 1; i <= 3; ++i) {
            // Aircraft 1 to 3 are placed at the same view offset -8000. Their trim starts at 2.5
            // and their ground speed at their x speed. The player's ground speed is the magnitude
            // of its x speed.
            EXPECT_EQ(XO[i], -8000);
            EXPECT_EQ(REC[i], 2.5f);
            EXPECT_EQ(XAd[i], XXd[i]);
        }
        EXPECT_EQ(XAd[0], std::fabs(XXd[0]));
        EXPECT_EQ(REC[0], RE[0]);
        EXPECT_EQ(Tmsec, 86400);
        EXPECT_EQ(MYold, GHH);  // read after centring the pointer
    }
    SetClockSource(nullptr);
}

// ScoreMSG survives the start only when ScorX is at least 312, 0.325 of GWH. Negative positions
// clear it. ScoreTMP is never touched.
TEST_F(Sortie, PendingMessageSurvivesOnlyWhileTheTickerScrollsIn) {
    struct Case {
        int scorX;
        bool kept;
    };
    // 0.325 x 960 = 312.
    constexpr Case cases[] = {{0, false}, {311, false}, {312, true}, {960, true}, {-40, false}};
    for (auto c : cases) {
        ScorX = c.scorX;
        ScoreMSG = "LOOP +20";
        ScoreTMP = "STALL -5";
        StartSortie(1, 3);
        EXPECT_EQ(ScoreMSG.empty(), !c.kept) << c.scorX;
        EXPECT_EQ(ScoreTMP, "STALL -5");
    }
    // The strings and ScorX are reset by hand because the fixture only clears ScoreMSG.
    ScoreMSG.clear();
    ScoreTMP.clear();
    ScorX = 0;
}

// x 0 marks a start on a drawn mile rather than a fixed x. A y of -620 - F is the set-up height
// lifted by the terrain fit. Code 5 starts at -2100 and code 9 at -30000, both without that lift.
// Two wing layouts are listed where they change the throttle.
TEST_F(Sortie, CivilianStarts) {
    struct Case {
        int code, wings;
        float x;  // 0: a whole mile
        float xd, y, yd, rr, rec, throttle;
        Byte gears, flaps;
        bool legsDown;
        Byte stopt, brake, noflap, nogear, noengn;
    };
    constexpr float F = kFitLift;
    constexpr Case cases[] = {
        {1, 1, 169000, 0.001f, 0, 0, -10, 0, 0, 1, 0, true, 1, 1, 0, 0, 0},
        {2, 1, 158400, 215, -620 - F, 12, 2, -5, 65, 1, 20, false, 0, 0, 0, 0, 0},
        {2, 2, 158400, 215, -620 - F, 12, 2, -5, 70, 1, 20, false, 0, 0, 0, 0, 0},
        {3, 1, 158400, 230, -620 - F, 12, 3, -7.5f, 20, 1, 0, false, 0, 0, 1, 0, 0},
        {3, 2, 158400, 230, -620 - F, 12, 3, -7.5f, 25, 1, 0, false, 0, 0, 1, 0, 0},
        {4, 1, 158400, 215, -620 - F, 12, 2, -5, 60, 0, 20, false, 0, 0, 0, 1, 0},
        {4, 2, 158400, 215, -620 - F, 12, 2, -5, 65, 0, 20, false, 0, 0, 0, 1, 0},
        {5, 1, 158400, 215, -2100, 12, 2, -10, 0, 0, 0, false, 0, 0, 0, 0, 1},
        {6, 1, 84520, 0.001f, -10, 0, -10, 0, 0, 1, 0, true, 1, 1, 0, 0, 0},
        {7, 2, 73920, 215, -620, 12, 2, -5, 80, 1, 20, false, 0, 0, 0, 0, 0},
        {8, 1, 0, 0, -4000, 0, -90, 0, 75, 0, 0, false, 0, 0, 0, 0, 0},
        {9, 1, 0, 404, -30000, 380, 30, 0, 75, 0, 0, false, 0, 0, 0, 0, 0},
        {10, 1, 169000, 0.002f, 0, 0, -10, 0, 0, 1, 0, true, 1, 0, 0, 0, 0},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " wings " << c.wings);
        WINGS = static_cast<Byte>(c.wings);
        StartSortie(c.code, 11);
        if (c.x > 0) {
            EXPECT_EQ(XX[0], c.x);
        } else {
            // A drawn mile is a whole multiple of 5280 between mile 1 and mile 31 (163680).
            EXPECT_EQ(std::fmod(XX[0], 5280.0f), 0);
            EXPECT_GE(XX[0], 5280);
            EXPECT_LE(XX[0], 163680);
        }
        EXPECT_EQ(XXd[0], c.xd);
        EXPECT_EQ(YY[0], c.y);
        EXPECT_EQ(YYd[0], c.yd);
        EXPECT_EQ(RR[0], c.rr);
        EXPECT_EQ(REC[0], c.rec);
        EXPECT_EQ(THROT[0], c.throttle);
        EXPECT_EQ(GEARS, c.gears);
        EXPECT_EQ(FLAPS, c.flaps);
        // Legs down means RG is -93 and RB is minus RBmax. Every other start expects both to be 0.
        EXPECT_EQ(RG, c.legsDown ? -93 : 0);
        EXPECT_EQ(RB, c.legsDown ? -kRBmax : 0);
        EXPECT_EQ(STOPT, c.stopt);
        EXPECT_EQ(BRAKE, c.brake);
        EXPECT_EQ(NOFLAP, c.noflap);
        EXPECT_EQ(NOGEAR, c.nogear);
        EXPECT_EQ(NOENGN, c.noengn);
        EXPECT_EQ(PLANS, 0);
        EXPECT_EQ(BOMBS, 0);
        // For codes 2 to 4, RRA must equal the table pitch; for the other codes it equals the
        // player's pitch after the start.
        EXPECT_EQ(RRA, c.code >= 2 && c.code <= 4 ? c.rr : RR[0]);
    }
}

// Code 1 keeps the propeller speed and wind left from before. Codes 5 and 8 set RPd to 120. Codes
// 8 and 9 centre the view at GWH and YOM. Codes 6 and 7 draw a wind between -25 and 50, and 300
// seeds must give more than 50 distinct values.
TEST_F(Sortie, CivilianViewsWindsAndPropeller) {
    RPd[0] = 33;
    WINDS = 17;
    StartSortie(1, 5);
    EXPECT_EQ(RPd[0], 33);  // carried over
    EXPECT_EQ(WINDS, 17);
    EXPECT_EQ(XO[0], kXOL);
    EXPECT_EQ(YOV, kYOT);

    StartSortie(5, 5);
    EXPECT_EQ(RPd[0], 120);

    StartSortie(8, 5);
    EXPECT_EQ(XO[0], 960);
    EXPECT_EQ(YOV, kYOM);
    EXPECT_EQ(FM, -2000);
    EXPECT_EQ(RPd[0], 120);

    StartSortie(9, 5);
    EXPECT_EQ(RA[0], 30);
    EXPECT_EQ(YOV, kYOM);

    std::set<int> winds;
    for (int seed = 0; seed < 300; ++seed) {
        StartSortie(6 + seed % 2, seed);
        ASSERT_GE(WINDS, -25);
        ASSERT_LE(WINDS, 50);
        winds.insert(WINDS);
    }
    EXPECT_GT(winds.size(), 50u);
}

TEST_F(Sortie, StallRecoveryStartsWellClearOfTheGround) {
    // Over the sea and low ground the aircraft starts 4000 ft up; over the
    // high peaks 3000 ft above the ground, never below it.
    BuildTerrain(4, 1);
    bool high = false, low = false;
    for (int seed = 0; seed < 200; ++seed) {
        StartSortie(8, seed);
        // Ground under the player, in feet, from its column.
        const float ground = 0.25f * std::min(0.0f, YT[TerrainColumn(XX[0])]);
        ASSERT_EQ(YHT[0], ground - YY[0]) << seed;
        // The ground here is more than 2500 ft high (ground < -2500). For example, ground -3000
        // gives YY -6000, which is 3000 ft above the ground.
        if (ground + 4000 < 1500) {
            high = true;
            ASSERT_NEAR(YHT[0], 3000, 0.01) << seed;
        } else {
            low = true;
            ASSERT_EQ(YY[0], -4000) << seed;
        }
    }
    // The loop must reach both branches, or the test would prove only one rule.
    EXPECT_TRUE(high);
    EXPECT_TRUE(low);
}

// Code 6 starts level on the island runway. The columns outside 10460 to 11000 are recorded so the
// carrier start can show it changed only the band.
TEST_F(Sortie, SortieOnTheIslandThenTheCarrierWithoutRebuildingTheTerrain) {
    BuildTerrain(2, 1);
    StartSortie(6, 4);
    EXPECT_EQ(0.25f * YT[TerrainColumn(XX[0])], YY[0]);  // on the island runway
    EXPECT_EQ(RT[TerrainColumn(XX[0])], 0);
    std::vector<float> outside(YT.begin(), YT.begin() + 10460);
    outside.insert(outside.end(), YT.begin() + 11001, YT.end());

    // The menu's restart with another group patches the zone only.
    AtollPatch(2);
    StartSortie(13, 4);
    EXPECT_EQ(XX[0], 84520);
    EXPECT_EQ(YY[0], -62);
    // The player on the carrier at YY -62 sits within a foot of the deck height the band gives at
    // x 84520.
    EXPECT_NEAR(0.25f * YT[TerrainColumn(XX[0])], -61, 1);  // on the deck
    std::vector<float> after(YT.begin(), YT.begin() + 10460);
    after.insert(after.end(), YT.begin() + 11001, YT.end());
    EXPECT_EQ(after, outside);
}

namespace {

// One of aircraft 1 to 3 in a military or mission sortie: x as an offset from
// the player (or absolute), height above sea level, x speed and throttle, each
// a closed range of what the set-up may draw.
struct Escort {
    // absoluteX chooses between x as an absolute position and x as an offset from the player.
    // Heights are feet above sea level before any terrain-fit lift, and each low/high pair is
    // inclusive.
    bool absoluteX;
    float xLow, xHigh, hLow, hHigh, vLow, vHigh, tLow, tHigh;
};
struct EscortCase {
    // The 3 entries describe aircraft 1, 2 and 3 in order.
    int code;
    Escort a[3];
};

// clang-format off
constexpr EscortCase kEscorts[] = {
    {11, {{false, -2200, -1800, 300, 300, 240, 290, 48, 52}, {false, -6300, -5700, 900, 900, 270, 270, 50, 50},
          {false, -10500, -9500, 1800, 1800, 230, 300, 55, 65}}},
    {12, {{false, -2200, -1800, 700, 700, 240, 290, 48, 52}, {false, -8000, -8000, 900, 900, 270, 270, 50, 50},
          {false, -12000, -12000, 1800, 1800, 250, 300, 55, 65}}},
    {13, {{false, -2200, -1800, 300, 300, 240, 290, 48, 52}, {false, -5000, -5000, 500, 500, 270, 270, 50, 50},
          {false, -10100, -9500, 700, 700, 230, 330, 55, 65}}},
    {14, {{false, -12200, -11800, 3000, 3000, 220, 270, 50, 50}, {false, -17000, -17000, 4000, 4000, 250, 250, 50, 50},
          {false, -21500, -20500, 5000, 5000, 230, 280, 60, 60}}},
    {15, {{true, 83200, 84000, 270, 320, 240, 280, 47, 53}, {false, -10000, -10000, 570, 620, 270, 330, 54, 66},
          {false, -14000, -14000, 870, 920, 270, 330, 59, 71}}},
    {16, {{false, -5200, -4800, 260, 260, 220, 270, 50, 50}, {false, -8200, -7800, 560, 560, 250, 250, 50, 50},
          {false, -14200, -13800, 860, 860, 250, 250, 50, 50}}},
    {17, {{false, 200, 400, 260, 279, 240, 290, 48, 52}, {false, 300, 300, 326, 345, 270, 270, 50, 50},
          {false, -3000, -2800, 300, 300, 250, 300, 50, 50}}},
    {18, {{false, -1700, -1500, 30800, 30999, 408, 408, 65, 69}, {false, -3700, -3500, 31800, 31999, 404, 404, 65, 69},
          {false, -5700, -5500, 32800, 32999, 404, 404, 65, 69}}},
    {19, {{true, -11840, -11640, 19400, 19400, 240, 290, 59, 61}, {true, -11840, -11840, 19500, 19500, 270, 270, 60, 60},
          {true, -12040, -11840, 19600, 19600, 250, 300, 59, 61}}},
    {21, {{false, -2200, -1800, 300, 300, 240, 290, 48, 52}, {false, -6300, -5700, 900, 900, 270, 270, 50, 50},
          {false, -10500, -9500, 1800, 1800, 230, 300, 55, 65}}},
    {22, {{true, 83200, 84000, 320, 370, 240, 280, 47, 53}, {false, -6700, -6300, 450, 450, 270, 270, 55, 65},
          {false, -11700, -11300, 550, 550, 230, 300, 65, 75}}},
    {23, {{false, 200, 400, 260, 279, 240, 290, 48, 52}, {false, 300, 300, 326, 345, 270, 270, 50, 50},
          {false, -3000, -2800, 300, 300, 250, 300, 50, 50}}},
};
// clang-format on

}  // namespace

TEST_F(Sortie, OtherAircraftStartWithinTheirDrawnRanges) {
    for (const auto& c : kEscorts) {
        // Only codes 12, 17 and 23 are fitted here. In them, aircraft up to PLANS are lifted
        // kFitLift over the flat sea.
        const bool fitted = c.code == 12 || c.code == 17 || c.code == 23;
        std::set<int> plans;
        for (int seed = 0; seed < 60; ++seed) {
            StartSortie(c.code, seed);
            plans.insert(PLANS);
            for (int i = 1; i <= 3; ++i) {
                SCOPED_TRACE(testing::Message()
                             << "code " << c.code << " aircraft " << i << " seed " << seed);
                const Escort& e = c.a[i - 1];
                // An aircraft beyond PLANS keeps its table height, because the fit only lifts
                // aircraft that take part.
                const float lift = fitted && i <= PLANS ? kFitLift : 0;
                const float x = e.absoluteX ? XX[i] : XX[i] - XX[0];
                ASSERT_GE(x, e.xLow);
                ASSERT_LE(x, e.xHigh);
                ASSERT_GE(-YY[i], e.hLow + lift);
                ASSERT_LE(-YY[i], e.hHigh + lift);
                ASSERT_GE(XXd[i], e.vLow);
                ASSERT_LE(XXd[i], e.vHigh);
                ASSERT_GE(THROT[i], e.tLow);
                ASSERT_LE(THROT[i], e.tHigh);
                // Code 16 starts the player at 40727.68, so offsets from it are not whole numbers.
                if (c.code != 16) {
                    ASSERT_EQ(XX[i], std::round(XX[i]));
                }
                ASSERT_EQ(YY[i], std::round(YY[i]));
            }
        }
        // Group 2 codes must produce both 2 and 3 other aircraft across the 60 seeds. Group 3
        // codes must always produce 3.
        if (c.code < 20) {
            EXPECT_EQ(plans, (std::set<int>{2, 3})) << c.code;
        } else {
            EXPECT_EQ(plans, (std::set<int>{3})) << c.code;
        }
    }
}

TEST_F(Sortie, MilitaryAndMissionPlayerStarts) {
    struct Case {
        int code;
        float x, xd, y, rr, ra, rec, throttle;
        Byte gears, flaps, tailh, stopt, brake, catpul, bombs;
        float yo, xo, yov;
    };
    constexpr float F = kFitLift;
    // The deck view height is the carrier deck's -62 scaled by GG 0.5.
    constexpr float Deck = -62 * 0.5f;
    // clang-format off
    constexpr Case cases[] = {
        {11, 169000, 0.001f, 0, -10, 0, 0, 0,        1, 0, 0, 1, 1, 0, 0, kYOB, kXOL, kYOT},
        {12, 158400, 215, -620 - F, 2, 0, -5, 65,    1, 20, 0, 0, 0, 0, 0, kYOT, kXOL, kYOT},
        {13, 84520, 0.001f, -62, -11, 0, 0, 0,       1, 0, 0, 1, 1, 0, 0, Deck, kXOL, kYOT},
        {14, 73920, 225, -620, 1, 0, -7, 75,         1, 20, 1, 0, 0, 0, 0, kYOT, kXOL, kYOT},
        {15, 85060, 0.001f, -63, -9, 0, -7.5f, 0,    1, 0, 0, 1, 1, 1, 0, Deck, kXOL, kYOT},
        {16, 40727.68f, 0, 5, 0, 0, 0, 0,            1, 0, 0, 1, 1, 0, 0, kYOB, kXOL, kYOT},
        {17, 0, 270, -300 - F, -2, 0, -2.5f, 50,     0, 0, 0, 0, 0, 0, 0, kYOB, kXOL, kYOM},
        {18, 0, 404, -30000, -2, -2, -7.5f, 70,      0, 0, 0, 0, 0, 0, 0, kYOB, 1200, kYOM},
        {19, 0, -323, -20000, -176, -174, 17.5f, 90, 0, 0, 0, 0, 0, 0, 0, kYOB, 1440, kYOM},
        {20, 169000, 0.002f, 0, -10, 0, 0, 0,        1, 0, 0, 1, 0, 0, 0, kYOB, kXOL, kYOT},
        {21, 169000, 0.001f, 0, -10, 0, 0, 0,        1, 0, 0, 1, 1, 0, 2, kYOB, kXOL, kYOT},
        {22, 85060, 0.001f, -63, -9, 0, -7.5f, 0,    1, 0, 0, 1, 1, 1, 2, Deck, 960, kYOT},
        {23, 0, 270, -300 - F, -2, 0, -2.5f, 50,     0, 0, 0, 0, 0, 0, 2, kYOB, kXOL, kYOM},
        {24, 169000, 0.001f, 0, -10, 0, 0, 0,        1, 0, 0, 1, 1, 0, 0, kYOB, kXOL, kYOT},
        {25, 84530, 0.001f, -63, -9, 0, -7.5f, 0,    1, 0, 0, 1, 1, 0, 0, Deck, kXOL, kYOT},
    };
    // clang-format on
    for (auto c : cases) {
        SCOPED_TRACE(c.code);
        StartSortie(c.code, 21);
        // x 0 marks a drawn whole mile, except code 19, whose x is only checked through its speed
        // and the other fields.
        if (c.x != 0) {
            EXPECT_EQ(XX[0], c.x);
        } else if (c.code != 19) {
            EXPECT_EQ(std::fmod(XX[0], 5280.0f), 0);
        }
        EXPECT_EQ(XXd[0], c.xd);
        EXPECT_EQ(XAd[0], std::fabs(c.xd));
        EXPECT_EQ(YY[0], c.y);
        EXPECT_EQ(RR[0], c.rr);
        EXPECT_EQ(RA[0], c.ra);
        EXPECT_EQ(REC[0], c.rec);
        EXPECT_EQ(THROT[0], c.throttle);
        EXPECT_EQ(GEARS, c.gears);
        EXPECT_EQ(FLAPS, c.flaps);
        EXPECT_EQ(TAILH, c.tailh);
        EXPECT_EQ(STOPT, c.stopt);
        EXPECT_EQ(BRAKE, c.brake);
        EXPECT_EQ(CATPUL, c.catpul);
        EXPECT_EQ(BOMBS, c.bombs);
        EXPECT_EQ(YO[0], c.yo);
        EXPECT_EQ(XO[0], c.xo);
        EXPECT_EQ(YOV, c.yov);
        // The loaded codes (bombs 2) use the heavier weight and moment of inertia and the smaller
        // inverse mass; the others use the fixture's 5000 and 150000.
        EXPECT_EQ(MPG[0], c.bombs ? 7000 : 5000);
        EXPECT_EQ(JPG[0], c.bombs ? 190000 : 150000);
        EXPECT_EQ(MPI[0], c.bombs ? 0.0045962855219841f : 0.00643480010330677f);
        EXPECT_EQ(BATTL[1], 1);
        EXPECT_EQ(BATTL[2], 1);
    }
}

TEST_F(Sortie, InverseMassesAreThoseOfTheDesignToTheLastBit) {
    // The nearest floats to 32.174 / MPG[0] and 32.174 / JPG[0]; each case
    // has one value that division in single precision misses by a step.
    struct Case {
        Byte pw, pt, pb, pe;
        int code;
        float mpi, jpi;
    };
    constexpr Case kCases[] = {
        {136, 100, 100, 100, 21, 0.0036985010374337435f, 0.00015869273920543492f},  // loaded
        {65, 65, 70, 80, 1, 0.010110083036124706f, 0.0003227553970646113f},
        {65, 65, 65, 135, 11, 0.008654297329485416f, 0.00028625057893805206f},
        {100, 100, 100, 100, 22, 0.0045962855219841f, 0.00016933683946263045f},  // loaded
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << int(c.pw) << " " << int(c.pt) << " " << int(c.pb) << " "
                                        << int(c.pe) << " code " << c.code);
        // Variables() recomputes the design from the four percentages before the start reads them.
        PW0 = c.pw, PT0 = c.pt, PB0 = c.pb, PE0 = c.pe;
        Variables();
        StartSortie(c.code, 7);
        EXPECT_EQ(MPI[0], c.mpi);
        EXPECT_EQ(JPI[0], c.jpi);
    }
    // The percentages are restored because later tests expect the standard design.
    PW0 = PT0 = PB0 = PE0 = 100;
}

TEST_F(Sortie, WingLayoutChoosesMilitaryThrottlesAndFlaps) {
    struct Case {
        int code, wings;
        float throttle;
        Byte flaps;
    };
    // Code 12 flies with 20 flaps under either layout. Code 14 drops to 10 flaps with two wings,
    // and code 18 uses no flaps under either.
    constexpr Case cases[] = {{12, 1, 65, 20}, {12, 2, 70, 20}, {14, 1, 75, 20},
                              {14, 2, 65, 10}, {18, 1, 70, 0},  {18, 2, 75, 0}};
    for (auto c : cases) {
        WINGS = static_cast<Byte>(c.wings);
        StartSortie(c.code, 2);
        EXPECT_EQ(THROT[0], c.throttle) << c.code << " " << c.wings;
        EXPECT_EQ(FLAPS, c.flaps) << c.code << " " << c.wings;
    }
}

TEST_F(Sortie, BattleshipsAndOtherAircraftByGroup) {
    struct Case {
        int code;
        Byte battleships;  // what BATTL[1], BATTL[2] read after a start from 0
        int plansLow, plansHigh;
    };
    // Groups 2 and 3 set both battleships afloat. Codes 23 to 26 differ only in the number of
    // other aircraft: always 3 for 23, none for 24 and 26.
    constexpr Case cases[] = {{1, 0, 0, 0},  {9, 0, 0, 0},  {10, 0, 0, 0},
                              {11, 1, 2, 3}, {19, 1, 2, 3}, {20, 1, 2, 3},
                              {23, 1, 3, 3}, {24, 1, 0, 0}, {26, 1, 0, 0}};
    for (auto c : cases) {
        BATTL = {0, 0, 0};
        StartSortie(c.code, 8);
        EXPECT_EQ(BATTL[1], c.battleships) << c.code;
        EXPECT_EQ(BATTL[2], c.battleships) << c.code;
        EXPECT_GE(PLANS, c.plansLow) << c.code;
        EXPECT_LE(PLANS, c.plansHigh) << c.code;
    }
    // Group 1 leaves a sunk or afloat ship as the last sortie left it.
    BATTL = {0, 1, 0};
    StartSortie(3, 8);
    EXPECT_EQ(BATTL, (std::array<Byte, 3>{0, 1, 0}));
}

TEST_F(Sortie, SortieMilesAvoidTheBattleships) {
    struct Case {
        int code;
        std::set<int> allowed;
    };
    // Code 17 may use any mile except 12 and 20, and code 23 miles 4 to 19 except 12. Code 26 uses
    // 9 to 19 except 12. The miles are those of x divided by 5280.
    const Case cases[] = {
        {17, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 14, 15, 16,
              17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}},
        {23, {4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19}},
        {26, {9, 10, 11, 13, 14, 15, 16, 17, 18, 19}},
    };
    for (const auto& c : cases) {
        std::set<int> seen;
        // 800 seeds are enough to reach every allowed mile, and the test requires that they do.
        for (int seed = 0; seed < 800; ++seed) {
            StartSortie(c.code, seed);
            seen.insert(static_cast<int>(XX[0]) / 5280);
        }
        EXPECT_EQ(seen, c.allowed) << c.code;
    }
}

// The balloon missions never keep a calm wind. All eight balloons are set, and each is placed
// relative to the player on the downwind side.
TEST_F(Sortie, BalloonMissions) {
    // Under a flat terrain at sea level every balloon's stored ground is 0.
    std::set<int> winds;
    for (int seed = 0; seed < 400; ++seed) {
        for (int code : {24, 25, 26}) {
            SCOPED_TRACE(testing::Message() << "code " << code << " seed " << seed);
            StartSortie(code, seed);
            ASSERT_NE(WINDS, 0);
            winds.insert(WINDS);
            ASSERT_EQ(BALON, (std::array<Byte, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
            // s is +1 when the wind is positive and -1 otherwise, so from is the balloon's
            // distance downwind of the player.
            const float s = WINDS > 0 ? 1.0f : -1.0f;
            for (int i = 0; i < 8; ++i) {
                const float from = s * (XBL[i] - XX[0]);
                float lowest = -875, highest = -125;
                switch (code) {
                    case 24:
                        // Code 24 puts balloon i about 1.375 + i miles downwind within half a
                        // mile, except that balloon 0 may not lie short of its mark.
                        ASSERT_GE(from, 5280 * (1.375f + i) + (i == 0 ? 0 : -2640)) << i;
                        ASSERT_LE(from, 5280 * (1.375f + i) + 2640) << i;
                        break;
                    case 25:
                        // Code 25 spaces the balloons 0.375 miles apart from 1.25 miles, each
                        // within a quarter mile of its mark.
                        ASSERT_GE(from, 5280 * (1.25f + 0.375f * i) - 1320) << i;
                        ASSERT_LE(from, 5280 * (1.25f + 0.375f * i) + 1320) << i;
                        break;
                    case 26: {
                        // Balloons 0 to 3 belong to the ship at 63360 (mile 12) and balloons 4 to
                        // 7 to the ship at 105600 (mile 20). The spacing is 1.875 or 0.625 miles
                        // depending on which group is on the wind's side.
                        const float ship = i < 4 ? 63360 : 105600;
                        const int k = i % 4;
                        const float spacing = (s > 0) == (i < 4) ? 1.875f : 0.625f;
                        const float downwind = s * (ship - XBL[i]) - 5280 * spacing * k;
                        ASSERT_GE(downwind, 1) << i;
                        ASSERT_LE(downwind, 5280) << i;
                        // Code 26 balloons may sit up to 3000 ft lower than those of the other
                        // codes.
                        lowest = -3875;
                        break;
                    }
                }
                ASSERT_GE(YBL[i], lowest) << i;
                ASSERT_LE(YBL[i], highest) << i;
            }
        }
    }
    // Over 400 seeds, a drawn 0 must show up as 2, and both ends of the wind range must appear.
    EXPECT_TRUE(winds.count(2));  // a drawn calm became 2 knots
    EXPECT_TRUE(winds.count(-25));
    EXPECT_TRUE(winds.count(50));
}

TEST_F(Sortie, BalloonsOverTheRealSea) {
    // Real terrain for group 2 replaces the flat sea, so the balloons lie over the sea columns of
    // the built map.
    BuildTerrain(1, 2);
    for (int seed = 0; seed < 100; ++seed) {
        StartSortie(25, seed);
        for (int i = 0; i < 8; ++i) {
            // Over open sea the stored 300 lifts the ground term to +75 ft.
            ASSERT_EQ(YT[TerrainColumn(XBL[i])], 300) << seed << " " << i;
            ASSERT_GE(YBL[i], -800) << seed;
            ASSERT_LE(YBL[i], -50) << seed;
        }
        StartSortie(24, seed);
        // Code 24's balloons lie within a band whose ends depend on the sign of the wind, because
        // they are placed downwind.
        const float nearest = WINDS > 0 ? 176260 : 122140;
        const float farthest = WINDS > 0 ? 215860 : 161740;
        for (int i = 0; i < 8; ++i) {
            ASSERT_GE(XBL[i], nearest) << seed;
            ASSERT_LE(XBL[i], farthest) << seed;
        }
    }
}

// Unlike the balloon missions, codes 21 to 23 may keep a drawn calm, and some seed below 600 must
// give one.
TEST_F(Sortie, TorpedoWindMayStayCalm) {
    bool calm = false;
    for (int seed = 0; seed < 600 && !calm; ++seed) {
        StartSortie(21 + seed % 3, seed);
        calm = WINDS == 0;
    }
    EXPECT_TRUE(calm);
}

TEST_F(Sortie, TerrainFitOverUniformGround) {
    // Uniform ground, so every aircraft's means equal the column values.
    struct Case {
        float height, slope;
        float wantYHT, wantDY;  // YY relative to the set-up's, or absolute when wantAbsolute
        bool absolute;
        float wantDR, wantPlayerTrim, wantOtherTrim;
    };
    // For the sea case, ground is 0 and YHT is 0, and every taking part aircraft is lifted 200 ft.
    // For the -2000 case, the ground is 500 ft up, so aircraft end up at -900 (200 ft over -700)
    // and are lifted again. Slopes of 5 and -6 change the pitch by slope / 4 and the trims by ±5.
    constexpr Case cases[] = {
        {300, 0, 0, -200, false, 0, 0, 0},           // sea: lifted 200 ft
        {-1200, 0, -300, -200, false, 0, 0, 0},      // exactly 300 ft: not placed
        {-2000, 0, -500, -900, true, 0, 0, 0},       // 200 ft above, then lifted again
        {-2000, 4, -500, -700, true, 1, 0, 0},       // a slope of exactly 4: no trim, no lift
        {-2000, 5, -500, -700, true, 1.25f, 5, -5},  // falling away: trimmed, not lifted
        {300, -6, 0, -200, false, 0, -5, 5},         // rising: trimmed and lifted
        {-400, -4, -100, -200, false, 0, 0, 0},      // a slope of exactly -4: no trim
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << " slope " << c.slope);
        FlatTerrain(c.height, c.slope);
        StartSortie(12, 9);
        // The heights, pitches and trims code 12 gives before the fit; an aircraft beyond PLANS
        // must keep its height.
        const float setUpY[4] = {-620, -700, -900, -1800};
        const float setUpR[4] = {2, 0, 0, 0};
        const float setUpRec[4] = {-5, 2.5f, 2.5f, 2.5f};
        for (int i = 0; i <= 3; ++i) {
            if (i > PLANS) {
                EXPECT_EQ(YY[i], setUpY[i]);
                continue;
            }
            EXPECT_EQ(YHT[i], c.wantYHT) << i;
            EXPECT_EQ(YY[i], c.absolute ? c.wantDY : setUpY[i] + c.wantDY) << i;
            EXPECT_EQ(RR[i], setUpR[i] + c.wantDR) << i;
            EXPECT_EQ(REC[i], setUpRec[i] + (i == 0 ? c.wantPlayerTrim : c.wantOtherTrim)) << i;
        }
        EXPECT_EQ(RRA, 2);  // taken before the fit
    }
}

TEST_F(Sortie, EverySortieStartsOverRealTerrain) {
    struct Peaks {
        int left, right;
    };
    constexpr Peaks peaks[] = {{1, 1}, {4, 4}, {1, 4}};
    for (auto p : peaks) {
        // Codes 10 and 20 are skipped. The seed changes with the code and the right peak count, so
        // each terrain sees other draws.
        for (int code = 1; code <= 26; ++code) {
            if (code == 10 || code == 20) continue;
            SCOPED_TRACE(testing::Message()
                         << "code " << code << " peaks " << p.left << "/" << p.right);
            SLOPEL = static_cast<Byte>(p.left);
            SLOPER = static_cast<Byte>(p.right);
            TerrainMap();
            AtollPatch(static_cast<Byte>((code + 9) / 10));
            StartSortie(code, code * 13 + p.right);
            // The player never starts deeper in the ground than the beach
            // start's 5 ft, whatever the peaks.
            const float ground = 0.25f * std::min(0.0f, YT[TerrainColumn(XX[0])]);
            EXPECT_LE(YY[0], ground + 5.01f);
            // The other aircraft, which never touch the ground, start clear of it.
            for (int i = 1; i <= PLANS; ++i) {
                const float under = 0.25f * std::min(0.0f, YT[TerrainColumn(XX[i])]);
                EXPECT_GE(under - YY[i], 199.99f) << "aircraft " << i;
            }
            // The start also leaves the menu cursor on the code and the column on its group.
            EXPECT_EQ(STkey, code);
            EXPECT_EQ(OPkey, (code + 9) / 10);
        }
    }
    // The beach start takes its height and pitch from column 5090.
    EXPECT_EQ(TerrainColumn(40727.68f), 5090);
    // The ground is still the last one built, with 4 and 4 peaks patched for group 3. The beach
    // start stands 5 ft from column 5090 and takes half its slope as pitch.
    StartSortie(16, 1);
    EXPECT_EQ(YY[0], 0.25f * YT[5090] + 5);
    EXPECT_EQ(RR[0], RT[5090] / 2);
}

TEST_F(Sortie, OtherAircraftSetUpInsideTheHillsStart200FtAboveThem) {
    // With the highest right-hand peaks the beach take-off's escorts (260,
    // 560 and 860 ft above the sea) would start inside the hills behind it.
    BuildTerrain(4, 2);
    for (int seed : {1, 2, 3}) {
        StartSortie(16, seed);
        for (int i = 1; i <= PLANS; ++i) {
            const float ground = 0.25f * std::min(0.0f, YT[TerrainColumn(XX[i])]);
            // Each aircraft must have a hill more than 860 ft high under it, so the table height
            // really lies inside the hill.
            ASSERT_LT(ground, -860) << "aircraft " << i << " has a hill under it";
            EXPECT_FLOAT_EQ(YY[i], ground - 200) << "aircraft " << i;
        }
    }
    // Over the sea the same escorts keep the heights of their table.
    BuildTerrain(1, 2);
    // The flat sea overwrites the built map, so the escorts of the same code keep their table
    // heights.
    FlatTerrain();
    StartSortie(16, 4);
    EXPECT_EQ(YY[1], -260);
    EXPECT_EQ(YY[2], -560);
}

// ---------------------------------------------------------------------------
// Draw order: every sortie code replayed on a recording generator
// ---------------------------------------------------------------------------

namespace {

// One draw of a sortie start: the bounds it asks for, the number the
// generator hands back, and the field that number shows in (if any) with the
// value the tables of the sortie give it there.
struct Drawn {
    // a and b are the inclusive bounds Starting must ask for, and value is the number handed back.
    // lands reads the field the number should reach (null when no single field shows it), and want
    // is that field's expected value.
    int a, b;
    int value;
    float (*lands)() = nullptr;
    float want = 0;
};

struct Replay {
    int code;
    std::vector<Drawn> draws;
};

// Plans and Wind read the sortie's scalar globals as floats, so they fit the lands pointer beside
// the per-aircraft readers.
float Plans() {
    return PLANS;
}
float Wind() {
    return static_cast<float>(WINDS);
}

// The escorts of the runway take-offs, codes 11 and 21, from x 169000.
std::vector<Drawn> RunwayEscortDraws() {
    // Only the x offsets of all three aircraft, the speeds of aircraft 1 and 3 and their throttles
    // are drawn. For example, -17 puts aircraft 1 at 169000 - 2000 - 17 = 166983.
    return {
        {-200, 200, -17, [] { return XX[1]; }, 169000 - 2000 - 17},
        {-300, 300, 41, [] { return XX[2]; }, 169000 - 6000 + 41},
        {-500, 500, -333, [] { return XX[3]; }, 169000 - 10000 - 333},
        {-20, 30, 12, [] { return XXd[1]; }, 270 - 12},
        {-30, 40, -8, [] { return XXd[3]; }, 270 + 8},
        {-2, 2, -1, [] { return THROT[1]; }, 50 - 1},
        {-5, 5, 4, [] { return THROT[3]; }, 60 + 4},
    };
}

// The low formation of codes 17 and 23 over x; every aircraft taking part is
// then lifted 200 ft by the terrain fit over the flat ground.
std::vector<Drawn> LowFormationDraws(float x) {
    // Aircraft 1 and 3 get x from the formation's x and speed from 270 less the draw. The y of
    // aircraft 1 and 2 carries the 200 ft fit lift.
    return {
        {200, 400, 250, [] { return XX[1]; }, x + 250},
        {200, 400, 390, [] { return XX[3]; }, x - 3200 + 390},
        {-20, 30, 25, [] { return XXd[1]; }, 270 - 25},
        {-20, 30, -15, [] { return XXd[3]; }, 270 - 15},
        {1, 20, 3, [] { return YY[1]; }, -280 + 3 - 200},
        {1, 20, 19, [] { return YY[2]; }, -325 - 19 - 200},
        {-2, 2, 2, [] { return RR[2]; }, -2 + 2},
        {1, 4, 4, [] { return RR[3]; }, -2 - 4},
        {-2, 2, -2, [] { return THROT[1]; }, 50 - 2},
    };
}

// Balloon placement of codes 24 to 26 as the mission tables give it, for
// balloon i's whole numbers: x offset, height spread and (code 26) climb.
void AddBalloonDraws(std::vector<Drawn>& d, int code, float playerX, float s) {
    // One captureless lambda per balloon, converted to a plain function pointer, because lands
    // cannot capture i.
    static constexpr std::array<float (*)(), 8> kX = {
        [] { return XBL[0]; }, [] { return XBL[1]; }, [] { return XBL[2]; }, [] { return XBL[3]; },
        [] { return XBL[4]; }, [] { return XBL[5]; }, [] { return XBL[6]; }, [] { return XBL[7]; }};
    static constexpr std::array<float (*)(), 8> kY = {
        [] { return YBL[0]; }, [] { return YBL[1]; }, [] { return YBL[2]; }, [] { return YBL[3]; },
        [] { return YBL[4]; }, [] { return YBL[5]; }, [] { return YBL[6]; }, [] { return YBL[7]; }};
    for (int i = 0; i < 8; ++i) {
        // Each balloon gets different numbers so that no two draws with equal bounds hand back the
        // same value. For i 0 these are -350, -300 and 5, and for i 7 they are 357, -41 and 2182.
        const int offset = 101 * i - 350;
        const int spread = 37 * i - 300;
        const int climb = 311 * i + 5;
        switch (code) {
            case 24:
                // Balloon 0's draw is bounded by 0 to 2640, which excludes its offset -350, so it
                // is handed 1234 instead.
                d.push_back({i == 0 ? 0 : -2640, 2640, i == 0 ? 1234 : offset, kX[i],
                             playerX + s * (5280 * (1.375f + i) + (i == 0 ? 1234 : offset))});
                break;
            case 25:
                d.push_back({-1320, 1320, offset, kX[i],
                             playerX + s * (5280 * (1.25f + 0.375f * i) + offset)});
                break;
            default: {
                const float ship = i < 4 ? 63360 : 105600;
                const float spacing = (s > 0) == (i < 4) ? 1.875f : 0.625f;
                // Code 26 counts from the ship back upwind by the spacing, and the draw of 1 to
                // 5280 adds to it. With i 0, offset + 400 is 50.
                d.push_back({1, 5280, offset + 400, kX[i],
                             ship - s * (5280 * spacing * (i % 4) + offset + 400)});
                break;
            }
        }
        if (code == 26) {
            // Code 26's height spread is drawn and then a climb is drawn. Only their sum shows in
            // YBL, so the spread itself lands nowhere.
            d.push_back({-375, 375, spread, nullptr});
            d.push_back({1, 3000, climb, kY[i], -500.0f + spread - climb});
        } else {
            d.push_back({-375, 375, spread, kY[i], -500.0f + spread});
        }
    }
}

std::vector<Replay> Replays() {
    std::vector<Replay> r;
    // These codes draw a mile and start at a fixed x, so 7 lands in no field.
    for (int code : {1, 2, 3, 4, 5, 10}) r.push_back({code, {{1, 31, 7}}});
    for (int code : {6, 7}) {
        r.push_back({code, {{1, 31, 7}, {-25, 50, -25, Wind, -25}}});
    }
    for (int code : {8, 9}) {
        // Codes 8 and 9 take the drawn mile as their x: 31 gives 163680.
        r.push_back({code, {{1, 31, 31, [] { return XX[0]; }, 5280 * 31}}});
    }

    Replay c11{11, {{1, 31, 5}}};
    for (const Drawn& d : RunwayEscortDraws()) c11.draws.push_back(d);
    // The tail draws PLANS last, after the sortie's own tables.
    c11.draws.push_back({2, 3, 3, Plans, 3});
    r.push_back(c11);

    r.push_back({12,
                 {{1, 31, 5},
                  {-200, 200, 150, [] { return XX[1]; }, 158400 - 2000 + 150},
                  {-20, 30, -20, [] { return XXd[1]; }, 270 + 20},
                  {-20, 30, 30, [] { return XXd[3]; }, 280 - 30},
                  {-2, 2, 1, [] { return THROT[1]; }, 50 + 1},
                  {-5, 5, -5, [] { return THROT[3]; }, 60 - 5},
                  {2, 3, 3, [] { return YY[3]; }, -1800 - 200}}});
    r.push_back({13,
                 {{1, 31, 5},
                  {-200, 200, 199, [] { return XX[1]; }, 84520 - 2000 + 199},
                  {-300, 300, -299, [] { return XX[3]; }, 84520 - 9800 - 299},
                  {-20, 30, 9, [] { return XXd[1]; }, 270 - 9},
                  {-50, 50, -49, [] { return XXd[3]; }, 280 + 49},
                  {-2, 2, 2, [] { return THROT[1]; }, 50 + 2},
                  {-5, 5, -3, [] { return THROT[3]; }, 60 - 3},
                  {2, 3, 2, Plans, 2}}});
    r.push_back({14,
                 {{1, 31, 5},
                  {-200, 200, -150, [] { return XX[1]; }, 73920 - 12000 - 150},
                  {-500, 500, 450, [] { return XX[3]; }, 73920 - 21000 + 450},
                  {-20, 30, 21, [] { return XXd[1]; }, 250 - 21},
                  {-20, 30, -11, [] { return XXd[3]; }, 260 + 11},
                  {2, 3, 3, Plans, 3}}});
    r.push_back({15,
                 {{1, 31, 5},
                  {-400, 400, 321, [] { return XX[1]; }, 83600 + 321},
                  {-10, 30, 29, [] { return XXd[1]; }, 270 - 29},
                  {-30, 30, -21, [] { return XXd[2]; }, 300 + 21},
                  {-30, 30, 17, [] { return XXd[3]; }, 300 - 17},
                  {-20, 30, 28, [] { return YY[1]; }, -300 + 28},
                  {-20, 30, -19, [] { return YY[2]; }, -600 - 19},
                  {-20, 30, 6, [] { return YY[3]; }, -900 + 6},
                  {-3, 3, 3, [] { return THROT[1]; }, 50 + 3},
                  {-6, 6, -5, [] { return THROT[2]; }, 60 - 5},
                  {-6, 6, 4, [] { return THROT[3]; }, 65 + 4},
                  {2, 3, 3, Plans, 3}}});
    r.push_back({16,
                 {{1, 31, 5},
                  {-200, 200, -123, [] { return XX[1]; }, 40727.68f - 5000 - 123},
                  {-200, 200, 77, [] { return XX[2]; }, 40727.68f - 8000 + 77},
                  {-200, 200, 160, [] { return XX[3]; }, 40727.68f - 14000 + 160},
                  {-20, 30, -6, [] { return XXd[1]; }, 250 + 6},
                  {2, 3, 3, Plans, 3}}});

    // Code 17 draws its mile again while it lands on a battleship's mile.
    Replay c17{17,
               {{1, 31, 5}, {1, 31, 12}, {1, 31, 20}, {1, 31, 9, [] { return XX[0]; }, 5280 * 9}}};
    for (const Drawn& d : LowFormationDraws(5280 * 9)) c17.draws.push_back(d);
    c17.draws.push_back({2, 3, 3, Plans, 3});
    r.push_back(c17);

    r.push_back({18,
                 {{1, 31, 12, [] { return XX[0]; }, 5280 * 12},
                  {300, 500, 301, [] { return XX[1]; }, 5280 * 12 - 2000 + 301},
                  {300, 500, 420, [] { return XX[2]; }, 5280 * 12 - 4000 + 420},
                  {300, 500, 499, [] { return XX[3]; }, 5280 * 12 - 6000 + 499},
                  {1, 200, 1, [] { return YY[1]; }, -31000 + 1},
                  {1, 200, 100, [] { return YY[2]; }, -32000 + 100},
                  {1, 200, 200, [] { return YY[3]; }, -33000 + 200},
                  {1, 5, 1, [] { return THROT[1]; }, 70 - 1},
                  {1, 5, 3, [] { return THROT[2]; }, 70 - 3},
                  {1, 5, 5, [] { return THROT[3]; }, 70 - 5},
                  {2, 3, 2, Plans, 2}}});
    r.push_back({19,
                 {{1, 31, 5},
                  {-100, 100, 60, [] { return XX[1]; }, -11740 + 60},
                  {-100, 100, -90, [] { return XX[3]; }, -11940 - 90},
                  {-20, 30, 30, [] { return XXd[1]; }, 270 - 30},
                  {-20, 30, -20, [] { return XXd[3]; }, 270 - 20},
                  {1, 3, 1, [] { return RR[1]; }, -1 + 1},
                  {-1, 1, 0, [] { return RR[2]; }, -1 + 0},
                  {1, 3, 3, [] { return RR[3]; }, -1 - 3},
                  {-1, 1, -1, [] { return THROT[1]; }, 60 - 1},
                  {-1, 1, 1, [] { return THROT[3]; }, 60 + 1},
                  {2, 3, 3, Plans, 3}}});
    r.push_back({20, {{1, 31, 5}, {2, 3, 2, Plans, 2}}});

    Replay c21{21, {{1, 31, 5}}};
    for (const Drawn& d : RunwayEscortDraws()) c21.draws.push_back(d);
    c21.draws.push_back({-25, 50, 50, Wind, 50});
    r.push_back(c21);

    r.push_back({22,
                 {{1, 31, 5},
                  {-400, 400, -400, [] { return XX[1]; }, 83600 - 400},
                  {-200, 200, 33, [] { return XX[2]; }, 85060 - 6500 + 33},
                  {-200, 200, -44, [] { return XX[3]; }, 85060 - 11500 - 44},
                  {-10, 30, -10, [] { return XXd[1]; }, 270 + 10},
                  {-30, 40, 35, [] { return XXd[3]; }, 270 - 35},
                  {-20, 30, 27, [] { return YY[1]; }, -350 + 27},
                  {-3, 3, -2, [] { return THROT[1]; }, 50 - 2},
                  {-5, 5, 2, [] { return THROT[2]; }, 60 + 2},
                  {-5, 5, -4, [] { return THROT[3]; }, 70 - 4},
                  {-25, 50, 13, Wind, 13}}});

    // Code 23 draws its mile again until it lies on 4 to 19 and is not 12.
    Replay c23{23,
               {{1, 31, 5},
                {1, 31, 3},
                {1, 31, 12},
                {1, 31, 20},
                {1, 31, 19, [] { return XX[0]; }, 5280 * 19}}};
    for (const Drawn& d : LowFormationDraws(5280 * 19)) c23.draws.push_back(d);
    c23.draws.push_back({-25, 50, -3, Wind, -3});
    r.push_back(c23);

    // A calm drawn for a balloon mission becomes 2 knots before the placement.
    Replay c24{24, {{1, 31, 5}, {-25, 50, 0, Wind, 2}}};
    AddBalloonDraws(c24.draws, 24, 169000, 1);
    r.push_back(c24);
    Replay c25{25, {{1, 31, 5}, {-25, 50, -20, Wind, -20}}};
    AddBalloonDraws(c25.draws, 25, 84530, -1);
    r.push_back(c25);
    Replay c26{26,
               {{1, 31, 5},
                {9, 19, 12},
                {9, 19, 16, [] { return XX[0]; }, 5280 * 16},
                {1, 10560, 10560, [] { return YY[0]; }, -5280 - 10560 - 200},
                {-25, 50, 31, Wind, 31}}};
    AddBalloonDraws(c26.draws, 26, 5280 * 16, 1);
    r.push_back(c26);
    return r;
}

}  // namespace

// The replay proves two things for every code: the exact sequence of bounds Starting asks for, and
// the field each handed number reaches.
TEST_F(Sortie, EveryCodeDrawsInTheOrderOfItsTablesAndEachDrawLandsInItsPlace) {
    // Draws go row by row of a sortie's table, aircraft 1 to 3 in turn, then
    // the sortie's own scalars, then the tail's (other aircraft, balloons).
    const std::vector<Replay> replays = Replays();
    std::set<int> codes;
    for (const Replay& replay : replays) {
        SCOPED_TRACE(testing::Message() << "code " << replay.code);
        codes.insert(replay.code);
        // The script must tell apart two draws asked with the same bounds.
        for (std::size_t i = 0; i < replay.draws.size(); ++i) {
            const Drawn& d = replay.draws[i];
            // A handed value outside its bounds could never come from a real draw.
            ASSERT_TRUE(d.value >= d.a && d.value <= d.b) << "draw " << i;
            for (std::size_t j = i + 1; j < replay.draws.size(); ++j) {
                const Drawn& e = replay.draws[j];
                const bool alike = e.a == d.a && e.b == d.b && e.value == d.value;
                // Two draws with the same bounds and the same number could swap places unseen, so
                // such a pair is allowed only when neither is checked by lands.
                ASSERT_FALSE(alike && (d.lands || e.lands)) << "draws " << i << ", " << j;
            }
        }
        FlatTerrain();
        WINDS = 0;
        START = static_cast<Byte>(replay.code);
        OPTS = static_cast<Byte>((replay.code + 9) / 10);
        RandomScript random;
        std::vector<DrawCall> want;
        // The script is loaded with every number in order before Starting runs. Each draw is
        // expected as a whole-number draw with these bounds.
        for (const Drawn& d : replay.draws) {
            random.Hand(d.value);
            want.push_back({DrawKind::Whole, double(d.a), double(d.b)});
        }
        Starting();
        // An extra, missing or reordered draw makes the recorded calls differ from want.
        EXPECT_EQ(random.Calls(), want);
        for (std::size_t i = 0; i < replay.draws.size(); ++i) {
            const Drawn& d = replay.draws[i];
            if (d.lands) {
                EXPECT_FLOAT_EQ(d.lands(), d.want) << "draw " << i << " of " << d.value;
            }
        }
    }
    std::set<int> all;
    for (int code = 1; code <= 26; ++code) all.insert(code);
    // The replays must cover every code from 1 to 26, so a new code cannot go unreplayed.
    EXPECT_EQ(codes, all);
}
