/*
 * Checks the terrain lap. TerrainColumn maps a world x onto one of the lap's columns. TerrainMap
 * fills the per-column height (YT), slope (RT), surface code (CT) and colour (CB) arrays from the
 * SLOPEL and SLOPER peak settings, and AtollPatch rewrites one zone of that lap for a group. The
 * tests share these global arrays, so the fixture clears them before each test and sets both peak
 * settings back to 1 after it. Every build goes through Build, and in these tests a patch always
 * follows a build. Heights are quarter-feet with y down, so a smaller value means higher ground.
 */
#include "flight/terrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The state a fresh program holds in the terrain arrays.
void ClearTerrain() {
    // The tests rely on this clearing because the builder leaves some columns alone (the spares
    // past the lap, and codes under the sea), and those would otherwise carry values from an
    // earlier test.
    YT.fill(0);
    RT.fill(0);
    CT.fill(0);
    for (auto& colour : CB) colour = {0, 0, 0};
}

// Both settings are stored before TerrainMap runs, because the heights it writes depend on them,
// as the peak tests show.
void Build(int left, int right) {
    SLOPEL = static_cast<Byte>(left);
    SLOPER = static_cast<Byte>(right);
    TerrainMap();
}

// A full copy of all four arrays. The defaulted equality compares them element by element, so a
// patch that changes even one value in any array breaks equality.
struct Snapshot {
    std::vector<float> yt, rt;
    std::vector<Byte> ct;
    std::vector<std::array<Byte, 3>> cb;
    static Snapshot Take() {
        return {{YT.begin(), YT.end()},
                {RT.begin(), RT.end()},
                {CT.begin(), CT.end()},
                {CB.begin(), CB.end()}};
    }
    bool operator==(const Snapshot&) const = default;
};

class Terrain : public ::testing::Test {
  protected:
    void SetUp() override { ClearTerrain(); }
    // The peak settings are shared globals, so they go back to 1 and 1 here, and later tests start
    // from the default peaks.
    void TearDown() override {
        SLOPEL = 1;
        SLOPER = 1;
    }
};

}  // namespace

// Each column is 8 units of world x wide, and the lap repeats every 21120 columns. For example,
// 169000 / 8 = 21125, which wraps to 5. For -9, -9 / 8 = -1.125 rounds down to -2, which wraps to
// 21118. For -1351679, the quotient rounds down to -168960, exactly -8 laps, so the column is 0.
TEST(TerrainColumn, MapsWorldXIntoTheLap) {
    struct Case {
        float x;
        int want;
    };
    constexpr Case cases[] = {
        {0, 0},          {7.9f, 0},         {8, 1},
        {168959, 21119}, {168960, 0},       {169000, 5},
        {-1, 21119},     {-8, 21119},       {-9, 21118},
        {84520, 10565},  {40727.68f, 5090}, {215860, 5862},
        {-11840, 19640}, {-1351679, 0},
    };
    for (auto c : cases) EXPECT_EQ(TerrainColumn(c.x), c.want) << c.x;
}

TEST_F(Terrain, PeaksAndShoresFollowThePeakHeights) {
    // Heights in quarter-feet, y down, for peak settings 1 to 4 (the same
    // setting left and right).
    struct Case {
        int peaks;
        float rightPeak, leftPeak, rightShoreEnd, seam;
    };
    constexpr Case cases[] = {
        {1, -4047.35f, -4017.15f, 125.98f, -0.443f},
        {2, -8070.37f, -7908.30f, 269.34f, 1.856f},
        {3, -12093.39f, -11799.43f, 412.68f, 1.857f},
        {4, -16116.39f, -15690.59f, 556.06f, 1.857f},
    };
    for (auto c : cases) {
        Build(c.peaks, c.peaks);
        SCOPED_TRACE(c.peaks);
        // Each step of the setting raises the right peak by about 4023.02 (-4047.35 to -8070.37)
        // and the left peak by about 3891.15. So the two sides are not mirror images.
        EXPECT_NEAR(YT[2639], c.rightPeak, 0.01);
        EXPECT_NEAR(YT[18579], c.leftPeak, 0.01);
        EXPECT_NEAR(YT[5279], c.rightShoreEnd, 0.01);
        EXPECT_NEAR(YT[21119], c.seam, 0.01);
        // The peaks are the highest columns of their hills.
        EXPECT_EQ(std::min_element(YT.begin() + 495, YT.begin() + 5180) - YT.begin(), 2639);
        EXPECT_EQ(std::min_element(YT.begin() + 15940, YT.begin() + 20955) - YT.begin(), 18579);
        // Landmarks that no peak setting moves.
        EXPECT_NEAR(YT[494], -24.328f, 0.01);
        EXPECT_NEAR(YT[15840], 99.329f, 0.01);
        EXPECT_NEAR(YT[15939], -111.830f, 0.01);
        // Right hills down to 11..32 ft at their foot, left hills to 5..25 ft.
        EXPECT_GT(YT[5179], -4 * 32.0f);
        EXPECT_LT(YT[5179], -4 * 11.0f);
        EXPECT_GT(YT[20954], -4 * 26.0f);
        EXPECT_LT(YT[20954], -4 * 4.0f);
    }
}

// The expected values are hex float literals compared with EXPECT_EQ, so every bit of the
// single-precision result must match, not just a tolerance.
TEST_F(Terrain, HeightsCarryTheirSinglePrecisionRounding) {
    // Each step is worked out in double and stored in single before it is
    // scaled and summed, with 0.1, 1.355, 1.21, 1.32, 0.02 and 0.081 taking
    // part as singles. A slip in any of these shifts these heights by a few
    // millionths up to a few thousandths of a quarter-foot.
    struct Case {
        int left, right, column;
        float height;
    };
    constexpr Case built[] = {
        {1, 1, 494, -0x1.854094p+4f},    {1, 1, 5179, -0x1.665feep+5f},
        {1, 1, 5279, 0x1.f7ecp+6f},      {1, 1, 20954, -0x1.9761b8p+6f},
        {1, 1, 21119, -0x1.c5ed4p-2f},   {4, 4, 2639, -0x1.f7a32p+13f},
        {4, 4, 5279, 0x1.1607b2p+9f},    {4, 4, 18579, -0x1.ea54b8p+13f},
        {4, 4, 20954, -0x1.30a7d2p+4f},  {4, 4, 21119, 0x1.db6d02p+0f},
        {2, 3, 2639, -0x1.79eb1ap+13f},  {2, 3, 5179, -0x1.90663p+6f},
        {2, 3, 18579, -0x1.ee44dap+12f}, {2, 3, 21119, 0x1.db182ap+0f},
        {1, 1, 10670, -0x1.01ff6cp+8f},  {3, 1, 15939, -0x1.bf52p+6f},
    };
    for (auto c : built) {
        Build(c.left, c.right);
        EXPECT_EQ(YT[c.column], c.height)
            << "peaks " << c.left << "/" << c.right << " column " << c.column;
    }

    struct Patched {
        Byte group;
        int column;
        float height;
    };
    // The patches run one after another on a single build, so the group 2 rows see the island that
    // group 1 left. Group 2 puts -0x1.01ff6cp+8f at 10668, the same value the plain build has at
    // 10670: the deck profile sits two columns to the left.
    constexpr Patched patched[] = {
        {1, 10477, 0x1.23dc6ep+8f},  {1, 10478, 0x1.2cce0cp+6f},  {1, 10559, -0x1.0c05e4p+5f},
        {1, 10947, 0x1.8b98b0p-1f},  {1, 11000, 0x1.b10c6ep+6f},  {2, 10561, -0x1.de3646p+7f},
        {2, 10569, -0x1.f0c644p+7f}, {2, 10668, -0x1.01ff6cp+8f},
    };
    Build(1, 1);
    for (auto c : patched) {
        AtollPatch(c.group);
        EXPECT_EQ(YT[c.column], c.height) << "group " << int(c.group) << " column " << c.column;
    }
}

TEST_F(Terrain, EachSideFollowsItsOwnPeakSetting) {
    Build(1, 4);
    EXPECT_NEAR(YT[2639], -16116.39f, 0.01);
    EXPECT_NEAR(YT[18579], -4017.15f, 0.01);
    EXPECT_NEAR(YT[21119], -0.443f, 0.01);
    Build(4, 1);
    EXPECT_NEAR(YT[2639], -4047.35f, 0.01);
    EXPECT_NEAR(YT[18579], -15690.59f, 0.01);
}

TEST_F(Terrain, RunwayIsLevelWithMarkersAtBothEnds) {
    for (int peaks = 1; peaks <= 4; ++peaks) {
        // Pairing peaks with 5 - peaks covers every setting on each side (1/4, 2/3, 3/2, 4/1), so
        // no setting can move the runway.
        Build(peaks, 5 - peaks);
        for (int c = 0; c <= 329; ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(YT[c], 0.0f);
            EXPECT_EQ(RT[c], 0.0f);
            // Markers sit on even columns only: code 1 on 4..12 and code 2 on 318..326. Every
            // other runway column carries code 0.
            const bool left = c >= 4 && c <= 12 && c % 2 == 0;
            const bool right = c >= 318 && c <= 326 && c % 2 == 0;
            EXPECT_EQ(CT[c], left ? 1 : right ? 2 : 0);
            EXPECT_EQ(CB[c], (std::array<Byte, 3>{80, 80, 20}));
        }
    }
}

TEST_F(Terrain, SurfaceCodesAndColoursBySegment) {
    Build(2, 3);
    struct Case {
        int first, last;
        Byte code;
        bool hill;  // green underground, else bare ground's olive
    };
    // Code 3 covers the flat or shore runs next to the hills, and code 4 covers the hill spans.
    // Together they bracket the sea from 5280 to 15839.
    constexpr Case cases[] = {
        {330, 494, 3, false},     {495, 5179, 4, true},    {5180, 5279, 3, false},
        {15840, 15939, 3, false}, {15940, 20954, 4, true}, {20955, 21119, 3, false},
    };
    for (auto c : cases) {
        for (int col = c.first; col <= c.last; ++col) {
            ASSERT_EQ(CT[col], c.code) << col;
            if (c.hill) {
                ASSERT_EQ(CB[col][0], 20) << col;
                ASSERT_EQ(CB[col][2], 20) << col;
            } else {
                ASSERT_EQ(CB[col], (std::array<Byte, 3>{80, 80, 20})) << col;
            }
        }
    }
}

TEST_F(Terrain, GreenComponentsOfTheHills) {
    // 60 + 6 Sin(4290) lies just below 57; the falling hills start from it.
    struct Range {
        int first, last, low, high;
    };
    constexpr Range ranges[] = {
        {495, 2639, 54, 66}, {2640, 5179, 48, 63}, {15940, 18579, 56, 70}, {18580, 20954, 51, 61}};
    for (int peaks = 1; peaks <= 4; ++peaks) {
        Build(peaks, peaks);
        EXPECT_EQ(CB[2639][1], 56);
        EXPECT_EQ(CB[5179][1], 63);
        EXPECT_EQ(CB[18579][1], 56);
        for (auto r : ranges) {
            // The lambda compares only the green component (index 1), so lo and hi are the columns
            // with the least and the most green in the range.
            const auto [lo, hi] = std::minmax_element(CB.begin() + r.first, CB.begin() + r.last + 1,
                                                      [](auto& a, auto& b) { return a[1] < b[1]; });
            EXPECT_EQ((*lo)[1], r.low) << r.first;
            EXPECT_EQ((*hi)[1], r.high) << r.first;
        }
    }
}

TEST_F(Terrain, OpenSeaAndSpareColumns) {
    // Colours the builder must not touch: the open sea's and the spares'.
    for (int c = 21120; c < TerrainColumns; ++c) CB[c] = {9, 9, 9};
    Build(3, 2);
    for (int c = 5280; c <= 15839; ++c) {
        // Columns 10560..10670 hold the builder's own deck (checked in BuilderDeckBeforeThePatch),
        // so they are not open sea.
        if (c >= 10560 && c <= 10670) continue;  // the builder's deck
        ASSERT_EQ(YT[c], 300.0f) << c;
        ASSERT_EQ(RT[c], 0.0f) << c;
        ASSERT_EQ(CT[c], 0) << c;
        ASSERT_EQ(CB[c][0], 0) << c;
    }
    for (int c = 21120; c < TerrainColumns; ++c) {
        ASSERT_EQ(YT[c], 0.0f) << c;
        ASSERT_EQ(RT[c], 0.0f) << c;
        ASSERT_EQ(CT[c], 0) << c;
        ASSERT_EQ(CB[c], (std::array<Byte, 3>{9, 9, 9})) << c;
    }
}

TEST_F(Terrain, SlopeIsTheAngleOfTheStep) {
    Build(2, 2);
    // RT is ATan(step / 32) with positive = ground falling to the right.
    for (int c : {331, 1000, 3000, 5200, 16000, 19000, 21000}) {
        const float step = YT[c] - YT[c - 1];
        // 0.03125 is 1/32 and 57.2957... converts radians to degrees. A step of 32 between
        // neighbouring columns gives atan(1), which is 45 degrees.
        EXPECT_NEAR(RT[c], std::atan(step * 0.03125) * 57.29577951308232, 1e-3) << c;
    }
    // Rising ground has smaller y to the right, so the step is negative and the angle is negative
    // too.
    EXPECT_LT(RT[1000], 0);  // right hills rising to the right
    EXPECT_GT(RT[3000], 0);  // and falling after the peak
}

TEST_F(Terrain, BuilderDeckBeforeThePatch) {
    Build(1, 1);
    EXPECT_NEAR(YT[10560], 254.802f, 0.001);
    EXPECT_NEAR(YT[10561], 213.265f, 0.001);
    EXPECT_EQ(YT[10562], -232.0f);
    EXPECT_NEAR(RT[10562], -17.35f, 0.01);
    EXPECT_NEAR(YT[10563], -239.106f, 0.001);
    EXPECT_NEAR(YT[10670], -258.0f, 0.01);
    EXPECT_EQ(CT[10565], 1);
    EXPECT_EQ(CT[10566], 0);
    EXPECT_EQ(CT[10667], 2);
    EXPECT_EQ(CB[10565][0], 0);
}

// Heights here are compared to 0.01, so these are landmarks of the zone's shape. The exact bits
// are checked in HeightsCarryTheirSinglePrecisionRounding.
TEST_F(Terrain, AtollPatchLandmarks) {
    Build(1, 1);
    struct Case {
        Byte group;
        int column;
        float height;
        Byte code;
    };
    constexpr Case cases[] = {
        {1, 10460, 300, 0},      {1, 10476, 300, 0},      {1, 10477, 291.86f, 3},
        {1, 10478, 75.20f, 3},   {1, 10517, 1.62f, 3},    {1, 10518, -1.09f, 3},
        {1, 10558, -34.65f, 3},  {1, 10559, -33.50f, 3},  {1, 10560, -40, 0},
        {1, 10564, -40, 1},      {1, 10572, -40, 1},      {1, 10573, -40, 0},
        {1, 10878, -40, 2},      {1, 10886, -40, 2},      {1, 10889, -40, 0},
        {1, 10890, -39.5f, 3},   {1, 10946, -2.71f, 3},   {1, 10947, 0.77f, 3},
        {1, 11000, 108.26f, 3},  {2, 10559, 300, 0},      {2, 10560, -232, 0},
        {2, 10561, -239.11f, 0}, {2, 10563, -242.04f, 1}, {2, 10567, -246.62f, 1},
        {2, 10569, -248.39f, 1}, {2, 10571, -249.89f, 0}, {2, 10659, -258.00f, 2},
        {2, 10665, -258.00f, 2}, {2, 10668, -258.00f, 0}, {2, 10669, 300, 0},
        {2, 11000, 300, 0},
    };
    for (Byte group : {1, 2}) {
        // Each group starts from a fresh clear and build, so group 2's results do not include what
        // group 1 wrote in the previous round.
        ClearTerrain();
        Build(1, 1);
        AtollPatch(group);
        for (auto c : cases) {
            if (c.group != group) continue;
            SCOPED_TRACE(testing::Message() << "group " << int(group) << " column " << c.column);
            EXPECT_NEAR(YT[c.column], c.height, 0.01);
            // Group 2 floods columns to 300 but leaves their codes as it found them (the island's
            // codes stay at 10500 in AtollPatchSlopesAndColours). So codes are checked for group 2
            // only where it builds the deck.
            if (c.height != 300 || group == 1) {
                EXPECT_EQ(CT[c.column], c.code);
            }
        }
    }
}

TEST_F(Terrain, AtollPatchSlopesAndColours) {
    Build(2, 2);
    AtollPatch(1);
    EXPECT_NEAR(RT[10477], -14.27f, 0.01);
    EXPECT_EQ(RT[10600], 0.0f);
    EXPECT_EQ(CB[10477], (std::array<Byte, 3>{80, 80, 20}));
    EXPECT_EQ(CB[11000], (std::array<Byte, 3>{80, 80, 20}));
    EXPECT_EQ(CB[10476][0], 0);  // the sea before the shore keeps its colour
    // The right shore's step grows by 1.5 from column 10941 on.
    const double ripple40 = 2 * std::sin(64.0 * 10940 * 0.017453292519943295) + 0.5;
    const double ripple41 = 2 * std::sin(64.0 * 10941 * 0.017453292519943295) + 2.0;
    EXPECT_NEAR(YT[10940] - YT[10939], ripple40, 1e-3);
    EXPECT_NEAR(YT[10941] - YT[10940], ripple41, 1e-3);

    AtollPatch(2);
    EXPECT_NEAR(RT[10560], -17.35f, 0.01);
    EXPECT_EQ(CB[10560], (std::array<Byte, 3>{0, 0, 0}));
    EXPECT_EQ(CB[10600], (std::array<Byte, 3>{0, 0, 0}));
    // The island's shore codes and colour stay under the sea around the deck.
    EXPECT_EQ(YT[10500], 300.0f);
    EXPECT_EQ(RT[10500], 0.0f);
    EXPECT_EQ(CT[10500], 3);
    EXPECT_EQ(CB[10500], (std::array<Byte, 3>{80, 80, 20}));
    EXPECT_EQ(CT[10878], 2);
    EXPECT_EQ(YT[10878], 300.0f);
}

TEST_F(Terrain, AtollPatchDependsOnTheGroupAlone) {
    Build(3, 1);
    const Snapshot built = Snapshot::Take();

    // Group 3 must give exactly what group 2 gives, and repeating a patch must change nothing.
    AtollPatch(2);
    const Snapshot carrier = Snapshot::Take();
    AtollPatch(3);
    EXPECT_TRUE(Snapshot::Take() == carrier) << "groups 2 and 3 differ";
    AtollPatch(3);
    EXPECT_TRUE(Snapshot::Take() == carrier) << "a second patch changed the zone";

    // Only the zone changes, and its ends are written.
    for (int c = 0; c < TerrainColumns; ++c) {
        const bool inZone = c >= 10460 && c <= 11000;
        if (!inZone) {
            ASSERT_EQ(carrier.yt[c], built.yt[c]) << c;
            ASSERT_EQ(carrier.ct[c], built.ct[c]) << c;
        }
    }
    EXPECT_EQ(YT[10460], 300.0f);
    EXPECT_EQ(YT[11000], 300.0f);

    // The island run starts from a fresh clear and rebuild. Then, if group 1 after group 2 matches
    // group 1 alone, the island rewrites everything the deck left in the zone.
    ClearTerrain();
    Build(3, 1);
    AtollPatch(1);
    const Snapshot island = Snapshot::Take();
    AtollPatch(2);
    AtollPatch(1);
    EXPECT_TRUE(Snapshot::Take() == island)
        << "island after the deck differs from the island alone";
}

TEST_F(Terrain, RebuildKeepsThePatchedCodesUnderTheSea) {
    Build(1, 1);
    AtollPatch(1);
    // The second build's sea keeps the codes and colour that the island patch left under it,
    // because the builder does not write them there.
    Build(2, 2);
    EXPECT_EQ(YT[10500], 300.0f);
    EXPECT_EQ(CT[10500], 3);
    EXPECT_EQ(CB[10500], (std::array<Byte, 3>{80, 80, 20}));
    // The builder's deck writes its codes over the island's runway codes.
    EXPECT_EQ(CT[10564], 0);
    EXPECT_EQ(CT[10565], 1);
}
