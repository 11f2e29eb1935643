#include "flight/sortie.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/state.h"
#include "flight/dynamics.h"
#include "flight/terrain.h"
#include "platform/bmath.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/random.h"

namespace {

constexpr float kMile = 5280;
constexpr float kHalfAirDensity = 0.001188f;
constexpr float kGearDown = -93;

float Draw(int a, int b) {
    return static_cast<float>(Rand(a, b));
}

// Both wing layouts' values: the first for a monoplane, the second otherwise.
float ByWings(float one, float two) {
    return WINGS < 2 ? one : two;
}

void Player(float x, float xd, float y, float rr, float re, float throttle) {
    XX[0] = x;
    XXd[0] = xd;
    YY[0] = y;
    RR[0] = rr;
    RE[0] = re;
    THROT[0] = throttle;
}

void GearRetracted() {
    RG = 0;
    RB = 0;
}

void StandingStart() {
    STOPT = 1;
    BRAKE = 1;
}

// ---------------------------------------------------------------------------
// Stage 1: the reset every sortie shares. Returns the random mile.
// ---------------------------------------------------------------------------

Byte Reset() {
    // A message waiting behind one that is still scrolling in survives.
    if (static_cast<float>(ScorX) < 0.325f * static_cast<float>(GWH)) ScoreMSG.clear();

    MoveMouse(GWH, GHH);
    FlushMouse();
    MYold = MouseY();
    MZold = MouseZ();

    CntSP = Count - 1000;  // the speed-stress message is available at once
    CntFU = Count;
    CntST = Count;
    CntBU = Count;
    CntTU = 0;

    ContD = 0;
    ContS = 0;
    ContT = 0;
    ContB = 0;

    MENUS = 0;
    CNTRL = 0;
    CATPUL = 0;
    TURBO = 0;
    GEARS = 1;
    FLAPS = 0;
    TAILH = 0;
    // A cable held when the last sortie ended would pull from far away.
    CABLE = 0;
    CRASH = 0;
    SCRAPE = 0;
    NODAMG = 0;
    NOPROP = 0;
    NOGEAR = 0;
    NOFLAP = 0;
    NOENGN = 0;
    NOELEV = 0;
    ColProp = 0;
    STOPT = 0;
    BRAKE = 0;
    BUMP = 0;
    DIRT = 0;
    BOMBS = 0;
    BOOMB = 0;
    XBURST = 0;

    RHOH[0] = kHalfAirDensity;
    XO[0] = XOL;
    YO[0] = YOB;
    YOV = YOT;
    Xman = Yman = Xflp = Yflp = Xpro = Ypro = 0;
    RG = kGearDown;
    RB = -RBmax;

    const Byte mile = static_cast<Byte>(Rand(1, 31));

    for (int i = 0; i < 4; ++i) {
        THRold[i] = 4;
        HITS[i] = 0;
        DOWN[i] = 0;
        RA[i] = 0;
        YYd[i] = 0;
        RRd[i] = 0;
    }
    BALON.fill(0);

    SetPlayerWeight(MPG0, JPG0);
    return mile;
}

// ---------------------------------------------------------------------------
// Stage 2: the set-ups. Random draws run row by row of each sortie's table,
// aircraft 1 to 3 in turn, then the sortie's scalars.
// ---------------------------------------------------------------------------

// Codes 10 and 20, which only a stored preferences file can bring: a standing
// start on the runway for the player alone.
void DefaultSetUp() {
    Player(169000, 0.002f, 0, -10, 0, 0);
    YO[0] = YOB;
    STOPT = 1;
}

void RunwayTakeOff() {
    Player(169000, 0.001f, 0, -10, 0, 0);
    StandingStart();
}

void Approach(float xd, float rr, float re, float throttle) {
    Player(158400, xd, -620, rr, re, throttle);
    YYd[0] = 12;
    GearRetracted();
}

void WindDraw() {
    WINDS = Rand(-25, 50);
}

// Code 8: 4000 ft up, or 3000 ft above the ground under the aircraft where
// that would leave less than 1500 ft of clearance, so the recovery always
// starts well clear of the hills and YHT[0] holds a real height.
void StallRecoveryHeight() {
    YY[0] = -4000;
    const int c = TerrainColumn(XX[0]);
    const float ground = 0.25f * std::min(0.0f, YT[c]);
    YHT[0] = ground - YY[0];
    if (YHT[0] < 1500) {
        YY[0] = ground - 3000;
        YHT[0] = ground - YY[0];
    }
}

void CivilianSetUp(Byte code, Byte mile) {
    switch (code) {
        case 1:
            RunwayTakeOff();
            break;
        case 2:
            Approach(215, 2, -5, ByWings(65, 70));
            FLAPS = 20;
            break;
        case 3:
            Approach(230, 3, -7.5f, ByWings(20, 25));
            NOFLAP = 1;
            break;
        case 4:
            Approach(215, 2, -5, ByWings(60, 65));
            FLAPS = 20;
            GEARS = 0;
            NOGEAR = 1;
            break;
        case 5:
            Player(158400, 215, -2100, 2, -10, 0);
            YYd[0] = 12;
            RPd[0] = 120;
            GearRetracted();
            GEARS = 0;
            NOENGN = 1;
            break;
        case 6:
            Player(84520, 0.001f, -10, -10, 0, 0);
            StandingStart();
            WindDraw();
            break;
        case 7:
            Player(73920, 215, -620, 2, -5, 80);
            YYd[0] = 12;
            GearRetracted();
            FLAPS = 20;
            WindDraw();
            break;
        case 8:
            Player(static_cast<float>(5280 * mile), 0, 0, -90, 0, 75);
            StallRecoveryHeight();
            RPd[0] = 120;
            XO[0] = static_cast<float>(GWH);
            GearRetracted();
            GEARS = 0;
            FM = -2000;
            YOV = YOM;
            break;
        case 9:
            Player(static_cast<float>(5280 * mile), 404, -30000, 30, 0, 75);
            YYd[0] = 380;
            RA[0] = 30;
            GearRetracted();
            GEARS = 0;
            YOV = YOM;
            break;
    }
}

// The other aircraft's rows of a table, aircraft 1 to 3 in turn.
using Row = std::array<float, 3>;
void Others(AircraftF& table, const Row& row) {
    for (int i = 1; i <= 3; ++i) table[i] = row[i - 1];
}

// Aircraft 1 to 3 fly in from behind the player at 300, 900 and 1800 ft, as
// in the runway take-offs of codes 11 and 21.
void RunwayEscort() {
    const float x = XX[0];
    Others(XX,
           {x - 2000 + Draw(-200, 200), x - 6000 + Draw(-300, 300), x - 10000 + Draw(-500, 500)});
    Others(XXd, {270 - Draw(-20, 30), 270, 270 - Draw(-30, 40)});
    Others(YY, {-300, -900, -1800});
    Others(RR, {0, 0, 0});
    Others(RE, {-2.5f, -2.5f, -2.5f});
    Others(THROT, {50 + Draw(-2, 2), 50, 60 + Draw(-5, 5)});
}

// Code 17's and 23's low formation over mile m.
void LowFormation(float x) {
    Player(x, 270, -300, -2, -2.5f, 50);
    YYd[0] = 10;
    Others(XX, {x + Draw(200, 400), x + 300, x - 3200 + Draw(200, 400)});
    Others(XXd, {270 - Draw(-20, 30), 270, 270 + Draw(-20, 30)});
    Others(YY, {-280 + Draw(1, 20), -325 - Draw(1, 20), -300});
    Others(YYd, {15, 25, 35});
    Others(RR, {-1, -2 + Draw(-2, 2), -2 - Draw(1, 4)});
    Others(RE, {-2.5f, -2.5f, -2.5f});
    Others(THROT, {50 + Draw(-2, 2), 50, 50});
    GearRetracted();
    GEARS = 0;
    YOV = YOM;
}

void MilitarySetUp(Byte code, Byte mile) {
    switch (code) {
        case 11:
            RunwayTakeOff();
            RunwayEscort();
            YO[0] = YOB;
            break;
        case 12: {
            Approach(215, 2, -5, ByWings(65, 70));
            const float x = XX[0];
            Others(XX, {x - 2000 + Draw(-200, 200), x - 8000, x - 12000});
            Others(XXd, {270 - Draw(-20, 30), 270, 280 - Draw(-20, 30)});
            Others(YY, {-700, -900, -1800});
            Others(RR, {0, 0, 0});
            Others(THROT, {50 + Draw(-2, 2), 50, 60 + Draw(-5, 5)});
            YO[0] = YOT;
            FLAPS = 20;
            break;
        }
        case 13: {
            Player(84520, 0.001f, -62, -11, 0, 0);
            const float x = XX[0];
            Others(XX, {x - 2000 + Draw(-200, 200), x - 5000, x - 9800 + Draw(-300, 300)});
            Others(XXd, {270 - Draw(-20, 30), 270, 280 - Draw(-50, 50)});
            Others(YY, {-300, -500, -700});
            Others(RR, {-3, -4, -4});
            Others(RE, {-2.5f, -2.5f, -2.5f});
            Others(THROT, {50 + Draw(-2, 2), 50, 60 + Draw(-5, 5)});
            YO[0] = -62 * GG;
            FM = 1000;
            StandingStart();
            break;
        }
        case 14: {
            Player(73920, 225, -620, 1, -7, ByWings(75, 65));
            YYd[0] = 10;
            const float x = XX[0];
            Others(XX, {x - 12000 + Draw(-200, 200), x - 17000, x - 21000 + Draw(-500, 500)});
            Others(XXd, {250 - Draw(-20, 30), 250, 260 - Draw(-20, 30)});
            Others(YY, {-3000, -4000, -5000});
            Others(RR, {-2, -3, -4});
            Others(RE, {-1, -2, -3});
            // Airborne cruise throttles as the neighbouring sorties give their
            // escorts, not whatever the last flight left.
            Others(THROT, {50, 50, 60});
            YO[0] = YOT;
            GearRetracted();
            FLAPS = static_cast<Byte>(ByWings(20, 10));
            TAILH = 1;
            break;
        }
        case 15: {
            Player(85060, 0.001f, -63, -9, -7.5f, 0);
            const float x = XX[0];
            Others(XX, {83600 + Draw(-400, 400), x - 10000, x - 14000});
            Others(XXd, {270 - Draw(-10, 30), 300 - Draw(-30, 30), 300 - Draw(-30, 30)});
            Others(YY, {-300 + Draw(-20, 30), -600 + Draw(-20, 30), -900 + Draw(-20, 30)});
            Others(RR, {-1, -1, -1});
            Others(RE, {-5, -3, -2});
            Others(THROT, {50 + Draw(-3, 3), 60 + Draw(-6, 6), 65 + Draw(-6, 6)});
            YO[0] = -62 * GG;
            FM = 1000;
            StandingStart();
            CATPUL = 1;
            break;
        }
        case 16: {
            const float x = 40727.68f;
            const int c = TerrainColumn(x);
            Player(x, 0, 0.25f * YT[c] + 5, RT[c] / 2, 0, 0);
            Others(XX, {x - 5000 + Draw(-200, 200), x - 8000 + Draw(-200, 200),
                        x - 14000 + Draw(-200, 200)});
            // Aircraft 2 and 3 start at aircraft 1's nominal speed rather than
            // whatever the last flight left.
            Others(XXd, {250 - Draw(-20, 30), 250, 250});
            Others(YY, {-260, -560, -860});
            Others(RR, {2, 0, 1});
            Others(THROT, {50, 50, 50});
            StandingStart();
            break;
        }
        case 17: {
            Byte m = static_cast<Byte>(Rand(1, 31));
            while (m == 12 || m == 20)
                m = static_cast<Byte>(Rand(1, 31));  // the battleships' miles
            LowFormation(kMile * m);
            break;
        }
        case 18: {
            const float x = kMile * mile;
            Player(x, 404, -30000, -2, -7.5f, ByWings(70, 75));
            Others(XX, {x - 2000 + Draw(300, 500), x - 4000 + Draw(300, 500),
                        x - 6000 + Draw(300, 500)});
            Others(XXd, {408, 404, 404});
            Others(YY, {-31000 + Draw(1, 200), -32000 + Draw(1, 200), -33000 + Draw(1, 200)});
            Others(YYd, {20, 20, 20});
            Others(RR, {0, 0, 0});
            RA[0] = -2;
            Others(RA, {-3, -3, -3});
            Others(RE, {0, 0, 0});
            Others(THROT, {70 - Draw(1, 5), 70 - Draw(1, 5), 70 - Draw(1, 5)});
            XO[0] = 0.625f * static_cast<float>(GW);
            GearRetracted();
            GEARS = 0;
            YOV = YOM;
            break;
        }
        case 19:
            Player(0, -323, -20000, -176, 17.5f, 90);
            Others(XX, {-11740 + Draw(-100, 100), -11840, -11940 + Draw(-100, 100)});
            Others(XXd, {270 - Draw(-20, 30), 270, 270 + Draw(-20, 30)});
            Others(YY, {-19400, -19500, -19600});
            Others(YYd, {0, 0, 0});
            Others(RR, {-1 + Draw(1, 3), -1 + Draw(-1, 1), -1 - Draw(1, 3)});
            RA[0] = -174;
            Others(RE, {-3, -4, -5});
            Others(THROT, {60 + Draw(-1, 1), 60, 60 + Draw(-1, 1)});
            XO[0] = 0.75f * static_cast<float>(GW);
            GearRetracted();
            GEARS = 0;
            YOV = YOM;
            break;
    }
}

void BombLoad() {
    BOMBS = 2;
    SetPlayerWeight(MPG0 + MBM, JPG0 + JBM);
}

void MissionSetUp(Byte code) {
    switch (code) {
        case 21:
            RunwayTakeOff();
            RunwayEscort();
            YO[0] = YOB;
            WindDraw();
            BombLoad();
            break;
        case 22: {
            Player(85060, 0.001f, -63, -9, -7.5f, 0);
            const float x = XX[0];
            Others(XX, {83600 + Draw(-400, 400), x - 6500 + Draw(-200, 200),
                        x - 11500 + Draw(-200, 200)});
            Others(XXd, {270 - Draw(-10, 30), 270, 270 - Draw(-30, 40)});
            Others(YY, {-350 + Draw(-20, 30), -450, -550});
            Others(RR, {-1, 0, 0});
            Others(RE, {-5, -2.5f, -2.5f});
            Others(THROT, {50 + Draw(-3, 3), 60 + Draw(-5, 5), 70 + Draw(-5, 5)});
            XO[0] = 0.5f * static_cast<float>(GW);
            YO[0] = -62 * GG;
            FM = 1000;
            WindDraw();
            StandingStart();
            CATPUL = 1;
            BombLoad();
            break;
        }
        case 23: {
            Byte m = static_cast<Byte>(Rand(1, 31));
            while (!(m > 3 && m < 20 && m != 12)) m = static_cast<Byte>(Rand(1, 31));
            LowFormation(m * kMile);
            WindDraw();
            BombLoad();
            break;
        }
        case 24:
            RunwayTakeOff();
            YO[0] = YOB;
            WindDraw();
            BALON.fill(1);
            break;
        case 25:
            Player(84530, 0.001f, -63, -9, -7.5f, 0);
            YO[0] = -62 * GG;
            FM = 1000;
            WindDraw();
            StandingStart();
            BALON.fill(1);
            break;
        case 26: {
            Byte m = static_cast<Byte>(Rand(9, 19));
            while (m == 12) m = static_cast<Byte>(Rand(9, 19));
            Player(m * kMile, 270, -5280 - Draw(1, 10560), -2, -2.5f, 50);
            YYd[0] = 10;
            GearRetracted();
            YOV = YOM;
            WindDraw();
            GEARS = 0;
            BALON.fill(1);
            break;
        }
    }
}

void SetUp(Byte code, Byte mile) {
    if (code >= 1 && code <= 9) {
        CivilianSetUp(code, mile);
    } else if (code >= 11 && code <= 19) {
        MilitarySetUp(code, mile);
    } else if (code >= 21 && code <= 26) {
        MissionSetUp(code);
    } else {
        DefaultSetUp();
    }
}

// ---------------------------------------------------------------------------
// Stage 3: the common tail
// ---------------------------------------------------------------------------

// The balloon bombs of codes 24 to 26, on the side the wind blows from (24,
// 25) or trailing downwind of each battleship (26).
void PlaceBalloons() {
    const float s = Sgn(static_cast<float>(WINDS));
    for (int i = 0; i < 8; ++i) {
        if (START == 24) {
            const int a = i == 0 ? 0 : -2640;
            XBL[i] = XX[0] + s * (kMile * (1.375f + i) + Draw(a, 2640));
        } else if (START == 25) {
            XBL[i] = XX[0] + s * (kMile * (1.25f + 0.375f * i) + Draw(-1320, 1320));
        } else {
            const bool first = i < 4;
            const float ship = first ? 63360 : 105600;
            const int k = first ? i : i - 4;
            const float spacing = (s > 0) == first ? 1.875f : 0.625f;
            XBL[i] = ship - s * (kMile * spacing * k + Draw(1, 5280));
        }
        const int c = TerrainColumn(XBL[i]);
        // The stored height as it is: a sea column lifts the balloon by 75 ft.
        const float spread = Draw(-375, 375);
        const float higher = START == 26 ? Draw(1, 3000) : 0;
        YBL[i] = 0.25f * YT[c] - 500 + spread - higher;
    }
}

// Sets the aircraft taking part over the ground ahead of them: the means of
// eight columns 6 apart from each aircraft's own.
void TerrainFit() {
    std::array<float, 4> meanHeight{};
    std::array<float, 4> meanSlope{};
    const int planes = PLANS;
    for (int i = 0; i <= planes; ++i) {
        const int c = TerrainColumn(XX[i]);
        float slope = 0;
        float height = 0;
        for (int k = 0; k <= 42; k += 6) {
            slope += RT[c + k];
            height += YT[c + k];
        }
        meanSlope[i] = slope / 8;
        meanHeight[i] = height / 8;

        const float g = 0.25f * std::min(0.0f, meanHeight[i]);
        YHT[i] = g;
        if (g < -300) {
            YY[i] = g - 200;
            RR[i] = RR[i] + meanSlope[i] / 4;
        }
        if (std::fabs(meanSlope[i]) > 4) {
            // The player's command and the others' act with opposite signs,
            // so both deflect their elevators toward the slope.
            if (i == 0) {
                REC[0] = REC[0] + 5 * Sgn(meanSlope[0]);
            } else {
                REC[i] = REC[i] - 5 * Sgn(meanSlope[i]);
            }
        }
        if (meanSlope[i] < 4) YY[i] = YY[i] - 200;
    }
}

// The other aircraft have no ground contact: one set up inside a hill (the
// high right-hand peaks reach above some escorts' fixed heights) would fly
// through it. Each one taking part starts at least this high above the
// ground under it; nothing is drawn, so every sortie's draws stay as they are.
constexpr float kLowestOtherStart = 200;

void OthersClearOfTheGround() {
    const int planes = PLANS;
    for (int i = 1; i <= planes; ++i) {
        const float ground = 0.25f * std::min(0.0f, YT[TerrainColumn(XX[i])]);
        if (ground - YY[i] < kLowestOtherStart) YY[i] = ground - kLowestOtherStart;
    }
}

bool NeedsTerrainFit(Byte code) {
    switch (code) {
        case 2:
        case 3:
        case 4:
        case 12:
        case 17:
        case 23:
        case 26:
            return true;
        default:
            return false;
    }
}

void CommonTail() {
    Tmsec = MilliSecs();
    REC[0] = RE[0];
    REC[1] = REC[2] = REC[3] = 2.5f;
    RRA = RR[0];
    YOGS = 0;
    FC = 0;
    RMd = 0;
    RF = 0;
    RH = 5;
    YA = 0;
    YB = 0;
    GD = 0.3125f;
    XO[1] = XO[2] = XO[3] = -8000;
    XAd[0] = std::fabs(XXd[0]);
    for (int i = 1; i <= 3; ++i) XAd[i] = XXd[i];
    OPkey = OPTS;
    STkey = START;
    if (OPTS > 1) {
        BATTL[1] = 1;
        BATTL[2] = 1;
    }
    if (OPTS == 1) {
        PLANS = 0;
    } else if (OPTS == 2) {
        PLANS = static_cast<Byte>(Rand(2, 3));
    } else {
        PLANS = START <= 23 ? 3 : 0;
    }
    if (START > 23) {
        if (WINDS == 0) WINDS = 2;
        PlaceBalloons();
    }
    if (NeedsTerrainFit(START)) TerrainFit();
    OthersClearOfTheGround();
    MouseZSpeed();
}

}  // namespace

void Starting() {
    const Byte mile = Reset();
    SetUp(START, mile);
    CommonTail();
}
