/*
 * Unit tests of the collision layers without a display. CollideImage(image, x, y, frame,
 * testLayers, writeLayers, id) returns the ids of outlines in the test layers that the placement
 * overlaps, then writes its own outline into the write layers. ImageCollides only answers yes or
 * no, and ImagesCollide2 compares two placements, each with its own rotation and scale. The
 * fixture resets the collisions and the origin and transform around every test. Its Stored helper
 * probes one layer pixel under the identity transform and then restores the caller's drawing
 * state.
 */
#include "platform/collision.h"

#include <gtest/gtest.h>

#include "collision_images.h"
#include "platform/draw2d.h"

namespace {

// Every one of the 32 layer bits, for tests against any layer.
constexpr std::uint32_t kAll = 0xffffffff;

class Collisions : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetCollisions(0);
        SetOrigin(0, 0);
        SetTransform(0, 1, 1);
    }
    // Repeating SetUp keeps outlines and transforms from leaking into the next test.
    void TearDown() override { SetUp(); }

    // Whether layer pixel (x, y) holds an outline of the given layers.
    bool Stored(int x, int y, std::uint32_t layers) {
        // The state is saved so the probe can run untransformed without changing what the test set
        // up.
        float ox, oy, sx, sy;
        GetOrigin(ox, oy);
        GetScale(sx, sy);
        const float rotation = GetRotation();
        SetOrigin(0, 0);
        SetTransform(0, 1, 1);
        const bool hit = !CollideImage(pixel_, x, y, 0, layers, 0).empty();
        SetOrigin(ox, oy);
        SetTransform(rotation, sx, sy);
        return hit;
    }

    // The one-pixel probe: placed at (x, y) under the identity transform, it covers exactly layer
    // pixel (x, y).
    std::unique_ptr<TImage> pixel_ = ImageOf({"#"});
    // An L: the corner is image pixel (0, 0).
    std::unique_ptr<TImage> corner_ = ImageOf({"##.", "#..", "..."}, 1, 1);
};

TEST_F(Collisions, OutlineTakesTheDrawingStateAndTheImageHandle) {
    struct Case {
        const char* what;
        float originX, originY, rotation, scaleX, scaleY;
        int x, y;
        std::vector<std::pair<int, int>> solid, clear;
    };
    // Worked case: corner_ has its handle at (1, 1), so placed at (10, 20) its pixels (0,0), (1,0)
    // and (0,1) land on (9,19), (10,19) and (9,20). With origin (100.25, -50) the same pixels move
    // to (109,-31) and so on, the fractional part dropping away. Turned 90 degrees about the
    // handle, they land on (10,19), (10,20) and (9,19). At scale 2, each image pixel spans two
    // layer pixels, so the corner covers (8..11, 18..19) and (8..9, 20..21).
    const Case cases[] = {
        {"handle at the position",
         0,
         0,
         0,
         1,
         1,
         10,
         20,
         {{9, 19}, {10, 19}, {9, 20}},
         {{10, 20}, {11, 19}, {8, 19}}},
        {"origin added",
         100.25f,
         -50,
         0,
         1,
         1,
         10,
         20,
         {{109, -31}, {110, -31}, {109, -30}},
         {{110, -30}, {9, 19}}},
        {"quarter turn about the handle",
         0,
         0,
         90,
         1,
         1,
         10,
         20,
         {{10, 19}, {10, 20}, {9, 19}},
         {{11, 19}, {11, 20}, {9, 20}}},
        {"scale 2 about the handle",
         0,
         0,
         0,
         2,
         2,
         10,
         20,
         {{8, 18}, {11, 18}, {8, 21}, {9, 21}},
         {{10, 20}, {12, 18}, {8, 22}}},
    };
    for (const Case& c : cases) {
        ResetCollisions(0);
        SetOrigin(c.originX, c.originY);
        SetTransform(c.rotation, c.scaleX, c.scaleY);
        // Testing no layers reports nothing; the call only writes into layer 0x4.
        EXPECT_TRUE(CollideImage(corner_, c.x, c.y, 0, 0, 0x4).empty()) << c.what;
        for (auto [x, y] : c.solid)
            EXPECT_TRUE(Stored(x, y, 0x4)) << c.what << " " << x << "," << y;
        for (auto [x, y] : c.clear)
            EXPECT_FALSE(Stored(x, y, 0x4)) << c.what << " " << x << "," << y;
        // Drawing nothing, it leaves the drawing state as it found it.
        float ox, oy, sx, sy;
        // Writing an outline must hand back the origin, rotation and scale exactly as they were
        // set.
        GetOrigin(ox, oy);
        GetScale(sx, sy);
        EXPECT_EQ(ox, c.originX);
        EXPECT_EQ(oy, c.originY);
        EXPECT_EQ(GetRotation(), c.rotation);
        EXPECT_EQ(sx, c.scaleX);
        EXPECT_EQ(sy, c.scaleY);
    }
}

TEST_F(Collisions, TestThenWriteReportsEachOutlineMetWithItsId) {
    // Writes the corner into layer 0x1 with no id given.
    EXPECT_TRUE(CollideImage(corner_, 10, 10, 0, kAll, 0x1).empty());
    // Meets the id-less outline in 0x1, reported as kNoCollisionId, then writes a second outline
    // with id 7 into 0x2.
    EXPECT_EQ(CollideImage(corner_, 10, 10, 0, 0x1, 0x2, 7),
              std::vector<CollisionId>{kNoCollisionId});
    // Testing both layers reports one id per outline met.
    EXPECT_EQ(CollideImage(corner_, 10, 10, 0, 0x1 | 0x2, 0),
              (std::vector<CollisionId>{kNoCollisionId, 7}));
    // Clearing layer 0x1 alone leaves id 7 in layer 0x2; the call with no argument then clears
    // every layer.
    ResetCollisions(0x1);
    EXPECT_EQ(CollideImage(corner_, 10, 10, 0, kAll, 0), std::vector<CollisionId>{7});
    ResetCollisions();
    EXPECT_TRUE(CollideImage(corner_, 10, 10, 0, kAll, 0).empty());
}

TEST_F(Collisions, ImageCollidesAnswersYesOrNoAndWritesNothing) {
    // The corner at (10, 10) covers (9, 9), (10, 9) and (9, 10).
    EXPECT_TRUE(CollideImage(corner_, 10, 10, 0, 0, 0x1).empty());
    // At (11, 10) the corner covers (10,9), (11,9) and (10,10), sharing (10,9) with the stored
    // outline.
    EXPECT_TRUE(ImageCollides(corner_, 11, 10, 0, 0x1));  // meets at (10, 9)
    // At (12, 10) it covers (11,9), (12,9) and (11,10), none of them stored.
    EXPECT_FALSE(ImageCollides(corner_, 12, 10, 0, 0x1));
    EXPECT_FALSE(ImageCollides(corner_, 10, 10, 0, 0x2));
    // Testing no layers can never collide.
    EXPECT_FALSE(ImageCollides(corner_, 10, 10, 0, 0));
    // A null image reports no collision.
    EXPECT_FALSE(ImageCollides(nullptr, 10, 10, 0, kAll));
    // Only the first outline is in any layer.
    EXPECT_EQ(CollideImage(corner_, 10, 10, 0, kAll, 0).size(), 1u);
}

TEST_F(Collisions, WhatDrawImageWouldNotDrawHasNoOutline) {
    // Two 8 x 8 frames that never get pixels.
    auto empty = CreateImage(8, 8, 2, 0);
    struct Case {
        const char* what;
        ImageRef image;
        int frame;
        float scaleX, scaleY;
    };
    const Case cases[] = {
        {"no image", nullptr, 0, 1, 1},        {"no such frame", corner_, 1, 1, 1},
        {"negative frame", corner_, -1, 1, 1}, {"frame without pixels", empty, 1, 1, 1},
        {"zero scale", corner_, 0, 0, 1},      {"negative scale", corner_, 0, 1, -1},
    };
    for (const Case& c : cases) {
        // Each case's scale applies to the write only; it is reset before probing.
        SetScale(c.scaleX, c.scaleY);
        EXPECT_TRUE(CollideImage(c.image, 2, 1, c.frame, kAll, 0x8).empty()) << c.what;
        SetScale(1, 1);
        // (1, 0) is where corner pixel (0, 0) would land at (2, 1), so any outline written there
        // would show.
        EXPECT_FALSE(Stored(1, 0, 0x8)) << c.what;
    }
}

TEST_F(Collisions, ImagesCollide2PlacesEachFrameOnItsOwnAndLeavesTheStateAlone) {
    // Stores the corner at (0, 0), covering (-1,-1), (0,-1) and (-1,0), to prove below that the
    // comparisons add nothing.
    CollideImage(corner_, 0, 0, 0, 0, 0x1);
    // An odd origin, rotation and scale: per the comment below, ImagesCollide2 adds the origin but
    // takes each image's rotation and scale from its own arguments.
    SetOrigin(100, 200);
    SetTransform(33, 1.5f, 0.5f);
    auto bar = ImageOf({"####"}, 0, 0);
    struct Case {
        const char* what;
        int x2, y2;
        float rotation2, scale2;
        bool touch;
    };
    // The corner at (10, 10) from the origin: pixels (109, 209), (110, 209),
    // (109, 210), whatever the drawing transform.
    const Case cases[] = {
        {"bar along the corner's top", 106, 209, 0, 1, true},
        {"bar a row above", 106, 208, 0, 1, false},
        {"bar past the corner's top", 111, 209, 0, 1, false},
        {"bar turned down through (109, 210)", 109, 207, 90, 1, false},
        {"bar turned down through (110, 209)", 111, 207, 90, 1, true},
        {"bar doubled and turned back", 111, 210, 180, 2, true},
    };
    for (const Case& c : cases) {
        // Subtracting the origin turns each case's screen position into the position passed. For
        // example, the bar at (106, 209) unturned covers (106..109, 209) and meets the corner's
        // (109, 209).
        EXPECT_EQ(ImagesCollide2(corner_, 10, 10, 0, 0, 1, 1, bar, c.x2 - 100, c.y2 - 200, 0,
                                 c.rotation2, c.scale2, c.scale2),
                  c.touch)
            << c.what;
    }
    float sx, sy;
    GetScale(sx, sy);
    EXPECT_EQ(GetRotation(), 33.0f);
    EXPECT_EQ(sx, 1.5f);
    EXPECT_EQ(sy, 0.5f);
    // It wrote nothing: the layer holds the first outline alone.
    SetOrigin(0, 0);
    SetTransform(0, 1, 1);
    // The bar at (-2, -1) covers (-2..1, -1) and meets the stored corner's (-1,-1) and (0,-1): one
    // outline.
    EXPECT_EQ(CollideImage(bar, -2, -1, 0, kAll, 0).size(), 1u);
    // Where the bar was compared, no outline was written.
    EXPECT_TRUE(CollideImage(bar, 106, 209, 0, kAll, 0).empty());
}

}  // namespace
