#include "platform/texture_atlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool Overlap(const AtlasPage::Rect& a, const AtlasPage::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(AtlasPage, PlacesRectanglesApartAndInsideThePage) {
    AtlasPage page(512);
    std::vector<AtlasPage::Rect> taken;
    // Mixed sizes as the flight's pictures come: bars, blocks, columns.
    const int sizes[][2] = {{36, 14}, {34, 66}, {34, 258}, {36, 14}, {100, 30},
                            {130, 130}, {36, 14}, {10, 10}, {34, 66}, {60, 60}};
    for (const auto& s : sizes) {
        const auto r = page.Take(s[0], s[1]);
        ASSERT_TRUE(r) << s[0] << "x" << s[1];
        EXPECT_GE(r->x, 0);
        EXPECT_GE(r->y, 0);
        EXPECT_LE(r->x + r->width, 512);
        EXPECT_LE(r->y + r->height, 512);
        for (const auto& t : taken) EXPECT_FALSE(Overlap(*r, t));
        taken.push_back(*r);
    }
    EXPECT_EQ(page.Live(), 10);
}

TEST(AtlasPage, TooLargeOrFullGivesNothing) {
    AtlasPage page(64);
    EXPECT_FALSE(page.Take(65, 1));
    EXPECT_FALSE(page.Take(1, 65));
    EXPECT_FALSE(page.Take(0, 4));
    ASSERT_TRUE(page.Take(64, 40));
    ASSERT_TRUE(page.Take(64, 24));
    EXPECT_FALSE(page.Take(1, 1));
    EXPECT_EQ(page.Live(), 2);
}

TEST(AtlasPage, AFreedPlaceServesTheSameSizeAgain) {
    AtlasPage page(64);
    bool reused = true;
    const auto a = page.Take(30, 20, &reused);
    EXPECT_FALSE(reused);
    const auto b = page.Take(30, 20);
    ASSERT_TRUE(a && b);
    page.Give(*a);
    // A re-grabbed frame of the same size takes the freed place, not new room.
    const auto again = page.Take(30, 20, &reused);
    ASSERT_TRUE(again);
    EXPECT_TRUE(reused);
    EXPECT_EQ(again->x, a->x);
    EXPECT_EQ(again->y, a->y);
    EXPECT_EQ(page.Live(), 2);
}

TEST(AtlasPage, AnEmptiedPageHoldsAWholePageAgain) {
    AtlasPage page(64);
    const auto a = page.Take(30, 20);
    const auto b = page.Take(20, 40);
    ASSERT_TRUE(a && b);
    page.Give(*a);
    page.Give(*b);
    EXPECT_EQ(page.Live(), 0);
    const auto whole = page.Take(64, 64);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->x, 0);
    EXPECT_EQ(whole->y, 0);
}

}  // namespace
