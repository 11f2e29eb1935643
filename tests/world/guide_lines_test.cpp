// The guide-line stage: the approach lines' slopes, origins and windows over
// land and sea, the battleship height line's windows, and the drawing state
// left for the gun sight.
#include <gtest/gtest.h>

#include <vector>

#include "scenery_fixture.h"
#include "world/world_stages.h"

namespace {

using scenery_test::DrawingState;
using scenery_test::LineDraw;

// Expected rows below are written as kSea minus an offset, so a case reads as its height above
// this sea row.
constexpr float kSea = 500;  // YOS, the screen row of sea level

class GuideLineStage : public scenery_test::SceneryStage {
  protected:
    // Each case overrides only the globals it tests; these defaults (runway slope 1, option 1,
    // sortie 1, both battleships afloat, unrotated) hold for the rest.
    void SetUp() override {
        SceneryStage::SetUp();
        YOS = kSea;
        SLOPEL = 1;
        OPTS = 1;
        START = 1;
        // Index 0 is unused here; entries 1 and 2 are the two battleships' afloat flags.
        BATTL = {0, 1, 1};
        SetRotation(0);  // every world pass starts unrotated
    }
    // Clearing the driver first leaves Lines() holding only this pass's draws, and a fresh
    // PassValues keeps one pass from feeding the next.
    void Run() {
        driver.Clear();
        PassValues pass;
        GuideLines(pass);
    }
};

// The two halves of one line from the origin out to its two ends.
void ExpectLine(const std::vector<LineDraw>& lines, float ox, float oy, float leftX, float leftY,
                float rightX, float rightY, const char* what) {
    // ASSERT_EQ returns from this helper on a wrong count, so the indexing below runs only on
    // exactly two recorded lines.
    ASSERT_EQ(lines.size(), 2u) << what;
    for (const LineDraw& l : lines) {
        EXPECT_NEAR(l.x0, ox, 0.01) << what;
        EXPECT_NEAR(l.y0, oy, 0.01) << what;
    }
    // The first recorded half ends on the left, the second on the right.
    EXPECT_NEAR(lines[0].x1, leftX, 0.01) << what;
    EXPECT_NEAR(lines[0].y1, leftY, 0.01) << what;
    EXPECT_NEAR(lines[1].x1, rightX, 0.01) << what;
    EXPECT_NEAR(lines[1].y1, rightY, 0.01) << what;
}

// Worked numbers for the island runway: slope 1 turns by 3 degrees, and 1280 × cos 3° is 1278.25,
// so leftX = 62.5 − 1278.25 = −1215.75; 1280 × sin 3° is 66.99, so leftY = (kSea − 71.27) − 66.99.
// Steep hills at slope 4 turn by 12 degrees: 125 − 1280 × cos 12° gives −1127.03.
TEST_F(GuideLineStage, ApproachLinesFallAtTheirSlopeTowardTheirTouchdown) {
    struct Case {
        const char* what;
        int ocean, opts, slopel;
        float zoom, xos;
        float ox, oy, leftX, leftY, rightX, rightY;
    };
    // Ends from the origin at +-GW turned by the slope; the island and deck
    // lines reach sea level 31.25 ft past their touchdown point.
    const Case cases[] = {
        {"island runway", 1, 1, 1, 0.5f, 84000, 62.5f, kSea - 71.2746f, -1215.7458f,
         kSea - 138.2646f, 1340.7458f, kSea - 4.2846f},
        {"carrier deck", 1, 2, 1, 0.5f, 84000, 62.5f, kSea - 167.7050f, -1215.7458f,
         kSea - 234.6950f, 1340.7458f, kSea - 100.7149f},
        {"deck, missions", 1, 3, 1, 0.5f, 84000, 62.5f, kSea - 167.7050f, -1215.7458f,
         kSea - 234.6950f, 1340.7458f, kSea - 100.7149f},
        {"deck, no group", 1, 0, 1, 0.5f, 84000, 62.5f, kSea - 167.7050f, -1215.7458f,
         kSea - 234.6950f, 1340.7458f, kSea - 100.7149f},
        {"home runway", 0, 1, 1, 0.5f, 168000, 62.5f, kSea - 100.6230f, -1215.7458f,
         kSea - 167.6130f, 1340.7458f, kSea - 33.6330f},
        {"steep hills", 0, 2, 4, 1.0f, 148000, 125, kSea - 17575.480f, -1127.0289f,
         kSea - 17841.607f, 1377.0289f, kSea - 17309.353f},
    };
    // The screen is rebuilt each case because zoom differs, and the line width follows zoom as 8 ×
    // zoom.
    for (const Case& c : cases) {
        Screen(1280, 800, c.zoom);
        OCEAN = static_cast<Byte>(c.ocean);
        OPTS = static_cast<Byte>(c.opts);
        SLOPEL = static_cast<Byte>(c.slopel);
        XOS = c.xos;
        Run();
        ExpectLine(Lines(), c.ox, c.oy, c.leftX, c.leftY, c.rightX, c.rightY, c.what);
        EXPECT_FLOAT_EQ(GetRotation(), 3.0f * static_cast<float>(c.slopel)) << c.what;
        EXPECT_FLOAT_EQ(GetLineWidth(), 8 * c.zoom) << c.what;
    }
}

// The boundary pairs pin open ends: over land, 147840 shows no line while 147840.5 does; over sea,
// 64000 and 84480 show none while 64000.5 and 84479.5 do.
TEST_F(GuideLineStage, ApproachLinesShowOnlyInsideTheirWindows) {
    struct Case {
        int ocean;
        float xos;
        bool line;
    };
    const Case cases[] = {
        {0, 147840, false}, {0, 147840.5f, true}, {0, 168959.5f, true}, {0, 100000, false},
        {0, 70000, false},  {1, 64000, false},    {1, 64000.5f, true},  {1, 84479.5f, true},
        {1, 84480, false},  {1, 150000, false},
    };
    for (const Case& c : cases) {
        OCEAN = static_cast<Byte>(c.ocean);
        XOS = c.xos;
        Run();
        EXPECT_EQ(Lines().size(), c.line ? 2u : 0u) << c.ocean << " " << c.xos;
    }
}

// The origin (11, 22) and rotation 7 expected below are the values MarkDrawingState leaves, so
// seeing them proves the stage left origin and rotation alone while it set width, alpha and
// colour.
TEST_F(GuideLineStage, WithoutALineTheStageSetsOnlyTheLineLookAndKeepsOriginAndRotation) {
    scenery_test::MarkDrawingState();
    OCEAN = 0;
    XOS = 100000;
    Run();
    const DrawingState s = DrawingState::Now();
    EXPECT_FLOAT_EQ(s.originX, 11);
    EXPECT_FLOAT_EQ(s.originY, 22);
    EXPECT_FLOAT_EQ(s.rotation, 7);
    EXPECT_FLOAT_EQ(s.scaleX, 1);
    EXPECT_FLOAT_EQ(s.scaleY, 1);
    EXPECT_FLOAT_EQ(s.lineWidth, GG_8);
    EXPECT_FLOAT_EQ(s.alpha, 0.375f);
    EXPECT_EQ(s.red, 225);
    EXPECT_EQ(s.green, 20);
    EXPECT_EQ(s.blue, 20);
}

// Only option 3 with sorties 21 to 23 over the sea shows the line, ahead of a ship still afloat:
// ship 1's window lies strictly between 60560 and 63360, ship 2's strictly between 102400 and
// 105600.
TEST_F(GuideLineStage, TheTorpedoCeilingShowsAheadOfAnAfloatBattleshipInTheTorpedoMissions) {
    struct Case {
        const char* what;
        int opts, start, ocean, ship1, ship2;
        float xos;
        bool line;
    };
    const Case cases[] = {
        {"ship 1 just ahead", 3, 21, 1, 1, 1, 63359.5f, true},
        {"ship 1 far ahead", 3, 22, 1, 1, 1, 60561, true},
        {"window start", 3, 21, 1, 1, 1, 60560, false},
        {"ship 1 at the left edge", 3, 21, 1, 1, 1, 63360, false},
        {"ship 2 ahead", 3, 23, 1, 1, 1, 102401, true},
        {"ship 2 just ahead", 3, 23, 1, 1, 1, 105599.5f, true},
        {"ship 2 window start", 3, 21, 1, 1, 1, 102400, false},
        {"ship 2 at the left edge", 3, 21, 1, 1, 1, 105600, false},
        {"between the ships", 3, 21, 1, 1, 1, 90000, false},
        {"ship 1 sunk", 3, 21, 1, 0, 1, 62000, false},
        {"ship 2 still afloat", 3, 21, 1, 0, 1, 104000, true},
        {"military sortie", 2, 15, 1, 1, 1, 62000, false},
        {"balloon mission", 3, 24, 1, 1, 1, 62000, false},
        {"over land", 3, 21, 0, 1, 1, 62000, false},
    };
    for (const Case& c : cases) {
        OPTS = static_cast<Byte>(c.opts);
        START = static_cast<Byte>(c.start);
        OCEAN = static_cast<Byte>(c.ocean);
        BATTL = {0, static_cast<Byte>(c.ship1), static_cast<Byte>(c.ship2)};
        XOS = c.xos;
        Run();
        const auto lines = Lines();
        // Cases with no line stop here, skipping the geometry and colour checks.
        if (!c.line) {
            EXPECT_TRUE(lines.empty()) << c.what;
            continue;
        }
        // 62 ft above the sea, 3000 ft of world each way, unturned.
        ExpectLine(lines, 62.5f, kSea - 124, 62.5f - 6000, kSea - 124, 62.5f + 6000, kSea - 124,
                   c.what);
        // The green read back marks the torpedo line, unlike the 225, 20, 20 the stage leaves when
        // no line shows.
        int r = 0, g = 0, b = 0;
        GetColor(r, g, b);
        EXPECT_EQ(r, 20) << c.what;
        EXPECT_EQ(g, 220) << c.what;
        EXPECT_EQ(b, 20) << c.what;
    }
}

}  // namespace
