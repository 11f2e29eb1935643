#include "flight/sortie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "core/state.h"
#include "flight/terrain.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

class FixedClock : public ClockSource {
  public:
    explicit FixedClock(int now) : now_(now) {}
    int MilliSecs() override { return now_; }
    void Delay(int ms) override { now_ += ms; }

  private:
    int now_;
};

constexpr float kXOL = 128, kYOT = 80, kYOB = 882, kYOM = 481, kRBmax = 18;

void FlatTerrain(float height = 0, float slope = 0) {
    YT.fill(height);
    RT.fill(slope);
}

void BuildTerrain(int peaks, Byte group) {
    SLOPEL = SLOPER = static_cast<Byte>(peaks);
    TerrainMap();
    AtollPatch(group);
}

float Draw(int a, int b) {
    return static_cast<float>(Rand(a, b));
}

void StartSortie(int code, int seed) {
    START = static_cast<Byte>(code);
    OPTS = static_cast<Byte>((code + 9) / 10);
    SeedRnd(seed);
    Starting();
}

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
        EXPECT_EQ(RHOH[0], 0.001188f);
        EXPECT_EQ(MPG[0], 5000);
        EXPECT_EQ(JPI[0], 32.174f / 150000);
        EXPECT_EQ(GD, 0.3125f);
        EXPECT_EQ(RH, 5);
        EXPECT_EQ(OPkey, OPTS);
        EXPECT_EQ(STkey, START);
        for (int i = 1; i <= 3; ++i) {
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
    ScoreMSG.clear();
    ScoreTMP.clear();
    ScorX = 0;
}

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
        EXPECT_EQ(RG, c.legsDown ? -93 : 0);
        EXPECT_EQ(RB, c.legsDown ? -kRBmax : 0);
        EXPECT_EQ(STOPT, c.stopt);
        EXPECT_EQ(BRAKE, c.brake);
        EXPECT_EQ(NOFLAP, c.noflap);
        EXPECT_EQ(NOGEAR, c.nogear);
        EXPECT_EQ(NOENGN, c.noengn);
        EXPECT_EQ(PLANS, 0);
        EXPECT_EQ(BOMBS, 0);
        EXPECT_EQ(RRA, c.code >= 2 && c.code <= 4 ? c.rr : RR[0]);
    }
}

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
        const float ground = 0.25f * std::min(0.0f, YT[TerrainColumn(XX[0])]);
        ASSERT_EQ(YHT[0], ground - YY[0]) << seed;
        if (ground + 4000 < 1500) {
            high = true;
            ASSERT_NEAR(YHT[0], 3000, 0.01) << seed;
        } else {
            low = true;
            ASSERT_EQ(YY[0], -4000) << seed;
        }
    }
    EXPECT_TRUE(high);
    EXPECT_TRUE(low);
}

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
    bool absoluteX;
    float xLow, xHigh, hLow, hHigh, vLow, vHigh, tLow, tHigh;
};
struct EscortCase {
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
        const bool fitted = c.code == 12 || c.code == 17 || c.code == 23;
        std::set<int> plans;
        for (int seed = 0; seed < 60; ++seed) {
            StartSortie(c.code, seed);
            plans.insert(PLANS);
            for (int i = 1; i <= 3; ++i) {
                SCOPED_TRACE(testing::Message()
                             << "code " << c.code << " aircraft " << i << " seed " << seed);
                const Escort& e = c.a[i - 1];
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
                if (c.code != 16) {
                    ASSERT_EQ(XX[i], std::round(XX[i]));
                }
                ASSERT_EQ(YY[i], std::round(YY[i]));
            }
        }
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
        EXPECT_EQ(MPG[0], c.bombs ? 7000 : 5000);
        EXPECT_EQ(JPG[0], c.bombs ? 190000 : 150000);
        EXPECT_EQ(MPI[0], 32.174f / MPG[0]);
        EXPECT_EQ(BATTL[1], 1);
        EXPECT_EQ(BATTL[2], 1);
    }
}

TEST_F(Sortie, WingLayoutChoosesMilitaryThrottlesAndFlaps) {
    struct Case {
        int code, wings;
        float throttle;
        Byte flaps;
    };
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
    const Case cases[] = {
        {17, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 14, 15, 16,
              17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}},
        {23, {4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19}},
        {26, {9, 10, 11, 13, 14, 15, 16, 17, 18, 19}},
    };
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int seed = 0; seed < 800; ++seed) {
            StartSortie(c.code, seed);
            seen.insert(static_cast<int>(XX[0]) / 5280);
        }
        EXPECT_EQ(seen, c.allowed) << c.code;
    }
}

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
            const float s = WINDS > 0 ? 1.0f : -1.0f;
            for (int i = 0; i < 8; ++i) {
                const float from = s * (XBL[i] - XX[0]);
                float lowest = -875, highest = -125;
                switch (code) {
                    case 24:
                        ASSERT_GE(from, 5280 * (1.375f + i) + (i == 0 ? 0 : -2640)) << i;
                        ASSERT_LE(from, 5280 * (1.375f + i) + 2640) << i;
                        break;
                    case 25:
                        ASSERT_GE(from, 5280 * (1.25f + 0.375f * i) - 1320) << i;
                        ASSERT_LE(from, 5280 * (1.25f + 0.375f * i) + 1320) << i;
                        break;
                    case 26: {
                        const float ship = i < 4 ? 63360 : 105600;
                        const int k = i % 4;
                        const float spacing = (s > 0) == (i < 4) ? 1.875f : 0.625f;
                        const float downwind = s * (ship - XBL[i]) - 5280 * spacing * k;
                        ASSERT_GE(downwind, 1) << i;
                        ASSERT_LE(downwind, 5280) << i;
                        lowest = -3875;
                        break;
                    }
                }
                ASSERT_GE(YBL[i], lowest) << i;
                ASSERT_LE(YBL[i], highest) << i;
            }
        }
    }
    EXPECT_TRUE(winds.count(2));  // a drawn calm became 2 knots
    EXPECT_TRUE(winds.count(-25));
    EXPECT_TRUE(winds.count(50));
}

TEST_F(Sortie, BalloonsOverTheRealSea) {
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
        const float nearest = WINDS > 0 ? 176260 : 122140;
        const float farthest = WINDS > 0 ? 215860 : 161740;
        for (int i = 0; i < 8; ++i) {
            ASSERT_GE(XBL[i], nearest) << seed;
            ASSERT_LE(XBL[i], farthest) << seed;
        }
    }
}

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
            EXPECT_EQ(STkey, code);
            EXPECT_EQ(OPkey, (code + 9) / 10);
        }
    }
    // The beach start takes its height and pitch from column 5090.
    EXPECT_EQ(TerrainColumn(40727.68f), 5090);
    StartSortie(16, 1);
    EXPECT_EQ(YY[0], 0.25f * YT[5090] + 5);
    EXPECT_EQ(RR[0], RT[5090] / 2);
}

TEST_F(Sortie, DrawsComeInTheOrderOfTheTables) {
    // Replays the generator in the documented order: the random mile, then
    // the table row by row with aircraft 1 to 3 in turn, then the tail.
    for (int seed : {3, 77, 1234}) {
        SCOPED_TRACE(seed);
        SeedRnd(seed);
        Rand(1, 31);
        const float x1 = Draw(-200, 200), x2 = Draw(-300, 300), x3 = Draw(-500, 500);
        const float v1 = Draw(-20, 30), v3 = Draw(-30, 40);
        const float t1 = Draw(-2, 2), t3 = Draw(-5, 5);
        const int plans = Rand(2, 3);
        StartSortie(11, seed);
        EXPECT_EQ(XX[1], 167000 + x1);
        EXPECT_EQ(XX[2], 163000 + x2);
        EXPECT_EQ(XX[3], 159000 + x3);
        EXPECT_EQ(XXd[1], 270 - v1);
        EXPECT_EQ(XXd[3], 270 - v3);
        EXPECT_EQ(THROT[1], 50 + t1);
        EXPECT_EQ(THROT[3], 60 + t3);
        EXPECT_EQ(PLANS, plans);
    }
    for (int seed : {5, 99}) {
        SCOPED_TRACE(seed);
        SeedRnd(seed);
        Rand(1, 31);
        int wind = Rand(-25, 50);
        if (wind == 0) wind = 2;
        const float s = wind > 0 ? 1.0f : -1.0f;
        float x[8], y[8];
        for (int i = 0; i < 8; ++i) {
            x[i] = 84530 + s * (5280 * (1.25f + 0.375f * i) + Draw(-1320, 1320));
            y[i] = -500 + Draw(-375, 375);  // over the flat ground at 0
        }
        StartSortie(25, seed);
        EXPECT_EQ(WINDS, wind);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(XBL[i], x[i]) << i;
            EXPECT_EQ(YBL[i], y[i]) << i;
        }
    }
}
