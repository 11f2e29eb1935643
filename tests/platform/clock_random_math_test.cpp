/*
 * Checks that clock differences survive int wrap-around, that a scripted clock source can stand in
 * for the system one, that integer and real random draws stay in range and repeat for a seed, and
 * that the degree-based trigonometry and Int truncation give the expected values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/bmath.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

TEST(Clock, DifferencesSurviveWrapAround) {
    struct Case {
        int earlier, later, want;
    };
    // Wrap case: from INT_MAX - 5 it is 5 steps to INT_MAX, one more to INT_MIN, then 10 to
    // INT_MIN + 10, so 16 in all.
    const Case cases[] = {
        {1000, 1016, 16}, {INT_MAX - 5, INT_MIN + 10, 16}, {-20, 4, 24}, {-1, 0, 1}, {500, 500, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MilliSecsBetween(c.earlier, c.later), c.want) << c.earlier << " -> " << c.later;
    }
}

class ScriptedClock final : public ClockSource {
  public:
    int now = INT_MAX - 3;
    int MilliSecs() override { return now; }
    // The sum is done in unsigned so that passing INT_MAX wraps instead of overflowing a signed
    // int; starting at INT_MAX - 3, Delay(10) crosses the wrap.
    void Delay(int ms) override { now = static_cast<int>(static_cast<unsigned>(now) + ms); }
};

TEST(Clock, ScriptedClockReplacesTheSystemOne) {
    SetClockSource(std::make_unique<ScriptedClock>());
    const int before = MilliSecs();
    Delay(10);
    EXPECT_EQ(MilliSecsBetween(before, MilliSecs()), 10);
    // With the source cleared, a real delay of 20 ms is expected to last at least that long.
    SetClockSource(nullptr);
    const int start = MilliSecs();
    Delay(20);
    EXPECT_GE(MilliSecsBetween(start, MilliSecs()), 20);
}

TEST(Random, RandIncludesBothEndsAndNothingElse) {
    struct Case {
        int a, b;
    };
    // {3, -1} gives the bounds in reverse order and {5, 5} a single value; lo and hi are taken
    // with min and max, so either order is checked.
    const Case cases[] = {{-2, 2}, {1, 9}, {2, 3}, {5, 5}, {3, -1}};
    SeedRnd(1234);
    for (const auto& c : cases) {
        const int lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Rand(c.a, c.b);
            ASSERT_GE(v, lo) << c.a << ".." << c.b;
            ASSERT_LE(v, hi) << c.a << ".." << c.b;
            seen.insert(v);
        }
        // Every value in the span must appear in 2000 draws, e.g. -2..2 yields all 5.
        EXPECT_EQ(static_cast<int>(seen.size()), hi - lo + 1) << c.a << ".." << c.b;
    }
    for (int i = 0; i < 1000; ++i) {
        const int v = Rand(INT_MIN, INT_MAX);  // the widest span must not overflow
        (void)v;
        // The one-argument form draws from 1 to its argument.
        const int one = Rand(4);
        ASSERT_TRUE(one >= 1 && one <= 4);
    }
}

TEST(Random, RndStaysInItsHalfOpenRange) {
    SeedRnd(99);
    double lowest = 10, highest = 0;
    for (int i = 0; i < 5000; ++i) {
        const double v = Rnd(0.5, 2.5);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        ASSERT_LT(Rnd(0.875), 0.875);
    }
    EXPECT_GE(lowest, 0.5);
    // After 5000 draws the extremes come within 0.01 of both ends, while the upper end itself is
    // never reached.
    EXPECT_LT(lowest, 0.51);
    EXPECT_LT(highest, 2.5);
    EXPECT_GT(highest, 2.49);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    auto draw = [](int seed) {
        SeedRnd(seed);
        std::vector<double> v;
        for (int i = 0; i < 8; ++i) v.push_back(Rand(-7500, 7500) + Rnd());
        return v;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(Maths, DegreesAndTruncation) {
    EXPECT_NEAR(Sin(30), 0.5, 1e-12);
    EXPECT_NEAR(Cos(60), 0.5, 1e-12);
    EXPECT_NEAR(Tan(45), 1.0, 1e-12);
    EXPECT_NEAR(ATan(1), 45.0, 1e-12);
    struct Atan2Case {
        double y, x, want;
    };
    // Angles come back in degrees, with (0, -1) giving +180 rather than -180.
    const Atan2Case angles[] = {
        {1, 1, 45}, {1, -1, 135}, {-1, -1, -135}, {0, -1, 180}, {-1, 0, -90}};
    for (const auto& c : angles) EXPECT_NEAR(ATan2(c.y, c.x), c.want, 1e-12) << c.y << "," << c.x;

    struct IntCase {
        double v;
        int want;
    };
    // Int truncates toward zero: -2.7 gives -2 and -0.5 gives 0.
    const IntCase ints[] = {{2.7, 2},   {-2.7, -2},   {-0.5, 0},
                            {0.999, 0}, {-45.0, -45}, {17.9999, 17}};
    for (const auto& c : ints) EXPECT_EQ(Int(c.v), c.want) << c.v;
}

}  // namespace
