#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/pixmap.h"

// Decoders for the embedded pictures and sounds. A file that does not decode
// gives std::nullopt and, when `error` is given, a message naming what failed.

// PNG: palette, grey below 8 bits, tRNS and 16-bit samples are expanded to
// 8-bit RGB, or RGBA when the picture has an alpha channel or a tRNS chunk;
// interlaced pictures are supported.
std::optional<Pixmap> DecodePNG(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

// JPEG, grey or RGB: always RGB8.
std::optional<Pixmap> DecodeJPEG(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

// PNG or JPEG, told apart by content.
std::optional<Pixmap> DecodePicture(std::span<const std::uint8_t> bytes,
                                    std::string* error = nullptr);

// PCM WAV: 8-bit unsigned or 16-bit signed little-endian, mono or stereo,
// any sample rate; chunks other than "fmt " and "data" are skipped.
struct SoundData {
    int rate = 0;           // frames per second
    int channels = 0;       // 1 or 2
    int bitsPerSample = 0;  // 8 or 16
    std::vector<std::uint8_t> samples;  // interleaved, as stored in the file

    int FrameCount() const {
        const int frameBytes = channels * bitsPerSample / 8;
        return frameBytes > 0 ? static_cast<int>(samples.size()) / frameBytes : 0;
    }
};
std::optional<SoundData> DecodeWAV(std::span<const std::uint8_t> bytes,
                                   std::string* error = nullptr);
