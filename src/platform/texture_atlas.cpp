#include "platform/texture_atlas.h"

#include <algorithm>

#include "platform/image.h"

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

void AtlasLayout::Place(const Pixmap& frame, int frameWidth, int frameHeight, int flags) {
    Release(frame);
    // Mipmaps of a shared page would blend neighbouring frames together.
    if (frameWidth <= 0 || frameHeight <= 0 || (flags & MIPMAPPEDIMAGE)) return;
    const int width = frameWidth + 2 * AtlasSlot::kBorder;
    const int height = frameHeight + 2 * AtlasSlot::kBorder;
    if (width > kPageSize || height > kPageSize) return;
    const int filtering = flags & FILTEREDIMAGE;
    AtlasSlot slot;
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        if (filtering_[p] != filtering) continue;
        if (auto rect = pages_[p].Take(width, height, &slot.filled)) {
            slot.page = static_cast<int>(p);
            slot.rect = *rect;
            slots_[&frame] = slot;
            return;
        }
    }
    pages_.emplace_back(kPageSize);
    filtering_.push_back(filtering);
    slot.page = static_cast<int>(pages_.size() - 1);
    slot.rect = *pages_.back().Take(width, height, &slot.filled);
    slots_[&frame] = slot;
}

void AtlasLayout::PlaceTogether(std::span<const Pixmap* const> frames, int frameWidth,
                                int frameHeight, int flags) {
    for (const Pixmap* frame : frames) Release(*frame);
    const int width = frameWidth + 2 * AtlasSlot::kBorder;
    const int height = frameHeight + 2 * AtlasSlot::kBorder;
    if (frames.size() > 1 && frameWidth > 0 && frameHeight > 0 && !(flags & MIPMAPPEDIMAGE) &&
        width <= kPageSize && height <= kPageSize) {
        const int filtering = flags & FILTEREDIMAGE;
        // Tried on a copy of each page, so a page that cannot take them all
        // is left as it was.
        const auto takeAll = [&](AtlasPage page, int p) {
            std::vector<AtlasSlot> slots(frames.size());
            for (AtlasSlot& slot : slots) {
                const auto rect = page.Take(width, height, &slot.filled);
                if (!rect) return false;
                slot.page = p;
                slot.rect = *rect;
            }
            pages_[p] = std::move(page);
            for (std::size_t i = 0; i < frames.size(); ++i) slots_[frames[i]] = slots[i];
            return true;
        };
        for (std::size_t p = 0; p < pages_.size(); ++p) {
            if (filtering_[p] == filtering && takeAll(pages_[p], static_cast<int>(p))) return;
        }
        pages_.emplace_back(kPageSize);
        filtering_.push_back(filtering);
        if (takeAll(pages_.back(), static_cast<int>(pages_.size() - 1))) return;
    }
    // One at a time: too many for a page, or nothing to keep together.
    for (const Pixmap* frame : frames) Place(*frame, frameWidth, frameHeight, flags);
}

void AtlasLayout::MarkFilled(const Pixmap& frame) {
    const auto it = slots_.find(&frame);
    if (it != slots_.end()) it->second.filled = true;
}

void AtlasLayout::Release(const Pixmap& frame) {
    const auto it = slots_.find(&frame);
    if (it == slots_.end()) return;
    pages_[it->second.page].Give(it->second.rect);
    slots_.erase(it);
}

const AtlasSlot* AtlasLayout::Find(const Pixmap& frame) const {
    const auto it = slots_.find(&frame);
    return it == slots_.end() ? nullptr : &it->second;
}

AtlasLayout& TheAtlasLayout() {
    // Never destroyed: images released during static destruction still ask.
    static AtlasLayout* layout = new AtlasLayout;
    return *layout;
}
