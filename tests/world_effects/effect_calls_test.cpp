// The effect calls, with the particle effects replaced by recorders: this
// file defines the effects' functions itself, so it has an executable of its
// own and the library's effects are not linked into it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "hud/effects.h"
#include "world/world_stages.h"

namespace {
// Each recorder appends here in call order, so a test compares the whole sequence; SetUp and Run
// both clear it.
std::vector<std::string> g_calls;
}  // namespace

// The recorders stand outside the anonymous namespace so they keep external linkage and can stand
// in for the functions EffectCalls calls.
void DrawScrape() {
    g_calls.push_back("scrape");
}
void EngineOil() {
    g_calls.push_back("oil");
}
void DrawSplash() {
    g_calls.push_back("splash");
}
void DrawSmoke(int plane) {
    g_calls.push_back("smoke " + std::to_string(plane));
}
// The expectations read the ship's screen x as truncated toward zero: 1234.9 records as 1234 and
// -12.7 as -12.
void Explosion(int x) {
    g_calls.push_back("explosion " + std::to_string(x));
}

namespace {

using Calls = std::vector<std::string>;

class EffectCallsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_calls.clear();
        // Every trigger starts at zero, so a run with nothing set records nothing.
        SCRAPE = NOENGN = SPLASH = CRASH = BOOMB = 0;
        START = 1;
        PLANS = 0;
        DOWN.fill(0);
        XBURST = 0;
    }
    static Calls Run(float shipScreenX = 0) {
        g_calls.clear();
        PassValues pass;
        pass.shipScreenX = shipScreenX;
        EffectCalls(pass);
        return g_calls;
    }
};

TEST_F(EffectCallsTest, EachRunningConditionCallsItsEffectInTheFixedOrder) {
    EXPECT_EQ(Run(), Calls{});
    SCRAPE = 5;
    NOENGN = 1;
    SPLASH = 63;
    CRASH = 2;
    BOOMB = 1;
    START = 22;
    PLANS = 3;
    DOWN = {0, 1, 0, 1};
    // Here "smoke 0" comes from CRASH, since DOWN[0] is 0; "smoke 1" and "smoke 3" come after the
    // explosion, from the downed loop.
    EXPECT_EQ(Run(1234.9f), (Calls{"scrape", "oil", "splash", "smoke 0", "explosion 1234",
                                   "smoke 1", "smoke 3"}));
}

TEST_F(EffectCallsTest, TheExplosionIsTheShipsBeforeTheBalloonSortiesAndTheBalloonsIn24On) {
    BOOMB = 1;
    XBURST = 640;
    struct Case {
        Byte sortie;
        float shipX;
        std::string want;
    };
    // Sorties 21 and 23 place the explosion at the ship's x; 24 and 26 use XBURST.
    const Case cases[] = {{23, 400000, "explosion 400000"},
                          {21, -12.7f, "explosion -12"},
                          {24, 300, "explosion 640"},
                          {26, 300, "explosion 640"}};
    for (const Case& c : cases) {
        START = c.sortie;
        EXPECT_EQ(Run(c.shipX), Calls{c.want}) << int{c.sortie};
    }
}

TEST_F(EffectCallsTest, APlayerShotDownSmokesInTheDownedLoopTooEvenWithNoOtherAircraft) {
    DOWN[0] = 1;
    EXPECT_EQ(Run(), Calls{"smoke 0"});
    CRASH = 1;
    EXPECT_EQ(Run(), (Calls{"smoke 0", "smoke 0"}));
    // Only the aircraft taking part are looked at.
    DOWN = {0, 0, 1, 1};
    PLANS = 2;
    // With PLANS 2 the loop stops at index 2, so DOWN[3] is skipped; CRASH still adds "smoke 0".
    EXPECT_EQ(Run(), (Calls{"smoke 0", "smoke 2"}));
}

}  // namespace
