/*
 * Checks that PeakHeightText writes a height level n as n thousand feet.
 */
#include "frontend/peaks.h"

#include <gtest/gtest.h>

namespace {

TEST(PeakHeights, HeightTextIsThousandsOfFeet) {
    EXPECT_EQ(PeakHeightText(1), "1000 feet");
    EXPECT_EQ(PeakHeightText(4), "4000 feet");
    EXPECT_EQ(PeakHeightText(6), "6000 feet");
}

}  // namespace
