#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hud/scoring.h"
#include "platform/random.h"
#include "recorded_pass.h"

namespace {

using recorded_pass::Drawn;

constexpr double kDeg = 3.14159265358979323846 / 180;
// The default font is one strip of 96 glyphs of 8 x 16.
constexpr int kFontWidth = 96 * 8;

class Aircraft : public recorded_pass::RecordedPass {
  protected:
    void SetUp() override {
        RecordedPass::SetUp();
        // A fresh propeller, so that its next loss is news; the scoring step
        // leaves the score and the drawing as they are reset below.
        NOPROP = 0;
        GameScore();
        SCORE = 0;
        ScoreMSG.clear();
        ResetCollisions(0);
        PLANS = 0;
        LIVES = 0;
        HITS.fill(0);
        DOWN.fill(0);
        YY.fill(-500);
        RE.fill(0);
        RP.fill(0);
        RPd.fill(0);
        THROT.fill(0);
        THRold.fill(0);
        YYd.fill(0);
        DXX.fill(5000);
        XWd = 0;
        TURBO = 0;
        NOPROP = 0;
        Xpro = Ypro = 0;
        COLW = {144, 144, 144};
        XO[1] = 900;
        YO[1] = 300;
        XO[2] = 200;
        YO[2] = 600;
        XO[3] = 1100;
        YO[3] = 150;
        SeedRnd(11);
        driver.Clear();
    }
    void Pass() {
        PassValues pass;
        AllAircraft(pass);
    }
    static void Aim(int i, float degrees) {
        RR[i] = degrees;
        Cos_RR[i] = static_cast<float>(std::cos(degrees * kDeg));
        Sin_RR[i] = static_cast<float>(std::sin(degrees * kDeg));
    }

    // A flak tracer across the screen point, as the ship stage writes it.
    static void FlakAt(float x, float y) {
        SetOrigin(x, y);
        SetTransform(0, 1, 1);
        CollideImage(Bullets, 0, 0, 0, 0, LAYER_FLAK);
    }

    // The characters a DrawText call put down, read back from the glyphs'
    // places in the font.
    std::string TextDrawn() const {
        std::string text;
        for (const Drawn& d : DrawsNamed("DrawFrame")) {
            if (d.FrameWidth() != kFontWidth) continue;
            text += static_cast<char>(32 + static_cast<int>(d.args[6]) / 8);
        }
        return text;
    }
};

// The player's sprite at its anchor, turned and scaled, untinted; its body
// outline where it is drawn and the belly line below it, in every frame.
TEST_F(Aircraft, ThePlayerIsDrawnWithItsBodyAndBellyOutlines) {
    struct Case {
        float zoom, pitch;
        Byte paused, crashed;
    };
    const Case cases[] = {{1, 0, 0, 0}, {0.5f, 30, 1, 0}, {1.25f, -15, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " pitch " << c.pitch);
        SetZoom(c.zoom);
        Aim(0, c.pitch);
        PAUSE = c.paused;
        CRASH = c.crashed;
        ResetCollisions(0);
        driver.Clear();
        Pass();
        const auto sprite = DrawsOf(NavPlane);
        ASSERT_EQ(sprite.size(), 1u);
        EXPECT_FLOAT_EQ(sprite[0].X(), XO[0]);
        EXPECT_FLOAT_EQ(sprite[0].Y(), YO[0]);
        EXPECT_NEAR(sprite[0].Rotation(), c.pitch, 1e-3);
        EXPECT_NEAR(sprite[0].ScaleX(), c.zoom, 1e-5);
        EXPECT_EQ(sprite[0].red, 255);
        EXPECT_EQ(sprite[0].blue, 255);
        EXPECT_NEAR(sprite[0].alpha, 0.875f, 1.0f / 255);

        // The stand-in body fills image rows 52..77 over columns 110..359,
        // around the handle (256, 64); the belly line is Skid's rows 12..13,
        // below its pivot.
        const auto onScreen = [&](float u, float v) {
            const double a = c.pitch * kDeg;
            return std::pair<float, float>{
                static_cast<float>(XO[0] + c.zoom * (u * std::cos(a) - v * std::sin(a))),
                static_cast<float>(YO[0] + c.zoom * (u * std::sin(a) + v * std::cos(a)))};
        };
        for (const auto& [u, v] : {std::pair{0.0f, 0.0f}, {-140.0f, 10.0f}, {100.0f, -9.0f}}) {
            const auto [x, y] = onScreen(u, v);
            EXPECT_TRUE(LayerCovers(LAYER_BODY, x, y)) << u << "," << v;
            EXPECT_FALSE(LayerCovers(LAYER_SKID, x, y)) << u << "," << v;
        }
        const auto [bx, by] = onScreen(-100, 18);
        EXPECT_FALSE(LayerCovers(LAYER_BODY, bx, by));
        bool belly = false;
        for (float v = 12 - Skid->handle_y; v <= 14 - Skid->handle_y; v += 0.5f) {
            const auto [x, y] = onScreen(-100, v);
            belly = belly || LayerCovers(LAYER_SKID, x, y);
        }
        EXPECT_TRUE(belly);
        EXPECT_FALSE(LayerCovers(LAYER_FLAK | LAYER_OTHER_AIRCRAFT, XO[0], YO[0]));
    }
}

// Another aircraft shows, tinted red, only while it is less than 100 ft below
// the sea and from an eighth of a screen left of the view to three quarters
// of a screen right of it, bounds excluded.
TEST_F(Aircraft, OtherAircraftAreDrawnRedInsideTheirWindow) {
    PLANS = 1;
    struct Case {
        float x, y, depth;
        bool shown;
    };
    const float w = 1280;
    const Case cases[] = {
        {500, 300, 0, true},
        {500, 300, 100, false},
        {500, 300, 99.9f, true},
        {-0.125f * w, 300, 0, false},
        {-0.125f * w + 1, 300, 0, true},
        {1.75f * w, 300, 0, false},
        {1.75f * w - 1, 300, 0, true},
        {1400, 300, 0, true},
    };
    RPd[0] = 120;  // the player's propeller leaves alpha 0.725
    for (const Case& c : cases) {
        XO[1] = c.x;
        YO[1] = c.y;
        YY[1] = c.depth;
        Aim(1, 12);
        driver.Clear();
        Pass();
        const auto sprite = DrawsOf(AirPlane);
        ASSERT_EQ(sprite.size(), c.shown ? 1u : 0u) << c.x << " at " << c.depth;
        // Propeller and tail surfaces stand at the aircraft either way.
        const auto prop = DrawsOf(PropAnim);
        ASSERT_EQ(prop.size(), 2u);
        EXPECT_FLOAT_EQ(prop[1].X(), c.x);
        if (!c.shown) continue;
        EXPECT_FLOAT_EQ(sprite[0].X(), c.x);
        EXPECT_NEAR(sprite[0].Rotation(), 12, 1e-3);
        EXPECT_EQ(sprite[0].red, 220);
        EXPECT_EQ(sprite[0].green, 20);
        EXPECT_NEAR(sprite[0].alpha, 0.875f, 1.0f / 255) << "left by the player's tail surfaces";
    }
}

// Flak hits the player on frames with Cont9 = 0 and another aircraft on
// frames with Cont6 = 2, never while the game is paused: -3 and +4 points, the
// hit sound and a jolt of up to 2 degrees.
TEST_F(Aircraft, FlakHitsByFramePhaseAndNeverWhilePaused) {
    PLANS = 1;
    XO[1] = 640;
    YO[1] = 600;
    struct Case {
        Byte cont9, cont6, paused;
        int score;
    };
    const Case cases[] = {
        {0, 1, 0, -3}, {1, 1, 0, 0}, {5, 2, 0, 4}, {0, 2, 0, 1},
        {0, 2, 1, 0},  {0, 1, 1, 0}, {3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Cont9 " << int(c.cont9) << " Cont6 " << int(c.cont6)
                                        << " paused " << int(c.paused));
        Cont9 = c.cont9;
        Cont6 = c.cont6;
        PAUSE = c.paused;
        SCORE = 0;
        Aim(0, 0);
        Aim(1, 0);
        ResetCollisions(0);
        FlakAt(300, 400);
        FlakAt(300, 600);
        Pass();
        EXPECT_EQ(SCORE, c.score);
        EXPECT_LE(std::abs(RR[0]), 2);
        EXPECT_LE(std::abs(RR[1]), 2);
        if (c.score == 0) {
            EXPECT_EQ(RR[0], 0);
            EXPECT_EQ(RR[1], 0);
        }
    }
    // Each hit jolts the aircraft it hit, and only that one.
    Cont9 = 5;
    Cont6 = 2;
    bool jolted = false;
    for (int trial = 0; trial < 20; ++trial) {
        Aim(0, 0);
        Aim(1, 0);
        ResetCollisions(0);
        FlakAt(300, 600);
        Pass();
        ASSERT_EQ(RR[0], 0);
        jolted = jolted || RR[1] != 0;
    }
    EXPECT_TRUE(jolted);

    // Away from the tracer, nothing.
    Cont9 = 0;
    Cont6 = 2;
    PAUSE = 0;
    SCORE = 0;
    ResetCollisions(0);
    FlakAt(300, 900);
    Pass();
    EXPECT_EQ(SCORE, 0);
}

// With other aircraft and the hit-point view held, every aircraft shows in
// yellow how many more hits it can take, at 20 x 40 px glyphs 5 px up and
// left of its anchor at every zoom.
TEST_F(Aircraft, HitPointLabelsWhileTheViewIsHeld) {
    PLANS = 2;
    LIVES = 1;
    HITS[0] = 7;
    HITS[2] = 20;
    SetZoom(0.5f);
    Pass();
    EXPECT_EQ(TextDrawn(), "13200");
    std::vector<Drawn> glyphs;
    for (const Drawn& d : DrawsNamed("DrawFrame")) {
        if (d.FrameWidth() == kFontWidth) glyphs.push_back(d);
    }
    ASSERT_EQ(glyphs.size(), 5u);
    EXPECT_FLOAT_EQ(glyphs[0].X(), XO[0] - 5);
    EXPECT_FLOAT_EQ(glyphs[0].Y(), YO[0] - 5);
    EXPECT_FLOAT_EQ(glyphs[1].X(), XO[0] - 5 + 20);
    EXPECT_NEAR(glyphs[0].ScaleX(), 2.5f, 1e-5);
    EXPECT_NEAR(glyphs[0].Rotation(), 0, 1e-5);
    EXPECT_EQ(glyphs[0].red, 225);
    EXPECT_EQ(glyphs[0].blue, 80);
    EXPECT_FLOAT_EQ(glyphs[4].X(), XO[2] - 5) << "over a downed aircraft too";

    driver.Clear();
    PLANS = 0;
    Pass();
    EXPECT_EQ(TextDrawn(), "") << "no labels in a sortie without other aircraft";
    PLANS = 2;
    LIVES = 0;
    driver.Clear();
    Pass();
    EXPECT_EQ(TextDrawn(), "");
}

// The propeller frame is the angle rounded half up, modulo 8, drawn at the
// nose more transparent the faster it spins.
TEST_F(Aircraft, ThePropellerFrameFollowsItsAngleAndFadesWithItsSpeed) {
    struct Case {
        float angle, speed;
        int frame;
        float alpha;
    };
    const Case cases[] = {{0, 0, 0, 0.875f},       {0.49f, 0, 0, 0.875f},
                          {0.5f, 60, 1, 0.8f},     {7.5f, 120, 0, 0.725f},
                          {13.5f, 120, 6, 0.725f}, {1e5f + 3.2f, 20, 3, 0.85f}};
    SetZoom(0.75f);
    for (const Case& c : cases) {
        RP[0] = c.angle;
        RPd[0] = c.speed;
        Aim(0, -20);
        driver.Clear();
        Pass();
        const auto prop = DrawsOf(PropAnim);
        ASSERT_EQ(prop.size(), 1u);
        EXPECT_EQ(FrameIndex(prop[0], PropAnim), c.frame) << c.angle;
        EXPECT_NEAR(prop[0].alpha, c.alpha, 1.0f / 255) << c.speed;
        EXPECT_FLOAT_EQ(prop[0].X(), XO[0]);
        EXPECT_NEAR(prop[0].Rotation(), -20, 1e-3);
        EXPECT_NEAR(prop[0].ScaleX(), 0.3125f * 0.75f, 1e-6);
    }

    // Each aircraft fades by its own propeller.
    PLANS = 1;
    RPd[0] = 0;
    RPd[1] = 120;
    driver.Clear();
    Pass();
    const auto props = DrawsOf(PropAnim);
    ASSERT_EQ(props.size(), 2u);
    EXPECT_NEAR(props[0].alpha, 0.875f, 1.0f / 255);
    EXPECT_NEAR(props[1].alpha, 0.725f, 1.0f / 255);
}

// A lost propeller is announced once, on the first frame it is seen lost,
// and flies off: rising, hanging, sinking back and falling ever faster,
// drifting back with the airspeed and tumbling 5 degrees a count.
TEST_F(Aircraft, ALostPropellerFliesOffAndIsAnnouncedOnce) {
    NOPROP = 1;
    ContD = 1;
    XXd[0] = 95;
    XWd = 5;  // term 105: a pixel a frame to the left
    Aim(0, 0);
    Pass();
    EXPECT_EQ(ScoreMSG, "PROP GONE -20");
    EXPECT_EQ(Xpro, -1);
    EXPECT_EQ(Ypro, -1);
    const auto prop = DrawsOf(PropAnim);
    ASSERT_EQ(prop.size(), 1u);
    EXPECT_FLOAT_EQ(prop[0].X(), XO[0] - 1);
    EXPECT_FLOAT_EQ(prop[0].Y(), YO[0] - 1);
    EXPECT_NEAR(prop[0].Rotation(), -5, 1e-3);

    // The counter counts every seventh frame; the propeller is back at 0
    // after frame 168 and falls from there, announced no more.
    for (int frame = 2; frame <= 200; ++frame) {
        ScoreMSG.clear();  // the ticker took it
        Pass();
        EXPECT_EQ(ScoreMSG, "") << frame;
        if (frame == 56 || frame == 112 || frame == 168 || frame == 175) {
            EXPECT_EQ(Ypro, frame == 168 ? 0 : frame == 175 ? 7 : -56) << frame;
        }
        if (frame % 7 == 0) ++ContD;
    }
    EXPECT_EQ(Xpro, -200);

    // Below a term of 66.67 ft/s it does not drift; a negative one drifts
    // right, and truncation toward zero of the negative offset adds a pixel.
    const int x = Xpro;
    XXd[0] = 55;
    Pass();
    EXPECT_EQ(Xpro, x);
    XXd[0] = -200;
    Pass();
    EXPECT_EQ(Xpro, x + 3);
}

TEST_F(Aircraft, APropellerLossTheDamageRollAnnouncedIsNotChargedTwice) {
    NOPROP = 1;
    ContD = 1;
    AnnouncePropLoss();  // the damage roll, at the end of the frame of the loss
    ScoreMSG.clear();    // the ticker takes the message at once
    Pass();
    EXPECT_EQ(ScoreMSG, "");
    EXPECT_EQ(Ypro, -1) << "the propeller flies off all the same";
}

TEST_F(Aircraft, ALostPropellerFarOffTheScreenStopsThere) {
    NOPROP = 1;
    ContD = 255;
    XXd[0] = 300;
    Xpro = -40;
    Ypro = 8180;
    Pass();
    EXPECT_EQ(Ypro, 8180 + 29);
    EXPECT_EQ(Xpro, -44);
    for (int frame = 0; frame < 50; ++frame) Pass();
    EXPECT_EQ(Ypro, 8209);
    EXPECT_EQ(Xpro, -44);
}

// Volume from the climb and the turbo, rate from the propeller: the worked
// table, set only on phase-0 frames.
TEST_F(Aircraft, ThePlayersEngineNoteFollowsClimbTurboAndPropeller) {
    struct Case {
        float climb;
        Byte turbo;
        float prop;
        float volume, rate;
    };
    const Case cases[] = {
        {0, 0, 120, 0.125f, 1.5f},    {0, 1, 80, 0.25f, 1},    {-100, 0, 2, 0.1375f, 0.025f},
        {590, 0, 0, 0.05125f, 0},     {1000, 0, 120, 0, 1.5f}, {2500, 1, 40, 0, 0.5f},
        {1500, 1, 40, 0.0625f, 0.5f},
    };
    Cont6 = 0;
    for (const Case& c : cases) {
        YYd[0] = c.climb;
        TURBO = c.turbo;
        RPd[0] = c.prop;
        Pass();
        const ChannelStatus s = InspectChannel(ChanOne);
        EXPECT_NEAR(s.volume, c.volume, 1e-6) << c.climb;
        EXPECT_NEAR(s.rate, c.rate, 1e-6) << c.prop;
    }
    Cont6 = 3;
    YYd[0] = 0;
    RPd[0] = 60;
    Pass();
    EXPECT_NEAR(InspectChannel(ChanOne).volume, 0.0625f, 1e-6) << "untouched off phase 0";
    EXPECT_NEAR(InspectChannel(ChanOne).rate, 0.5f, 1e-6);
}

// The engine note starts on a throttle movement of more than 3 points between
// phase-0 frames and stops with an idle throttle and a propeller at rest.
TEST_F(Aircraft, TheEngineStartsOnAThrottleMoveAndStopsAtRest) {
    Cont6 = 0;
    PauseChannel(ChanOne);
    struct Step {
        float throttle, prop;
        bool playing;
    };
    // From the sortie start's 4: a standing start resumes and then pauses.
    THRold[0] = 4;
    const Step steps[] = {
        {0, 0, true},        {0, 0, false},  {3, 0, false}, {6, 1, false},
        {11, 1, true},       {11, 50, true}, {0, 50, true}, {0, 2, true},
        {0.5f, 1.9f, false}, {5, 1, true},   {5, 1, true},
    };
    for (const Step& s : steps) {
        THROT[0] = s.throttle;
        RPd[0] = s.prop;
        Pass();
        EXPECT_EQ(Sounding(ChanOne), s.playing) << s.throttle << " at " << s.prop;
        EXPECT_EQ(THRold[0], s.throttle);
    }
}

// Each other aircraft within 1000 ft horizontally hands ChanTwo its distance,
// propeller and side, in loop order; paused or crashed the channel is set but
// not started.
TEST_F(Aircraft, OtherAircraftWithinAThousandFeetAreHeardOnChanTwo) {
    PLANS = 2;
    Cont6 = 0;
    RPd[1] = 40;
    RPd[2] = 120;
    struct Case {
        float dx1, dx2;
        Byte paused;
        float volume, rate, pan;
        bool playing;
    };
    const Case cases[] = {
        {0, 5000, 0, 0.125f, 0.5f, 0, true},       {-999, 5000, 0, 0.000125f, 0.5f, -0.999f, true},
        {-200, 800, 0, 0.025f, 1.5f, 0.8f, true},  {-200, 1000, 1, 0.1f, 0.5f, -0.2f, false},
        {1000, -1000, 0, 0.1f, 0.5f, -0.2f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx1 << ", " << c.dx2);
        DXX[1] = c.dx1;
        DXX[2] = c.dx2;
        PAUSE = c.paused;
        PauseChannel(ChanTwo);
        Pass();
        const ChannelStatus s = InspectChannel(ChanTwo);
        EXPECT_NEAR(s.volume, c.volume, 1e-6);
        EXPECT_NEAR(s.rate, c.rate, 1e-6);
        EXPECT_NEAR(s.pan, c.pan, 1e-6);
        const bool out = std::abs(c.dx1) >= 1000 && std::abs(c.dx2) >= 1000;
        EXPECT_EQ(Sounding(ChanTwo), c.playing && !out);
    }
}

// The elevator trails behind the hinge deflected by the elevator angle, the
// tailplane points forward 1.275 times as long: the player's at GG_elev in
// the wing colour at Xtail, the others' at GG/4 in dark red 125 GG behind.
TEST_F(Aircraft, TailSurfacesHingeBehindEveryAircraft) {
    PLANS = 1;
    PT0 = 120;
    SetZoom(0.5f);
    Aim(0, 10);
    Aim(1, -30);
    RE[0] = 8;
    RE[1] = -4;
    DOWN[1] = 1;
    YY[1] = 500;    // fallen below the sea: no sprite, tail surfaces all the same
    RPd.fill(120);  // propellers faded to 0.725
    Pass();
    const auto tails = DrawsOf(TAIL_S);
    ASSERT_EQ(tails.size(), 4u);
    const double player = 0.5 * -121.5;
    const float px = static_cast<float>(XO[0] + player * std::cos(10 * kDeg));
    const float py = static_cast<float>(YO[0] + player * std::sin(10 * kDeg));
    EXPECT_NEAR(tails[0].X(), px, 1e-3);
    EXPECT_NEAR(tails[0].Y(), py, 1e-3);
    EXPECT_NEAR(tails[0].Rotation(), 10 - 8 - 180, 1e-3);
    EXPECT_NEAR(tails[0].ScaleX(), 0.15f, 1e-6);
    EXPECT_EQ(tails[0].red, 144);
    EXPECT_NEAR(tails[1].Rotation(), 10, 1e-3);
    EXPECT_NEAR(tails[1].ScaleX(), 1.275f * 0.15f, 1e-6);
    EXPECT_NEAR(tails[1].ScaleY(), 0.15f, 1e-6);
    for (const Drawn& tail : tails) EXPECT_NEAR(tail.alpha, 0.875f, 1.0f / 255);

    EXPECT_NEAR(tails[2].X(), XO[1] - 62.5 * std::cos(-30 * kDeg), 1e-3);
    EXPECT_NEAR(tails[2].Y(), YO[1] - 62.5 * std::sin(-30 * kDeg), 1e-3);
    EXPECT_NEAR(tails[2].Rotation(), -30 + 4 - 180 + 360, 1e-3);  // turned the short way
    EXPECT_NEAR(tails[2].ScaleX(), 0.125f, 1e-6);
    EXPECT_EQ(tails[2].red, 192);
    EXPECT_NEAR(tails[3].ScaleX(), 1.275f * 0.125f, 1e-6);
    EXPECT_TRUE(DrawsOf(AirPlane).empty());

    // What the loop leaves: the last aircraft's tailplane state.
    float ox = 0, oy = 0, sx = 0, sy = 0;
    GetOrigin(ox, oy);
    GetScale(sx, sy);
    EXPECT_FLOAT_EQ(ox, XE);
    EXPECT_FLOAT_EQ(oy, YE);
    EXPECT_NEAR(sx, 1.275f * 0.125f, 1e-6);
    EXPECT_FLOAT_EQ(GetRotation(), -30);
}

}  // namespace
