#include "platform/image.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "platform/embedded.h"
#include "platform/test_data.h"

namespace {

using RGB = std::array<int, 3>;

// A small RGB picture from rows of colours.
Pixmap Picture(std::initializer_list<std::initializer_list<RGB>> rows) {
    Pixmap p;
    p.format = PixelFormat::RGB8;
    p.height = static_cast<int>(rows.size());
    p.width = static_cast<int>(rows.begin()->size());
    for (const auto& row : rows) {
        for (const RGB& c : row) {
            for (int v : c) p.pixels.push_back(static_cast<std::uint8_t>(v));
        }
    }
    return p;
}

std::array<int, 4> At(const Pixmap& p, int x, int y) {
    const std::uint8_t* px = p.Row(y) + x * 4;
    return {px[0], px[1], px[2], px[3]};
}

// Restores the layer's global image settings after each test.
class ImageTest : public ::testing::Test {
protected:
    void TearDown() override {
        SetMaskColor(0, 0, 0);
        AutoMidHandle(false);
    }
};

constexpr RGB K{0, 0, 0};
constexpr RGB W{255, 255, 255};

TEST_F(ImageTest, MaskingTakesExactlyTheMaskColourAndFillsFromNeighbours) {
    const RGB red{200, 20, 20};
    const RGB a{10, 0, 0}, b{11, 0, 0};
    // Centre (1,1): neighbours three reds and five black -> (200,20,20).
    // (3,0) a corner-adjacent edge: neighbours a, b and black -> mean truncated.
    // (0,3) corner with only black neighbours -> black.
    // (1,0) is (1,0,0): not the mask colour, stays opaque.
    const Pixmap pic = Picture({
        {red, RGB{1, 0, 0}, a, K},
        {red, K, K, b},
        {red, K, K, K},
        {K, K, K, K},
    });
    auto image = LoadImage(pic, MASKEDIMAGE);
    ASSERT_TRUE(image);
    const Pixmap& px = image->Pixels(0);

    struct Case {
        int x, y;
        std::array<int, 4> want;
    };
    const Case cases[] = {
        {1, 1, {122, 12, 12, 0}},   // three reds, (1,0,0) and (10,0,0): 611/5 truncated
        {0, 3, {200, 20, 20, 0}},   // corner: three neighbours inside, two red non-mask
        {3, 0, {10, 0, 0, 0}},      // corner: (10,0,0) and (11,0,0) -> 10.5 truncated
        {3, 3, {0, 0, 0, 0}},       // corner with no non-mask neighbour
        {1, 0, {1, 0, 0, 255}},     // (1,0,0) is not the mask colour
        {0, 0, {200, 20, 20, 255}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(At(px, c.x, c.y), c.want) << c.x << "," << c.y;
    }
    // The outline is exactly the pixels that did not match the mask colour.
    EXPECT_TRUE(image->Solid(0).Solid(1, 0));
    EXPECT_FALSE(image->Solid(0).Solid(1, 1));
}

TEST_F(ImageTest, PicturesWithAlphaKeepTheirPixelsUnderAnyMaskColour) {
    Pixmap rgba;
    rgba.width = 2;
    rgba.height = 1;
    rgba.format = PixelFormat::RGBA8;
    rgba.pixels = {255, 255, 255, 255, 255, 255, 255, 0};
    SetMaskColor(255, 255, 255);
    auto image = LoadImage(rgba, MASKEDIMAGE | FILTEREDIMAGE);
    ASSERT_TRUE(image);
    EXPECT_EQ(At(image->Pixels(0), 0, 0), (std::array<int, 4>{255, 255, 255, 255}));
    EXPECT_EQ(At(image->Pixels(0), 1, 0), (std::array<int, 4>{255, 255, 255, 0}));
}

TEST_F(ImageTest, UnmaskedPicturesAreOpaqueAndMaskColourIsReadAtLoad) {
    const Pixmap pic = Picture({{W, K}});
    auto unmasked = LoadImage(pic, FILTEREDIMAGE);
    EXPECT_EQ(At(unmasked->Pixels(0), 1, 0)[3], 255);

    auto before = LoadImage(pic, MASKEDIMAGE);
    SetMaskColor(255, 255, 255);
    auto after = LoadImage(pic, MASKEDIMAGE);
    // The earlier image keeps its pixels; the later one loses its white.
    EXPECT_EQ(At(before->Pixels(0), 0, 0)[3], 255);
    EXPECT_EQ(At(before->Pixels(0), 1, 0)[3], 0);
    EXPECT_EQ(At(after->Pixels(0), 0, 0)[3], 0);
    EXPECT_EQ(At(after->Pixels(0), 1, 0)[3], 255);
    EXPECT_EQ(after->mask_r, 255);
    EXPECT_EQ(before->mask_r, 0);
}

TEST_F(ImageTest, CreateImageAddsDynamicAndCentresHandles) {
    AutoMidHandle(true);
    struct Case {
        int w, h, flags;
        int wantFlags;
        float hx, hy;
    };
    const Case cases[] = {
        {8, 8, 3, 11, 4.0f, 4.0f},
        {225, 16, 11, 11, 112.5f, 8.0f},
        {34, 12, 11, 11, 17.0f, 6.0f},
    };
    for (const Case& c : cases) {
        auto image = CreateImage(c.w, c.h, 1, c.flags);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->flags, c.wantFlags);
        EXPECT_FLOAT_EQ(image->handle_x, c.hx);
        EXPECT_FLOAT_EQ(image->handle_y, c.hy);
        EXPECT_TRUE(image->Pixels(0).Empty());
        EXPECT_TRUE(image->Solid(0).Empty());
    }
    AutoMidHandle(false);
    auto plain = CreateImage(10, 10, 6, 11);
    EXPECT_EQ(plain->handle_x, 0.0f);
    EXPECT_EQ(ImageFrameCount(plain), 6);
    SetImageHandle(plain, 158, -11);
    EXPECT_EQ(plain->handle_y, -11.0f);

    EXPECT_EQ(CreateImage(0, 5), nullptr);
    EXPECT_EQ(CreateImage(5, 5, 0), nullptr);
    EXPECT_EQ(ImageWidth(nullptr), 0);
    SetImageHandle(nullptr, 1, 1);
}

TEST_F(ImageTest, AnimImageCutsWholeCellsAndMasksEachOnItsOwn) {
    // 5 x 2 picture in cells of 2 x 1: two whole cells per row, the fifth
    // column is left out. Each cell: (cell number + 1) * 10 in red, then black.
    Pixmap pic;
    pic.format = PixelFormat::RGB8;
    pic.width = 5;
    pic.height = 2;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 5; ++x) {
            const int cell = y * 2 + x / 2;
            const bool left = x % 2 == 0 && x < 4;
            const int r = left ? (cell + 1) * 10 : 0;
            pic.pixels.insert(pic.pixels.end(), {static_cast<std::uint8_t>(r), 0, 0});
        }
    }
    auto image = LoadAnimImage(pic, 2, 1, 1, 3, MASKEDIMAGE);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->FrameCount(), 3);
    for (int f = 0; f < 3; ++f) {
        const int cell = f + 1;
        // Left pixel opaque in the cell's colour; the masked right pixel
        // takes its colour from inside the cell only.
        EXPECT_EQ(At(image->Pixels(f), 0, 0), (std::array<int, 4>{(cell + 1) * 10, 0, 0, 255}));
        EXPECT_EQ(At(image->Pixels(f), 1, 0), (std::array<int, 4>{(cell + 1) * 10, 0, 0, 0}));
    }
    EXPECT_EQ(LoadAnimImage(pic, 2, 1, 0, 4, MASKEDIMAGE)->FrameCount(), 4);
    EXPECT_EQ(LoadAnimImage(pic, 2, 1, 1, 4, MASKEDIMAGE), nullptr);
    EXPECT_EQ(LoadAnimImage(pic, 0, 1, 0, 1, MASKEDIMAGE), nullptr);
}

TEST_F(ImageTest, WideStripCellsAsTheCarrierPictureUsesThem) {
    Pixmap pic;
    pic.format = PixelFormat::RGB8;
    pic.width = 720;
    pic.height = 320;
    pic.pixels.assign(static_cast<std::size_t>(pic.Pitch()) * pic.height, 50);
    AutoMidHandle(true);
    auto eight = LoadAnimImage(pic, 80, 320, 0, 8, 3);
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->FrameCount(), 8);
    EXPECT_FLOAT_EQ(eight->handle_x, 40.0f);
    EXPECT_EQ(LoadAnimImage(pic, 80, 320, 0, 10, 3), nullptr);
}

TEST_F(ImageTest, SetPixelsReplacesOneFrameAndItsOutline) {
    auto image = CreateImage(2, 1, 3, 11);
    Pixmap px;
    px.width = 2;
    px.height = 1;
    px.pixels = {9, 9, 9, 255, 0, 0, 0, 0};
    image->SetPixels(1, px);
    EXPECT_TRUE(image->Pixels(0).Empty());
    EXPECT_TRUE(image->Pixels(2).Empty());
    EXPECT_TRUE(image->Solid(1).Solid(0, 0));
    EXPECT_FALSE(image->Solid(1).Solid(1, 0));
}

}  // namespace

namespace {

TEST_F(ImageTest, LoadsByUrlAndKeepsTransparencyOfTrnsPictures) {
    static const std::vector<std::uint8_t> bytes = ReadTestData("rgb_trns.png");
    ASSERT_FALSE(bytes.empty());
    RegisterEmbeddedFile("Grafix/test_rgb_trns.png", bytes);
    // White in force: the picture's tRNS decides, so the opaque near-white
    // (255,255,254) stays and so does every pixel its own alpha keeps.
    SetMaskColor(255, 255, 255);
    auto image = LoadImage("incbin::Grafix/test_rgb_trns.png", MASKEDIMAGE | FILTEREDIMAGE);
    ASSERT_TRUE(image);
    EXPECT_EQ(At(image->Pixels(0), 0, 0)[3], 0);
    EXPECT_EQ(At(image->Pixels(0), 3, 1), (std::array<int, 4>{255, 255, 254, 255}));
    EXPECT_EQ(At(image->Pixels(0), 0, 1), (std::array<int, 4>{0, 0, 0, 255}));

    auto cells = LoadAnimImage("Incbin::Grafix/test_rgb_trns.png", 2, 1, 0, 4, 3);
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->FrameCount(), 4);
    EXPECT_EQ(LoadAnimImage("Incbin::Grafix/test_rgb_trns.png", 2, 1, 0, 5, 3), nullptr);

    EXPECT_EQ(LoadImage("Incbin::Grafix/no_such.png"), nullptr);
    EXPECT_EQ(LoadImage("Grafix/test_rgb_trns.png"), nullptr);
    EXPECT_FALSE(LoadPixmap("Incbin::Grafix/no_such.png"));
    const auto pixmap = LoadPixmap("Incbin::Grafix/test_rgb_trns.png");
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(pixmap->width, 4);
}

}  // namespace
