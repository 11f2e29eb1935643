#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pixmap.h"

// The solid pixels of one image frame (alpha 128 or more), one bit each, row
// by row. The collision layers test these outlines; the drawing layer builds
// one whenever a frame receives pixels (load or grab).
struct MaskBlocks;
struct SolidMask {
    int width = 0;
    int height = 0;
    int wordsPerRow = 0;
    std::vector<std::uint64_t> bits;
    // The collision tests' summary of the bits, built on first need; a
    // changed bit drops it.
    mutable std::shared_ptr<const MaskBlocks> blocks;

    static SolidMask FromPixmap(const Pixmap& rgba) {
        SolidMask m;
        m.width = rgba.width;
        m.height = rgba.height;
        m.wordsPerRow = (rgba.width + 63) / 64;
        m.bits.assign(static_cast<std::size_t>(m.wordsPerRow) * (m.height > 0 ? m.height : 0), 0);
        if (rgba.format != PixelFormat::RGBA8) return m;
        for (int y = 0; y < m.height; ++y) {
            const std::uint8_t* row = rgba.Row(y);
            for (int x = 0; x < m.width; ++x) {
                if (row[x * 4 + 3] >= 128) m.Set(x, y);
            }
        }
        return m;
    }

    bool Solid(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        return (bits[static_cast<std::size_t>(y) * wordsPerRow + x / 64] >> (x % 64)) & 1u;
    }
    void Set(int x, int y) {
        blocks.reset();
        bits[static_cast<std::size_t>(y) * wordsPerRow + x / 64] |= std::uint64_t{1} << (x % 64);
    }
    bool Empty() const { return width <= 0 || height <= 0; }
};
