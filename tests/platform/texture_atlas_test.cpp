#include "platform/texture_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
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

TEST(AtlasLayout, AFreedPlaceServesTheNextFrameOfTheSameSize) {
    AtlasLayout layout;
    Pixmap a, b, c;
    layout.Place(a, 34, 12, FILTEREDIMAGE);
    layout.Place(b, 34, 12, FILTEREDIMAGE);
    const AtlasSlot first = *layout.Find(a);
    EXPECT_EQ(first.rect.width, 36);  // a pixel of border all round
    EXPECT_EQ(first.rect.height, 14);
    EXPECT_FALSE(first.filled);
    EXPECT_FALSE(Overlap(first.rect, layout.Find(b)->rect));
    layout.MarkFilled(a);
    EXPECT_TRUE(layout.Find(a)->filled);
    layout.Release(a);
    EXPECT_EQ(layout.Find(a), nullptr);
    EXPECT_NE(layout.Find(b), nullptr);
    layout.Place(c, 34, 12, FILTEREDIMAGE);
    EXPECT_EQ(layout.Find(c)->rect.x, first.rect.x);
    EXPECT_EQ(layout.Find(c)->rect.y, first.rect.y);
    // Its old pixels may still be in a context's page.
    EXPECT_TRUE(layout.Find(c)->filled);
}

// The flight's work images are made empty before any picture is loaded and
// filled at every entry into flight, after all of them: they must still lie
// in one page, so the terrain strip draws as one batch.
TEST(AtlasLayout, ImagesMadeTogetherLieTogetherWhateverIsFilledInBetween) {
    auto surface = CreateImage(34, 12, 6, MASKEDIMAGE | FILTEREDIMAGE);
    auto waves = CreateImage(32, 64, 1, MASKEDIMAGE | FILTEREDIMAGE);
    auto under = CreateImage(32, 1440, 1, MASKEDIMAGE | FILTEREDIMAGE);
    std::vector<std::unique_ptr<TImage>> pictures;
    for (int i = 0; i < 40; ++i) {
        pictures.push_back(CreateImage(700, 500, 1, MASKEDIMAGE | FILTEREDIMAGE));
        pictures.back()->SetPixels(0, Pixels(700, 500));
    }
    const AtlasLayout& layout = TheAtlasLayout();
    const AtlasSlot made = *layout.Find(under->Pixels(0));
    for (int f = 0; f < 6; ++f) surface->SetPixels(f, Pixels(34, 12));
    waves->SetPixels(0, Pixels(32, 64));
    under->SetPixels(0, Pixels(32, 1440));
    // Filling a frame leaves it where it was made.
    EXPECT_EQ(layout.Find(under->Pixels(0))->rect.y, made.rect.y);
    const int page = layout.Find(surface->Pixels(0))->page;
    for (int f = 1; f < 6; ++f) EXPECT_EQ(layout.Find(surface->Pixels(f))->page, page);
    EXPECT_EQ(layout.Find(waves->Pixels(0))->page, page);
    EXPECT_EQ(layout.Find(under->Pixels(0))->page, page);
}

// A cloud is drawn as its four frames side by side: split over two pages it
// would take two batches, every cloud.
TEST(AtlasLayout, TheFramesOfOneImageShareAPageWhereTheyFitTogether) {
    AtlasLayout layout;
    Pixmap big, small;
    // 260 rows are left: one shelf, room for two of the frames below.
    layout.Place(big, 2046, 1786, FILTEREDIMAGE);
    Pixmap frames[4];
    const Pixmap* four[] = {&frames[0], &frames[1], &frames[2], &frames[3]};
    layout.PlaceTogether(four, 1022, 256, FILTEREDIMAGE);
    const int page = layout.Find(frames[0])->page;
    EXPECT_NE(page, layout.Find(big)->page);
    for (const Pixmap& f : frames) EXPECT_EQ(layout.Find(f)->page, page);
    for (int i = 1; i < 4; ++i) {
        EXPECT_FALSE(Overlap(layout.Find(frames[0])->rect, layout.Find(frames[i])->rect));
    }
    // The first page's room was not spent on the trial.
    layout.Place(small, 1022, 256, FILTEREDIMAGE);
    EXPECT_EQ(layout.Find(small)->page, layout.Find(big)->page);

    // More than a page holds: each frame still gets a place.
    Pixmap many[5];
    const Pixmap* five[] = {&many[0], &many[1], &many[2], &many[3], &many[4]};
    layout.PlaceTogether(five, 1022, 1022, 0);
    for (const Pixmap& f : many) EXPECT_NE(layout.Find(f), nullptr);
}

// A 2 x 2 picture cell of a 4 x 4 picture whose pixels tell where they lie:
// red ten times the picture column, green ten times the picture row.
Pixmap Cell(int column, int row) {
    Pixmap p = Pixels(2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            std::uint8_t* px = p.Row(y) + x * 4;
            px[0] = static_cast<std::uint8_t>(10 * (2 * column + x));
            px[1] = static_cast<std::uint8_t>(10 * (2 * row + y));
        }
    }
    return p;
}

// Frames drawn side by side are filtered across each joint with the next
// frame's pixels, as the whole picture would be; only the picture's own edges
// repeat, as a texture of its own clamps them.
TEST(AtlasLayout, AJoinedFramesGutterHoldsItsNeighboursEdges) {
    AtlasLayout layout;
    const Pixmap cells[2][2] = {{Cell(0, 0), Cell(1, 0)}, {Cell(0, 1), Cell(1, 1)}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            FrameNeighbours around;
            if (column == 1) around.left = &cells[row][0];
            if (column == 0) around.right = &cells[row][1];
            if (row == 1) around.above = &cells[0][column];
            if (row == 0) around.below = &cells[1][column];
            layout.Join(cells[row][column], around);
        }
    }
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const Pixmap g = layout.WithGutter(cells[row][column]);
            ASSERT_EQ(g.width, 4);
            ASSERT_EQ(g.height, 4);
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 4; ++x) {
                    const int pictureX = std::clamp(2 * column + x - 1, 0, 3);
                    const int pictureY = std::clamp(2 * row + y - 1, 0, 3);
                    const std::uint8_t* px = g.Row(y) + x * 4;
                    EXPECT_EQ(px[0], 10 * pictureX) << column << row << " at " << x << "," << y;
                    EXPECT_EQ(px[1], 10 * pictureY) << column << row << " at " << x << "," << y;
                }
            }
        }
    }
    // Released, a frame is drawn alone again: its own edges repeat.
    layout.Release(cells[0][0]);
    EXPECT_FALSE(layout.Joined(cells[0][0]));
    const Pixmap alone = layout.WithGutter(cells[0][0]);
    EXPECT_EQ(alone.Row(1)[3 * 4], 10);
    EXPECT_EQ(alone.Row(3)[1 * 4 + 1], 10);
}

// Neither a frame never joined nor a neighbour of another size lends its
// pixels: the frame's own edge repeats.
TEST(AtlasLayout, AFrameDrawnAloneRepeatsItsOwnEdges) {
    AtlasLayout layout;
    const Pixmap frame = Cell(0, 0);
    Pixmap wider = Pixels(3, 2);
    layout.Join(frame, {nullptr, &wider, nullptr, nullptr});
    const Pixmap apart = Cell(0, 0);
    for (const Pixmap* p : {&frame, &apart}) {
        const Pixmap g = layout.WithGutter(*p);
        for (int y = 0; y < 4; ++y) {
            EXPECT_EQ(g.Row(y)[0], 0);
            EXPECT_EQ(g.Row(y)[3 * 4], 10);
        }
        EXPECT_EQ(g.Row(0)[2 * 4 + 1], 0);
        EXPECT_EQ(g.Row(3)[2 * 4 + 1], 10);
    }
}

TEST(AtlasLayout, MipmappedOrTooLargeFramesGetNoPlaceAndEachFilteringHasItsOwnPages) {
    AtlasLayout layout;
    Pixmap mipmapped, wide, filtered, nearest, fits;
    layout.Place(mipmapped, 8, 8, FILTEREDIMAGE | MIPMAPPEDIMAGE);
    layout.Place(wide, 2047, 4, FILTEREDIMAGE);
    layout.Place(filtered, 8, 8, MASKEDIMAGE | FILTEREDIMAGE);
    layout.Place(nearest, 8, 8, MASKEDIMAGE);
    layout.Place(fits, 2046, 4, FILTEREDIMAGE);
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
