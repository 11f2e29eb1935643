// The ships stage: the carrier and its catapult line, the battleship in view
// with its rocking and sinking look, its flak, and the atoll's palm trees.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/bmath.h"
#include "platform/collision.h"
#include "platform/random.h"
#include "scenery_fixture.h"
#include "world/world_stages.h"

namespace {

using scenery_test::DrawingState;
using scenery_test::ImageDraw;

// The fixture sets YOS to this value, so ships and trees standing on the sea line are expected at
// y 600.
constexpr float kSea = 600;  // YOS

// Rotations in the drawing layer are in degrees, while atan2 returns radians.
double Degrees(double radians) {
    return radians * 180 / 3.14159265358979323846;
}

// The rotation an image was drawn with, from its matrix.
double RotationOf(const ImageDraw& d) {
    // If the matrix is a scale times a rotation, ix = s cos θ and jx = s sin θ, so atan2 gives θ
    // whatever the scale.
    return Degrees(std::atan2(d.jx, d.ix));
}

// The fixture sets up an ocean scene at 300 ft with the view's left edge at 84000 and both
// battleships afloat in BATTL entries 1 and 2. There is no bomb or crash. Cont9 starts at 1, so
// flak only fires in tests that set it to 0.
class ShipStage : public scenery_test::SceneryStage {
  protected:
    void SetUp() override {
        SceneryStage::SetUp();
        // Each test starts with empty collision layers, so flak outlines probed later can only
        // come from its own passes.
        ResetCollisions(0);
        OCEAN = 1;
        OPTS = 2;
        START = 11;
        CATPUL = 0;
        BATTL = {0, 1, 1};
        BOOMB = 0;
        ContB = 0;
        CRASH = 0;
        Cont9 = 1;
        TT = 0;
        XX[0] = 84000;
        YY[0] = -300;
        YHT[0] = 300;
        XO[0] = 640;
        YO[0] = 300;
        YOS = kSea;
        YG = 0;
        XOS = 84000;
    }
    void TearDown() override {
        ResetCollisions(0);
        SceneryStage::TearDown();
    }
    // Clearing the driver first means Images and Lines see only this pass's draws. The returned
    // PassValues carry the ship's screen x, roll and sink.
    PassValues Run() {
        driver.Clear();
        PassValues pass;
        Ships(pass);
        return pass;
    }
};

// At zoom 0.5 a foot is 2 px, so frame 0's left edge is (84480 − XOS) × 2. A frame is drawn only
// while that edge lies strictly between −2560 and 2560, and only below 2000 ft. For XOS 86000,
// frame 3 sits at −3040 + 3 × 222.2 = −2373.4 and is drawn, while frame 2 at −2595.6 is culled.
TEST_F(ShipStage, TheCarriersFramesJoinFromItsSternAtEveryViewAndAreCulledByTheirLeftEdge) {
    struct Case {
        const char* what;
        float xos, altitude;
        int first, last;
        float x0;  // left edge of frame 0, drawn or not
    };
    const Case cases[] = {
        {"the whole ship", 84000, 300, 0, 7, 960},
        {"frame 0 exactly two screens right", 83200, 300, -1, -1, 2560},
        {"frame 0 just inside", 83201, 300, 0, 0, 2558},
        {"the stern far left", 86000, 300, 3, 7, -3040},
        {"frame 0 exactly two screens left", 85760, 300, 1, 7, -2560},
        {"seen from 2000 ft", 84000, 2000, -1, -1, 960},
        {"seen from just below 2000 ft", 84000, 1999.9f, 0, 7, 960},
    };
    for (const Case& c : cases) {
        XOS = c.xos;
        YY[0] = -c.altitude;
        Run();
        const auto drawn = Images(Carrier);
        // A negative `first` marks a view where no frame is drawn at all.
        const int count = c.first < 0 ? 0 : c.last - c.first + 1;
        ASSERT_EQ(static_cast<int>(drawn.size()), count) << c.what;
        for (int n = 0; n < count; ++n) {
            const int frame = c.first + n;
            EXPECT_EQ(drawn[n].frame, frame) << c.what;
            // 101 picture pixels at 4.4 GG px each, 222.2 px at zoom 0.5.
            EXPECT_NEAR(drawn[n].x, c.x0 + 222.2f * static_cast<float>(frame), 2e-3) << c.what;
            EXPECT_FLOAT_EQ(drawn[n].y, kSea) << c.what;
            // This is the 4.4 GG px per picture pixel at GG 0.5.
            EXPECT_FLOAT_EQ(drawn[n].ix, 2.2f) << c.what;
        }
    }
}

// The line starts 40 × zoom right of and 6 × zoom below the aircraft's screen point, runs at 35
// degrees, and is drawn 4 × zoom wide. At zoom 0.5 and height 0 its end is (50 cos 35, 50 sin 35)
// ≈ (40.96, 28.68) away. At 10 ft up, 30 units are added across the line before scaling.
TEST_F(ShipStage, TheCatapultLineReachesOutAt35DegreesAndDropsAsTheAircraftRises) {
    struct Case {
        float zoom, height;
        float dx, dy;  // of the end from the start
    };
    const double c35 = std::cos(35 * 3.14159265358979323846 / 180);
    const double s35 = std::sin(35 * 3.14159265358979323846 / 180);
    const Case cases[] = {
        {1.0f, 0, static_cast<float>(80 * c35), static_cast<float>(80 * s35)},
        {0.5f, 0, static_cast<float>(50 * c35), static_cast<float>(50 * s35)},
        {0.5f, 10, static_cast<float>(0.5 * (100 * c35 - 30 * s35)),
         static_cast<float>(0.5 * (100 * s35 + 30 * c35))},
    };
    for (const Case& c : cases) {
        Screen(1280, 800, c.zoom);
        CATPUL = 1;
        // This x is still short of 85300, so the launch is still running.
        XX[0] = 85060;
        YHT[0] = c.height;
        Run();
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1u) << c.zoom << " " << c.height;
        EXPECT_FLOAT_EQ(lines[0].x0, 640 + 40 * c.zoom);
        EXPECT_FLOAT_EQ(lines[0].y0, 300 + 6 * c.zoom);
        EXPECT_NEAR(lines[0].x1 - lines[0].x0, c.dx, 1e-3) << c.zoom << " " << c.height;
        EXPECT_NEAR(lines[0].y1 - lines[0].y0, c.dy, 1e-3) << c.zoom << " " << c.height;
        EXPECT_FLOAT_EQ(GetLineWidth(), 4 * c.zoom);
    }
}

// The pass that crosses x 85300 clears CATPUL but still draws its line. The pass after it draws
// nothing. The width is set to 9 beforehand to show that the stage doesn't touch it.
TEST_F(ShipStage, TheLaunchEndsOncePastX85300AfterOneMoreLine) {
    CATPUL = 1;
    XX[0] = 85300;
    Run();
    EXPECT_EQ(CATPUL, 1);
    EXPECT_EQ(Lines().size(), 1u);
    XX[0] = 85300.5f;
    Run();
    EXPECT_EQ(CATPUL, 0);
    EXPECT_EQ(Lines().size(), 1u);
    SetLineWidth(9);
    Run();
    EXPECT_TRUE(Lines().empty());
    EXPECT_FLOAT_EQ(GetLineWidth(), 9) << "no catapult line, no line width";
}

// Ship 1 stands at 63360 and ship 2 at 105600, each 2 px per ft right of the view's left edge at
// zoom 0.5. A ship is picked only when it is less than 3000 ft ahead: XOS 60361 is 2999 ft off, so
// it is picked at x 5998, but it is not drawn because that lies beyond four 1280 px screens. Views
// that pick no ship report x 400000.
TEST_F(ShipStage, TheBattleshipInViewIsChosenByTheViewsLeftEdge) {
    struct Case {
        const char* what;
        float xos;
        int ship1, ship2;
        float screenX;
        bool drawn;
    };
    const Case cases[] = {
        {"ship 1 ahead", 62000, 1, 1, 2720, true},
        {"ship 1 just behind the left edge", 64000, 1, 1, -1280, true},
        {"the carrier's stern picks ship 2, far off", 84480, 1, 1, 400000, false},
        {"ship 1 exactly 3000 ft ahead", 60360, 1, 1, 400000, false},
        {"ship 1 sunk", 62000, 0, 1, 400000, false},
        {"ship 2 ahead", 104000, 1, 1, 3200, true},
        {"ship 2 sunk", 104000, 1, 0, 400000, false},
        {"near but beyond four screens right", 60361, 1, 1, 5998, false},
        {"exactly four screens right", 60800, 1, 1, 5120, false},
        {"exactly two screens left", 64640, 1, 1, -2560, false},
    };
    for (const Case& c : cases) {
        XOS = c.xos;
        BATTL = {0, static_cast<Byte>(c.ship1), static_cast<Byte>(c.ship2)};
        const PassValues pass = Run();
        EXPECT_FLOAT_EQ(pass.shipScreenX, c.screenX) << c.what;
        const auto drawn = Images(BattleShip);
        ASSERT_EQ(drawn.size(), c.drawn ? 1u : 0u) << c.what;
        if (!c.drawn) {
            // An undrawn ship leaves the roll at 0 rather than at its rocking value.
            EXPECT_EQ(pass.shipRoll, 0) << c.what;
            continue;
        }
        EXPECT_FLOAT_EQ(drawn[0].x, c.screenX) << c.what;
        EXPECT_FLOAT_EQ(drawn[0].y, kSea) << c.what;
    }
}

// The ship rocks with a roll of 3 cos(phase), and the sinking only takes effect once BOOMB is set.
// At TT 0 the sinking cases fit a sink of ContB − 150 and an added roll of 1.5 per step: at ContB
// 200 the ship sinks 50 px and turns 3 + 75 degrees. At 140 it rises 10 px and turns 3 − 15.
TEST_F(ShipStage, TheBattleshipRocksAndHeelsOverAsItSinks) {
    struct Case {
        const char* what;
        float tt;
        int boomb, contb;
        double roll;
        int sink;
    };
    const Case cases[] = {
        {"at time 0", 0, 0, 0, 3, 0},
        {"10 s: phase 310", 10, 0, 0, 3 * std::cos(310 * 3.14159265358979323846 / 180), 0},
        {"the bomb still falling", 10, 0, 180, 3 * std::cos(310 * 3.14159265358979323846 / 180), 0},
        {"the last picture of the sinking", 0, 1, 200, 3 + 75, 50},
        {"the hit", 0, 1, 150, 3, 0},
        {"below 150: higher and turned back", 0, 1, 140, 3 - 15, -10},
    };
    XOS = 62000;
    for (const Case& c : cases) {
        TT = c.tt;
        BOOMB = static_cast<Byte>(c.boomb);
        ContB = static_cast<Byte>(c.contb);
        const PassValues pass = Run();
        EXPECT_NEAR(pass.shipRoll, c.roll, 1e-5) << c.what;
        EXPECT_EQ(pass.shipSink, c.sink) << c.what;
        const auto drawn = Images(BattleShip);
        ASSERT_EQ(drawn.size(), 1u) << c.what;
        // The sink moves the whole picture down from the sea line by that many px.
        EXPECT_FLOAT_EQ(drawn[0].y, kSea + static_cast<float>(c.sink)) << c.what;
        EXPECT_NEAR(RotationOf(drawn[0]), c.roll, 1e-3) << c.what;
        // The matrix's length stays GG_18 at every roll, so heeling turns the picture without
        // resizing it.
        EXPECT_NEAR(std::hypot(drawn[0].ix, drawn[0].jx), GG_18, 1e-5) << c.what;
    }
}

// The checks cover the state left after a flak pass: origin at 0, alpha 0.75, grey 220, and the
// flak's own scale of (GG_3, GG_2).
TEST_F(ShipStage, TheBattleshipAndItsFlakDrawInTheCarriersLook) {
    XOS = 62000;
    Cont9 = 0;
    SeedRnd(1);
    Run();
    const DrawingState s = DrawingState::Now();
    EXPECT_FLOAT_EQ(s.originX, 0);
    EXPECT_FLOAT_EQ(s.originY, 0);
    EXPECT_FLOAT_EQ(s.alpha, 0.75f);
    EXPECT_EQ(s.red, 220);
    EXPECT_EQ(s.green, 220);
    EXPECT_EQ(s.blue, 220);
    EXPECT_FLOAT_EQ(s.scaleX, GG_3) << "the flak's transform is the last";
    EXPECT_FLOAT_EQ(s.scaleY, GG_2);
}

// A solid square for probing the collision layers.
std::unique_ptr<TImage> Probe(int size) {
    // The square is opaque white in RGBA with its handle at the centre, so a collision check
    // covers size × size px around the given point.
    auto probe = CreateImage(size, size, 1, 0);
    Pixmap p;
    p.width = p.height = size;
    p.pixels.assign(static_cast<std::size_t>(size * size * 4), 255);
    probe->SetPixels(0, std::move(p));
    SetImageHandle(probe, static_cast<float>(size / 2), static_cast<float>(size / 2));
    return probe;
}

// The origin and transform are reset so the probe sits in plain screen px. A non-empty result
// means some flak outline on LAYER_FLAK overlaps it.
bool FlakAt(TImage* probe, float x, float y) {
    SetOrigin(0, 0);
    SetTransform(0, 1, 1);
    return !CollideImage(probe, Int(x), Int(y), 0, LAYER_FLAK, 0).empty();
}

// Flak fires only in phase 0 of Cont9, with no crash, no bomb explosion running, and the player
// below 1000 ft: 999 fires, 1000 does not. A burst plays the gun sound on ChanSix, draws one
// bullet strip and leaves a flak outline at the gun.
TEST_F(ShipStage, FlakFiresOnceInTenFramesWhileThePlayerIsLowAndNothingExplodes) {
    struct Case {
        const char* what;
        int phase, crash, boomb;
        float altitude;
        bool burst;
    };
    const Case cases[] = {
        {"phase 0", 0, 0, 0, 300, true},
        {"phase 1", 1, 0, 0, 300, false},
        {"phase 9", 9, 0, 0, 300, false},
        {"crashed", 0, 1, 0, 300, false},
        {"an explosion running", 0, 0, 1, 300, false},
        {"at 1000 ft", 0, 0, 0, 1000, false},
        {"at 999 ft", 0, 0, 0, 999, true},
    };
    XOS = 62000;  // the ship at screen x 2720, right of the player
    const auto probe = Probe(400);
    for (const Case& c : cases) {
        // Clearing the collisions and allocating a new channel for each case means a burst from an
        // earlier case can't satisfy this one's checks.
        ResetCollisions(0);
        ChanSix = AllocChannel();
        Cont9 = static_cast<Byte>(c.phase);
        CRASH = static_cast<Byte>(c.crash);
        BOOMB = static_cast<Byte>(c.boomb);
        // A ContB of 160 with BOOMB set counts here as an explosion running.
        ContB = static_cast<Byte>(c.boomb != 0 ? 160 : 0);
        YY[0] = -c.altitude;
        Run();
        const auto strips = Images(Bullets);
        ASSERT_EQ(strips.size(), c.burst ? 1u : 0u) << c.what;
        EXPECT_EQ(Played(ChanSix, Gun50cal), c.burst) << c.what;
        // The gun stands 55 ft (220 GG px) above the sea at the ship's x.
        EXPECT_EQ(FlakAt(probe.get(), 2720, kSea - 110), c.burst) << c.what;
        if (!c.burst) continue;
        EXPECT_FLOAT_EQ(strips[0].x, 2720) << c.what;
        EXPECT_FLOAT_EQ(strips[0].y, kSea - 110) << c.what;
    }
}

// The aim angle is taken from the ship's gun at screen x 2720 toward the player. The horizontal
// offset is in screen px, and the height above the 27.5 ft aim point is in feet at 2 px each. For
// example, 500 px right and 500 ft up gives atan2(−1000, 500) = −63.4349 degrees. To the left the
// angle is reported past 180, as 243.4349, rather than as a negative.
TEST_F(ShipStage, FlakIsAimedFromTheShipTowardThePlayerWithAScatterOfADegree) {
    struct Case {
        const char* what;
        float playerX, altitude;
        double angle;  // before the scatter
    };
    // The ship at screen x 2720, the aim point 27.5 ft (55 px) up at it.
    const Case cases[] = {
        {"right of the ship, 500 ft above the aim point", 3220, 527.5f, -63.4349},
        {"left of the ship, 500 ft above the aim point", 2220, 527.5f, 243.4349},
        {"level with the aim point, left", 640, 27.5f, 180},
        {"level with the aim point, right", 4000, 27.5f, 0},
        {"right of the ship and lower", 3220, 0, 6.2773},
        {"straight above the ship", 2720, 500, -90},
        {"straight over the ship, lower than the aim point", 2720, 10, 90},
    };
    XOS = 62000;
    Cont9 = 0;
    for (const Case& c : cases) {
        for (int scatter = -1; scatter <= 1; ++scatter) {
            XO[0] = c.playerX;
            YY[0] = -c.altitude;
            // This scripts the next random draw over −1..1 to return `scatter`, so the rotation
            // must be the aim angle plus exactly that much.
            scenery_test::SeedFor({{-1, 1, scatter}});
            Run();
            ASSERT_EQ(Images(Bullets).size(), 1u) << c.what;
            EXPECT_NEAR(GetRotation(), c.angle + scatter, 1e-3) << c.what << " " << scatter;
            float sx = 0, sy = 0;
            GetScale(sx, sy);
            EXPECT_FLOAT_EQ(sx, GG_3) << c.what;
            EXPECT_FLOAT_EQ(sy, GG_2) << c.what;
        }
    }
}

// The ship is 2999 ft ahead, so it is picked, but at x 5998 it is not drawn, and then it must
// neither fire nor play the gun.
TEST_F(ShipStage, AShipThatIsNotDrawnDoesNotFire) {
    XOS = 60361;  // near, but beyond four screen widths
    Cont9 = 0;
    Run();
    EXPECT_TRUE(Images(Bullets).empty());
    EXPECT_FALSE(Played(ChanSix, Gun50cal));
}

// PalmTrees fills a PassValues that this fixture discards. Only the recorded draws and the drawing
// state are checked.
class PalmTreeStage : public scenery_test::SceneryStage {
  protected:
    void Run() {
        driver.Clear();
        PassValues pass;
        PalmTrees(pass);
    }
};

// The cases place the trees 300 ft apart from world x 84776, at 4 × zoom px per ft: zoom 0.5 with
// XOS 84600 gives (84776 − 84600) × 2 = 352. The y fits height − 186 − 32 × zoom + YG, as in 1080
// − 186 − 16 = 878. At XOS 60000 no tree falls inside the window.
TEST_F(PalmTreeStage, EightTreesStandAlongTheAtollsRunwayInsideTheirWindow) {
    struct Case {
        int width, height;
        float zoom, xos, shift;
        std::vector<float> xs;
        float y;
    };
    const Case cases[] = {
        {1920, 1080, 0.5f, 84600, 0, {352, 952, 1552, 2152}, 878},
        {1366, 768, 1.0f, 85000, 0, {-896, 304, 1504}, 550},
        {1600, 900, 0.5f, 84676, 0, {200, 800, 1400}, 698},
        {1920, 1080, 0.5f, 84600, 30, {352, 952, 1552, 2152}, 908},
        {1920, 1080, 0.5f, 60000, 0, {}, 0},
    };
    for (const Case& c : cases) {
        Screen(c.width, c.height, c.zoom);
        XOS = c.xos;
        YG = c.shift;
        Run();
        const auto trees = Images(PalmTree);
        ASSERT_EQ(trees.size(), c.xs.size()) << c.xos;
        for (std::size_t i = 0; i < trees.size(); ++i) {
            EXPECT_NEAR(trees[i].x, c.xs[i], 1e-3) << c.xos << " tree " << i;
            EXPECT_FLOAT_EQ(trees[i].y, c.y) << c.xos << " tree " << i;
            EXPECT_FLOAT_EQ(trees[i].ix, 4 * c.zoom) << "a foot per picture pixel";
        }
        // Set whether or not a tree was drawn.
        const DrawingState s = DrawingState::Now();
        EXPECT_FLOAT_EQ(s.originX, 0);
        // The origin is left 186 px above the screen's bottom, which is the same base the trees' y
        // is measured from.
        EXPECT_FLOAT_EQ(s.originY, static_cast<float>(c.height - 186));
        EXPECT_FLOAT_EQ(s.rotation, 0);
        EXPECT_FLOAT_EQ(s.scaleX, GG_4);
        EXPECT_FLOAT_EQ(s.alpha, 0.75f);
        EXPECT_EQ(s.red, 220);
    }
}

}  // namespace
