// The world catalogue as start-up loads it: every global holds its picture
// cut into its frames, with its flags and handle, masked by the colour in
// force at its load, and black is the mask colour again afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "assets/images.h"
#include "assets/world_images.h"
#include "platform/embedded.h"
#include "platform/image.h"

namespace {

class WorldCatalogue : public ::testing::Test {
protected:
    // Runs once before the fixture's first test, so every test sees the same loaded globals; the
    // load order decides which mask colour each image records.
    static void SetUpTestSuite() {
        RegisterEmbeddedFiles();
        AutoMidHandle(true);
        SetMaskColor(0, 0, 0);  // the layer's initial mask colour
        // The whole catalogue in start-up order, the world's pictures last.
        CreateWorkImages();
        LoadAircraftImages();
        LoadMenuImages();
        LoadWorldImages();
    }
};

// One expected image: width and height are per frame, and mask is the single value expected in all
// three of mask_r, mask_g and mask_b.
struct Entry {
    const char* name;
    // A reference to the global owning pointer, so the entry sees the image created in
    // SetUpTestSuite rather than the null pointer present when kEntries is initialised.
    const std::unique_ptr<TImage>& image;
    int width, height, frames, flags;
    float handleX, handleY;
    int mask;  // 0 black, 255 white: the mask colour recorded at the load
};

// Frame width times frame count matches the file widths checked in world_pictures_test: Nelson 50
// × 40 = 2000, Volcano 261 × 4 = 1044, Carrier 101 × 8 = 808, PropAnim 80 × 8 = 640 of its 720
// columns. Only Nelson and PalmTree expect a black mask.
const Entry kEntries[] = {
    {"Nelson", Nelson, 50, 120, 40, 11, 25, 120, 0},
    {"PalmTree", PalmTree, 51, 72, 1, 11, 26, 70, 0},
    {"AirPlane", AirPlane, 280, 80, 1, 15, 140, 40, 255},
    {"Volcano", Volcano, 261, 252, 4, 11, 0, 252, 255},
    {"Balloon", Balloon, 256, 278, 1, 11, 128, 128, 255},
    {"Carrier", Carrier, 101, 180, 8, 11, 0, 156, 255},
    {"BattleShip", BattleShip, 282, 474, 1, 11, 141, 450, 255},
    {"XYdspLH", XYdspLH, 704, 540, 1, 11, 352, 270, 255},
    {"XYdspLF", XYdspLF, 380, 292, 1, 11, 190, 146, 255},
    {"XYdspSH", XYdspSH, 704, 540, 1, 11, 352, 270, 255},
    {"XYdspSF", XYdspSF, 380, 292, 1, 11, 190, 146, 255},
    {"XYdspAH", XYdspAH, 704, 540, 1, 11, 352, 270, 255},
    {"XYdspAF", XYdspAF, 380, 292, 1, 11, 190, 146, 255},
    {"Bullet", Bullet, 250, 32, 1, 11, 218, 16, 255},
    {"Bullets", Bullets, 2048, 4, 1, 11, 0, 14, 255},
    {"BOMB", BOMB, 256, 64, 1, 15, 108, 32, 255},
    {"WindAW", WindAW, 60, 40, 1, 11, 30, 20, 255},
    {"Cloudy", Cloudy, 256, 256, 4, 11, 128, 128, 255},
    {"PropAnim", PropAnim, 80, 320, 8, 15, -235, 160, 255},
};

// Reads the fourth byte of pixel x in row y, so it assumes four bytes per pixel with alpha last: x
// = 26 reads byte 107 of the row.
int Alpha(const TImage& image, int frame, int x, int y) {
    const Pixmap& p = image.Pixels(frame);
    return p.Row(y)[x * 4 + 3];
}

TEST_F(WorldCatalogue, EveryImageHasItsFramesFlagsHandleAndMaskColour) {
    for (const Entry& e : kEntries) {
        SCOPED_TRACE(e.name);
        // ASSERT returns from the whole test on a null image, so later entries go unchecked but
        // nothing null is dereferenced.
        ASSERT_TRUE(e.image);
        EXPECT_EQ(e.image->width, e.width);
        EXPECT_EQ(e.image->height, e.height);
        EXPECT_EQ(e.image->FrameCount(), e.frames);
        EXPECT_EQ(e.image->flags, e.flags);
        EXPECT_FLOAT_EQ(e.image->handle_x, e.handleX);
        EXPECT_FLOAT_EQ(e.image->handle_y, e.handleY);
        EXPECT_EQ(e.image->mask_r, e.mask);
        EXPECT_EQ(e.image->mask_g, e.mask);
        EXPECT_EQ(e.image->mask_b, e.mask);
        // Every frame must have the per-frame size, which checks the cutting and not just the
        // whole picture.
        for (int f = 0; f < e.frames; ++f) {
            EXPECT_EQ(e.image->Pixels(f).width, e.width);
            EXPECT_EQ(e.image->Pixels(f).height, e.height);
        }
    }
}

// The 44 picture files of the game: 43 images and the title picture.
TEST_F(WorldCatalogue, EveryPictureFileOfTheCatalogueLoads) {
    const std::unique_ptr<TImage>* images[] = {
        &WING, &WING2, &WING2B, &WING_S, &WING2_S, &TAIL, &TAIL_S, &BODY, &BODY_S, &REAR, &REAR_S,
        &RUDR_S, &CANO, &CANO_S, &ENGN, &ENGN_S, &FroWheel, &BakWheel, &GunSight, &Instru,
        &InstruW, &Options, &Missions, &Control, &Nelson, &PalmTree, &AirPlane, &Volcano,
        &Balloon, &Carrier, &BattleShip, &XYdspLH, &XYdspLF, &XYdspSH, &XYdspSF, &XYdspAH,
        &XYdspAF, &Bullet, &Bullets, &BOMB, &WindAW, &Cloudy, &PropAnim,
    };
    // A null pointer counts 0, so the total shows how many of the 44 loads produced an image.
    int loaded = Title ? 1 : 0;
    for (const auto* image : images) loaded += *image ? 1 : 0;
    EXPECT_EQ(loaded, 44);
    // Loaded before the palm, the menu pictures were masked with black.
    EXPECT_EQ(Control->mask_r, 0);
    // With red checked above, blue is the second channel; a white mask would read 255 in both.
    EXPECT_EQ(Control->mask_b, 0);
}

TEST_F(WorldCatalogue, MaskColourIsBlackAgainAfterThePropeller) {
    int r = -1, g = -1, b = -1;
    // Starting at -1 makes outputs left unwritten fail rather than pass as black.
    GetMaskColor(r, g, b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
}

// The palm loses its black ground, the white-ground pictures their white
// surround; pictures with their own alpha keep it, holes on purpose included.
TEST_F(WorldCatalogue, BackgroundsTurnTransparentAndShapesStaySolid) {
    struct Probe {
        const char* what;
        const TImage& image;
        int frame, x, y;
        bool solid;
    };
    // Coordinates are within the frame: the volcano summit is file column 432, frame 1 begins at
    // 261, so x = 171. The black bullet edge shows that black stays opaque under a white mask.
    const Probe probes[] = {
        {"palm ground", *PalmTree, 0, 0, 0, false},
        {"palm foot", *PalmTree, 0, 26, 66, true},
        {"carrier sky", *Carrier, 0, 50, 20, false},
        {"carrier deck", *Carrier, 3, 97, 98, true},
        {"carrier band", *Carrier, 4, 50, 170, true},
        {"volcano corner", *Volcano, 0, 0, 0, false},
        {"volcano summit", *Volcano, 1, 432 - 261, 0, true},
        {"balloon corner", *Balloon, 0, 0, 0, false},
        {"balloon centre", *Balloon, 0, 128, 128, true},
        {"chart surround", *XYdspLH, 0, 100, 400, false},
        {"chart axis", *XYdspLH, 0, 352, 100, true},
        {"chart surface", *XYdspLF, 0, 210, 150, true},
        {"skyline sky", *Nelson, 20, 10, 0, false},
        {"skyline grass", *Nelson, 20, 10, 115, true},
        {"plane background", *AirPlane, 0, 250, 70, false},
        {"plane spinner", *AirPlane, 0, 220, 40, true},
        {"battleship mast head", *BattleShip, 0, 142, 0, true},
        {"battleship sky", *BattleShip, 0, 20, 100, false},
        {"bullet rear edge (black)", *Bullet, 0, 191, 10, true},
        {"bullet slit", *Bullet, 0, 220, 16, false},
        {"flak gap", *Bullets, 0, 20, 2, false},
        {"flak head", *Bullets, 0, 200, 2, true},
        {"bomb axis", *BOMB, 0, 150, 31, false},
        {"bomb body", *BOMB, 0, 150, 20, true},
        {"wind arrow inside", *WindAW, 0, 40, 20, false},
        {"wind arrow point", *WindAW, 0, 9, 19, true},
        {"cloud corner", *Cloudy, 0, 0, 0, false},
        {"cloud base", *Cloudy, 2, 128, 250, true},
        {"propeller hub", *PropAnim, 4, 40, 160, true},
        {"propeller beside blade", *PropAnim, 0, 5, 60, false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        // Only fully clear or fully opaque passes; a partial alpha at any probe fails both
        // branches.
        const int a = Alpha(p.image, p.frame, p.x, p.y);
        if (p.solid)
            EXPECT_EQ(a, 255);
        else
            EXPECT_EQ(a, 0);
    }
}

}  // namespace
