#pragma once

// The shared game state as a test found it, put back when the test ends. A
// fixture that holds one as a member may fly, set up sorties and write any
// field by hand: the next test, in whatever order the program runs them,
// starts from the same state. The fixed sine and cosine tables are left out
// (start-up builds them once and nothing changes them), as is the
// preferences stream, which a test closes itself.

#include <functional>
#include <vector>

#include "core/state.h"

namespace game_state_detail {

// Calls visit(field...) with every field, as one call.
template <typename Visit>
void ForEachField(Visit&& visit) {
    visit(
        // Aircraft state table.
        XX, XXd, YY, YYd, RR, RRd, RA, XAd, YHT, Sin_RR, Cos_RR, REC, RE, THROT, FIRE, RP, RPd,
        THRold, MPG, MPI, JPG, JPI, RHOH, DP, DG, CD, CR, AW, AF, AT, AE, LM, LR, DXX, DYY, DRR,
        DDD, YHTS, STALL, HITS, DOWN, XO, YO, Nbul, Xbul, Ybul, Xbuld, Ybuld, Rbul,
        // World and effect arrays, the display mode list.
        CloudA, CloudW, CloudH, XCL, YCL, XFO, XC, YT, RT, CT, CB, XBL, YBL, XBLd, YBLd, YHTBL,
        BALON, BATTL, COLB, COLW, XSP, YSP, XSPd, YSPd, XSM, YSM, XSMd, YSMd, NSM, WID, HGT, DEP,
        // Scalars.
        TT, dT, Tmsec, Tlast, Tfps, CntFR, Count, Cont6, Cont9, RRA, RM, RMd, FM, FR, FB, FC, YA,
        YAd, YB, YBd, JL, OCEAN, STOPT, DIRT, SCRAPE, SPLASH, CRASH, BUMP, ColProp, CL, MBM, JBM,
        MPG0, JPG0, PW, PT, PB, PE, RF, RG, RB, RBmax, RH, FLAPS, GEARS, BRAKE, TAILH, CABLE,
        CATPUL, TURBO, BOMBS, BOOMB, ContB, RRmod, XF, YF, XM, YM, XR, YR, XH, YH, XE, YE, XBM, YBM,
        XBMd, YBMd, RBM, Xpro, Ypro, Xman, Yman, Xflp, Yflp, XBURST, NBL, NSP, GW, GH, Gdepth, NUM,
        GWH, GWQ, GW_2, GW_4, GHH, GHG, XOL, XOR, YOT, YOB, YOM, YOV, YOA, YG, YOG, YOGS, XOS, YOS,
        BRICKS, GD, GD_S, GD_K, GG, GG_025, GG_03125, GG_2, GG_3, GG_4, GG_44, GG_6, GG_8, GG_10,
        GG_12, GG_16, GG_175, GG_18, GG_24, GG_32, GG_40, GG_96, GG_125, GG_220, GG_4200, GG_lasr,
        GG_rear, GG_elev, GG_flap, GG_bult, WINDS, XWd, YWd, NOKEY, MousY, MousZ, MYold, MZold,
        CntTU, FLASH, ContF, PAUSE, MENUS, CNTRL, LIVES, SOUNDS, QUITS, SCRON, OPkey, STkey, START,
        OPTS, PLANS, SCORE, ScorX, ContS, ContT, ContD, CntBU, CntST, CntFU, CntSP, FMA, FMmax,
        NODAMG, NOENGN, NOPROP, NOGEAR, NOFLAP, NOELEV, PW0, PT0, PB0, PE0, WINGS, Xtail, SLOPEL,
        SLOPER, Kkeyrp, Kmouse, Kscrol, Dirc, Path, Name, Check, FPS, ScoreMSG, ScoreTMP);
}

}  // namespace game_state_detail

class SavedGameState {
  public:
    SavedGameState() {
        game_state_detail::ForEachField([this](auto&... field) { (Keep(field), ...); });
    }
    ~SavedGameState() {
        for (const auto& restore : restores_) restore();
    }
    SavedGameState(const SavedGameState&) = delete;
    SavedGameState& operator=(const SavedGameState&) = delete;

  private:
    // One restore per field, made from a copy of its value. The state has
    // hundreds of fields of a dozen types, so this is instantiated a dozen
    // times, which keeps the fixtures that include it quick to compile.
    template <typename T>
    void Keep(T& field) {
        restores_.emplace_back([&field, value = field] { field = value; });
    }
    std::vector<std::function<void()>> restores_;
};
