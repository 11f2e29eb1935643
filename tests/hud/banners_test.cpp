/*
 * Checks the crash and stall banners, the once-only crash announcement with its sounds and 50 ms
 * wait, the slowing of the wreck and the blinking damage banner. The fixture builds on the
 * Overlays fixture. It swaps in a clock that never advances and logs each Delay instead of
 * waiting. It also zeroes the crash, damage, velocity, wind and pause fields each test reads.
 * Tests call CrashPlane, StallPlane, TextOver or Damages directly, then read the drawn texts and
 * the sound channels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hud/overlays.h"
#include "hud/sub_overlays.h"
#include "hud_fixture.h"
#include "platform/clock.h"

namespace {

using hud_test::Overlays;
using hud_test::Text;

// A clock that stands still and keeps every delay asked of it.
class DelayLog : public ClockSource {
  public:
    // The log is held by pointer, not owned, so it must outlive the clock; TearDown drops the
    // clock first.
    explicit DelayLog(std::vector<int>* delays) : delays_(delays) {}
    int MilliSecs() override { return 0; }
    // Returns at once, so the crash's wait costs no test time and its length can be compared.
    void Delay(int ms) override { delays_->push_back(ms); }

  private:
    std::vector<int>* delays_;
};

// A clock that stands still and, at every delay asked of it, notes what the
// crash and explosion channels hold: what has been played before the wait.
class HeardAtDelay : public ClockSource {
  public:
    // One wait: its length, and the sound ids on channel seven (the crash) and channel five (the
    // explosion) at that moment.
    struct Heard {
        int ms;
        int crashChannel, explosionChannel;
    };
    explicit HeardAtDelay(std::vector<Heard>* heard) : heard_(heard) {}
    int MilliSecs() override { return 0; }
    // Reading the channels inside the wait shows which sounds were started before it and which
    // after.
    void Delay(int ms) override {
        heard_->push_back(
            {ms, InspectChannel(ChanSeven).sound.id, InspectChannel(ChanFive).sound.id});
    }

  private:
    std::vector<Heard>* heard_;
};

class Banners : public Overlays {
  protected:
    void SetUp() override {
        Overlays::SetUp();
        // Every test starts with the delay log installed; a test may replace it, and TearDown
        // clears whichever clock is in force.
        SetClockSource(std::make_unique<DelayLog>(&delays));
        CRASH = 0;
        DOWN.fill(0);
        BUMP = 0;
        ScoreMSG.clear();
        XXd.fill(0);
        YYd.fill(0);
        XWd = YWd = 0;
        // With dT = 0.02 the wreck's per-frame slowing is 0.6, the step the wreck tests expect.
        dT = 0.02f;
        PAUSE = NODAMG = 0;
        ContD = 0;
    }

    // Something else sounding on the crash and explosion channels, so a
    // crash's sounds show when they replace it.
    static void OtherSounds() {
        PlaySound(Popping, ChanFive);
        PlaySound(Popping, ChanSeven);
    }
    void TearDown() override {
        // The clock goes first, as DelayLog points into this fixture's delays.
        SetClockSource(nullptr);
        CRASH = 0;
        Overlays::TearDown();
    }

    std::vector<int> delays;
};

TEST_F(Banners, StallAndCrashStandSideBySideOverTheStrip) {
    StallPlane();
    CRASH = 2;
    CrashPlane();
    const std::vector<Text> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    // The leading blanks take a cell each: 15 px for STALL, 16 for CRASH.
    EXPECT_EQ(texts[0].text, "STALL");
    // STALL sits at 640 + 33 plus one 15 px blank cell, x = 688, and both banners share y = 904.
    EXPECT_FLOAT_EQ(texts[0].x, 640 + 33 + 15);
    EXPECT_FLOAT_EQ(texts[0].y, 1024 - 120);
    EXPECT_FLOAT_EQ(texts[0].scale, 1.875f);
    EXPECT_EQ((std::vector{texts[0].red, texts[0].green, texts[0].blue}),
              (std::vector{230, 230, 10}));
    EXPECT_NEAR(texts[0].alpha, 0.975f, 1e-6);
    EXPECT_EQ(texts[1].text, "CRASH");
    // CRASH starts at 640 − 150 + 16 = 506; the cells of 15 and 16 match 8 × 1.875 and 8 × 2, the
    // two scales.
    EXPECT_FLOAT_EQ(texts[1].x, 640 - 150 + 16);
    EXPECT_FLOAT_EQ(texts[1].y, 1024 - 120);
    EXPECT_FLOAT_EQ(texts[1].scale, 2);
    EXPECT_EQ((std::vector{texts[1].red, texts[1].green, texts[1].blue}),
              (std::vector{255, 10, 10}));
    EXPECT_NEAR(texts[1].alpha, 0.975f, 1e-6);
    // CRASH's last letter ends 16 px short of its trailing blank's cell end.
    EXPECT_LT(texts[1].x + 5 * 16, texts[0].x - 15) << "no overlap";
}

// Down and bump pick the message a new crash writes over any pending one; DOWN set with no bump
// leaves the pending message.
TEST_F(Banners, TheCrashIsAnnouncedOnceWithItsMessage) {
    struct Case {
        Byte down, bump;
        const char* message;
    };
    const Case cases[] = {{0, 0, "PLANE CRASH -80"},
                          {0, 1, "PLANE CRASH -80"},
                          {1, 1, "COLLISION   0"},
                          {1, 0, "BOMB ON CARRIER -40"}};  // shot down: left as it was
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        DOWN[0] = c.down;
        BUMP = c.bump;
        ScoreMSG = "BOMB ON CARRIER -40";  // pending, replaced by a crash
        delays.clear();
        OtherSounds();
        // Channels one and two are made to play so that the crash's pausing of them shows.
        ResumeChannel(ChanOne);
        ResumeChannel(ChanTwo);
        CRASH = 1;
        CrashPlane();
        EXPECT_EQ(CRASH, 2);
        EXPECT_EQ(ScoreMSG, c.message);
        EXPECT_EQ(InspectChannel(ChanOne).state, ChannelState::Paused);
        EXPECT_EQ(InspectChannel(ChanTwo).state, ChannelState::Paused);
        EXPECT_EQ(InspectChannel(ChanSeven).sound.id, CrashSnd.id);
        EXPECT_EQ(InspectChannel(ChanFive).sound.id, Explode.id);
        EXPECT_EQ(delays, (std::vector<int>{50})) << "the explosion 50 ms after the crash";

        // The contact response still sees the crash next frame: no second
        // announcement.
        ScoreMSG.clear();
        delays.clear();
        OtherSounds();
        // 3 is a crash seen again: CrashPlane moves it back to 2 with no message, no sound and no
        // wait, so the popping still sounds.
        CRASH = 3;
        CrashPlane();
        EXPECT_EQ(CRASH, 2);
        EXPECT_EQ(ScoreMSG, "");
        EXPECT_TRUE(delays.empty());
        EXPECT_EQ(InspectChannel(ChanFive).sound.id, Popping.id);
        EXPECT_EQ(InspectChannel(ChanSeven).sound.id, Popping.id);
    }
}

TEST_F(Banners, TheCrashIsHeardBeforeTheExplosion) {
    std::vector<HeardAtDelay::Heard> heard;
    // Replaces the fixture's delay log for this test only.
    SetClockSource(std::make_unique<HeardAtDelay>(&heard));
    OtherSounds();
    CRASH = 1;
    CrashPlane();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].ms, 50);
    EXPECT_EQ(heard[0].crashChannel, CrashSnd.id) << "the crash sounds first";
    EXPECT_EQ(heard[0].explosionChannel, Popping.id) << "the explosion waits";
    EXPECT_EQ(InspectChannel(ChanFive).sound.id, Explode.id);
    EXPECT_EQ(InspectChannel(ChanFive).state, ChannelState::Playing);
}

// Each non-zero component moves 0.6 toward zero and may pass it: 100 → 99.4, 0.3 → −0.3, −0.1 →
// 0.5, while a zero stays zero. Airspeed XAd is then the length of velocity plus the wind (3, −4).
TEST_F(Banners, TheWreckSlowsOnEachAxisOnItsOwn) {
    struct Case {
        float xxd, yyd;
        float xxdAfter, yydAfter;
    };
    const Case cases[] = {{100, -5, 99.4f, -4.4f},
                          {0.3f, 0, -0.3f, 0},
                          {-0.3f, 250, 0.3f, 249.4f},
                          {0, -0.1f, 0, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xxd);
        XXd[0] = c.xxd;
        YYd[0] = c.yyd;
        XWd = 3;
        YWd = -4;
        CRASH = 2;
        CrashPlane();
        EXPECT_FLOAT_EQ(XXd[0], c.xxdAfter);
        EXPECT_FLOAT_EQ(YYd[0], c.yydAfter);
        EXPECT_FLOAT_EQ(XAd[0], std::hypot(c.xxdAfter + 3, c.yydAfter - 4));
    }
}

// At 0.6 per frame the 80 ft/s component reaches zero in about 134 frames, well inside 300. After
// that both components stay within one step of zero and airspeed within one step of the 10 ft/s
// wind.
TEST_F(Banners, ACrashOverManyPausedFramesDiesDownAboutTheWind) {
    // The contact response finds the crash and pauses; the text overlay
    // handles it in the same frame, then every frame after.
    XXd[0] = 80;
    YYd[0] = 20;
    XWd = 10;
    YWd = 0;
    CRASH = 1;
    PAUSE = 1;
    std::vector<std::string> messages;
    for (int frame = 0; frame < 300; ++frame) {
        TextOver();
        ASSERT_EQ(CRASH, 2);
        if (!ScoreMSG.empty()) messages.push_back(ScoreMSG);
        ScoreMSG.clear();               // the ticker takes it
        if (frame % 3 == 0) CRASH = 3;  // the contact response sees it again
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"PLANE CRASH -80"}));
    EXPECT_EQ(delays, (std::vector<int>{50}));
    EXPECT_LE(std::abs(XXd[0]), 30 * dT);
    EXPECT_LE(std::abs(YYd[0]), 30 * dT);
    EXPECT_NEAR(XAd[0], 10, 30 * dT);
    PAUSE = 0;
}

// The cases show the banner at counts 1, 3 and 8 and dark at 4, 7 and 255, and hidden at count 2
// while paused or with NODAMG set.
TEST_F(Banners, DamageBlinksWithTheDamageCounter) {
    struct Case {
        Byte contd, pause, nodamg;
        bool lit;
    };
    const Case cases[] = {{1, 0, 0, true}, {3, 0, 0, true},    {4, 0, 0, false}, {7, 0, 0, false},
                          {8, 0, 0, true}, {255, 0, 0, false}, {2, 1, 0, false}, {2, 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.contd});
        ContD = c.contd;
        PAUSE = c.pause;
        NODAMG = c.nodamg;
        // A rotation left in force beforehand must not tilt the banner: the glyph is drawn at
        // rotation 0 and scale 1.
        SetRotation(20);
        Clear();
        Damages();
        const std::vector<Text> texts = Texts();
        ASSERT_EQ(texts.size(), c.lit ? 1u : 0u);
        if (!c.lit) continue;
        EXPECT_EQ(texts[0].text, "DAMAGE");
        // 640 − 62 plus a 16 px blank cell gives x = 594, and y = 884 is 20 px off the crash
        // banner's line.
        EXPECT_FLOAT_EQ(texts[0].x, 640 - 62 + 16);
        EXPECT_FLOAT_EQ(texts[0].y, 1024 - 140);
        EXPECT_FLOAT_EQ(texts[0].scale, 2);
        EXPECT_EQ((std::vector{texts[0].red, texts[0].green, texts[0].blue}),
                  (std::vector{200, 10, 10}));
        EXPECT_NEAR(texts[0].alpha, 0.975f, 1e-6);
        EXPECT_NEAR(Named("glyph")[0].rotation, 0, 1e-5);
        float sx, sy;
        GetScale(sx, sy);
        EXPECT_EQ(sx, 1);
    }
    PAUSE = NODAMG = 0;
}

}  // namespace
