#include "platform/texture_atlas.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/image.h"

namespace {

bool Overlap(const AtlasPage::Rect& a, const AtlasPage::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(AtlasPage, PlacesRectanglesApartAndInsideThePage) {
    AtlasPage page(512);
    std::vector<AtlasPage::Rect> taken;
    // Mixed sizes as the flight's pictures come: bars, blocks, columns.
    const int sizes[][2] = {{36, 14},   {34, 66}, {34, 258}, {36, 14}, {100, 30},
                            {130, 130}, {36, 14}, {10, 10},  {34, 66}, {60, 60}};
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

namespace {

Pixmap Pixels(int width, int height) {
    Pixmap p;
    p.width = width;
    p.height = height;
    p.pixels.assign(static_cast<std::size_t>(p.Pitch()) * height, 255);
    return p;
}

TEST(AtlasLayout, AFramesPlaceHoldsUntilItsPixelsChangeAndThenGoesToTheSameSize) {
    AtlasLayout layout;
    Pixmap a = Pixels(34, 12), b = Pixels(34, 12);
    layout.Place(a, FILTEREDIMAGE);
    layout.Place(b, FILTEREDIMAGE);
    const AtlasSlot first = *layout.Find(a);
    EXPECT_EQ(first.rect.width, 36);  // a pixel of border all round
    EXPECT_EQ(first.rect.height, 14);
    EXPECT_FALSE(Overlap(first.rect, layout.Find(b)->rect));
    // New pixels of the same size, as a grab gives: the same place again.
    layout.Place(a, FILTEREDIMAGE);
    EXPECT_EQ(layout.Find(a)->rect.x, first.rect.x);
    EXPECT_EQ(layout.Find(a)->rect.y, first.rect.y);
    EXPECT_TRUE(layout.Find(a)->reused);
    layout.Release(a);
    EXPECT_EQ(layout.Find(a), nullptr);
    EXPECT_NE(layout.Find(b), nullptr);
}

TEST(AtlasLayout, MipmappedOrTooLargeFramesGetNoPlaceAndEachFilteringHasItsOwnPages) {
    AtlasLayout layout;
    Pixmap mipmapped = Pixels(8, 8), wide = Pixels(2047, 4), filtered = Pixels(8, 8),
           nearest = Pixels(8, 8), fits = Pixels(2046, 4);
    layout.Place(mipmapped, FILTEREDIMAGE | MIPMAPPEDIMAGE);
    layout.Place(wide, FILTEREDIMAGE);
    layout.Place(filtered, MASKEDIMAGE | FILTEREDIMAGE);
    layout.Place(nearest, MASKEDIMAGE);
    layout.Place(fits, FILTEREDIMAGE);
    EXPECT_EQ(layout.Find(mipmapped), nullptr);
    EXPECT_EQ(layout.Find(wide), nullptr);
    ASSERT_NE(layout.Find(filtered), nullptr);
    ASSERT_NE(layout.Find(nearest), nullptr);
    ASSERT_NE(layout.Find(fits), nullptr);
    const int f = layout.Find(filtered)->page, n = layout.Find(nearest)->page;
    EXPECT_NE(f, n);
    EXPECT_EQ(layout.PageFiltering(f), FILTEREDIMAGE);
    EXPECT_EQ(layout.PageFiltering(n), 0);
    EXPECT_EQ(layout.Find(fits)->page, f);
}

}  // namespace
