#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>

#include "assets/images.h"
#include "assets/world_images.h"
#include "core/state.h"
#include "frontend/plane_views.h"
#include "frontend/title.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/gl_fixture.h"
#include "platform/toolkit.h"
#include "render/glodd2d.h"
#include "saved_pictures.h"
#include "screenshot.h"
#include "scripted_screen.h"

namespace {

using RGB = std::array<int, 3>;
// The preview canvas's place in the title window's client area, and the side
// view's reference point shown at the canvas's middle.
constexpr int kCanvasX = 0, kCanvasY = 200;
constexpr int kMidX = kCanvasX + 256, kMidY = kCanvasY + 128;

Gadget TitleWindowGadget() {
    return WindowOf(FindGadget("PLAY"));
}

void SetDesign(std::array<Byte, 3> body, int size, int wings) {
    COLB = body;
    PW0 = PT0 = PB0 = PE0 = static_cast<Byte>(size);
    WINGS = static_cast<Byte>(wings);
}

// The pixels of a rectangle of a window capture, around the reference point.
std::vector<RGB> Region(const Pixmap& shot, int x0, int y0, int x1, int y1) {
    std::vector<RGB> out;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) out.push_back(PixelAt(shot, kMidX + x, kMidY + y));
    }
    return out;
}

class TitlePreview : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        pictures_.emplace();
        RegisterEmbeddedFiles();
        SetMaskColor(0, 0, 0);
        AutoMidHandle(true);
        CreateWorkImages();
        LoadAircraftImages();
        LoadMenuImages();
        LoadWorldImages();
        SetGraphicsDriver(GLOdd2DDriver(), 2);
    }
    static void TearDownTestSuite() { pictures_.reset(); }

    // The pictures before the suite loaded its own.
    static inline std::optional<SavedPictures> pictures_;
    void SetUp() override {
        QUITS = 0;
        NavPlane = CreateImage(512, 128, 1, 15);
        SetDesign({10, 30, 200}, 100, 1);
    }

    // Opens the title window, captures it as it stands after each listed
    // paint of the opening (by Count), then closes it.
    static std::vector<Pixmap> CaptureAfterPaints(std::vector<int> paints,
                                                  const std::function<void(int)>& atPaint = {}) {
        std::vector<Pixmap> shots(paints.size());
        std::size_t next = 0;
        RunScreenScripted(TitleChoices, [&](int) {
            if (next == paints.size()) return;
            EXPECT_LE(Count, paints[next]) << "a paint went by uncaptured";
            if (Count != paints[next]) return;
            shots[next] = CaptureWindow(TitleWindowGadget());
            if (atPaint) atPaint(Count);
            if (++next == paints.size()) ClickCloseBox(TitleWindowGadget());
        });
        return shots;
    }
};

// The first paint after an opening draws opaque and grabs the sprite; later
// paints alpha-blend the whole plane at 0.875 and leave the sprite alone.
TEST_F(TitlePreview, FirstPaintGrabsOpaqueSpriteAndLaterPaintsBlendWithoutGrabbing) {
    Pixmap spriteAfterFirst;
    const auto shots = CaptureAfterPaints({1, 3}, [&](int count) {
        EXPECT_EQ(GLOdd2DDriver()->focus_x, 0);
        EXPECT_EQ(GLOdd2DDriver()->focus_y, 0);
        if (count == 1) spriteAfterFirst = NavPlane->Pixels(0);
        if (count == 3) {
            EXPECT_EQ(NavPlane->Pixels(0).pixels, spriteAfterFirst.pixels);
        }
    });
    ASSERT_FALSE(spriteAfterFirst.Empty());

    // The body at the reference point: the sprite's centre is what the first
    // paint showed there.
    const std::uint8_t* centre = spriteAfterFirst.Row(64) + 4 * 256;
    const RGB opaque = PixelAt(shots[0], kMidX, kMidY);
    EXPECT_EQ(opaque, (RGB{centre[0], centre[1], centre[2]}));
    EXPECT_GT(opaque[2], 120);
    const RGB blended = PixelAt(shots[1], kMidX, kMidY);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(blended[c], 0.875 * opaque[c], 2) << c;

    // Neither the elevator behind the rudder nor the propeller is in the
    // sprite, though the first paint showed both.
    int shownOutside = 0;
    for (auto [x0, x1, y0, y1] : {std::array{-148, -143, -1, 1}, std::array{80, 100, -60, -20}}) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                shownOutside += PixelAt(shots[0], kMidX + x, kMidY + y) != RGB{0, 0, 0};
                EXPECT_EQ(spriteAfterFirst.Row(64 + y)[4 * (256 + x) + 3], 0) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(shownOutside, 20);
}

// Paint n of an opening draws propeller frame (n - 1) mod 8, and every
// opening starts again at frame 0.
TEST_F(TitlePreview, PropellerTurnsAFrameAPaintFromFrameZeroAtEveryOpening) {
    auto propeller = [](const Pixmap& shot) { return Region(shot, 70, -64, 104, 64); };
    const auto first = CaptureAfterPaints({1, 2, 3, 10});
    const auto again = CaptureAfterPaints({1});
    EXPECT_EQ(propeller(first[0]), propeller(again[0]));
    EXPECT_EQ(propeller(first[1]), propeller(first[3]));  // frame 1 both times
    EXPECT_NE(propeller(first[1]), propeller(first[2]));
}

// Each opening grabs the design as it stands then, and the sprite is the one
// the designer grabs for the same design.
TEST_F(TitlePreview, EveryOpeningGrabsTheCurrentDesignAsTheDesignerWould) {
    CaptureAfterPaints({2});
    const Pixmap first = NavPlane->Pixels(0);

    SetDesign({250, 120, 20}, 135, 2);
    CaptureAfterPaints({2});
    const Pixmap preview = NavPlane->Pixels(0);
    EXPECT_NE(preview.pixels, first.pixels);

    {
        GLWindow designer(520, 572);
        DrawPlaneViews();
    }
    // The same sprite. The two canvases show the plane at different places,
    // so a filtered edge pixel may round to the next of 256 levels.
    const auto& designed = NavPlane->Pixels(0).pixels;
    ASSERT_EQ(designed.size(), preview.pixels.size());
    int rounded = 0;
    for (std::size_t i = 0; i < designed.size(); ++i) {
        const int step = std::abs(designed[i] - preview.pixels[i]);
        ASSERT_LE(step, 1) << "byte " << i;
        rounded += step;
    }
    EXPECT_LT(rounded, 40);
}

TEST_F(TitlePreview, Screenshot) {
    SetDesign({180, 40, 30}, 110, 2);
    QUITS = 1;
    const auto shots = CaptureAfterPaints({12});
    ASSERT_EQ(shots[0].width, 1000);
    WriteScreenshotPng("title_preview.png", shots[0]);
}

}  // namespace
