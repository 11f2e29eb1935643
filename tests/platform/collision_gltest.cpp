/*
 * Checks under a real OpenGL window that the collision outline CollideImage writes for an image
 * matches the pixels DrawImage paints with the same origin, rotation and scale. Each case clears
 * the screen, draws the image, writes its outline into layer 0x1 and grabs the screen. It then
 * returns to the identity transform and probes every screen pixel with a one-pixel image tested
 * against layer 0x1, comparing hit against painted.
 */
#include <gtest/gtest.h>

#include "collision_images.h"
#include "platform/collision.h"
#include "platform/draw2d.h"
#include "platform/gl_drawing_driver.h"
#include "platform/gl_fixture.h"

namespace {

// The outline written for a placement against the pixels DrawImage paints for
// the same placement: equal at 1:1 and larger, a superset when minified.
TEST(CollisionGL, OutlineIsWhatDrawImagePaints) {
    GLWindow window(320, 240);
    SetGraphicsDriver(GLDrawingDriver());
    SyncGraphics();
    SetBlend(MASKBLEND);
    // With a white colour every painted pixel has a nonzero red channel, which is all the
    // comparison below reads.
    SetColor(255, 255, 255);
    auto image = ImageOf(
        {
            "############",
            "#..........#",
            "#.####.###.#",
            "#.#..#.#.#.#",
            "#.####.###.#",
            "#....#.....#",
            "#.##.#.###.#",
            "############",
        },
        5, 3);
    auto pixel = ImageOf({"#"});

    struct Case {
        float rotation, scaleX, scaleY;
        bool minified;
    };
    const Case cases[] = {{0, 1, 1, false},       {90, 1, 1, false},       {-90, 2, 2, false},
                          {180, 2, 1, false},     {30, 1.5f, 1.5f, false}, {0, 0.5f, 0.5f, true},
                          {45, 0.5f, 0.75f, true}};
    for (const Case& c : cases) {
        // A fractional origin puts the placement off whole pixels, so the outline and the drawing
        // must round the position alike.
        SetOrigin(40.25f, 30.25f);
        SetTransform(c.rotation, c.scaleX, c.scaleY);
        Cls();
        DrawImage(image, 100, 80);
        ResetCollisions(0);
        // Tests no layers and writes into 0x1, so the call only records the outline.
        CollideImage(image, 100, 80, 0, 0, 0x1);
        const Pixmap screen = GrabPixmap(0, 0, 320, 240);

        // Under the identity transform, the one-pixel probe at (x, y) covers exactly screen pixel
        // (x, y).
        SetOrigin(0, 0);
        SetTransform(0, 1, 1);
        int painted = 0;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                const bool drawn = PixelAt(screen, x, y)[0] != 0;
                // Tests layer 0x1 and writes nothing, so probing leaves the outline unchanged.
                const bool outline = !CollideImage(pixel, x, y, 0, 0x1, 0).empty();
                painted += drawn;
                // Minified, the outline also holds pixels that only its finer
                // sampling finds.
                if (drawn || !c.minified) {
                    EXPECT_EQ(outline, drawn)
                        << "rotation " << c.rotation << " at " << x << "," << y;
                }
            }
        }
        // Rules out a pass where nothing was drawn and the outline was empty as well.
        EXPECT_GT(painted, 10) << "rotation " << c.rotation;
    }
    // Leaves no outline in the layers for later tests.
    ResetCollisions(0);
}

}  // namespace
