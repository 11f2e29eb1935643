#include "platform/texture_atlas.h"

#include <algorithm>

std::optional<AtlasPage::Rect> AtlasPage::Take(int width, int height, bool* reused) {
    if (reused) *reused = false;
    if (width <= 0 || height <= 0 || width > size_ || height > size_) return std::nullopt;
    for (auto it = freed_.begin(); it != freed_.end(); ++it) {
        if (it->width == width && it->height == height) {
            const Rect rect = *it;
            freed_.erase(it);
            ++live_;
            if (reused) *reused = true;
            return rect;
        }
    }
    // The lowest shelf that holds the height without wasting more than as much
    // again above it.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
        if (s.height < height || s.height > 2 * height || s.used + width > size_) continue;
        if (!best || s.height < best->height) best = &s;
    }
    if (!best) {
        if (nextShelfY_ + height > size_) return std::nullopt;
        shelves_.push_back({nextShelfY_, height, 0});
        nextShelfY_ += height;
        best = &shelves_.back();
    }
    const Rect rect{best->used, best->y, width, height};
    best->used += width;
    ++live_;
    return rect;
}

void AtlasPage::Give(const Rect& rect) {
    --live_;
    if (live_ > 0) {
        freed_.push_back(rect);
        return;
    }
    shelves_.clear();
    freed_.clear();
    nextShelfY_ = 0;
}
