/*
 * Checks the start values of the global game state, the row-by-row layout of its two-dimensional
 * arrays, the eight-bit wrap of Byte fields, the sine and cosine tables made by BuildTables, and
 * the mode arrays made by CreateModeArrays. Tests that change a Byte field save it first and write
 * it back, and the mode-array test ends by calling CreateModeArrays(0), since the tests only hold
 * if each one sees start values.
 */
#include "core/state.h"

#include <gtest/gtest.h>

#include <cmath>

// Each test here reads start values, so none of them may write state they do
// not restore.

TEST(State, ScalarsStartWithTheirListedValues) {
    // D turns a field of any numeric type into a double, so a single table can hold all the
    // scalars.
    const auto D = [](auto field) { return static_cast<double>(field); };
    struct Case {
        const char* name;
        double value;
        double want;
    };
    const Case cases[] = {
        {"GG", D(GG), 0.5},
        {"START", D(START), 1},
        {"OPTS", D(OPTS), 1},
        {"SCRON", D(SCRON), 1},
        {"STkey", D(STkey), 11},
        {"OPkey", D(OPkey), 0},
        {"Gdepth", D(Gdepth), 32},
        {"PW0", D(PW0), 100},
        {"PT0", D(PT0), 100},
        {"PB0", D(PB0), 100},
        {"PE0", D(PE0), 100},
        {"WINGS", D(WINGS), 1},
        {"Xtail", D(Xtail), -121.5},
        {"SLOPEL", D(SLOPEL), 1},
        {"SLOPER", D(SLOPER), 1},
        {"Kkeyrp", D(Kkeyrp), 4},
        {"Kmouse", D(Kmouse), 4},
        {"Kscrol", D(Kscrol), 4},
        {"PLANS", D(PLANS), 0},
        {"SCORE", D(SCORE), 0},
        {"WINDS", D(WINDS), 0},
        {"TT", D(TT), 0},
        {"GW", D(GW), 0},
        {"GH", D(GH), 0},
        {"GG_4", D(GG_4), 0},
        {"BRICKS", D(BRICKS), 0},
        {"RBmax", D(RBmax), 0},
        {"NSP", D(NSP), 0},
        {"CRASH", D(CRASH), 0},
    };
    // The field's name is streamed so a failure points to it.
    for (const auto& c : cases) EXPECT_EQ(c.value, c.want) << c.name;

    EXPECT_TRUE(Path.empty());
    EXPECT_EQ(Name, "BZprefs1A");
    EXPECT_TRUE(ScoreMSG.empty());
    EXPECT_TRUE(ScoreTMP.empty());
    EXPECT_TRUE(Check.empty());
    EXPECT_EQ(File, nullptr);
}

TEST(State, ArraysStartZeroedExceptTheBodyColourAndPolygons) {
    // Only the first four entries and the last element of the larger arrays are checked, as
    // samples of a zeroed whole.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(XX[i], 0.0f);
        EXPECT_EQ(YHTS[i], 0);
        EXPECT_EQ(Nbul[i], 0);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(Rbul[i][s], 0);
    }
    EXPECT_EQ(XO[4], 0.0f);
    EXPECT_EQ(YT[TerrainColumns - 1], 0.0f);
    EXPECT_EQ(CB[TerrainColumns - 1][2], 0);
    EXPECT_EQ(XSM[63][4], 0.0f);
    EXPECT_EQ(BALON[7], 0);

    EXPECT_EQ(COLB, (std::array<Byte, 3>{2, 2, 255}));
    EXPECT_EQ(Flap, (std::array<float, 8>{-34, 1, 0, 5.25f, 0, -4.25f, -34, 0.5f}));
    // LandR is indexed as row times two plus column, so this reads row 1, column 1.
    EXPECT_EQ(LandR[1 * 2 + 1], -16.0f);
}

TEST(State, TwoDimensionalArraysAreStoredRowByRow) {
    // The three channels of a terrain column lie together, as do the five
    // columns of a smoke slot.
    EXPECT_EQ(&CB[10][2] - &CB[10][0], 2);
    // Each CB row spans three entries, each XSM row five and each Xbul row four, with every row
    // directly after the one before.
    EXPECT_EQ(&CB[11][0] - &CB[10][0], 3);
    EXPECT_EQ(&XSM[1][0] - &XSM[0][0], 5);
    EXPECT_EQ(&Xbul[1][0] - &Xbul[0][0], 4);
}

TEST(State, ByteFieldsKeepTheLowEightBits) {
    const Byte saved = ContD;
    struct Case {
        int stored;
        int want;
    };
    // Storing keeps the value modulo 256: 256 gives 0, -1 gives 255, 257 gives 1 and -256 gives 0.
    constexpr Case cases[] = {{256, 0}, {-1, 255}, {255, 255}, {257, 1}, {-256, 0}};
    for (auto c : cases) {
        ContD = static_cast<Byte>(c.stored);
        EXPECT_EQ(ContD, c.want) << c.stored;
    }
    ContD = saved;

    const Byte savedHits = HITS[2];
    // The expectations assume HITS[2] starts at zero: the subtraction runs in int and gives -1,
    // which the cast wraps to 255, and the increment then wraps 255 back to 0.
    HITS[2] = static_cast<Byte>(HITS[2] - 1);
    EXPECT_EQ(HITS[2], 255);
    ++HITS[2];
    EXPECT_EQ(HITS[2], 0);
    HITS[2] = savedHits;
}

TEST(Tables, SineAndCosineOfWholeDegrees) {
    BuildTables();
    struct Case {
        const std::array<double, 360>& table;
        int degree;
        double want;
    };
    // The entries are the exact results of sine and cosine in radians, so SinT[180] is a tiny
    // nonzero value rather than 0, because pi itself is not exact.
    const Case cases[] = {
        {SinT, 0, 0.0},
        {CosT, 0, 1.0},
        {SinT, 90, 1.0},
        {CosT, 180, -1.0},
        {SinT, 270, -1.0},
        {SinT, 180, 1.2246467991473532e-16},
        {CosT, 90, 6.123233995736766e-17},
        {SinT, 30, 0.49999999999999994},
    };
    for (const auto& c : cases) EXPECT_EQ(c.table[c.degree], c.want) << c.degree;

    for (int i = 0; i < 360; ++i) {
        EXPECT_NEAR(SinT[i] * SinT[i] + CosT[i] * CosT[i], 1.0, 1e-15) << i;
    }
    // SinT[359] equals the sine of minus one degree, which confirms that index i holds i degrees.
    EXPECT_NEAR(SinT[359], -std::sin(M_PI / 180.0), 1e-15);
}

TEST(Tables, ModeArraysHoldEveryModeEvenPastAByteOfCount) {
    struct Case {
        int modes;
        int wantNum;
    };
    // NUM keeps only the count modulo 256 while the arrays get the full size: 256 gives 0 and 300
    // gives 300 − 256 = 44.
    constexpr Case cases[] = {{0, 0}, {12, 12}, {255, 255}, {256, 0}, {300, 44}};
    for (auto c : cases) {
        CreateModeArrays(c.modes);
        EXPECT_EQ(NUM, c.wantNum) << c.modes;
        // ASSERT stops the case before the loop below could index past an array of the wrong size.
        ASSERT_EQ(WID.size(), static_cast<std::size_t>(c.modes));
        ASSERT_EQ(HGT.size(), static_cast<std::size_t>(c.modes));
        ASSERT_EQ(DEP.size(), static_cast<std::size_t>(c.modes));
        for (int i = 0; i < c.modes; ++i) EXPECT_EQ(WID[i] | HGT[i] | DEP[i], 0) << i;
    }
    // This returns the mode arrays to size zero, as they start.
    CreateModeArrays(0);
}
