#pragma once

// The scoring step without a display: every value it reads set by hand, as
// the world pass, the dynamics and the overlay pass would leave it.

#include <gtest/gtest.h>

#include "core/state.h"
#include "hud/scoring.h"

class ScoringState : public ::testing::Test {
  protected:
    // A quiet moment in the air, long after every cool-down began: nothing
    // scores, nothing pending, frame phase 0.
    void SetUp() override {
        ScoreMSG.clear();
        ScoreTMP.clear();
        ScorX = 0;
        ContS = ContT = ContD = 0;
        SCORE = 0;
        GW = 1280;
        GH = 1024;
        GWH = 640;
        GHG = GH - 186;

        Count = 100000;
        Cont6 = 0;
        CntST = CntSP = CntFU = CntBU = Count;
        FM = FMA = FMmax = 0;

        XAd.fill(0);
        XXd.fill(0);
        YHT.fill(0);
        THROT.fill(0);
        STALL.fill(0);
        HITS.fill(0);
        DOWN.fill(0);
        YHT[0] = 500;
        XAd[0] = XXd[0] = 200;
        THROT[0] = 60;
        XWd = 0;
        RRA = 0;
        STOPT = DIRT = OCEAN = 0;
        FLAPS = GEARS = 0;

        START = 1;
        OPTS = 1;
        CRASH = PAUSE = MENUS = CNTRL = BUMP = SCRAPE = BOOMB = 0;
        NOENGN = NOPROP = NOGEAR = NOFLAP = NOELEV = NODAMG = 0;
        BATTL.fill(1);
        BALON.fill(0);
        // The step notices that the propeller is back, as after a sortie
        // start, so the next loss is announced again.
        GameScore();
    }
};
