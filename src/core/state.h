#pragma once

// The shared game state. Every subsystem reads and writes these fields and
// arrays directly by name; they exist once for the whole run, hold their start
// values from program load, and no array is ever resized or replaced.
//
// Types: bytes are unsigned 8-bit and keep the low 8 bits of what is stored
// (256 reads back 0, -1 reads back 255); integers are signed 32-bit; reals are
// single precision. SinT and CosT are the only double-precision state.
// Arrays are 0-based; two-dimensional arrays are indexed [first][second] and
// stored row by row. Nothing is bounds-tested at run time.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

using Byte = std::uint8_t;

// ---------------------------------------------------------------------------
// World constants
// ---------------------------------------------------------------------------

// One lap of the world, in feet; x wraps around it.
constexpr std::int32_t LapLength = 168960;
// A terrain column is 8 ft wide: 21120 columns per lap, plus 100 columns after
// the lap for the readers that look ahead of a lap column.
constexpr int LapColumns = 21120;
constexpr int TerrainColumns = 21220;

// Collision layers, one bit each of the drawing layer's 32.
constexpr std::uint32_t LAYER_BODY = 0x01;
constexpr std::uint32_t LAYER_FRONT_WHEEL = 0x02;
constexpr std::uint32_t LAYER_TAIL_WHEEL = 0x04;
constexpr std::uint32_t LAYER_HOOK = 0x08;
constexpr std::uint32_t LAYER_FLAK = 0x10;
constexpr std::uint32_t LAYER_OTHER_AIRCRAFT = 0x20;
constexpr std::uint32_t LAYER_SKID = 0x40;

// ---------------------------------------------------------------------------
// Aircraft state table: entry 0 is the player, entries 1..3 the others, of
// which PLANS take part.
// ---------------------------------------------------------------------------

using AircraftF = std::array<float, 4>;
using AircraftI = std::array<std::int32_t, 4>;
using AircraftB = std::array<Byte, 4>;
using BulletRing = std::array<std::array<std::int32_t, 4>, 4>;  // [aircraft][slot]

// Motion (ft, ft/s, degrees; y down, pitch positive nose down).
extern AircraftF XX, XXd, YY, YYd, RR, RRd, RA, XAd, YHT, Sin_RR, Cos_RR;
// Controls.
extern AircraftF REC, RE, THROT;
extern AircraftB FIRE;
// Propeller and engine.
extern AircraftF RP, RPd, THRold;
// Design coefficients.
extern AircraftF MPG, MPI, JPG, JPI, RHOH, DP, DG, CD, CR, AW, AF, AT, AE, LM, LR;
// Geometry relative to the player (entry 0 unused).
extern AircraftF DXX, DYY, DRR, DDD;
// Autopilot target height above ground (entry 0 unused).
extern AircraftI YHTS;
// Status.
extern AircraftB STALL, HITS, DOWN;
// Screen position; five entries of which 0..3 are used.
extern std::array<float, 5> XO, YO;
// Bullet ring.
extern AircraftB Nbul;
extern BulletRing Xbul, Ybul, Xbuld, Ybuld, Rbul;

// ---------------------------------------------------------------------------
// World arrays
// ---------------------------------------------------------------------------

// Cloud field: clouds 0..15 far layer, 16..23 near layer; XFO[0..11] the bank.
extern std::array<float, 24> CloudA, CloudW, CloudH, XCL, YCL, XFO;

// Arrestor cables: XC[c] is the screen x of cable c = 1..4.
extern std::array<float, 5> XC;

// Terrain profile, one terrain column per element. YT is in quarter-feet,
// y down (open sea stored as 300); CB is [column][channel], channel 0 = 0
// meaning no underground colour.
extern std::array<float, TerrainColumns> YT, RT;
extern std::array<Byte, TerrainColumns> CT;
extern std::array<std::array<Byte, 3>, TerrainColumns> CB;

// Balloons of the balloon missions and the battleship flags (entries 1, 2).
extern std::array<float, 8> XBL, YBL, XBLd, YBLd;
extern std::array<std::int32_t, 8> YHTBL;
extern std::array<Byte, 8> BALON;
extern std::array<Byte, 3> BATTL;

// Aircraft colours of the plane design.
extern std::array<Byte, 3> COLB, COLW;

// Constant polygons, x, y pairs.
extern const std::array<float, 8> Flap, Needl;
extern const std::array<float, 6> LandL, LandR;

// ---------------------------------------------------------------------------
// Effect arrays
// ---------------------------------------------------------------------------

// Dust ring, 128 slots; its head is NSP.
extern std::array<float, 128> XSP, YSP, XSPd, YSPd;
// Smoke store, [slot][column] with 64 slots by 5 columns, and each column's head.
using SmokeStore = std::array<std::array<float, 5>, 64>;
extern SmokeStore XSM, YSM, XSMd, YSMd;
extern std::array<Byte, 5> NSM;

// ---------------------------------------------------------------------------
// Fixed tables and the display mode list
// ---------------------------------------------------------------------------

extern std::array<double, 360> SinT, CosT;

// Entries 0..NUM once the mode list is built. Sized once at start-up by the
// platform's full mode count (not its 8-bit NUM), so every mode fits.
extern std::vector<std::int32_t> WID, HGT;
extern std::vector<Byte> DEP;

// Fills SinT and CosT; start-up calls it once.
void BuildTables();
// Sets NUM to the mode count (low 8 bits) and creates WID, HGT, DEP, zeroed,
// with room for every mode; start-up calls it once.
void CreateModeArrays(int modeCount);

// ---------------------------------------------------------------------------
// Scalars
// ---------------------------------------------------------------------------

// Time and frame counters.
extern float TT, dT;
extern std::int32_t Tmsec, Tlast, Tfps, CntFR, Count;
extern Byte Cont6, Cont9;

// The player's flight scalars, ground contact and constants.
extern float RRA, RM, RMd, FM, FR, FB, FC, YA, YAd, YB, YBd;
extern std::int32_t JL;
extern Byte OCEAN, STOPT, DIRT, SCRAPE, SPLASH, CRASH, BUMP, ColProp;
extern float CL, MBM, JBM, MPG0, JPG0;
extern Byte PW, PT, PB, PE;

// Undercarriage, flaps, hook and weapons.
extern float RF, RG, RB, RBmax, RH;
extern Byte FLAPS, GEARS, BRAKE, TAILH, CABLE, CATPUL, TURBO, BOMBS, BOOMB, ContB;

// Drawing and effect scalars of the world pass.
extern float RRmod, XF, YF, XM, YM, XR, YR, XH, YH, XE, YE;
extern float XBM, YBM, XBMd, YBMd, RBM;
extern std::int32_t Xpro, Ypro, Xman, Yman, Xflp, Yflp, XBURST;
extern Byte NBL, NSP;

// Camera and screen.
extern std::int32_t GW, GH;
extern Byte Gdepth, NUM;
extern std::int32_t GWH, GWQ, GW_2, GW_4, GHH, GHG;
extern float XOL, XOR, YOT, YOB, YOM, YOV, YOA, YG, YOG, YOGS, XOS, YOS;
extern std::int32_t BRICKS;
extern float GD, GD_S, GD_K;

// Zoom and the zoom constants (GG_ and the digits of the factor).
extern float GG;
extern float GG_025, GG_03125, GG_2, GG_3, GG_4, GG_44, GG_6, GG_8, GG_10, GG_12, GG_16, GG_175,
    GG_18, GG_24, GG_32, GG_40, GG_96, GG_125, GG_220, GG_4200;
extern float GG_lasr, GG_rear, GG_elev, GG_flap, GG_bult;

// Wind.
extern std::int32_t WINDS;
extern float XWd, YWd;

// Controls, overlays and flags.
extern float NOKEY;
extern std::int32_t MousY, MousZ, MYold, MZold, CntTU;
extern Byte FLASH, ContF, PAUSE, MENUS, CNTRL, LIVES, SOUNDS, QUITS, SCRON, OPkey, STkey;

// Sortie and scoring.
extern Byte START, OPTS, PLANS;
extern std::int32_t SCORE, ScorX;
extern Byte ContS, ContT, ContD;
extern std::int32_t CntBU, CntST, CntFU, CntSP;
extern float FMA, FMmax;
extern Byte NODAMG, NOENGN, NOPROP, NOGEAR, NOFLAP, NOELEV;

// Plane design and land peaks.
extern Byte PW0, PT0, PB0, PE0, WINGS;
extern float Xtail;
extern Byte SLOPEL, SLOPER;

// Preferences and sensitivities.
extern Byte Kkeyrp, Kmouse, Kscrol, Dirc;

// The preferences folder, with its closing slash; empty until InitBZprefs
// finds it, and for a user without a settings folder.
extern std::string Path;

// Texts; an empty message text means no message.
extern std::string Name, Check, FPS, ScoreMSG, ScoreTMP;

// The preferences stream; none while no file is open.
extern StreamPtr File;
