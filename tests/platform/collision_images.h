#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"

// An image whose frame 0 is drawn as text: '#' opaque white, anything else
// fully transparent; no flags, so it is drawn with the nearest pixel.
inline std::unique_ptr<TImage> ImageOf(const std::vector<std::string>& rows, float handleX = 0,
                                       float handleY = 0) {
    Pixmap pic;
    pic.width = static_cast<int>(rows.front().size());
    pic.height = static_cast<int>(rows.size());
    pic.format = PixelFormat::RGBA8;
    for (const std::string& row : rows) {
        for (const char c : row) {
            const std::uint8_t v = c == '#' ? 255 : 0;
            pic.pixels.insert(pic.pixels.end(), {v, v, v, v});
        }
    }
    auto image = CreateImage(pic.width, pic.height, 1, 0);
    image->SetPixels(0, std::move(pic));
    SetImageHandle(image, handleX, handleY);
    return image;
}
