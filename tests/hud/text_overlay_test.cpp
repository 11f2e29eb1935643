/*
 * Tests TextOver, the per-frame overlay step. They cover its bookkeeping, the sound channels, the
 * viewport and the status strip drawn over the game. Each frame TextOver advances Cont6 modulo 7,
 * Cont9 modulo 10 and Count, whether paused or not, and opens the menu paused on the frame entered
 * with Count at 32. It keeps the FPS readout from Tmsec in windows of at least 1000 ms, showing
 * the frames counted since the last refresh. Bookkeeping resets the shared globals for each test.
 * StatusTexts adds a quiet strip, so each test switches on only the texts it checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "hud/overlays.h"
#include "hud_fixture.h"

namespace {

using hud_test::Overlays;

class Bookkeeping : public Overlays {
  protected:
    // Tmsec at 5000 against Tfps at 0 means the first TextOver refreshes the readout unless a test
    // sets the clock itself.
    void SetUp() override {
        Overlays::SetUp();
        PAUSE = MENUS = CNTRL = LIVES = SOUNDS = 0;
        STALL.fill(0);
        CRASH = 0;
        ContD = 0;
        Count = 0;
        Tfps = 0;
        CntFR = 0;
        FPS.clear();
        Tmsec = 5000;
    }
    // PAUSE and MENUS are globals, so they are cleared here to keep a test that ends paused from
    // leaking into the next one.
    void TearDown() override {
        PAUSE = MENUS = 0;
        Overlays::TearDown();
    }
};

// From Cont6 at 4 and Cont9 at 8, one frame gives 5 and 9 and the next gives 6 and 0, while Count
// gains 1 each frame. PAUSE flips every 37 frames to show that pausing changes none of this.
TEST_F(Bookkeeping, PhasesAndCounterAdvanceEveryFramePausedOrNot) {
    Cont6 = 4;
    Cont9 = 8;
    Count = 100;
    int six = 4, nine = 8;
    for (int frame = 1; frame <= 700; ++frame) {
        // Half of the run paused, the pause toggling at odd moments.
        PAUSE = (frame / 37) % 2;
        TextOver();
        six = (six + 1) % 7;
        nine = (nine + 1) % 10;
        ASSERT_EQ(Cont6, six) << frame;
        ASSERT_EQ(Cont9, nine) << frame;
        ASSERT_EQ(Count, 100 + frame) << frame;
    }
}

// TextOver increments Count each frame, and the menu opens on the frame entered with Count at 32.
// With 10 paints it opens on frame 23, with 32 on frame 1, and with 33 or more it never opens.
TEST_F(Bookkeeping, TheMenuOpensPausedOnFrame33AfterTheTitleWindow) {
    struct Case {
        int countAtEntry;  // canvas paints of the title window before PLAY
        int menuFrame;     // flight frame that opens the menu; 0 for none
    };
    const Case cases[] = {{0, 33}, {10, 23}, {32, 1}, {33, 0}, {500, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countAtEntry);
        Count = c.countAtEntry;
        MENUS = PAUSE = 0;
        int opened = 0;
        for (int frame = 1; frame <= 60 && opened == 0; ++frame) {
            TextOver();
            if (MENUS != 0) {
                opened = frame;
                EXPECT_EQ(PAUSE, 1);
            }
        }
        EXPECT_EQ(opened, c.menuFrame);
    }
}

// The frame that opens the menu pauses both channels but draws no PAUSE banner.
TEST_F(Bookkeeping, TheOpeningFramePausesTheEnginesWithoutABanner) {
    Count = 32;
    ResumeChannel(ChanOne);
    ResumeChannel(ChanTwo);
    TextOver();
    EXPECT_EQ(InspectChannel(ChanOne).state, ChannelState::Paused);
    EXPECT_EQ(InspectChannel(ChanTwo).state, ChannelState::Paused);
    for (const auto& t : Texts()) EXPECT_NE(t.text, "PAUSE");
}

// Frames counted in one window of the readout, with the clock read at the
// refresh that closes it.
std::string ReadoutAfter(int framesInWindow) {
    Tmsec = 1000;
    TextOver();  // the first refresh opens the window
    for (int i = 0; i < framesInWindow; ++i) {
        // Frame times are spread over 1000 to 1999 ms, so none closes the window early. With one
        // frame, max avoids dividing by zero and puts it at 1000.
        Tmsec = 1000 + 999 * i / std::max(1, framesInWindow - 1);
        TextOver();
    }
    Tmsec = 2000;
    TextOver();
    return FPS;
}

TEST_F(Bookkeeping, ReadoutShowsTheFramesOfEachSecond) {
    struct Case {
        int frames;
        const char* shown;
    };
    // A steady 60 Hz counts 59 in a window, as the refresh is not counted.
    const Case cases[] = {{59, "60"}, {58, "58"}, {61, "61"}, {0, "0"}};
    for (const Case& c : cases) {
        Tfps = 0;
        CntFR = 0;
        EXPECT_EQ(ReadoutAfter(c.frames), c.shown) << c.frames;
    }
}

TEST_F(Bookkeeping, ReadoutIsEmptyUntilTheFirstRefreshWhichShowsNothingCounted) {
    // At 999 ms since Tfps the frame is only counted. At exactly 1000 ms it refreshes, showing the
    // 0 frames counted since the reset, setting Tfps to the clock and zeroing CntFR.
    Tmsec = 999;
    TextOver();
    EXPECT_EQ(FPS, "");
    EXPECT_EQ(CntFR, 1);
    Tfps = 0;
    CntFR = 0;
    Tmsec = 1000;
    TextOver();
    EXPECT_EQ(FPS, "0");
    EXPECT_EQ(Tfps, 1000);
    EXPECT_EQ(CntFR, 0);
}

TEST_F(Bookkeeping, APauseLandsInTheFirstRefreshAfterIt) {
    // 60 Hz: a refresh, 30 frames, then ten seconds paused with the dynamics'
    // clock standing still, then the first unpaused frame.
    Tmsec = 10000;
    TextOver();
    for (int i = 1; i <= 30; ++i) {
        Tmsec = 10000 + i * 16;
        TextOver();
    }
    // The paused frames keep the clock at 10480, so none refreshes, yet all are counted: 30 plus
    // 600 gives 630 when the clock moves.
    for (int i = 0; i < 600; ++i) TextOver();
    EXPECT_EQ(FPS, "0");
    Tmsec = 10000 + 480 + 10000 + 16;
    TextOver();
    EXPECT_EQ(FPS, "630");
}

TEST_F(Bookkeeping, TheReadoutWindowRunsAcrossTheClocksWrap) {
    // Here 2147483547 + 201 passes the int maximum and wraps to -2147483548. The elapsed time is
    // still taken as 201 ms, so the frame is counted and no refresh happens.
    Tfps = 2147483547;  // 100 ms before the clock wraps
    CntFR = 5;
    Tmsec = static_cast<int>(static_cast<unsigned>(Tfps) + 201u);
    TextOver();
    EXPECT_EQ(CntFR, 6) << "201 ms later: counted, not refreshed";
    EXPECT_EQ(Tfps, 2147483547);
    Tmsec = static_cast<int>(static_cast<unsigned>(Tfps) + 1000u);
    TextOver();
    EXPECT_EQ(FPS, "6");
    EXPECT_EQ(Tfps, Tmsec);
}

// The state is cleared at the end because CRASH and PAUSE would otherwise stay set for the
// TearDown frame.
TEST_F(Bookkeeping, SoundsAreResumedAfterThePauseInTheSameFrame) {
    // A crash found in the frame that lifted a pause: paused, then resumed,
    // and paused again by the next frame.
    PLANS = 1;
    PAUSE = 1;
    SOUNDS = 1;
    CRASH = 2;
    TextOver();
    EXPECT_EQ(InspectChannel(ChanOne).state, ChannelState::Playing);
    EXPECT_EQ(InspectChannel(ChanTwo).state, ChannelState::Playing);
    EXPECT_EQ(SOUNDS, 0);
    TextOver();
    EXPECT_EQ(InspectChannel(ChanOne).state, ChannelState::Paused);
    EXPECT_EQ(InspectChannel(ChanTwo).state, ChannelState::Paused);
    CRASH = 0;
    PAUSE = 0;
}

// Every SetViewport call must cover the full 1920 x 1080 screen, and at least one must be made.
TEST_F(Bookkeeping, DrawsOverTheWholeScreen) {
    Screen(1920, 1080);
    TextOver();
    bool viewport = false;
    for (const auto& c : driver.calls) {
        if (c.op == "SetViewport") {
            EXPECT_EQ(c.args, (std::vector<float>{0, 0, 1920, 1080}));
            viewport = true;
        }
    }
    EXPECT_TRUE(viewport);
}

}  // namespace

namespace {

using hud_test::Draw;
using hud_test::Text;

// The texts over the strip, on a 1280 x 1024 screen: origin (640, 1002).
class StatusTexts : public Bookkeeping {
  protected:
    // With OPTS and START at 1 and no levers set, the strip draws no score, target count or
    // letters. Tmsec at 0 against Tfps at 0 keeps FPS from refreshing.
    void SetUp() override {
        Bookkeeping::SetUp();
        FLAPS = GEARS = TAILH = BRAKE = TURBO = 0;
        WINDS = 0;
        XWd = 0;
        THROT[0] = 0;
        SCRON = 0;
        OPTS = 1;
        START = 1;
        HITS.fill(0);
        BALON.fill(0);
        RT.fill(0);
        JL = 100;
        Tmsec = 0;  // no refresh: FPS stays as set
    }

    // The draw log is cleared first, so the result holds only this frame's texts.
    std::vector<Text> TextsAfterTextOver() {
        Clear();
        TextOver();
        return Texts();
    }

    // The returned pointer points into texts and is valid only while that vector lives.
    const Text* Find(const std::vector<Text>& texts, const std::string& what) {
        for (const Text& t : texts) {
            if (t.text == what) return &t;
        }
        return nullptr;
    }
};

TEST_F(StatusTexts, FramesPerSecondInTheStripsBottomLeftCorner) {
    FPS = "60";
    const std::vector<Text> texts = TextsAfterTextOver();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "60");
    // Positions are relative to the 1280-wide screen's centre at 640 and its bottom edge at 1024.
    EXPECT_FLOAT_EQ(texts[0].x, 640 - 506);
    EXPECT_FLOAT_EQ(texts[0].y, 1024 - 18);
    EXPECT_FLOAT_EQ(texts[0].scale, 1.25f);
    EXPECT_EQ((std::vector{texts[0].red, texts[0].green, texts[0].blue}),
              (std::vector{190, 190, 190}));
}

TEST_F(StatusTexts, LeverLettersInTheirOrderAndPlaces) {
    FLAPS = 20;
    GEARS = TAILH = BRAKE = 1;
    WINDS = 10;
    THROT[0] = 50;
    TURBO = 1;
    std::vector<Text> letters;
    for (const Text& t : TextsAfterTextOver()) {
        // Lever letters are the only texts drawn in red 220, so the red channel separates them
        // from the rest of the strip.
        if (t.red == 220) letters.push_back(t);
    }
    struct Want {
        const char* text;
        float x, y;
    };
    const Want want[] = {{"F20", 640 - 369, 1024 - 166}, {"G", 640 - 210, 1024 - 166},
                         {"H", 640 - 210, 1024 - 42},    {"W", 640 + 194, 1024 - 42},
                         {"B", 640 + 193, 1024 - 166},   {"T", 640 + 486, 1024 - 166}};
    ASSERT_EQ(letters.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(letters[i].text, want[i].text);
        EXPECT_FLOAT_EQ(letters[i].x, want[i].x) << want[i].text;
        EXPECT_FLOAT_EQ(letters[i].y, want[i].y) << want[i].text;
        EXPECT_FLOAT_EQ(letters[i].scale, 1.875f);
        EXPECT_EQ((std::vector{letters[i].green, letters[i].blue}), (std::vector{0, 0}));
        EXPECT_NEAR(letters[i].alpha, 0.875f, 1e-6);
    }
}

TEST_F(StatusTexts, EngineLetterOnlyWithTheThrottleOpen) {
    struct Case {
        float throt;
        Byte turbo;
        const char* letter;  // null for none
    };
    // A throttle of 0.1 draws no letter, while 0.11 draws E, and TURBO changes it to T.
    const Case cases[] = {{0.1f, 0, nullptr}, {0.1f, 1, nullptr}, {0.11f, 0, "E"}, {100, 1, "T"}};
    for (const Case& c : cases) {
        THROT[0] = c.throt;
        TURBO = c.turbo;
        const std::vector<Text> texts = TextsAfterTextOver();
        EXPECT_EQ(Find(texts, "E") != nullptr, c.letter && std::string(c.letter) == "E");
        EXPECT_EQ(Find(texts, "T") != nullptr, c.letter && std::string(c.letter) == "T");
    }
    THROT[0] = 0;
    FLAPS = 0;
    EXPECT_EQ(TextsAfterTextOver().size(), 0u) << "no F without flaps";
}

// Each text listed in shown must be drawn in order: the score when SCRON is set, then the target
// count when OPTS is above 1. Both are yellow at scale 1.375, the score at (960, 860) and the
// count last at (980, 986).
TEST_F(StatusTexts, ScoreAndWhatIsLeftToShootAt) {
    struct Case {
        Byte scron, opts, start, hits;
        std::array<Byte, 8> balloons;
        int score;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {1, 1, 1, 0, {}, -35, {"-35"}},
        {0, 1, 1, 0, {}, 500, {}},
        {0, 2, 14, 3, {}, 0, {"17"}},
        {1, 3, 23, 20, {1, 1, 1, 1, 1, 1, 1, 1}, 120, {"120", "0"}},
        {0, 3, 25, 0, {1, 1, 0, 2, 1, 0, 0, 1}, 0, {"6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.start});
        SCRON = c.scron;
        OPTS = c.opts;
        START = c.start;
        HITS[0] = c.hits;
        BALON = c.balloons;
        SCORE = c.score;
        const std::vector<Text> texts = TextsAfterTextOver();
        ASSERT_EQ(texts.size(), c.shown.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.shown[i]);
            EXPECT_FLOAT_EQ(texts[i].scale, 1.375f);
            EXPECT_EQ((std::vector{texts[i].red, texts[i].green, texts[i].blue}),
                      (std::vector{180, 180, 0}));
        }
        if (c.scron != 0) {
            EXPECT_FLOAT_EQ(texts[0].x, 640 + 320);
            EXPECT_FLOAT_EQ(texts[0].y, 1024 - 164);
        }
        if (c.opts > 1) {
            EXPECT_FLOAT_EQ(texts.back().x, 640 + 340);
            EXPECT_FLOAT_EQ(texts.back().y, 1024 - 38);
        }
    }
}

// XWd 33.7562 shows 20 knots, and 0.85 and -0.84 fall on either side of the half knot. A negative
// wind turns the arrow 180 degrees. The turn is 0.333 times the sum of RT at JL - 6, JL and JL +
// 6, with the left sample held at 0 when JL is 0.
TEST_F(StatusTexts, WindSpeedAndArrowAlongTheGround) {
    struct Case {
        float xwd;
        int jl;
        const char* knots;
        float rotation;
    };
    // RT holds each column's number as its slope, so the samples show.
    const Case cases[] = {
        {33.7562f, 100, "20", 0.333f * (94 + 100 + 106)},
        {-33.7562f, 100, "20", 0.333f * (94 + 100 + 106) + 180},
        {0, 100, "0", 0.333f * (94 + 100 + 106)},
        {0.85f, 0, "1", 0.333f * (0 + 0 + 6)},
        {-0.84f, 21119, "0", 0.333f * (21113 + 21119 + 21125) + 180},
    };
    // Each column's slope is set to its own index, so the sum shows which three columns were read.
    for (int i = 0; i < TerrainColumns; ++i) RT[i] = static_cast<float>(i);
    WINDS = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xwd);
        XWd = c.xwd;
        JL = c.jl;
        const std::vector<Text> texts = TextsAfterTextOver();
        const Text* speed = Find(texts, c.knots);
        ASSERT_NE(speed, nullptr);
        EXPECT_FLOAT_EQ(speed->x, 640 + 120);
        EXPECT_FLOAT_EQ(speed->y, 1024 - 100);
        EXPECT_EQ((std::vector{speed->red, speed->green, speed->blue}), (std::vector{10, 10, 180}));
        const std::vector<Draw> arrows = Named("WindAW");
        ASSERT_EQ(arrows.size(), 1u);
        EXPECT_FLOAT_EQ(arrows[0].x, 640 + 132);
        EXPECT_FLOAT_EQ(arrows[0].y, 1024 - 91);
        float turn = arrows[0].rotation - c.rotation;
        // The difference is reduced to within 180 degrees, so whole turns do not fail the
        // comparison.
        turn -= 360.0f * std::round(turn / 360.0f);
        EXPECT_NEAR(turn, 0, 0.01f);
        EXPECT_NEAR(arrows[0].scaleX, 1.375f, 1e-5);
        EXPECT_NEAR(arrows[0].alpha, 0.375f, 1e-6);
        EXPECT_EQ((std::vector{arrows[0].red, arrows[0].green, arrows[0].blue}),
                  (std::vector{10, 10, 180}));
    }
    // A wind switched off while the air still moves shows nothing.
    WINDS = 0;
    XWd = 20;
    Clear();
    TextOver();
    EXPECT_TRUE(Named("WindAW").empty());
    EXPECT_TRUE(Texts().empty());
    // RT is global, so it is cleared to keep the slopes out of later tests.
    RT.fill(0);
}

// After TextOver the drawing state is left at origin (640, 1002), scale 1.375 and rotation 0, even
// with 45 set first. The alpha and colour left are the wind arrow's when wind is on and the
// score's when it is off.
TEST_F(StatusTexts, HandsItsDrawingStateToTheBannersAndMenus) {
    for (bool wind : {false, true}) {
        WINDS = wind ? 5 : 0;
        SetRotation(45);
        TextOver();
        float x, y, sx, sy;
        GetOrigin(x, y);
        GetScale(sx, sy);
        EXPECT_EQ(x, 640);
        EXPECT_EQ(y, 1024 - 22);
        EXPECT_EQ(sx, 1.375f);
        EXPECT_EQ(GetRotation(), 0);
        EXPECT_NEAR(GetAlpha(), wind ? 0.375f : 0.875f, 4e-3);
        int r, g, b;
        GetColor(r, g, b);
        EXPECT_EQ((std::vector{r, g, b}),
                  wind ? (std::vector{10, 10, 180}) : (std::vector{180, 180, 0}));
    }
}

// The wanted overlays must appear in the order STALL, CRASH, Control, DAMAGE, and the Options menu
// must not be drawn. MENUS ends at 0, because the key list closes the menu.
TEST_F(StatusTexts, SubOverlaysInTheirOrderTheKeyListClosingTheMenu) {
    STALL[0] = 1;
    CRASH = 2;
    CNTRL = 1;
    MENUS = 1;
    ContD = 1;
    Clear();
    TextOver();
    // First draws of each: T is only in STALL, C only in CRASH, M only in
    // DAMAGE.
    std::vector<std::string> order;
    for (const Draw& d : Draws()) {
        std::string what = d.what;
        if (d.what == "glyph") {
            if (d.glyph == 'T') what = "STALL";
            if (d.glyph == 'C') what = "CRASH";
            if (d.glyph == 'M') what = "DAMAGE";
        }
        const bool wanted = what == "STALL" || what == "CRASH" || what == "DAMAGE" ||
                            what == "Control" || what == "Options";
        if (wanted && std::find(order.begin(), order.end(), what) == order.end()) {
            order.push_back(what);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"STALL", "CRASH", "Control", "DAMAGE"}));
    EXPECT_EQ(MENUS, 0);
    STALL[0] = 0;
    CRASH = 0;
    CNTRL = 0;
    ContD = 0;
}

}  // namespace
