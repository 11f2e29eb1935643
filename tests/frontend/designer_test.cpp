#include "frontend/designer.h"

#include <gtest/gtest.h>

#include <set>

#include "core/state.h"
#include "platform/random.h"

namespace {

// Every whole value of a size slider's range stores the nearest multiple of
// 5; no value of the range lies halfway between two.
TEST(Designer, SizeSlidersSnapToTheNearestMultipleOfFive) {
    for (int value = 65; value <= 135; ++value) {
        const int nearest = (value + 2) / 5 * 5;
        EXPECT_EQ(SnapSize(value), nearest) << value;
    }
    struct Case {
        int value, stored;
    };
    for (Case c : {Case{65, 65}, Case{67, 65}, Case{68, 70}, Case{72, 70}, Case{73, 75},
                   Case{133, 135}, Case{135, 135}}) {
        EXPECT_EQ(SnapSize(c.value), c.stored) << c.value;
    }
}

// A random design always lies within what the sliders and buttons can show,
// reaches both ends of every range over many draws, and draws in a fixed
// order: wings, red, green, blue, then wing, tail, body and engine sizes.
TEST(Designer, RandomDesignsStayInRangeAndDrawInOrder) {
    std::set<int> wings, sizes, colours;
    for (int seed = 0; seed < 2000; ++seed) {
        SeedRnd(seed);
        RandomDesign();
        ASSERT_TRUE(WINGS == 1 || WINGS == 2) << seed;
        wings.insert(WINGS);
        for (Byte c : COLB) {
            ASSERT_GE(c, 1) << seed;
            colours.insert(c);
        }
        for (Byte size : {PW0, PT0, PB0, PE0}) {
            ASSERT_GE(size, 65) << seed;
            ASSERT_LE(size, 135) << seed;
            ASSERT_EQ(size % 5, 0) << seed;
            sizes.insert(size);
        }
    }
    EXPECT_EQ(wings.size(), 2u);
    EXPECT_EQ(sizes.size(), 15u);
    EXPECT_TRUE(colours.count(1) && colours.count(255));

    SeedRnd(77);
    RandomDesign();
    SeedRnd(77);
    EXPECT_EQ(WINGS, Rand(1, 2));
    for (int c = 0; c < 3; ++c) EXPECT_EQ(COLB[c], Rand(1, 255)) << c;
    for (Byte size : {PW0, PT0, PB0, PE0}) EXPECT_EQ(size, 5 * Rand(13, 27));
}

}  // namespace
