/*
 * Defines, with their start values, the single copies of all the shared game state the header
 * declares, so every subsystem reads and writes the same objects. Objects written with empty
 * braces start zeroed; the few set otherwise (zoom GG, colour COLB, the design percentages, the
 * menu codes and flags such as SCRON) give the first flight its defaults. BuildTables and
 * CreateModeArrays fill the only parts computed at start-up: the trig tables and the mode list
 * arrays.
 */
#include "core/state.h"

#include "platform/bmath.h"

// Aircraft state table.
AircraftF XX{}, XXd{}, YY{}, YYd{}, RR{}, RRd{}, RA{}, XAd{}, YHT{}, Sin_RR{}, Cos_RR{};
AircraftF REC{}, RE{}, THROT{};
AircraftB FIRE{};
AircraftF RP{}, RPd{}, THRold{};
AircraftF MPG{}, MPI{}, JPG{}, JPI{}, RHOH{}, DP{}, DG{}, CD{}, CR{}, AW{}, AF{}, AT{}, AE{}, LM{},
    LR{};
AircraftF DXX{}, DYY{}, DRR{}, DDD{};
AircraftI YHTS{};
AircraftB STALL{}, HITS{}, DOWN{};
std::array<float, 5> XO{}, YO{};
AircraftB Nbul{};
BulletRing Xbul{}, Ybul{}, Xbuld{}, Ybuld{}, Rbul{};

// World arrays.
std::array<float, 24> CloudA{}, CloudW{}, CloudH{}, XCL{}, YCL{}, XFO{};
std::array<float, 5> XC{};
std::array<float, TerrainColumns> YT{}, RT{};
std::array<Byte, TerrainColumns> CT{};
std::array<std::array<Byte, 3>, TerrainColumns> CB{};
std::array<float, 8> XBL{}, YBL{}, XBLd{}, YBLd{};
std::array<std::int32_t, 8> YHTBL{};
std::array<Byte, 8> BALON{};
std::array<Byte, 3> BATTL{};
std::array<Byte, 3> COLB{2, 2, 255}, COLW{};

const std::array<float, 8> Flap{-34.0f, 1.0f, 0.0f, 5.25f, 0.0f, -4.25f, -34.0f, 0.5f};
const std::array<float, 8> Needl{-58.0f, 1.0f, 0.0f, 6.0f, 0.0f, -6.0f, -58.0f, -1.0f};
const std::array<float, 6> LandL{-682.0f, 0.0f, -350.0f, -16.0f, -22.0f, 0.0f};
const std::array<float, 6> LandR{682.0f, 0.0f, 350.0f, -16.0f, 66.0f, 0.0f};

// Effect arrays.
std::array<float, 128> XSP{}, YSP{}, XSPd{}, YSPd{};
SmokeStore XSM{}, YSM{}, XSMd{}, YSMd{};
std::array<Byte, 5> NSM{};

// Fixed tables and the display mode list.
std::array<double, 360> SinT{}, CosT{};
// Empty until CreateModeArrays sizes them, so nothing may index them before that call.
std::vector<std::int32_t> WID, HGT;
std::vector<Byte> DEP;

// Entry i holds the sine and cosine of i whole degrees, 0 to 359, so a lookup needs an integer
// angle already wrapped into that range; index 360 would be past the end.
void BuildTables() {
    // Stored as they come, never rounded: SinT[180] is 1.2246467991473532e-16.
    for (int i = 0; i < 360; ++i) {
        SinT[i] = Sin(i);
        CosT[i] = Cos(i);
    }
}

void CreateModeArrays(int modeCount) {
    // With 300 modes NUM becomes 44, while WID, HGT and DEP still get 300 zeroed entries each.
    NUM = static_cast<Byte>(modeCount);
    // The 8-bit NUM would wrap with 256 or more modes; the list builder writes
    // one entry per mode, so the arrays take the full count.
    WID.assign(static_cast<std::size_t>(modeCount), 0);
    HGT.assign(static_cast<std::size_t>(modeCount), 0);
    DEP.assign(static_cast<std::size_t>(modeCount), 0);
}

// Scalars.
float TT = 0, dT = 0;
std::int32_t Tmsec = 0, Tlast = 0, Tfps = 0, CntFR = 0, Count = 0;
Byte Cont6 = 0, Cont9 = 0;

float RRA = 0, RM = 0, RMd = 0, FM = 0, FR = 0, FB = 0, FC = 0, YA = 0, YAd = 0, YB = 0, YBd = 0;
std::int32_t JL = 0;
Byte OCEAN = 0, STOPT = 0, DIRT = 0, SCRAPE = 0, SPLASH = 0, CRASH = 0, BUMP = 0, ColProp = 0;
float CL = 0, MBM = 0, JBM = 0, MPG0 = 0, JPG0 = 0;
Byte PW = 0, PT = 0, PB = 0, PE = 0;

float RF = 0, RG = 0, RB = 0, RBmax = 0, RH = 0;
Byte FLAPS = 0, GEARS = 0, BRAKE = 0, TAILH = 0, CABLE = 0, CATPUL = 0, TURBO = 0, BOMBS = 0,
     BOOMB = 0, ContB = 0;

float RRmod = 0, XF = 0, YF = 0, XM = 0, YM = 0, XR = 0, YR = 0, XH = 0, YH = 0, XE = 0, YE = 0;
float XBM = 0, YBM = 0, XBMd = 0, YBMd = 0, RBM = 0;
std::int32_t Xpro = 0, Ypro = 0, Xman = 0, Yman = 0, Xflp = 0, Yflp = 0, XBURST = 0;
Byte NBL = 0, NSP = 0;

std::int32_t GW = 0, GH = 0;
Byte Gdepth = 32, NUM = 0;
std::int32_t GWH = 0, GWQ = 0, GW_2 = 0, GW_4 = 0, GHH = 0, GHG = 0;
float XOL = 0, XOR = 0, YOT = 0, YOB = 0, YOM = 0, YOV = 0, YOA = 0, YG = 0, YOG = 0, YOGS = 0,
      XOS = 0, YOS = 0;
std::int32_t BRICKS = 0;
float GD = 0, GD_S = 0, GD_K = 0;

// The start zoom; the GG_ constants below stay zero until GainAdjust derives them from GG, so at
// this zoom GG_4 becomes 2 and GG_40 becomes 20.
float GG = 0.5f;
float GG_025 = 0, GG_03125 = 0, GG_2 = 0, GG_3 = 0, GG_4 = 0, GG_44 = 0, GG_6 = 0, GG_8 = 0,
      GG_10 = 0, GG_12 = 0, GG_16 = 0, GG_175 = 0, GG_18 = 0, GG_24 = 0, GG_32 = 0, GG_40 = 0,
      GG_96 = 0, GG_125 = 0, GG_220 = 0, GG_4200 = 0;
float GG_lasr = 0, GG_rear = 0, GG_elev = 0, GG_flap = 0, GG_bult = 0;

std::int32_t WINDS = 0;
float XWd = 0, YWd = 0;

float NOKEY = 0;
std::int32_t MousY = 0, MousZ = 0, MYold = 0, MZold = 0, CntTU = 0;
Byte FLASH = 0, ContF = 0, PAUSE = 0, MENUS = 0, CNTRL = 0, LIVES = 0, SOUNDS = 0, QUITS = 0,
     SCRON = 1, OPkey = 0, STkey = 11;

// START 1 with OPTS 1 is the first civilian sortie in group 1, while the menu cursor STkey starts
// at 11, the first military code.
Byte START = 1, OPTS = 1, PLANS = 0;
std::int32_t SCORE = 0, ScorX = 0;
Byte ContS = 0, ContT = 0, ContD = 0;
std::int32_t CntBU = 0, CntST = 0, CntFU = 0, CntSP = 0;
float FMA = 0, FMmax = 0;
Byte NODAMG = 0, NOENGN = 0, NOPROP = 0, NOGEAR = 0, NOFLAP = 0, NOELEV = 0;

// At 100 each design percentage is neutral in GainAdjust: gg * PW0 / 100 is just gg, and RBmax
// works out to 18 * (1.875 - 0.875) = 18.
Byte PW0 = 100, PT0 = 100, PB0 = 100, PE0 = 100, WINGS = 1;
float Xtail = -121.5f;
Byte SLOPEL = 1, SLOPER = 1;

Byte Kkeyrp = 4, Kmouse = 4, Kscrol = 4, Dirc = 0;

std::string Path;
std::string Name = "BZprefs1A", Check, FPS, ScoreMSG, ScoreTMP;
StreamPtr File;
