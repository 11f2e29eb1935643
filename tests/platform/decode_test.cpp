/*
 * Tests the picture and sound decoders against test data files. For PNG they cover a transparent
 * colour key, a 4-bit palette, 2-bit grey, 16-bit samples and interlacing; for JPEG, grey and
 * colour pictures; for WAV, PCM headers and chunk skipping. Damaged or unsupported input must
 * return nothing and leave an error message containing an expected phrase. PixelAt and
 * ExpectPixels compare decoded pixmaps pixel by pixel, reporting RGB8 pixels as fully opaque so
 * both formats share one expected table.
 */
#include "platform/decode.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "test_data.h"

namespace {

using Rgba = std::array<int, 4>;

Rgba PixelAt(const Pixmap& p, int x, int y) {
    // Stepping by BytesPerPixel from the row start reads RGB8 and RGBA8 alike.
    const std::uint8_t* px = p.Row(y) + x * p.BytesPerPixel();
    return {px[0], px[1], px[2], p.format == PixelFormat::RGBA8 ? px[3] : 255};
}

void ExpectPixels(const Pixmap& p, const std::vector<std::vector<Rgba>>& rows) {
    // Size mismatches stop before rows[y] or rows[y][x] is indexed out of range; an ASSERT here
    // returns only from this helper.
    ASSERT_EQ(p.height, static_cast<int>(rows.size()));
    for (int y = 0; y < p.height; ++y) {
        ASSERT_EQ(p.width, static_cast<int>(rows[y].size()));
        for (int x = 0; x < p.width; ++x) {
            EXPECT_EQ(PixelAt(p, x, y), rows[y][x]) << "pixel " << x << "," << y;
        }
    }
}

TEST(DecodePNG, TransparentColourKeyBecomesAlpha) {
    // A colour key only becomes alpha, so an RGB source comes back as RGBA8.
    const auto p = DecodePicture(ReadTestData("rgb_trns.png"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->format, PixelFormat::RGBA8);
    // Only exact white is keyed; 255,255,254 stays opaque.
    ExpectPixels(*p,
                 {{{255, 255, 255, 0}, {200, 0, 0, 255}, {0, 150, 0, 255}, {0, 0, 100, 255}},
                  {{0, 0, 0, 255}, {10, 20, 30, 255}, {255, 255, 255, 0}, {255, 255, 254, 255}}});
}

TEST(DecodePNG, FourBitPaletteExpandsToRgbWithoutAlpha) {
    const auto p = DecodePNG(ReadTestData("palette4.png"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->format, PixelFormat::RGB8);
    const Rgba k{0, 0, 0, 255}, r{255, 0, 0, 255}, g{0, 255, 0, 255}, b{0, 0, 255, 255},
        o{17, 34, 51, 255};
    ExpectPixels(*p, {{k, r, g, b, o}, {o, b, g, r, k}, {r, r, o, o, g}});
}

// Two-bit samples 0..3 scale by 255 / 3 = 85, so 1, 2 and 3 become 85, 170 and 255.
TEST(DecodePNG, TwoBitGreyScalesToFullRange) {
    const auto p = DecodePNG(ReadTestData("grey2.png"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->format, PixelFormat::RGB8);
    auto grey = [](int v) { return Rgba{v, v, v, 255}; };
    ExpectPixels(*p, {{grey(0), grey(85), grey(170), grey(255), grey(255), grey(170), grey(85)},
                      {grey(255), grey(255), grey(0), grey(0), grey(85), grey(85), grey(170)}});
}

TEST(DecodePNG, SixteenBitSamplesKeepTheirHighByte) {
    const auto p = DecodePNG(ReadTestData("rgba16.png"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->format, PixelFormat::RGBA8);
    ExpectPixels(*p, {{{0xAB, 0x00, 0xFF, 0xFF}, {0x12, 0x56, 0x9A, 0x80}},
                      {{0x00, 0x01, 0x7F, 0x00}, {0xFF, 0xFE, 0x01, 0x40}}});
}

// Each pixel gets a unique value (20x, 20y, x + 9y, 255 - x), so a pixel put in the wrong place by
// an interlace pass changes some channel.
TEST(DecodePNG, InterlacedPictureIsReassembled) {
    const auto p = DecodePicture(ReadTestData("interlaced.png"));
    ASSERT_TRUE(p);
    std::vector<std::vector<Rgba>> rows(9);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) rows[y].push_back({x * 20, y * 20, x + y * 9, 255 - x});
    }
    ExpectPixels(*p, rows);
}

TEST(DecodeJPEG, GreyAndColourArriveAsRgb) {
    struct Case {
        const char* file;
        int width;
        Rgba left, right;
    };
    const Case cases[] = {
        {"grey.jpg", 16, {50, 50, 50, 255}, {200, 200, 200, 255}},
        {"rgb.jpg", 32, {220, 30, 30, 255}, {30, 30, 220, 255}},
    };
    // JPEG is lossy, so only two points well inside each half are checked, each channel within 6
    // levels.
    for (const auto& c : cases) {
        const auto p = DecodePicture(ReadTestData(c.file));
        ASSERT_TRUE(p) << c.file;
        EXPECT_EQ(p->format, PixelFormat::RGB8) << c.file;
        EXPECT_EQ(p->width, c.width) << c.file;
        EXPECT_EQ(p->height, 16) << c.file;
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_NEAR(PixelAt(*p, 2, 8)[ch], c.left[ch], 6) << c.file << " channel " << ch;
            EXPECT_NEAR(PixelAt(*p, c.width - 3, 8)[ch], c.right[ch], 6)
                << c.file << " channel " << ch;
        }
    }
}

TEST(DecodePicture, DamagedDataFailsWithAMessage) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* mentions;
    };
    // Takes its copy by value and keeps only the first `keep` bytes.
    auto cut = [](std::vector<std::uint8_t> v, std::size_t keep) {
        v.resize(keep);
        return v;
    };
    const auto png = ReadTestData("interlaced.png");
    const auto jpeg = ReadTestData("rgb.jpg");
    // A PNG's 8-byte signature and 25-byte header chunk end at byte 33, so 40 bytes stop just past
    // the header. Half the file ends inside the image data. The GIF header and the empty input are
    // neither PNG nor JPEG.
    const Case cases[] = {
        {"garbage in the image data", ReadTestData("corrupt.png"), "PNG"},
        {"PNG cut in its image data", cut(png, png.size() / 2), "ends early"},
        {"PNG cut after its header", cut(png, 40), "PNG"},
        {"JPEG cut in its scan", cut(jpeg, jpeg.size() - 8), "Premature end"},
        {"JPEG cut in its header", cut(jpeg, 30), "JPEG"},
        {"JPEG cut before its scan", cut(jpeg, jpeg.size() * 3 / 4), "SOS"},
        {"neither format", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}, "neither"},
        {"empty", {}, "neither"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodePicture(c.bytes, &error)) << c.name;
        // Only a phrase is matched, so a message may carry more detail around it.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.name << ": " << error;
    }
}

TEST(DecodeWAV, EightBitMonoAtAnOddRate) {
    const auto s = DecodeWAV(ReadTestData("mono8_7354.wav"));
    ASSERT_TRUE(s);
    // An odd rate is kept as it is. FrameCount is 5 bytes / (1 channel x 1 byte) = 5.
    EXPECT_EQ(s->rate, 7354);
    EXPECT_EQ(s->channels, 1);
    EXPECT_EQ(s->bitsPerSample, 8);
    EXPECT_EQ(s->samples, (std::vector<std::uint8_t>{0, 64, 128, 192, 255}));
    EXPECT_EQ(s->FrameCount(), 5);
}

TEST(DecodeWAV, SixteenBitStereoSkipsOtherChunks) {
    const auto s = DecodeWAV(ReadTestData("stereo16.wav"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rate, 11025);
    EXPECT_EQ(s->channels, 2);
    EXPECT_EQ(s->bitsPerSample, 16);
    // 16 bytes / (2 channels x 2 bytes) = 4 frames.
    ASSERT_EQ(s->FrameCount(), 4);
    std::vector<std::int16_t> values(8);
    // Copies the 16 sample bytes into eight 16-bit values, left and right for each of the four
    // frames.
    std::memcpy(values.data(), s->samples.data(), 16);
    EXPECT_EQ(values, (std::vector<std::int16_t>{0, -1, 32767, -32768, 1000, -1000, 7, 8}));
}

TEST(DecodeWAV, RejectsWhatItCannotPlay) {
    const auto good = ReadTestData("mono8_7354.wav");
    // Overwrites the bytes starting at `offset` in a copy of the good file; at() throws rather
    // than writing past its end.
    auto patched = [&](std::size_t offset, std::vector<std::uint8_t> with) {
        auto v = good;
        for (std::size_t i = 0; i < with.size(); ++i) v.at(offset + i) = with[i];
        return v;
    };
    auto cut = [&](std::size_t keep) {
        return std::vector<std::uint8_t>(good.begin(), good.begin() + keep);
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* mentions;
    };
    // Offsets: 8 "WAVE", 12 "fmt ", 20 format tag, 22 channels, 34 bits.
    const Case cases[] = {
        {"not RIFF", patched(0, {'R', 'I', 'F', 'X'}), "RIFF WAVE"},
        {"not WAVE", patched(8, {'A', 'V', 'I', ' '}), "RIFF WAVE"},
        {"fmt not first", patched(12, {'f', 'a', 'c', 't'}), "fmt"},
        {"compressed", patched(20, {2, 0}), "not PCM"},
        {"three channels", patched(22, {3, 0}), "3 channels"},
        {"24-bit", patched(34, {24, 0}), "24 bits"},
        {"samples cut short", cut(good.size() - 2), "past the end"},
        {"no data chunk", cut(36), "no \"data\""},
        {"header only", cut(11), "RIFF WAVE"},
    };
    // Cutting at 36 ends right after the 16-byte fmt chunk that starts at 12. Cutting at 11 ends
    // inside the 12-byte RIFF/WAVE header.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeWAV(c.bytes, &error)) << c.name;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
