#pragma once

#include <cstdint>
#include <vector>

// A picture's pixels in memory: rows top to bottom, no padding between rows.
// Decoders produce RGB8 (pictures without alpha) or RGBA8; the drawing layer
// keeps every image frame as RGBA8.
enum class PixelFormat : std::uint8_t { RGB8 = 3, RGBA8 = 4 };

struct Pixmap {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::RGBA8;
    std::vector<std::uint8_t> pixels;

    int BytesPerPixel() const { return static_cast<int>(format); }
    int Pitch() const { return width * BytesPerPixel(); }
    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * Pitch(); }
    const std::uint8_t* Row(int y) const {
        return pixels.data() + static_cast<std::size_t>(y) * Pitch();
    }
};
