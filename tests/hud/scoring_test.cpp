#include "hud/scoring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/sounds.h"
#include "hud/scoring_fixture.h"
#include "hud/scoring_stages.h"
#include "platform/audio.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/gl_context.h"
#include "platform/random.h"
#include "platform/recording_driver.h"

namespace {

// The scoring step drawing into a recording driver on a pretend screen, with
// the real sound catalogue, so the ticker's glyphs and its teletype channel
// can be watched frame by frame.
class ScoreStep : public ScoringState {
  protected:
    static void SetUpTestSuite() {
        static const bool loaded = [] {
            RegisterEmbeddedFiles();
            LoadSounds();
            return true;
        }();
        (void)loaded;
    }
    void SetUp() override {
        ScoringState::SetUp();
        SetCurrentGLContext({NewGLContextSerial(), GW, GH, nullptr});
        SetGraphicsDriver(&driver);
        SyncGraphics();
        // The teletype waits paused between messages.
        PauseChannel(ChanEleven);
        driver.Clear();
    }
    void TearDown() override {
        SetCurrentGLContext({});
        SyncGraphics();
        SetGraphicsDriver(nullptr);
    }

    // What one frame of the step showed.
    struct Shown {
        bool drawn = false;
        float x = 0, y = 0;  // top-left corner of the first glyph
        ChannelState sound = ChannelState::Idle;
    };
    Shown Frame() {
        driver.Clear();
        GameScore();
        Shown shown;
        const auto glyphs = driver.Named("DrawFrame");
        if (!glyphs.empty()) {
            shown.drawn = true;
            shown.x = glyphs.front().args[4];
            shown.y = glyphs.front().args[5];
        }
        shown.sound = InspectChannel(ChanEleven).state;
        return shown;
    }
    // Frames until the ticker is idle again; the frame that added the points
    // is the last one counted.
    int RunTickerDry() {
        int frames = 0;
        while (!ScoreMSG.empty() || !ScoreTMP.empty()) {
            GameScore();
            ++frames;
        }
        return frames;
    }

    RecordingDriver driver;
};

TEST(ScoreMessage, PointsAreTheLastFourCharactersReadAsAWholeNumber) {
    struct Case {
        const char* message;
        int points;
    };
    constexpr Case kCases[] = {
        {"COLLISION   0", 0},
        {"RUNWAY TAKEOFF +30", 30},
        {"SOFT BUMP -10", -10},
        {"RUNWAY BOMBED -120", -120},
        {"MISSION COMPLETE +120", 120},
        {"BATTLESHIP SUNK +200", 200},
        // A field without digits is worth nothing; a short text is read whole.
        {"LOOP +", 0},
        {"NO POINTS", 0},
        {"-7", -7},
        {"12", 12},
        {"", 0},
        // Digits end at the first other character.
        {"ODD 4X2", 4},
    };
    for (const Case& c : kCases) EXPECT_EQ(MessagePoints(c.message), c.points) << c.message;
}

TEST_F(ScoreStep, MessageScrollsInStandsNineFramesThenCounts) {
    struct Case {
        int width;
        int movingFrames;
        float lastMovingOffset, standOffset;
    };
    constexpr Case kScreens[] = {{1280, 217, 208, 206}, {1024, 173, 168, 166}};
    for (const Case& c : kScreens) {
        SCOPED_TRACE(c.width);
        GW = c.width;
        GWH = c.width / 2;
        SCORE = 100;
        ScoreMSG = "RUNWAY TAKEOFF +30";

        std::vector<Shown> frames;
        for (int i = 0; i < c.movingFrames + 10; ++i) {
            frames.push_back(Frame());
            // The points come in the ninth standing frame, and only then.
            const bool counted = i + 1 >= c.movingFrames + 9;
            ASSERT_EQ(SCORE, counted ? 130 : 100) << "frame " << i + 1;
        }
        EXPECT_EQ(frames[0].x, GWH + GWH) << "enters at the right-hand edge";
        for (int i = 0; i < c.movingFrames; ++i) {
            EXPECT_EQ(frames[i].x, GWH + GWH - 2 * i) << "frame " << i + 1;
            EXPECT_EQ(frames[i].y, GHG - 48);
            EXPECT_EQ(frames[i].sound, ChannelState::Playing) << "frame " << i + 1;
        }
        EXPECT_EQ(frames[c.movingFrames - 1].x, GWH + c.lastMovingOffset);
        for (int i = c.movingFrames; i < c.movingFrames + 9; ++i) {
            EXPECT_TRUE(frames[i].drawn);
            EXPECT_EQ(frames[i].x, GWH + c.standOffset) << "frame " << i + 1;
            EXPECT_EQ(frames[i].sound, ChannelState::Paused) << "frame " << i + 1;
        }
        EXPECT_FALSE(frames.back().drawn) << "idle once the points are in";
        EXPECT_TRUE(ScoreTMP.empty());
        EXPECT_EQ(ContS, 0);
    }
}

TEST_F(ScoreStep, TickerLeavesItsDrawingStateAndTheStepTurnsRotationBack) {
    SetRotation(30);
    GameScore();
    EXPECT_EQ(GetRotation(), 0) << "set even with nothing to show";
    EXPECT_TRUE(driver.Named("DrawFrame").empty());

    ScoreMSG = "HIGH STALL -10";
    SetRotation(30);
    GameScore();
    float x, y, sx, sy;
    GetOrigin(x, y);
    GetScale(sx, sy);
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(GetRotation(), 0);
    EXPECT_EQ(x, 640);
    EXPECT_EQ(y, 1024 - 186 - 48);
    EXPECT_EQ(sx, 1.75f);
    EXPECT_EQ(sy, 1.75f);
    EXPECT_NEAR(GetAlpha(), 0.875f, 1.0f / 255);
    EXPECT_EQ((std::vector{r, g, b}), (std::vector{248, 248, 0}));
    // Each 8 x 16 glyph comes out 14 x 28, one after the other.
    const auto glyphs = driver.Named("DrawFrame");
    ASSERT_EQ(glyphs.size(), 12u) << "the blanks have no picture";
    EXPECT_FLOAT_EQ(glyphs[1].args[4] - glyphs[0].args[4], 14);
}

TEST_F(ScoreStep, MessageWrittenWhileOneIsShownWaitsAndFollows) {
    ScoreMSG = "RUNWAY TAKEOFF +30";
    Frame();
    ScoreMSG = "SOFT BUMP -10";
    for (int i = 2; i <= 226; ++i) Frame();
    EXPECT_EQ(SCORE, 30);
    EXPECT_EQ(ScoreMSG, "SOFT BUMP -10") << "waits for the free ticker";

    const Shown next = Frame();
    EXPECT_EQ(ScoreTMP, "SOFT BUMP -10");
    EXPECT_EQ(next.x, 640 + 640) << "taken in the frame after the points";
    EXPECT_EQ(RunTickerDry(), 225);
    EXPECT_EQ(SCORE, 20);
}

TEST_F(ScoreStep, OnlyTheLastOfTwoWaitingMessagesIsEverShown) {
    ScoreMSG = "RUNWAY TAKEOFF +30";
    Frame();
    ScoreMSG = "HARD BUMP -20";
    Frame();
    ScoreMSG = "FUEL SAVING +10";
    RunTickerDry();
    EXPECT_EQ(SCORE, 40);
}

TEST_F(ScoreStep, WhilePausedOrCrashedTheTickerRunsButNothingIsScored) {
    // Standing on the runway past the take-off height, with a hard bump
    // passing: both would score in an unpaused frame of phase 5.
    struct Case {
        Byte pause, crash;
    };
    constexpr Case kCases[] = {{1, 0}, {1, 2}, {0, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << int(c.pause) << int(c.crash));
        ScoringState::SetUp();
        PAUSE = c.pause;
        CRASH = c.crash;
        Cont6 = 5;
        STOPT = 1;
        FM = FMA = 30000;
        FMmax = 40000;
        CntBU = Count - 1000;
        ScoreMSG = "PLANE CRASH -80";
        EXPECT_EQ(RunTickerDry(), 226);
        EXPECT_EQ(SCORE, -80);
        EXPECT_EQ(STOPT, 1);
        EXPECT_EQ(FMA, 30000) << "the bump filter stands still";
        EXPECT_EQ(FMmax, 40000);
    }
}

TEST_F(ScoreStep, TheDamageStageRunsBehindNoGate) {
    // The frame phase goes on through a pause and after a crash, and so does
    // the damage count of a lost part: the banner keeps blinking in time.
    struct Case {
        const char* name;
        Byte pause, crash;
        void (*arrange)();
    };
    const Case kCases[] = {
        {"paused with the engine out", 1, 0, [] { NOENGN = 1; }},
        {"crashed after heavy gunfire", 0, 2, [] { HITS[0] = 11; }},
        {"crashed and paused without gear", 1, 2, [] { NOGEAR = 1; }},
        {"crashing this frame with the flaps gone", 0, 1, [] { NOFLAP = 1; }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ScoringState::SetUp();
        PAUSE = c.pause;
        CRASH = c.crash;
        c.arrange();
        for (Byte phase : {2, 4, 2, 6, 2}) {
            Cont6 = phase;
            GameScore();
        }
        EXPECT_EQ(ContD, 3);
        EXPECT_TRUE(ScoreTMP.empty()) << "and nothing rolled";
    }

    // A roll that falls due during a pause happens in it.
    ScoringState::SetUp();
    PAUSE = 1;
    HITS[0] = 11;
    int seed = 0;
    do {
        SeedRnd(++seed);
    } while (Rand(1, 9) != 4);
    SeedRnd(seed);
    Cont6 = 2;
    GameScore();
    EXPECT_EQ(NOFLAP, 1);
    EXPECT_EQ(ContD, 1);
    EXPECT_EQ(ScoreTMP, "FLAPS GONE -20");
}

TEST_F(ScoreStep, EventsRunOnPhaseFiveAndBumpsInEveryPhaseBehindTheGate) {
    for (Byte phase = 0; phase <= 6; ++phase) {
        SCOPED_TRACE(int(phase));
        ScoringState::SetUp();
        Cont6 = phase;
        STOPT = 1;  // past the take-off height: a take-off to score
        FM = 4000;
        GameScore();
        EXPECT_EQ(ScoreTMP, phase == 5 ? "RUNWAY TAKEOFF +30" : "");
        EXPECT_EQ(FMA, 1000);
    }
    // A message waiting shuts the gate: nothing is scored, the filter rests.
    ScoringState::SetUp();
    ScoreTMP = "LOW STALL -30";
    ScorX = 100;
    ScoreMSG = "SOFT BUMP -10";
    Cont6 = 5;
    STOPT = 1;
    FM = 4000;
    GameScore();
    EXPECT_EQ(STOPT, 1);
    EXPECT_EQ(FMA, 0);
    EXPECT_EQ(ScoreMSG, "SOFT BUMP -10");
}

TEST_F(ScoreStep, LaterStagesOfTheStepReplaceEarlierMessages) {
    // A take-off and a passing hard bump in one event frame: the bump stands,
    // and the take-off is not scored again.
    Cont6 = 5;
    STOPT = 1;
    FM = FMA = 30000;
    FMmax = 40000;
    CntBU = Count - 1000;
    GameScore();
    EXPECT_EQ(ScoreTMP, "HARD BUMP -20");
    EXPECT_EQ(STOPT, 0);
    EXPECT_EQ(CntBU, Count);

    // The damage roll replaces what the world pass wrote earlier in the frame.
    ScoringState::SetUp();
    ScoreTMP = "LOW STALL -30";
    ScorX = 100;
    ScoreMSG = "BALLOON POPPED +30";
    Cont6 = 2;
    HITS[0] = 11;
    int seed = 0;
    do {
        SeedRnd(++seed);
    } while (Rand(1, 9) != 1);
    SeedRnd(seed);
    GameScore();
    EXPECT_EQ(ScoreMSG, "ENGINE OUT -20");
    EXPECT_EQ(NOENGN, 1);
}

TEST_F(ScoreStep, PropellerLossIsAnnouncedOncePerLoss) {
    // A roll that takes the propeller announces it; its fall, a frame later,
    // does not again.
    int seed = 0;
    do {
        SeedRnd(++seed);
    } while (Rand(1, 9) != 2);
    SeedRnd(seed);
    Cont6 = 2;
    HITS[0] = 11;
    GameScore();
    EXPECT_EQ(NOPROP, 1);
    EXPECT_EQ(ScoreTMP, "PROP GONE -20");
    AnnouncePropLoss();
    EXPECT_TRUE(ScoreMSG.empty());
    EXPECT_EQ(RunTickerDry(), 225);
    EXPECT_EQ(SCORE, -20);

    // Next sortie: a propeller strike takes it without a word; the fall
    // announces it, once.
    ScoringState::SetUp();
    NOPROP = 1;
    GameScore();
    EXPECT_TRUE(ScoreTMP.empty());
    AnnouncePropLoss();
    EXPECT_EQ(ScoreMSG, "PROP GONE -20");
    ScoreMSG.clear();
    GameScore();
    AnnouncePropLoss();
    EXPECT_TRUE(ScoreMSG.empty());
}

}  // namespace
